// Which folders keep a user's own files: the system folders (/usr, /opt and below them, for every
// user), and a folder of the user's own that the user may write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

#if !defined(_WIN32)
TEST(UserFolders, SystemFoldersAreUsrAndOptAndEveryFolderBelowThem) {
  const std::pair<const char*, bool> cases[] = {
      {"/usr", true},         {"/usr/bin", true},  {"/usr/local/bin", true}, {"/usr/bin/", true},
      {"/opt", true},         {"/opt/velkaris/bin", true},                   {"/usr/local/../bin", true},
      {"/usrx", false},       {"/optical", false}, {"/home/user/bin", false}, {"/tmp", false},
      {"/usr/../tmp", false}, {"/", false},        {"/srv/usr", false},
  };
  for (const auto& [path, system] : cases) EXPECT_EQ(platform::isSystemDirectory(path), system) << path;
}

TEST(UserFolders, AFolderIsTheUsersOwnWhenTheUserOwnsAndMayWriteItOutsideTheSystemFolders) {
  std::string pattern = (fs::temp_directory_path() / "velkaris-folders-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  fs::create_directory(root / "own");
  fs::create_directory_symlink("/usr/bin", root / "system-link");  // resolved: a system folder
  std::ofstream(root / "file") << "x";
  EXPECT_TRUE(platform::isUsersOwnDirectory((root / "own").string()));
  EXPECT_FALSE(platform::isUsersOwnDirectory((root / "system-link").string()));
  EXPECT_FALSE(platform::isUsersOwnDirectory((root / "file").string()));
  EXPECT_FALSE(platform::isUsersOwnDirectory((root / "missing").string()));
  EXPECT_FALSE(platform::isUsersOwnDirectory("/usr/bin"));
  if (::geteuid() == 0) {
    // Root may write a folder of another user, which is not root's own all the same.
    fs::create_directory(root / "theirs");
    ASSERT_EQ(::chown((root / "theirs").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(platform::isUsersOwnDirectory((root / "theirs").string()));
  } else {
    fs::permissions(root / "own", fs::perms(0555));
    EXPECT_FALSE(platform::isUsersOwnDirectory((root / "own").string())) << "a folder the user may not write";
    fs::permissions(root / "own", fs::perms(0755));
  }
  fs::remove_all(root);
}
#endif

}  // namespace
