#include "Callbacks.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include <lodra/GUI.h>

namespace lodra::apps {

namespace {

bool listFile(const char* file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    std::cerr << file << ": is a directory\n";
    return false;
  }
  if (!std::ifstream(file, std::ios::in | std::ios::binary)) {
    std::cerr << file << ": cannot open: " << std::strerror(errno) << '\n';
    return false;
  }
  lodra::GUI gui(file);  // by name, as the program loads it
  for (const lodra::CallbackUse& use : gui.callbacks())
    std::cout << file << ':' << use.line << ": " << use.name << '\n';
  for (const lodra::Error* error : gui.errors())
    std::cerr << file << ':' << error->line() << ": " << error->what() << '\n';
  if (!gui.root()) std::cerr << file << ": no root widget found\n";
  return gui.errors().empty() && gui.root();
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
  bool clean = true;
  for (const char* file : files) {
    // Each file's names and problems together, in the order of the files.
    std::cout.flush();
    if (!listFile(file)) clean = false;
    std::cerr.flush();
  }
  std::cout.flush();
  return clean ? 0 : 1;
}

}  // namespace lodra::apps
