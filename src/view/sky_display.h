#pragma once
// The connection to the graphical display that the sky view window keeps while it is open.
//
// The graphics library opens a display connection of its own and ends the process when that
// fails. An X server resets when its last client disconnects, and a connection that is still being
// set up when the reset starts is dropped. A check that opened the display and closed it again
// just before the library opened its own left the server without clients at exactly that moment,
// so the library's connection was lost to the reset in a large share of runs on a server without
// other clients (a virtual framebuffer, a kiosk). Holding the check's connection until the window
// is closed keeps the server from resetting while the window program needs it.
#include <string>

class DisplayConnection {
 public:
  DisplayConnection() = default;
  ~DisplayConnection();  // disconnects
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

  // Connects to the display named by DISPLAY and keeps the connection. A connection refused while
  // the server resets after another client's departure is tried again a few times (about half a
  // second in all). False with the reason in `reason` when no display is reachable. From then on
  // a lost connection (the server ended) ends the process with status 255 and a message instead of
  // the X library's own exit. Windows and macOS have no such connection: always true there.
  bool open(std::string& reason);

 private:
  void* display_ = nullptr;  // Display*
};
