/*
 * Starts an Xvfb process and talks to it through Xlib. The server object learns its display number
 * through a pipe and ends the process in its destructor. A client opens that display by name, so
 * the server must exist first and outlive its clients. The window id found by title is what the
 * capture and the event senders take. Protocol errors are swallowed by a handler shared by the
 * whole process, so failed lookups and captures come back as empty optionals.
 */
#include "view/x_test_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace {

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

// Xlib's default handler ends the process on a protocol error (a window that vanished between two
// calls); the tests check results instead.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

std::string programOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "/usr/bin:/bin";
  std::size_t begin = 0;
  // The last directory has no colon after it, so its end is clamped to the size and begin then
  // passes it, ending the loop: "/usr/bin:/bin" gives 0 to 8, then 9 to 13.
  while (begin <= directories.size()) {
    const std::size_t end = std::min(directories.find(':', begin), directories.size());
    const std::string candidate = directories.substr(begin, end - begin) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    begin = end + 1;
  }
  return {};
}

int channelOf(unsigned long pixel, unsigned long mask) {
  // With no bit set, the loop below would have nothing to stop at.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1UL) == 0) ++shift;
  const unsigned long maximum = mask >> shift;
  // Scales a channel of any width to 0..255: mask 0xF800 gives shift 11 and maximum 31, so a raw
  // 16 becomes 16 * 255 / 31 = 131.
  return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
}

}  // namespace

std::string Screenshot::save(const std::string& pathWithoutExtension) const {
  const std::string ppm = pathWithoutExtension + ".ppm", png = pathWithoutExtension + ".png";
  {
    // The enclosing block closes the stream, so the whole picture is written out before convert
    // reads it.
    std::ofstream file(ppm, std::ios::binary | std::ios::trunc);
    file << "P6\n" << width << " " << height << "\n255\n";
    for (const Rgb& p : pixels) file.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
  }
  if (programOnPath("convert").empty()) return ppm;
  const std::string command = "convert '" + ppm + "' '" + png + "'";
  // A failed conversion keeps the PPM, so the returned path still names a picture.
  if (std::system(command.c_str()) != 0) return ppm;
  ::unlink(ppm.c_str());
  return png;
}

bool XvfbServer::installed() { return !programOnPath("Xvfb").empty(); }

XvfbServer::XvfbServer(int width, int height, const std::string& logPath,
                       const std::vector<std::string>& moreArguments) {
  int channel[2];
  if (::pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const std::string server = programOnPath("Xvfb");
  // The child inherits the pipe's write end under the same descriptor number, so that number can
  // be passed as an argument.
  std::vector<std::string> words = {server, "-displayfd", std::to_string(channel[1]), "-screen", "0",
                                    std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"};
  words.insert(words.end(), moreArguments.begin(), moreArguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of words, which must not change until the spawn is done.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, server.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(channel[1]);
  if (spawned != 0) {
    ::close(channel[0]);
    throw std::runtime_error("cannot start Xvfb");
  }
  pid_ = child;
  // Xvfb writes the display number it chose once it accepts connections; end of file means it quit.
  std::string number;
  // The parent's copy of the write end is closed by now; while it stayed open, read would block
  // instead of reporting end of file.
  char c = 0;
  while (::read(channel[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(channel[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start; see " + logPath);
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  // A pid of -1 would make kill signal every process it may reach.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot open X display " + display);
  XSetErrorHandler(ignoreXErrors);
}

XClient::~XClient() { XCloseDisplay(asDisplay(display_)); }

std::optional<unsigned long> XClient::findWindow(const std::string& title) {
  Display* display = asDisplay(display_);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::optional<unsigned long> found;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return found;
  // Only direct children of the root are searched. A window that vanishes during the loop makes
  // its call return 0 and is passed over.
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (title == name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found = children[i];
      }
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::optional<Screenshot> XClient::capture(unsigned long window) {
  Display* display = asDisplay(display_);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
  // XGetImage fails when part of the window lies off the screen; the error handler lets that
  // arrive here as null.
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  Screenshot shot;
  shot.width = attributes.width;
  shot.height = attributes.height;
  shot.pixels.reserve(static_cast<std::size_t>(shot.width) * shot.height);
  // Row by row, to match the y * width + x index in Screenshot::at.
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      shot.pixels.push_back({channelOf(pixel, image->red_mask), channelOf(pixel, image->green_mask),
                             channelOf(pixel, image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return shot;
}

void XClient::sendKeyPress(unsigned long window, unsigned long keysym) {
  Display* display = asDisplay(display_);
  XKeyEvent key{};
  key.display = display;
  key.window = window;
  key.root = DefaultRootWindow(display);
  key.same_screen = True;
  // Key events carry keycodes, so the keysym is translated through this server's keyboard mapping.
  key.keycode = XKeysymToKeycode(display, keysym);
  key.time = CurrentTime;
  key.type = KeyPress;
  XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
  key.type = KeyRelease;
  XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
  // Without the flush the events could stay in Xlib's output buffer while the test waits.
  XFlush(display);
}

void XClient::sendCloseRequest(unsigned long window) {
  Display* display = asDisplay(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window, whatever events it selected.
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}
