// Driving shown windows as a person would: waiting for FLTK to catch up, and
// pointer and key events sent through xdotool.
#ifndef LODRA_TESTS_DRIVING_H
#define LODRA_TESTS_DRIVING_H

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <lodra/GUI.h>

namespace lodra::test {

// Runs the event loop until `done` holds (true) or five seconds have passed.
template <class F>
bool waitFor(F done) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Fl::wait(0.02);
  }
  return true;
}

// Runs the event loop for a while, so that what was sent has arrived.
inline void settle(int milliseconds = 200) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end)
    Fl::wait(0.02);
}

// Runs xdotool with `args`; true when it succeeded.
inline bool xdotool(const std::string& args) {
  return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

// True when there is a display and xdotool to drive it.
inline bool canDrive() {
  return std::getenv("DISPLAY") && std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

// A draw or an event that never ends fails the test at once (the process
// ends with status 1) instead of hanging it; failAfter(0) cancels.
inline void failAfter(unsigned seconds) {
  std::signal(SIGALRM, [](int) {
    const char message[] = "a draw or an event did not end\n";
    ssize_t ignored = write(2, message, sizeof message - 1);
    (void)ignored;
    _exit(1);
  });
  alarm(seconds);
}

// Shows the document's root window and waits until it has been drawn.
inline Fl_Window* show(lodra::GUI& gui) {
  auto* win = gui.root()->as_window();
  win->show();
  waitFor([&] { return win->shown() && win->visible() && !win->damage(); });
  settle();
  return win;
}

// A point of the window on the screen, as xdotool's mousemove takes it.
inline std::string at(Fl_Window* win, int x, int y) {
  return std::to_string(win->x_root() + x) + " " + std::to_string(win->y_root() + y);
}

// Clicks at a point of the window, in window coordinates; true when xdotool
// sent it. The click arrives once the event loop runs: wait for what it does.
// (With --sync, xdotool waits long for a move to where the pointer already
// is.)
inline bool clickAt(Fl_Window* win, int x, int y) {
  return xdotool("mousemove " + at(win, x, y) + " click 1");
}

// Gives the window the keyboard and presses Escape, which closes an FLTK
// window; true once it is hidden.
inline bool closeWithEscape(Fl_Window* win) {
  std::string id = std::to_string(fl_xid(win));
  xdotool("windowfocus --sync " + id);
  return xdotool("key --window " + id + " Escape") && waitFor([&] { return !win->shown(); });
}

}  // namespace lodra::test

#endif
