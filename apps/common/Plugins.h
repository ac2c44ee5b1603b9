// The tools' vocabulary plugins: the libraries that LODRA_PLUGINS names,
// then those of each "--plugin LIB" (or --plugin=LIB) before "--".
#ifndef LODRA_APPS_PLUGINS_H
#define LODRA_APPS_PLUGINS_H

#include <cstring>
#include <string>

#include <lodra/Plugin.h>

namespace lodra::apps {

struct PluginProblem {
  bool usage = false;   // --plugin without a library
  std::string message;  // "LIB: why"; empty when every library loaded
};

// Loads them and takes the --plugin options out of argc/argv.
inline PluginProblem loadPlugins(int& argc, char** argv) {
  PluginProblem problem;
  problem.message = loadEnvironmentPlugins();
  if (!problem.message.empty()) return problem;
  int kept = 1;
  bool optionsDone = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* library = nullptr;
    if (!optionsDone && std::strcmp(arg, "--") == 0) {
      optionsDone = true;
    } else if (!optionsDone && std::strcmp(arg, "--plugin") == 0) {
      if (++i == argc) {
        problem.usage = true;
        problem.message = "--plugin needs a library";
        return problem;
      }
      library = argv[i];
    } else if (!optionsDone && std::strncmp(arg, "--plugin=", 9) == 0) {
      library = arg + 9;
    }
    if (!library) {
      argv[kept++] = argv[i];
      continue;
    }
    std::string why = loadPlugin(library);
    if (!why.empty()) {
      problem.message = std::string(library) + ": " + why;
      return problem;
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return problem;
}

}  // namespace lodra::apps

#endif
