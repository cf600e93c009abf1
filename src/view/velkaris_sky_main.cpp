// velkaris-sky: the sky view window of the console program, which starts it with the values to
// show and waits for it. Exit status 0 after the window was closed, 255 when it could not be
// shown or failed, always with a message on standard error (the console program reads 255 as -1).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "view/sky_notices.h"
#include "view/sky_scene.h"
#include "view/sky_view_arguments.h"
#include "view/sky_window.h"

int main(int argc, char** argv) {
  collectGraphicsNotices();
  try {
    SkyViewInputs inputs;
    std::string imageDirectory;
    if (!parseSkyViewArguments(std::vector<std::string>(argv + 1, argv + argc), inputs, imageDirectory)) {
      std::cerr << "Usage: velkaris-sky " << skyViewArgumentsUsage() << "\n";
      return 255;
    }
    return runSkyWindow(placeSkyScene(inputs), imageDirectory) == 0 ? 0 : 255;
  } catch (const std::exception& error) {
    std::cerr << "The sky view window failed: " << error.what() << "\n";
  } catch (...) {
    std::cerr << "The sky view window failed.\n";
  }
  printGraphicsNotices();
  return 255;
}
