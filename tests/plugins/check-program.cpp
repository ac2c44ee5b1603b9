// lodra-test-check: a program's own use of lodra's check.
//   lodra-test-check [--plugin LIB]... FILE...   lodra::check(FILE, std::cout) each; 1 when any has
//   findings lodra-test-check --options FILE           a load with LoadOptions::findings, written
//   with writeFindings lodra-test-check --load FILE              a plain load (LODRA_CHECK prints
//   its findings)
#include <cstring>
#include <iostream>
#include <vector>

#include <lodra/Check.h>
#include <lodra/GUI.h>
#include <lodra/Plugin.h>

int main(int argc, char** argv) {
  int i = 1;
  while (i + 1 < argc && std::strcmp(argv[i], "--plugin") == 0) {
    std::string why = lodra::loadPlugin(argv[i + 1]);
    if (!why.empty()) {
      std::cerr << argv[i + 1] << ": " << why << '\n';
      return 2;
    }
    i += 2;
  }
  if (i + 1 < argc && std::strcmp(argv[i], "--options") == 0) {
    std::vector<lodra::Finding> findings;
    lodra::LoadOptions options;
    options.findings = &findings;
    lodra::GUI gui(argv[i + 1], options);
    lodra::writeFindings(std::cout, argv[i + 1], findings);
    std::cout << "errors: " << gui.errors().size() << '\n';
    return 0;
  }
  if (i + 1 < argc && std::strcmp(argv[i], "--load") == 0) {
    lodra::GUI gui(argv[i + 1]);
    std::cout << "built: " << (gui.root() != nullptr) << '\n';
    return 0;
  }
  bool clean = true;
  for (; i < argc; ++i)
    clean = lodra::check(argv[i], std::cout) && clean;
  return clean ? 0 : 1;
}
