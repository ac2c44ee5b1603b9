// lodra-check: loads descriptions without opening a display and reports every
// mistake in them as FILE:LINE:COLUMN: error|warning: MESSAGE; prints the
// widget tree, the vocabulary or an XML Schema of it.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/LoadOptions.h>
#include <lodra/Version.h>
#include <lodra/Vocabulary.h>

#include "Callbacks.h"
#include "Files.h"
#include "Header.h"
#include "Strings.h"

#include "check/Schema.h"
#include "common/Checker.h"
#include "common/Findings.h"
#include "common/Plugins.h"

namespace {

// Goes to standard output for --help, but to standard error after a usage error or when no FILE is
// given.
const char kUsage[] =
    "usage: lodra-check [--plugin LIB]... [--tree] [--callbacks-from NAMES] [--max-findings N]\n"
    "                   [--confine-images] FILE...\n"
    "       lodra-check --strings [--max-findings N] FILE... > TEMPLATE.pot\n"
    "       lodra-check --tags | --schema | --version\n"
    "       lodra-check --callbacks FILE...\n"
    "       lodra-check --header OUT.h [--embed OUT.cpp] FILE\n"
    "Loads each FILE (- for standard input) without a display and prints every mistake\n"
    "in it as FILE:LINE:COLUMN: error: MESSAGE (or warning:).\n"
    "  --plugin LIB           load the tags and attributes of the vocabulary plugin LIB\n"
    "                         (a shared library; repeatable; also LODRA_PLUGINS, a colon-\n"
    "                         separated list) before anything else\n"
    "  --tree                 also print the widget tree of each FILE\n"
    "  --callbacks-from NAMES the callbacks the program defines, one name a line: a\n"
    "                         callback that a FILE names and NAMES lacks is an error\n"
    "  --max-findings N       print at most N findings of each FILE, then how many more\n"
    "                         there are (0, the default: all)\n"
    "  --confine-images       read image files only from each FILE's folder and below\n"
    "  --strings              write the texts of the FILEs for translation as a gettext\n"
    "                         template\n"
    "  --tags                 print every tag, its parent, its FLTK class and the attributes\n"
    "                         it registers\n"
    "  --schema               print an XML Schema of the vocabulary\n"
    "  --callbacks            print FILE:LINE: NAME for every callback that each FILE names\n"
    "  --header OUT.h         check FILE and, when it has no error, write OUT.h: a\n"
    "                         struct with a typed member for each id and an interface\n"
    "                         with a function for each callback\n"
    "  --embed OUT.cpp        with --header, also write OUT.cpp, which builds FILE's\n"
    "                         text into the program\n"
    "  --version              print the version of lodra-check\n"
    "  -h, --help             print this help\n"
    "  --                     the arguments after it are FILEs, also when they start with -\n"
    "Exit status: 0 when no FILE has a finding, 1 otherwise, 2 for a usage error, a\n"
    "file that cannot be read, a plugin that does not load or an output that cannot\n"
    "be written.\n";

using check::quoted;
using check::token;

// Writes one line per built element: its tag, its id, the geometry and the
// label texts as written (the last attribute that reaches each setter wins,
// so qualified names count too), indented by depth.
class TreePrinter : public lodra::LoadObserver {
 public:
  // Kept until the load is over, because checkOne prints the findings before the tree.
  std::vector<std::string> lines;

