#pragma once
// What the window tests need from an X server: a private Xvfb, finding a top-level window by its
// title, reading its pixels, and sending it a key press or a close request as a window manager
// would.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Screenshot {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row by row from the top-left corner
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Writes the picture as PNG (through ImageMagick's convert; a PPM stays when it is missing).
  // Returns the path written.
  std::string save(const std::string& pathWithoutExtension) const;
};

// A virtual X server of its own (Xvfb -displayfd), stopped by the destructor. Like any X server
// started without -noreset, it resets whenever its last client disconnects.
class XvfbServer {
 public:
  static bool installed();
  XvfbServer(int width, int height, const std::string& logPath, const std::vector<std::string>& moreArguments = {});
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  const std::string& display() const { return display_; }  // e.g. ":12"

 private:
  int pid_ = -1;
  std::string display_;
};

// A connection to one X display.
class XClient {
 public:
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // The mapped top-level window with this title, if there is one now.
  std::optional<unsigned long> findWindow(const std::string& title);
  // The window's pixels, or nothing when they cannot be read.
  std::optional<Screenshot> capture(unsigned long window);
  void sendKeyPress(unsigned long window, unsigned long keysym);
  // The WM_DELETE_WINDOW client message a window manager sends when the close button is used.
  void sendCloseRequest(unsigned long window);

 private:
  void* display_;  // Display*
};
