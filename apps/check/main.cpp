// lodra-check: loads descriptions without opening a display and reports every
// mistake in them as FILE:LINE:COLUMN: error|warning: MESSAGE; prints the
// widget tree, the vocabulary or an XML Schema of it.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define LODRA_HAVE_DEMANGLE 1
#endif
#include <typeinfo>

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/Version.h>

#include "AttributeNotes.h"

#include "check/Checker.h"
#include "check/Findings.h"
#include "check/Schema.h"

namespace {

const char kUsage[] =
    "usage: lodra-check [--tree] [--callbacks-from NAMES] FILE...\n"
    "       lodra-check --tags | --schema | --version\n"
    "Loads each FILE (- for standard input) without a display and prints every mistake\n"
    "in it as FILE:LINE:COLUMN: error: MESSAGE (or warning:).\n"
    "  --tree                 also print the widget tree of each FILE\n"
    "  --callbacks-from NAMES the callbacks the program defines, one name a line: a\n"
    "                         callback that a FILE names and NAMES lacks is an error\n"
    "  --tags                 print every tag, its parent, its FLTK class and the attributes\n"
    "                         it registers\n"
    "  --schema               print an XML Schema of the vocabulary\n"
    "  --version              print the version of lodra-check\n"
    "Exit status: 0 when no FILE has a finding, 1 otherwise, 2 for a usage error or a\n"
    "file that cannot be read.\n";

using check::quoted;

// Text as one token on a line: bare when it is plain, else quoted with C escapes.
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

// Forwards every event of a load to two observers.
class Both : public lodra::LoadObserver {
 public:
  Both(lodra::LoadObserver& a, lodra::LoadObserver& b) : a_(a), b_(b) {}
  void elementBuilt(const char* tag, const char** attributes, Fl_Widget* widget, int depth,
                    int line) override {
    a_.elementBuilt(tag, attributes, widget, depth, line);
    b_.elementBuilt(tag, attributes, widget, depth, line);
  }
  void elementSkipped(const char* tag, int depth, int line) override {
    a_.elementSkipped(tag, depth, line);
    b_.elementSkipped(tag, depth, line);
  }
  void elementDetails(const lodra::ElementReport& element) override {
    a_.elementDetails(element);
    b_.elementDetails(element);
  }
  void elementEnded(const char* tag, Fl_Widget* widget, int depth) override {
    a_.elementEnded(tag, widget, depth);
    b_.elementEnded(tag, widget, depth);
  }
  void errorRecorded(const lodra::Error& error, const lodra::ErrorReport& where) override {
    a_.errorRecorded(error, where);
    b_.errorRecorded(error, where);
  }

 private:
  lodra::LoadObserver& a_;
  lodra::LoadObserver& b_;
};

struct Options {
  bool tree = false;
  const std::set<std::string>* callbacks = nullptr;
};

// Checks the description read from `in`, shown as `name`; true when it has
// no finding.
bool checkOne(std::istream& in, const std::string& name, const Options& options) {
  check::Findings findings;
  check::Checker checker(findings, options.callbacks);
  TreePrinter printer;
  Both both(checker, printer);
  // The checker asks the document for ids while it loads, so the document
  // exists before the load.
  std::istringstream nothing;
  lodra::GUI gui(nothing);
  checker.document(&gui);
  lodra::load(in, gui, options.tree ? static_cast<lodra::LoadObserver*>(&both) : &checker);
  checker.finish(gui.root() != nullptr);
  findings.write(std::cout, name);
  if (options.tree && !printer.lines.empty()) {
    std::cout << name << '\n';
    for (const std::string& line : printer.lines)
      std::cout << "  " << line << '\n';
  }
  return findings.empty();
}

// Reads the callback names, one a line, blanks around them ignored.
bool readNames(const char* file, std::set<std::string>& names) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    std::size_t last = line.find_last_not_of(" \t\r");
    names.insert(line.substr(first, last - first + 1));
  }
  return !in.bad();
}

// The name shown for a factory that no tag serves: its class name without
// namespaces and without "Factory", in parentheses ("(valuator)").
std::string untaggedName(const lodra::WidgetFactory* factory) {
  const char* raw = typeid(*factory).name();
  std::string name = raw;
#ifdef LODRA_HAVE_DEMANGLE
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  if (status == 0 && demangled) name = demangled;
  std::free(demangled);
#endif
  std::size_t colon = name.rfind("::");
  if (colon != std::string::npos) name.erase(0, colon + 2);
  std::size_t word = name.find("Factory");
  if (word != std::string::npos && name.size() > 7) name.erase(word, 7);
  if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return '(' + name + ')';
}

