#include "Callbacks.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include <lodra/GUI.h>

#include "Files.h"
#include "common/Findings.h"

namespace lodra::apps {

namespace {

// Lists the callbacks of one file ("-": standard input, shown as <stdin>): 0
// when it loaded cleanly, 1 when it has problems, 2 when it cannot be read.
int listFile(const char* file) {
  const bool piped = std::strcmp(file, "-") == 0;
  std::ifstream in;
  const std::string unreadable = piped ? standardInputProblem() : openDescription(file, in);
  if (piped) file = "<stdin>";
  if (!unreadable.empty()) {
    std::cerr << "lodra-check: " << file << ": " << unreadable << '\n';
    return 2;
  }
  // A file by name, as the program loads it.
  std::unique_ptr<lodra::GUI> loaded(piped ? new lodra::GUI(std::cin) : new lodra::GUI(file));
  const lodra::GUI& gui = *loaded;
  for (const lodra::CallbackUse& use : gui.callbacks())
    std::cout << file << ':' << use.line << ": " << check::token(use.name.c_str()) << '\n';
  for (const lodra::Error* error : gui.errors())
    std::cerr << file << ':' << error->line() << ": " << error->what() << '\n';
  if (!gui.root()) std::cerr << file << ": no root widget found\n";
  return gui.errors().empty() && gui.root() ? 0 : 1;
}

}  // namespace

int listCallbacks(int argc, char** argv) {
  std::vector<const char*> files;
  bool optionsDone = false;
  for (int i = 0; i < argc; ++i) {
    if (!optionsDone && std::strcmp(argv[i], "--") == 0) {
      optionsDone = true;
    } else if (!optionsDone && argv[i][0] == '-' && argv[i][1] != '\0') {
      std::cerr << "lodra-check: --callbacks takes files only, not " << argv[i] << '\n';
      return 2;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) {
    std::cerr << "lodra-check: --callbacks needs a file\n";
    return 2;
  }
  int status = 0;
  for (const char* file : files) {
    // Each file's names and problems together, in the order of the files.
    std::cout.flush();
    status = std::max(status, listFile(file));
    std::cerr.flush();
  }
  std::cout.flush();
  return status;
}

}  // namespace lodra::apps
