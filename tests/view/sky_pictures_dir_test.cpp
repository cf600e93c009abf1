// skyPictureDirectory on directory trees laid out like the build tree and like an installation
// under a prefix: the executable's directory is <root>/prefix/bin, installed data lies in
// <root>/prefix/share/velkaris.
#include "view/sky_pictures_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each case builds a fresh tree and compares the returned path as text. Only a directory named
// images counts, and with none in either place the answer falls back to the executable's own
// directory.
TEST(SkyPictureDirectory, PrefersTheExecutablesOwnDirectoryThenTheInstalledShareDirectory) {
  struct Case {
    const char* what;
    std::vector<const char*> directories;  // made under <root>/prefix
    std::vector<const char*> files;        // likewise, as one-byte files
    const char* expected;                  // under <root>/prefix
  };
  const char* beside = "bin";
  // The ".." is part of the expected text: the function's result is compared without normalising,
  // so a tidied path to the same place would fail.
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
    // mkdtemp replaces the six X characters in place, so the template must be a writable string;
    // afterwards it holds the real path.
    std::string pattern = (fs::temp_directory_path() / "velkaris-pictures-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path prefix = root / "prefix";
    // Made in every case, since a path through "bin/.." resolves only while bin exists.
    fs::create_directories(prefix / "bin");
    for (const char* directory : c.directories) fs::create_directories(prefix / directory);
    for (const char* file : c.files) {
      // A file cannot be created in a missing directory, and a case may list a file whose parent
      // it does not list.
      fs::create_directories((prefix / file).parent_path());
      std::ofstream(prefix / file).put('x');
    }
    EXPECT_EQ(skyPictureDirectory((prefix / "bin").string()), (prefix / c.expected).string());
    fs::remove_all(root);
  }
}

}  // namespace
