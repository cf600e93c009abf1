#pragma once
// Where the sky view's pictures (the images/ directory) are found for an executable.
#include <string>

// The directory that holds images/: the executable's own directory when it has images/ (the build
// tree, and a Windows installation, where everything lies beside the executable); otherwise
// <executableDirectory>/../share/velkaris when that has images/ (an installation under a prefix,
// programs in <prefix>/bin and data in <prefix>/share/velkaris); otherwise the executable's own
// directory, where the window then draws its discs without pictures. The second form is returned
// as built, with its "..".
std::string skyPictureDirectory(const std::string& executableDirectory);