  void elementBuilt(const char* tag, const char** attributes, Fl_Widget*, int depth, int) override {
    static const char* const kShown[] = {"x", "y", "w", "h", "label"};
    // Same order as kShown: 0 to 3 are the geometry, 4 is the label. A null means that the
    // attribute was not given.
    const char* values[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    const char* id = nullptr;
    auto* factory = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory(tag));
    // The list holds names and values in turn and ends with a null name, hence the steps of two.
    for (const char** a = attributes; *a; a += 2) {
      if (std::strcmp(a[0], "id") == 0) {
        id = a[1];
        continue;
      }
      // A name counts as one of them when it is that name, short or
      // qualified, at the level that holds it.
      const char* point = std::strrchr(a[0], '.');
      // "widget.x" gives "x"; a name without a point is its own short name.
      const char* shortName = point ? point + 1 : a[0];
      for (int i = 0; i < 5; ++i) {
        if (std::strcmp(shortName, kShown[i]) != 0) continue;
        // Two names mean the same setter when they resolve to the same level of the chain. The
        // first levelOf must be tested for null, or two unknown names would compare equal. Without
        // a factory to ask, the short name alone decides. A later match overwrites an earlier one.
        bool same = !factory || (factory->levelOf(a[0]) &&
                                 factory->levelOf(a[0]) == factory->levelOf(kShown[i]));
        if (same) values[i] = a[1];
      }
    }
    std::string line(2 * static_cast<std::size_t>(depth), ' ');
    line += tag;
    if (id) line += " #" + token(id);
    // The four geometry places are always written, so a missing value goes to token as null; a
    // missing label is left out instead.
    for (int i = 0; i < 4; ++i)
      line += ' ' + token(values[i]);
    if (values[4]) line += ' ' + quoted(values[4]);
    lines.push_back(line);
  }
};

struct Options {
  bool tree = false;
  // Borrowed from the caller, which must keep the set alive during the checks. Null means that
  // callback names are not checked, which differs from an empty set, where each named callback is
  // missing.
  const std::set<std::string>* callbacks = nullptr;
  std::size_t mostFindings = static_cast<std::size_t>(-1);  // of each file
  // Needed beside mostFindings because "--max-findings 0" leaves that at its default, yet must
  // still be refused with --tags and --schema.
  bool limited = false;                                     // --max-findings given
  bool confineImages = false;
  const char* header = nullptr;  // --header OUT.h
  const char* embed = nullptr;   // --embed OUT.cpp
};

// Checks the description read from `in`, shown as `name`, which files it
// names are found beside when `file` is given; true when it has no finding.
bool checkOne(std::istream& in, const std::string& name, const char* file, const Options& options) {
  check::Findings findings;
  check::Checker checker(findings, options.callbacks);
  TreePrinter printer;
  check::BothObservers both(checker, printer);
  // The checker always watches the load; the tree printer or the header writer is joined to it
  // when asked for. The later test would win over the earlier one, but run() refuses --header
  // together with --tree.
  lodra::LoadObserver* observer = &checker;
  if (options.tree) observer = &both;
  check::HeaderWriter header;
  check::BothObservers checkAndWrite(checker, header);
  if (options.header) observer = &checkAndWrite;
  bool built;
  {
    lodra::LoadOptions load;
    load.observer = observer;
    load.confineImageFiles = options.confineImages;
    // The observers are declared outside this block, so they outlive the GUI that reports to them.
    // Only whether a root was built is kept from the load.
    std::unique_ptr<lodra::GUI> gui(file ? new lodra::GUI(in, file, load)
                                         : new lodra::GUI(in, load));
    built = gui->root() != nullptr;
  }
  // Must come before the header and the findings are written, since it can add the finding that
  // there is no root.
  checker.finish(built);
  std::string why;
  // `file` must not be null here; run() sees to that by refusing standard input with --header. The
  // call also adds findings for ids or callbacks that clash as C++ names, so it has to precede the
  // printing of the findings. On failure the program ends with status 2 at once.
  if (options.header &&
      !header.write(file, options.header, options.embed ? options.embed : "", findings, why)) {
    std::cerr << "lodra-check: " << why << '\n';
    std::exit(2);
  }
  findings.write(std::cout, name, options.mostFindings);
  // A header is written when the file has no error: its warnings pass.
  if (options.header) return !findings.hasError();
  if (options.tree && !printer.lines.empty()) {
    std::cout << name << '\n';
    for (const std::string& line : printer.lines)
      std::cout << "  " << line << '\n';
  }
  // Warnings count here too, so a file with nothing but warnings gives exit status 1.
  return findings.empty();
}

// Reads the callback names, one a line, blanks around them ignored.
bool readNames(const char* file, std::set<std::string>& names) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // The carriage return is among the blanks so that files with Windows line ends give the same
    // names.
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    std::size_t last = line.find_last_not_of(" \t\r");
    // For "  onOk " the first kept character is at 2 and the last at 5, so 4 characters are taken.
    // Names are added to what the set already holds, so a repeated --callbacks-from extends the
    // list.
    names.insert(line.substr(first, last - first + 1));
  }
  // Reaching the end of the file also stops the loop, so only a real read error counts as a
  // failure.
  return !in.bad();
}

}  // namespace

