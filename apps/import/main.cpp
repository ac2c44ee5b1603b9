// lodra-import: turns a FLUID design (.fl) into lodra descriptions, one per
// window or widget class, and reports what lodra cannot say as
// FILE.fl:LINE: warning: MESSAGE.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <lodra/Version.h>

#include "FlFile.h"
#include "Import.h"

namespace {

const char kUsage[] =
    "usage: lodra-import [--output-dir DIR] [--callbacks FILE.cpp] [--] FILE.fl\n"
    "       lodra-import --version\n"
    "Writes a lodra description of each window and widget class of FILE.fl: on\n"
    "standard output when it holds one, else as NAME.xml in DIR, one a window.\n"
    "  --output-dir DIR       write NAME.xml files into DIR (default: the working folder),\n"
    "                         also for a single window\n"
    "  --callbacks FILE.cpp   write the callbacks given as code into a C++ stub that\n"
    "                         fills a lodra::Callbacks set\n"
    "  --version              print the version of lodra-import\n"
    "  -h, --help             print this help\n"
    "  --                     the argument after it is FILE.fl, also when it starts with -\n"
    "Exit status: 0 when FILE.fl was imported (warnings tell what was left out), 1 when\n"
    "FLUID would refuse it, 2 for a usage error or a file that cannot be read or written.\n";

// Returns the exit status so that main can print the message and leave in one statement; 2 is also
// what an unreadable input or a failed write gives.
int usageError(const std::string& message) {
  std::cerr << "lodra-import: " << message << "\n" << kUsage;
  return 2;
}

// Replaces a file that is already there, but creates no folder, so a missing one is reported as a
// failed write. Binary mode keeps the line ends of the text as they are.
bool writeFile(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
  // Closing flushes the buffer, so an error that only shows then, such as a full disk, is caught
  // by the test below.
  out.close();
  if (!out) {
    std::cerr << "lodra-import: cannot write " << name << ": " << std::strerror(errno) << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, outputDir, stub;
  // dirGiven is kept apart from outputDir because giving the option also sends a single window to
  // a file instead of standard output.
  bool optionsDone = false, dirGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!optionsDone && arg == "--") {
      optionsDone = true;
    } else if (!optionsDone && arg == "--version") {
      std::cout << "lodra-import " << LODRA_VERSION << "\n";
      return 0;
    } else if (!optionsDone && (arg == "--help" || arg == "-h")) {
      std::cout << kUsage;
      return 0;
    } else if (!optionsDone && arg == "--output-dir") {
      // The next argument is taken whatever it looks like: "--output-dir -- a.fl" names a folder
      // "--" and does not end the options.
      if (++i == argc) return usageError("--output-dir needs a folder");
      outputDir = argv[i];
      dirGiven = true;
    } else if (!optionsDone && arg == "--callbacks") {
      if (++i == argc) return usageError("--callbacks needs a file");
      stub = argv[i];
    } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short to get here and is taken as a file name, as is "-x.fl" after "--".
      return usageError("unknown option " + arg);
    } else if (!input.empty()) {
      return usageError("one FILE.fl at a time");
    } else {
      input = arg;
    }
  }
  if (input.empty()) return usageError("no FILE.fl given");

  std::ifstream in(input, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The test is on in, not on text: inserting an empty file sets the fail bit of text, yet such a
  // file is still passed on to parseFl. Directories are asked for separately because some systems
  // let them be opened.
  if (!in || std::filesystem::is_directory(input)) {
    std::cerr << input << ": error: cannot read: "
              << (std::filesystem::is_directory(input) ? "a directory" : std::strerror(errno))
              << "\n";
    return 2;
  }

  lodra_import::FlFile file = lodra_import::parseFl(text.str());
  for (const lodra_import::Problem& p : file.errors)
    std::cerr << input << ":" << p.line << ": error: " << p.message << "\n";
  if (!file.errors.empty()) return 1;  // nothing is written of a design FLUID reports errors in

  lodra_import::ImportOptions options;
  std::filesystem::path path(input);
  // "designs/a.fl" gives the folder "designs" and the name "a.fl"; a plain "a.fl" has no parent
  // path and gives ".".
  options.flFolder = path.has_parent_path() ? path.parent_path().string() : ".";
  // Set even when the description goes to standard output; image names are then relative to the
  // working folder.
  options.outputFolder = dirGiven ? outputDir : ".";
  options.flName = path.filename().string();
  options.writeStub = !stub.empty();
  lodra_import::Import result = lodra_import::importFl(file, options);
  for (const lodra_import::Warning& w : result.warnings)
    std::cerr << input << ":" << w.line << ": warning: " << w.message << "\n";
  if (result.descriptions.empty()) std::cerr << input << ": warning: no window to import\n";

  // A failed write does not stop the ones after it; it only turns the exit status into 2.
  bool ok = true;
  if (result.descriptions.size() == 1 && !dirGiven) {
    std::cout << result.descriptions[0].text;
    std::cout.flush();
    ok = static_cast<bool>(std::cout);
  } else {
    for (const lodra_import::Description& d : result.descriptions) {
      std::string name = (std::filesystem::path(options.outputFolder) / (d.name + ".xml")).string();
      if (!writeFile(name, d.text)) ok = false;
    }
  }
  // The stub is written even when no window was found.
  if (!stub.empty() && !writeFile(stub, result.stub)) ok = false;
  return ok ? 0 : 2;
}
