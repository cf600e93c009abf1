// A console run must not load the graphics libraries: the program links no SFML, X11 or OpenGL.
// (Where it is linked wholly static, ldd finds no shared library at all.)
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

TEST(ConsoleProgram, LinksNoGraphicsLibrary) {
  const std::string command = "ldd '" VELKARIS_BINARY "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) GTEST_SKIP() << "cannot run ldd";
  std::string libraries;
  std::array<char, 512> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) libraries += buffer.data();
  const bool loadsNothing = libraries.find("not a dynamic executable") != std::string::npos;
  if (::pclose(pipe) != 0 && !loadsNothing && libraries.find("not found") == std::string::npos &&
      libraries.find("=>") == std::string::npos) {
    GTEST_SKIP() << "ldd is not available here: " << libraries;
  }
  for (const char* graphics : {"libsfml", "libX11", "libxcb", "libGL", "libOpenGL", "libEGL", "libfontconfig"}) {
    EXPECT_EQ(libraries.find(graphics), std::string::npos) << graphics << " in:\n" << libraries;
  }
}

}  // namespace