// The attribute names a factory registers itself; names bound to one setter
// are aliases and share a line, short names first, followed by the kind of
// value and the meaning when known (a tag's own attributes always are).
void printAttributes(const lodra::HierarhyWidgetFactory& factory, const char* tag) {
  std::map<lodra::AttributeSetter, std::vector<std::string>> bySetter;
  for (const auto& attribute : factory.attributes())
    bySetter[attribute.second].push_back(attribute.first);
  std::vector<std::vector<std::string>> groups;
  for (auto& entry : bySetter) {
    std::vector<std::string>& group = entry.second;
    std::stable_partition(group.begin(), group.end(), [](const std::string& name) {
      return name.find('.') == std::string::npos;
    });
    groups.push_back(group);
  }
  std::sort(groups.begin(), groups.end());
  std::vector<std::string> names;
  std::vector<const lodra::apps::AttributeNote*> notes;
  std::vector<const lodra::AttributeKind*> kinds;
  std::size_t width = 0;
  for (const auto& group : groups) {
    kinds.push_back(lodra::kindOf(factory.findSetter(group.front().c_str())));
    std::string line;
    const lodra::apps::AttributeNote* note = nullptr;
    for (const std::string& name : group) {
      line += ' ' + name;
      if (!note) note = lodra::apps::attributeNote(tag, name.c_str());
    }
    width = std::max(width, line.size());
    names.push_back(line);
    notes.push_back(note);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::cout << ' ' << names[i];
    if (notes[i] && kinds[i])
      std::cout << std::string(width - names[i].size() + 2, ' ') << kinds[i]->name << ": "
                << notes[i]->meaning;
    std::cout << '\n';
  }
}

// Every tag as a tree of parent chains, parents first and siblings by name,
// each with its parent and its own attributes. A factory that no tag serves
// but that is some tag's ancestor appears under a name made from its class.
void printTags() {
  using lodra::HierarhyWidgetFactory;
  using lodra::WidgetFactory;
  auto parentOf = [](const WidgetFactory* f) -> const WidgetFactory* {
    auto* h = dynamic_cast<const HierarhyWidgetFactory*>(f);
    return h ? h->parent() : nullptr;
  };

  std::map<const WidgetFactory*, std::string> names;  // the first tag of each factory
  for (const auto& entry : lodra::tagRegistry())
    names.emplace(entry.second, entry.first);
  for (const auto& entry : lodra::tagRegistry())
    for (const WidgetFactory* p = parentOf(entry.second); p; p = parentOf(p))
      if (!names.count(p)) names.emplace(p, untaggedName(p));

  std::map<const WidgetFactory*, std::multimap<std::string, const WidgetFactory*>> children;
  for (const auto& entry : names)
    children[parentOf(entry.first)].emplace(entry.second, entry.first);

  std::vector<const WidgetFactory*> stack;
  auto pushChildren = [&](const WidgetFactory* parent) {
    const auto& level = children[parent];
    for (auto it = level.rbegin(); it != level.rend(); ++it)
      stack.push_back(it->second);
  };
  pushChildren(nullptr);
  while (!stack.empty()) {
    const WidgetFactory* factory = stack.back();
    stack.pop_back();
    std::cout << names[factory];
    if (const WidgetFactory* parent = parentOf(factory))
      std::cout << " (parent " << names[parent] << ')';
    auto* h = dynamic_cast<const HierarhyWidgetFactory*>(factory);
    if (h && h->widgetClass()) std::cout << ": " << h->widgetClass();
    std::cout << '\n';
    if (h) printAttributes(*h, names[factory][0] == '(' ? nullptr : names[factory].c_str());
    pushChildren(factory);
  }
}

}  // namespace

int usageError(const std::string& message) {
  std::cerr << "lodra-check: " << message << '\n' << kUsage;
  return 2;
}

int main(int argc, char** argv) {
  bool tags = false, schema = false, optionsDone = false;
  Options options;
  std::set<std::string> callbacks;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!optionsDone && arg[0] == '-' && arg[1] != '\0') {
      if (std::strcmp(arg, "--") == 0) {
        optionsDone = true;
      } else if (std::strcmp(arg, "--tree") == 0) {
        options.tree = true;
      } else if (std::strcmp(arg, "--tags") == 0) {
        tags = true;
      } else if (std::strcmp(arg, "--schema") == 0) {
        schema = true;
      } else if (std::strcmp(arg, "--version") == 0) {
        std::cout << "lodra-check " LODRA_VERSION "\n";
        return 0;
      } else if (std::strcmp(arg, "--callbacks-from") == 0) {
        if (++i == argc) return usageError("--callbacks-from needs a file");
        if (!readNames(argv[i], callbacks)) {
          std::cerr << "lodra-check: " << argv[i] << ": cannot read: " << std::strerror(errno)
                    << '\n';
          return 2;
        }
        options.callbacks = &callbacks;
      } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
        std::cout << kUsage;
        return 0;
      } else {
        return usageError(std::string("unknown option ") + arg);
      }
    } else {
      files.push_back(arg);
    }
  }
  if (tags && schema) return usageError("--tags and --schema go alone");
  if (tags || schema) {
    if (options.tree || options.callbacks || !files.empty())
      return usageError(std::string(tags ? "--tags" : "--schema") + " takes no file");
    if (tags) printTags();
    if (schema) check::writeSchema(std::cout);
    return 0;
  }
  if (files.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  bool clean = true, unreadable = false;
  for (const char* file : files) {
    if (std::strcmp(file, "-") == 0) {
      if (!checkOne(std::cin, "<stdin>", options)) clean = false;
      continue;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
      std::cerr << "lodra-check: " << file << ": is a directory\n";
      unreadable = true;
      continue;
    }
    std::ifstream in(file, std::ios::in | std::ios::binary);
    if (!in) {
      std::cerr << "lodra-check: " << file << ": cannot open: " << std::strerror(errno) << '\n';
      unreadable = true;
      continue;
    }
    if (!checkOne(in, file, options)) clean = false;
  }
  std::cout.flush();
  return unreadable ? 2 : clean ? 0 : 1;
}
