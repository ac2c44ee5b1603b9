// lodra-preview: shows a description and follows every save of it, for the
// designer's loop of changing a description and looking at it.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <lodra/Version.h>

#include "Png.h"
#include "Preview.h"
#include "Watcher.h"

namespace {

const char kUsage[] =
    "usage: lodra-preview [--screenshot PNG] FILE\n"
    "Shows the description in FILE as lodra-viewer does and loads it again at every save.\n"
    "A save that does not load cleanly keeps the last good window on screen and shows\n"
    "its problems in a strip inside it and on standard error as FILE:LINE:COLUMN: error: ...\n"
    "  --screenshot PNG  write what the window shows to PNG once it is drawn, and exit\n"
    "  --help            print this text\n"
    "  --version         print the version\n"
    "Exit status: 0 when the window was closed (with --screenshot: written, and FILE\n"
    "loaded cleanly), 1 otherwise, 2 for a usage error.\n";

int usageError(const std::string& problem) {
  std::cerr << "lodra-preview: " << problem << '\n' << kUsage;
  return 2;
}

// Writes what the window shows; false (with the reason on standard error)
// when it cannot.
bool screenshot(Fl_Window* window, const char* path) {
  // Give widgets that draw in steps (and the server) time to finish.
  for (int i = 0; i < 10; ++i)
    Fl::wait(0.02);
  window->redraw();
  Fl::flush();
  int w = window->w(), h = window->h();
  window->make_current();
  std::unique_ptr<unsigned char[]> pixels(fl_read_image(nullptr, 0, 0, w, h));
  if (!pixels) {
    std::cerr << "lodra-preview: could not read the window\n";
    return false;
  }
  if (!lodra::preview::writePng(path, pixels.get(), w, h)) {
    std::cerr << "lodra-preview: cannot write " << path << ": "
              << (errno ? std::strerror(errno) : "cannot compress") << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  const char* png = nullptr;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      std::cout << kUsage;
      return 0;
    } else if (options && arg == "--version") {
      std::cout << "lodra-preview " << LODRA_VERSION << '\n';
      return 0;
    } else if (options && arg == "--screenshot") {
      if (++i == argc) return usageError("--screenshot needs a file name");
      png = argv[i];
    } else if (options && arg.compare(0, 13, "--screenshot=") == 0) {
      png = argv[i] + 13;
      if (!*png) return usageError("--screenshot needs a file name");
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return usageError("unknown option " + arg);
    } else if (!file.empty()) {
      return usageError("one FILE only");
    } else {
      file = arg;
    }
  }
  if (file.empty()) return usageError("no FILE given");

  // LODRA_PREVIEW_TRACE=PATH appends a line per state shown (tests, benchmark).
  std::FILE* trace = nullptr;
  if (const char* path = std::getenv("LODRA_PREVIEW_TRACE")) {
    if (*path && !(trace = std::fopen(path, "a"))) {
      std::cerr << "lodra-preview: cannot open " << path << ": " << std::strerror(errno) << '\n';
      return 1;
    }
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = XDisplayName(nullptr);
    std::cerr << "lodra-preview: cannot open the display" << (*name ? " " : "") << name << '\n';
    return 1;
  }
  fl_open_display(display);

  int status;
  {
    lodra::preview::Preview preview(file, trace);
    if (png) {
      bool clean = preview.start();
      status = screenshot(preview.window(), png) && clean ? 0 : 1;
    } else {
      // Watching starts before the first load, so that no save is missed.
      lodra::preview::Watcher watcher(file, [&preview] { preview.reload(); });
      std::string reason;
      if (!watcher.start(reason))
        std::cerr << "lodra-preview: cannot watch " << file << ": " << reason
                  << "; saves will not be shown\n";
      preview.start();
      status = Fl::run();
    }
  }
  if (trace) std::fclose(trace);
  return status;
}
