// lodra-check: loads descriptions without opening a display and reports their
// problems as FILE:LINE: MESSAGE; prints the widget tree or the vocabulary.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/Version.h>
#include <lodra/Vocabulary.h>

#include "AttributeNotes.h"
#include "Strings.h"

namespace {

const char kUsage[] =
    "usage: lodra-check [--tree] FILE...\n"
    "       lodra-check --strings FILE... > TEMPLATE.pot\n"
    "       lodra-check --tags\n"
    "Loads each FILE without a display and prints its problems as FILE:LINE: MESSAGE.\n"
    "  --tree  also print the widget tree of each FILE\n"
    "  --strings  write the texts of the FILEs for translation as a gettext template\n"
    "  --tags  print every tag, its parent, its FLTK class and the attributes it registers\n"
    "  --version  print the version of lodra-check\n"
    "Exit status: 0 when every FILE loaded without a problem, 1 otherwise, 2 for a usage error.\n";

// Text as one token on a line: bare when it is plain, else quoted with C escapes.
std::string quoted(const char* text) {
  std::string out = "\"";
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    switch (*c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (*c < 0x20 || *c == 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", *c);
          out += hex;
        } else {
          out += static_cast<char>(*c);
        }
    }
  }
  return out + '"';
}

std::string token(const char* text) {
  if (!text) return "-";
  bool plain = *text != '\0';
  for (const char* c = text; *c && plain; ++c)
    plain = static_cast<unsigned char>(*c) > ' ' && *c != '"' && *c != '\\' && *c != 0x7f;
  return plain ? std::string(text) : quoted(text);
}

// Writes one line per built element: its tag, its id, the geometry and the
// label texts as written (the last attribute that reaches each setter wins,
// so qualified names count too), indented by depth.
class TreePrinter : public lodra::LoadObserver {
 public:
  std::vector<std::string> lines;

  void elementBuilt(const char* tag, const char** attributes, Fl_Widget*, int depth, int) override {
    static const char* const kShown[] = {"x", "y", "w", "h", "label"};
    const char* values[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    const char* id = nullptr;
    auto* factory = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory(tag));
    for (const char** a = attributes; *a; a += 2) {
      if (std::strcmp(a[0], "id") == 0) {
        id = a[1];
        continue;
      }
      for (int i = 0; i < 5; ++i) {
        bool same = factory ? factory->findSetter(a[0]) &&
                                  factory->findSetter(a[0]) == factory->findSetter(kShown[i])
                            : std::strcmp(a[0], kShown[i]) == 0;
        if (same) values[i] = a[1];
      }
    }
    std::string line(2 * static_cast<std::size_t>(depth), ' ');
    line += tag;
    if (id) line += " #" + token(id);
    for (int i = 0; i < 4; ++i)
      line += ' ' + token(values[i]);
    if (values[4]) line += ' ' + quoted(values[4]);
    lines.push_back(line);
  }
};

// Checks one file; returns true when it loaded without a problem.
bool check(const char* file, bool tree) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    std::cout << file << ": is a directory\n";
    return false;
  }
  if (!std::ifstream(file, std::ios::in | std::ios::binary)) {
    std::cout << file << ": cannot open: " << std::strerror(errno) << '\n';
    return false;
  }
  // Loaded by name, as a program would: files it names are found beside it.
  TreePrinter printer;
  lodra::GUI gui(file, tree ? &printer : nullptr);
  for (const lodra::Error* error : gui.errors())
    std::cout << file << ':' << error->line() << ": " << error->what() << '\n';
  if (!gui.root()) std::cout << file << ": no root widget found\n";
  if (tree && !printer.lines.empty()) {
    std::cout << file << '\n';
    for (const std::string& line : printer.lines)
      std::cout << "  " << line << '\n';
  }
  return gui.errors().empty() && gui.root();
}

// The kind and meaning of an attribute for the tag listing, from the notes.
const char* describeAttribute(const char* tag, const char* qualified) {
  static std::string text;
  const lodra::apps::AttributeNote* note = lodra::apps::attributeNote(tag, qualified);
  if (!note) return nullptr;
  text = std::string(note->kind) + ": " + note->meaning;
  return text.c_str();
}

// What a tag beyond the format's is, for the tag listing.
const char* describeTag(const char* tag) {
  static std::string text;
  const lodra::apps::TagNote* note = lodra::apps::tagNote(tag);
  if (!note) return nullptr;
  text = std::string(note->meaning) + " (extension)";
  return text.c_str();
}

}  // namespace

int main(int argc, char** argv) {
  bool tree = false, tags = false, strings = false, optionsDone = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!optionsDone && arg[0] == '-' && arg[1] != '\0') {
      if (std::strcmp(arg, "--") == 0) {
        optionsDone = true;
      } else if (std::strcmp(arg, "--tree") == 0) {
        tree = true;
      } else if (std::strcmp(arg, "--tags") == 0) {
        tags = true;
      } else if (std::strcmp(arg, "--strings") == 0) {
        strings = true;
      } else if (std::strcmp(arg, "--version") == 0) {
        std::cout << "lodra-check " LODRA_VERSION "\n";
        return 0;
      } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
        std::cout << kUsage;
        return 0;
      } else {
        std::cerr << "lodra-check: unknown option " << arg << '\n' << kUsage;
        return 2;
      }
    } else {
      files.push_back(arg);
    }
  }
  if (tags && strings) {
    std::cerr << "lodra-check: --strings and --tags go apart\n" << kUsage;
    return 2;
  }
  if (tags) {
    if (tree || !files.empty()) {
      std::cerr << "lodra-check: --tags takes no file\n" << kUsage;
      return 2;
    }
    lodra::writeVocabulary(std::cout, describeAttribute, describeTag);
    return 0;
  }
  if (files.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (strings) {
    if (tree) {
      std::cerr << "lodra-check: --strings and --tree go apart\n" << kUsage;
      return 2;
    }
    return lodra::apps::writeStrings(files, std::cout, std::cerr);
  }
  bool clean = true;
  for (const char* file : files)
    if (!check(file, tree)) clean = false;
  std::cout.flush();
  return clean ? 0 : 1;
}
