/*
 * Probes for the images directory beside the executable first, then under the installation prefix,
 * and reads single pictures under a size limit.
 */
#include "view/sky_pictures_dir.h"

#include "platform/platform.h"

std::string skyPictureDirectory(const std::string& executableDirectory) {
  const std::string separator = platform::pathSeparator();
  const auto hasPictures = [&separator](const std::string& directory) {
    return platform::directoryExists(directory + separator + "images");
  };
  if (hasPictures(executableDirectory)) return executableDirectory;
  const std::string installed = executableDirectory + separator + ".." + separator + "share" + separator + "velkaris";
  if (hasPictures(installed)) return installed;
  // Neither place has pictures: the result is still a usable path, so callers get no failure
  // signal here.
  return executableDirectory;
}

SkyPictureBytes readSkyPicture(const std::string& path) {
  platform::FileText file = platform::readRegularFile(path, kSkyPictureLimitBytes);
  return {std::move(file.text), std::move(file.reason)};
}
