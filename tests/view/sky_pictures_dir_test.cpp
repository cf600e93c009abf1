// skyPictureDirectory on directory trees laid out like the build tree and like an installation
// under a prefix: the executable's directory is <root>/prefix/bin, installed data lies in
// <root>/prefix/share/velkaris.
#include "view/sky_pictures_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

TEST(SkyPictureDirectory, PrefersTheExecutablesOwnDirectoryThenTheInstalledShareDirectory) {
  struct Case {
    const char* what;
    std::vector<const char*> directories;  // made under <root>/prefix
    std::vector<const char*> files;        // likewise, as one-byte files
    const char* expected;                  // under <root>/prefix
  };
  const char* beside = "bin";
  const char* shared = "bin/../share/velkaris";
  const Case cases[] = {
      {"images beside the executable (build tree, Windows)", {"bin/images"}, {}, beside},
      {"images under share/velkaris (installed under a prefix)", {"share/velkaris/images"}, {}, shared},
      {"both: the executable's own directory wins", {"bin/images", "share/velkaris/images"}, {}, beside},
      {"neither", {}, {}, beside},
      {"share/velkaris without images", {"share/velkaris"}, {}, beside},
      {"a file named images beside the executable is not the directory", {"share/velkaris/images"}, {"bin/images"},
       shared},
      {"a file named images under share is not the directory either", {}, {"share/velkaris/images"}, beside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string pattern = (fs::temp_directory_path() / "velkaris-pictures-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path prefix = root / "prefix";
    fs::create_directories(prefix / "bin");
    for (const char* directory : c.directories) fs::create_directories(prefix / directory);
    for (const char* file : c.files) {
      fs::create_directories((prefix / file).parent_path());
      std::ofstream(prefix / file).put('x');
    }
    EXPECT_EQ(skyPictureDirectory((prefix / "bin").string()), (prefix / c.expected).string());
    fs::remove_all(root);
  }
}

#ifndef _WIN32
// A picture is read only when it is a regular file of bounded size; anything else in its place (a
// FIFO, which would otherwise stop the window for ever, a folder, a huge file) fails at once and
// the window draws the disc without it. alarm() ends the test if a read waits.
TEST(SkyPictureFile, ReadsRegularFilesOfBoundedSizeOnlyAndNeverWaits) {
  std::string pattern = (fs::temp_directory_path() / "velkaris-picture-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  std::ofstream(root / "theSun.png", std::ios::binary) << "\x89PNG\r\n";
  ::mkfifo((root / "fifo.png").c_str(), 0600);
  fs::create_directory(root / "folder.png");
  std::ofstream(root / "huge.png").put('x');
  fs::resize_file(root / "huge.png", 100u << 20);  // sparse
  fs::create_symlink("fifo.png", root / "link.png");
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"theSun.png", "\x89PNG\r\n"}, {"fifo.png", std::nullopt},    {"link.png", std::nullopt},
      {"folder.png", std::nullopt},  {"huge.png", std::nullopt}, {"missing.png", std::nullopt},
  };
  for (const Case& c : cases) {
    ::alarm(20);
    const SkyPictureBytes picture = readSkyPicture((root / c.name).string());
    ::alarm(0);
    EXPECT_EQ(picture.bytes, c.bytes) << c.name;
    EXPECT_EQ(picture.reason.empty(), c.bytes.has_value()) << c.name;
  }
  fs::remove_all(root);
}
#endif

}  // namespace
