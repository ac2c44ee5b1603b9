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
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <lodra/LoadOptions.h>
#include <lodra/Version.h>

#include "Catalogue.h"
#include "Png.h"
#include "Preview.h"
#include "common/Plugins.h"
#include "watch/Watcher.h"

namespace {

const char kUsage[] =
    "usage: lodra-preview [--plugin LIB]... [--screenshot PNG]\n"
    "                     [--domain NAME [--lang CODE] [--localedir DIR]] [--confine-images] FILE\n"
    "Shows the description in FILE as lodra-viewer does and loads it again at every save.\n"
    "A save that does not load cleanly keeps the last good window on screen; what\n"
    "lodra-check finds in a save is shown in a strip below the description and on\n"
    "standard error as FILE:LINE:COLUMN: error: ... (or warning:).\n"
    "  --plugin LIB      load the tags and attributes of the vocabulary plugin LIB (a\n"
    "                    shared library; repeatable; also LODRA_PLUGINS, a colon-\n"
    "                    separated list), so that its widgets are drawn\n"
    "  --screenshot PNG  write what the window shows of the description (without the\n"
    "                    strip) to PNG once it is drawn, and exit\n"
    "  --domain NAME     show the texts translated through the gettext domain NAME;\n"
    "                    its catalogue is followed as FILE is\n"
    "  --lang CODE       in the language CODE (such as de or pt_BR) instead of the user's\n"
    "  --localedir DIR   where the domain's catalogues are: DIR/CODE/LC_MESSAGES/NAME.mo\n"
    "  --confine-images  read image files only from FILE's folder and below\n"
    "  --help            print this text\n"
    "  --version         print the version\n"
    "Exit status: 0 when the window was closed (with --screenshot: written, and FILE\n"
    "without findings), 1 otherwise, 2 for a usage error or a plugin that does not load.\n";

int usageError(const std::string& problem) {
  std::cerr << "lodra-preview: " << problem << '\n' << kUsage;
  return 2;
}

// Writes what the window shows of the description, without the strip of
// findings below it (or the findings, when they are shown alone); false
// (with the reason on standard error) when it cannot.
bool screenshot(const lodra::preview::Preview& preview, const char* path) {
  Fl_Window* window = preview.window();
  // Give widgets that draw in steps (and the server) time to finish.
  for (int i = 0; i < 10; ++i)
    Fl::wait(0.02);
  window->redraw();
  Fl::flush();
  int w = window->w(), h = preview.areaHeight();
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

// The catalogue of gettext's `domain` for the language `lang` (a list, as
// LANGUAGE is) or, when null, for the user's, in `localedir` or where gettext
// looks for the domain. What it finds, and each change of the file, is told
// on standard error when the texts are shown as written or as read before.
class Translations {
 public:
  Translations(const char* domain, const char* lang, const char* localedir)
      : domain_(domain), lang_(lang), localedir_(localedir) {
    std::setlocale(LC_MESSAGES, "");
    const char* folder = localedir;
    if (!folder) folder = bindtextdomain(domain, nullptr);
    catalogue_ = std::make_unique<lodra::preview::Catalogue>(
        domain, folder ? folder : "/usr/share/locale", lodra::preview::messageLanguages(lang));
  }

  lodra::preview::Catalogue& catalogue() { return *catalogue_; }

  // Reads the catalogue (again); true when its texts changed.
  bool refresh() {
    std::string problem;
    bool changed = catalogue_->refresh(problem);
    bool first = !refreshed_;
    refreshed_ = true;
    // A problem that stays is told once.
    if (!problem.empty() && problem != problem_)
      std::cerr << "lodra-preview: " << problem << "; the texts are shown "
                << (catalogue_->file().empty() ? "as written\n" : "as they were read before\n");
    problem_ = problem;
    if (problem.empty() && catalogue_->file().empty() && (first || changed))
      std::cerr << "lodra-preview: no catalogue of " << domain_ << " for "
                << (lang_ ? lang_ : "the user's language") << (localedir_ ? " in " : "")
                << (localedir_ ? localedir_ : "") << "; the texts are shown as written\n";
    return changed && !first;
  }

 private:
  const char *domain_, *lang_, *localedir_;
  std::unique_ptr<lodra::preview::Catalogue> catalogue_;
  std::string problem_;
  bool refreshed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const lodra::apps::PluginProblem plugins = lodra::apps::loadPlugins(argc, argv);
  if (plugins.usage) return usageError(plugins.message);
  if (!plugins.message.empty()) {
    std::cerr << "lodra-preview: " << plugins.message << '\n';
    return 2;
  }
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

  std::unique_ptr<Translations> translations;
  lodra::Translator translator;
  if (domain) {
    translations = std::make_unique<Translations>(domain, lang, localedir);
    translator = translations->catalogue().translator();
  }

  int status;
  {
    lodra::preview::Preview preview(file, trace, std::move(translator));
    preview.confineImages(confineImages);
    if (png) {
      if (translations) translations->refresh();
      bool clean = preview.start();
      status = screenshot(preview, png) && clean ? 0 : 1;
    } else {
      // Watching starts before the first load, so that no save is missed. A
      // save of the description reads the catalogue again too, and a save of
      // the catalogue loads the description again with its texts.
      lodra::watch::Watcher watcher(file, [&preview, &translations] {
        preview.reload(translations && translations->refresh());
      });
      std::string reason;
      if (!watcher.start(reason))
        std::cerr << "lodra-preview: cannot watch " << file << ": " << reason
                  << "; saves will not be shown\n";
      std::vector<std::unique_ptr<lodra::watch::Watcher>> catalogueWatchers;
      if (translations) {
        // Each file it may be read from whose directory is there.
        for (const std::string& name : translations->catalogue().files()) {
          auto catalogueWatcher =
              std::make_unique<lodra::watch::Watcher>(name, [&preview, &translations] {
                if (translations->refresh()) preview.reload(true);
              });
          if (catalogueWatcher->start(reason))
            catalogueWatchers.push_back(std::move(catalogueWatcher));
        }
        translations->refresh();
      }
      preview.start();
      status = Fl::run();
    }
  }
  if (trace) std::fclose(trace);
  return status;
}