// Returns the status as well, so that callers can report and leave in one statement.
int usageError(const std::string& message) {
  std::cerr << "lodra-check: " << message << '\n' << kUsage;
  return 2;
}

// N of --max-findings: decimal digits; 0 is no limit, as compilers take it.
bool readCount(const char* text, std::size_t& count) {
  if (!*text) return false;
  unsigned long long n = 0;
  for (const char* c = text; *c; ++c) {
    // The limit leaves room for one more digit before the multiplication. With 64 bits, n may be
    // at most 1844674407370955160, which gives at most 18446744073709551609 with a 9 added and so
    // cannot wrap round. A sign or a blank is refused like any other non-digit.
    if (*c < '0' || *c > '9' || n > (~0ULL - 9) / 10) return false;
    n = n * 10 + static_cast<unsigned>(*c - '0');
  }
  // The largest size_t stands for no limit; a number too big for size_t is treated the same way.
  count = n == 0 || n > static_cast<std::size_t>(-1) ? static_cast<std::size_t>(-1)
                                                     : static_cast<std::size_t>(n);
  return true;
}

// Everything lodra-check prints to standard output ends here: a write that
// failed (a full disk, a closed descriptor) is status 2 with a message, so
// that a build writing a template or a schema does not take a part for the
// whole.
int finishOutput(int status) {
  // Cleared so that the message names a reason only when the flush or the close below sets one,
  // not some older error.
  errno = 0;
  std::cout.flush();
  bool written = std::cout.good() && !std::ferror(stdout);
  // Closing can fail even after a good flush, so its result counts too. Nothing may be printed to
  // standard output after this point.
  if (std::fclose(stdout) != 0) written = false;
  if (written) return status;
  std::cerr << "lodra-check: cannot write standard output"
            << (errno ? std::string(": ") + std::strerror(errno) : std::string()) << '\n';
  return 2;
}

// Kept apart from main so that each return in it, also those of --help and --version, passes
// through finishOutput.
int run(int argc, char** argv);

int main(int argc, char** argv) {
  return finishOutput(run(argc, argv));
}

