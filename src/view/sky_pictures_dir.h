#pragma once
// Where the sky view's pictures (the images/ directory) are found for an executable.
#include <cstddef>
#include <optional>
#include <string>

// The directory that holds images/: the executable's own directory when it has images/ (the build
// tree, and a Windows installation, where everything lies beside the executable); otherwise
// <executableDirectory>/../share/velkaris when that has images/ (an installation under a prefix,
// programs in <prefix>/bin and data in <prefix>/share/velkaris); otherwise the executable's own
// directory, where the window then draws its discs without pictures. The second form is returned
// as built, with its "..".
std::string skyPictureDirectory(const std::string& executableDirectory);

// The bytes of one picture file for the window to decode, or the reason there are none: only a
// regular file of at most kSkyPictureLimitBytes is read, opened without waiting, so a FIFO or a
// device in place of a picture fails at once (the window then draws the disc without it).
inline constexpr std::size_t kSkyPictureLimitBytes = 8 << 20;
struct SkyPictureBytes {
  std::optional<std::string> bytes;
  std::string reason;  // when there are no bytes
};
SkyPictureBytes readSkyPicture(const std::string& path);
