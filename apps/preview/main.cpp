// lodra-preview: shows a description and follows every save of it, for the
// designer's loop of changing a description and looking at it.
#include <libintl.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <lodra/LoadOptions.h>
#include <lodra/Version.h>

#include "Png.h"
#include "Preview.h"
#include "Watcher.h"

namespace {

const char kUsage[] =
    "usage: lodra-preview [--screenshot PNG] [--domain NAME [--lang CODE] [--localedir DIR]]\n"
    "                     [--confine-images] FILE\n"
    "Shows the description in FILE as lodra-viewer does and loads it again at every save.\n"
    "A save that does not load cleanly keeps the last good window on screen; what\n"
    "lodra-check finds in a save is shown in a strip inside the window and on standard\n"
    "error as FILE:LINE:COLUMN: error: ... (or warning:).\n"
    "  --screenshot PNG  write what the window shows to PNG once it is drawn, and exit\n"
    "  --domain NAME     show the texts translated through the gettext domain NAME\n"
    "  --lang CODE       in the language CODE (such as de or pt_BR) instead of the user's\n"
    "  --localedir DIR   where the domain's catalogues are: DIR/CODE/LC_MESSAGES/NAME.mo\n"
    "  --confine-images  read image files only from FILE's folder and below\n"
    "  --help            print this text\n"
    "  --version         print the version\n"
    "Exit status: 0 when the window was closed (with --screenshot: written, and FILE\n"
    "without findings), 1 otherwise, 2 for a usage error.\n";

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

// The translation through gettext's `domain`, in the language `lang` or, when
// null, in the user's. A language without a catalogue is told on standard
// error; its texts are shown as written.
lodra::Translator translation(const char* domain, const char* lang, const char* localedir) {
  if (lang) setenv("LANGUAGE", lang, 1);
  const char* locale = std::setlocale(LC_MESSAGES, "");
  // gettext reads LANGUAGE only in a locale other than "C"; C.UTF-8 is one on
  // every Debian system.
  if (lang && (!locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0))
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  lodra::Translator translator = lodra::Translator::gettext(domain, localedir);
  // A catalogue translates the empty text into its header.
  if (!*dgettext(domain, ""))
    std::cerr << "lodra-preview: no catalogue of " << domain << " for "
              << (lang ? lang : "the user's language") << (localedir ? " in " : "")
              << (localedir ? localedir : "") << "; the texts are shown as written\n";
  return translator;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  const char* png = nullptr;
  const char *domain = nullptr, *lang = nullptr, *localedir = nullptr;
  bool confineImages = false;
  // Where the value of a translation option goes, or null for another argument.
  auto translationOption = [&](const std::string& arg) -> const char** {
    std::string name = arg.substr(0, arg.find('='));
    if (name == "--domain") return &domain;
    if (name == "--lang") return &lang;
    if (name == "--localedir") return &localedir;
    return nullptr;
  };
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
    } else if (options && arg == "--confine-images") {
      confineImages = true;
    } else if (options && arg == "--screenshot") {
      if (++i == argc) return usageError("--screenshot needs a file name");
      png = argv[i];
    } else if (options && arg.compare(0, 13, "--screenshot=") == 0) {
      png = argv[i] + 13;
      if (!*png) return usageError("--screenshot needs a file name");
    } else if (const char** value = options ? translationOption(arg) : nullptr) {
      // --NAME VALUE or --NAME=VALUE
      std::string name = arg.substr(0, arg.find('='));
      if (name.size() < arg.size())
        *value = argv[i] + name.size() + 1;
      else
        *value = ++i < argc ? argv[i] : "";
      if (!**value) return usageError(name + " needs a value");
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return usageError("unknown option " + arg);
    } else if (!file.empty()) {
      return usageError("one FILE only");
    } else {
      file = arg;
    }
  }
  if (file.empty()) return usageError("no FILE given");
  if ((lang || localedir) && !domain) return usageError("--lang and --localedir need --domain");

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

  lodra::Translator translator;
  if (domain) translator = translation(domain, lang, localedir);

  int status;
  {
    lodra::preview::Preview preview(file, trace, std::move(translator));
    preview.confineImages(confineImages);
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