int run(int argc, char** argv) {
  // Comes first because the tags and attributes of plugins must be registered before a load,
  // --tags or --schema consults the registry. The option loop below knows no --plugin, so the
  // arguments that reach it must no longer hold one.
  const lodra::apps::PluginProblem plugins = lodra::apps::loadPlugins(argc, argv);
  if (plugins.usage) return usageError(plugins.message);
  if (!plugins.message.empty()) {
    std::cerr << "lodra-check: " << plugins.message << '\n';
    return 2;
  }
  // --callbacks, wherever it stands before "--", lists callbacks of the files.
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--callbacks") != 0) continue;
    std::vector<char*> rest(argv + 1, argv + argc);
    // `rest` lacks the program's name, so its indexes are one lower: an option at argv[2] is
    // rest[1].
    rest.erase(rest.begin() + (i - 1));
    return lodra::apps::listCallbacks(static_cast<int>(rest.size()), rest.data());
  }
  bool tags = false, schema = false, strings = false, optionsDone = false;
  Options options;
  std::set<std::string> callbacks;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // A lone "-" is no option but the name for standard input, and after "--" everything is a
    // file.
    if (!optionsDone && arg[0] == '-' && arg[1] != '\0') {
      if (std::strcmp(arg, "--") == 0) {
        optionsDone = true;
      } else if (std::strcmp(arg, "--confine-images") == 0) {
        options.confineImages = true;
      } else if (std::strcmp(arg, "--tree") == 0) {
        options.tree = true;
      } else if (std::strcmp(arg, "--tags") == 0) {
        tags = true;
      } else if (std::strcmp(arg, "--schema") == 0) {
        schema = true;
      } else if (std::strcmp(arg, "--strings") == 0) {
        strings = true;
      } else if (std::strcmp(arg, "--version") == 0) {
        // Answered as soon as it is met, so later arguments are not examined; --help does the
        // same.
        std::cout << "lodra-check " LODRA_VERSION "\n";
        return 0;
      } else if (std::strcmp(arg, "--callbacks-from") == 0) {
        // The argument that follows is taken as the value whatever it looks like, even when it
        // starts with a dash.
        if (++i == argc) return usageError("--callbacks-from needs a file");
        if (!readNames(argv[i], callbacks)) {
          std::cerr << "lodra-check: " << argv[i] << ": cannot read: " << std::strerror(errno)
                    << '\n';
          return 2;
        }
        options.callbacks = &callbacks;
      } else if (std::strcmp(arg, "--header") == 0 || std::strcmp(arg, "--embed") == 0) {
        // The third character tells the two apart: 'h' for --header, 'e' for --embed. A repeated
        // option replaces the earlier value.
        if (++i == argc) return usageError(std::string(arg) + " needs a file");
        (arg[2] == 'h' ? options.header : options.embed) = argv[i];
      } else if (std::strcmp(arg, "--max-findings") == 0) {
        if (++i == argc) return usageError("--max-findings needs a number");
        if (!readCount(argv[i], options.mostFindings))
          return usageError(std::string("--max-findings needs a number, not ") + argv[i]);
        options.limited = true;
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
  // Combinations are judged after the loop, since options may come in any order.
  if (options.embed && !options.header) return usageError("--embed goes with --header");
  // The size is tested before files[0] is read, so an empty list never gets that far.
  if (options.header && (tags || schema || strings || options.tree || files.size() != 1 ||
                         std::strcmp(files[0], "-") == 0))
    return usageError("--header takes one FILE, not standard input, and no other mode");
  if (tags + schema + strings > 1) return usageError("--tags, --schema and --strings go apart");
  if (tags || schema) {
    if (options.limited) return usageError("--max-findings goes with checking and --strings");
    if (options.tree || options.callbacks || !files.empty())
      return usageError(std::string(tags ? "--tags" : "--schema") + " takes no file");
    if (tags) lodra::writeVocabulary(std::cout, lodra::attributeNote, lodra::tagNote);
    if (schema) check::writeSchema(std::cout);
    return 0;
  }
  if (files.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (strings) {
    if (options.tree || options.callbacks)
      return usageError("--strings goes apart from --tree and --callbacks-from");
    // Problems go to standard error here, unlike in a check, because standard output carries the
    // template.
    return lodra::apps::writeStrings(files, std::cin, std::cout, std::cerr, options.mostFindings);
  }
  // A file that cannot be read does not stop the others from being checked; it is remembered for
  // the exit status.
  bool clean = true, unreadable = false;
  for (const char* file : files) {
    if (std::strcmp(file, "-") == 0) {
      const std::string why = lodra::apps::standardInputProblem();
      if (!why.empty()) {
        std::cerr << "lodra-check: <stdin>: " << why << '\n';
        unreadable = true;
      } else if (!checkOne(std::cin, "<stdin>", nullptr, options)) {
        clean = false;
      }
      continue;
    }
    std::ifstream in;
    const std::string why = lodra::apps::openDescription(file, in);
    if (!why.empty()) {
      std::cerr << "lodra-check: " << file << ": " << why << '\n';
      unreadable = true;
      continue;
    }
    if (!checkOne(in, file, file, options)) clean = false;
  }
  std::cout.flush();
  // An unreadable file outranks findings: with one of each, the status is 2 and not 1.
  return unreadable ? 2 : clean ? 0 : 1;
}
