// Loading vocabulary plugins: dlopen, the entry point under a checkpoint of
// the vocabulary, and a one-line reason for every way it can fail.
#include <lodra/Plugin.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

#include "factories/Checkpoint.h"
#include "factories/Registry.h"

namespace lodra {

namespace {

using Entry = int (*)();

// dlerror's text without the path it begins with ("PATH: invalid ELF header").
std::string loaderMessage(const std::string& path) {
  const char* text = dlerror();
  std::string message = text ? text : "unknown error";
  if (message.compare(0, path.size() + 2, path + ": ") == 0) message.erase(0, path.size() + 2);
  return message;
}

// The reason the entry point failed, or empty.
std::string run(Entry entry) {
  try {
    int status = entry();
    if (status != 0) return "its entry point failed (returned " + std::to_string(status) + ")";
  } catch (const std::bad_alloc&) {
    return "out of memory while defining";
  } catch (const std::exception& e) {
    return std::string("threw while defining: ") + e.what();
  } catch (...) {
    return "threw while defining: unknown exception";
  }
  return std::string();
}

// Opens the library and runs its entry point, noting refused definitions
// (also those of its static initialisers); the reason it failed, or empty.
std::string openLibrary(const std::string& file, std::vector<std::string>& refused,
                        void*& library) {
  refusedDefinitions = &refused;
  dlerror();
  library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  std::string why;
  if (!library) {
    why = "not a loadable shared library: " + loaderMessage(file);
  } else if (auto entry = reinterpret_cast<Entry>(dlsym(library, LODRA_PLUGIN_ENTRY))) {
    why = run(entry);
  } else {
    why = "no entry point " LODRA_PLUGIN_ENTRY " (LODRA_PLUGIN)";
  }
  refusedDefinitions = nullptr;
  return why;
}

}  // namespace

std::string loadPlugin(const char* path) {
  if (!path || !*path) return "no library named";
  std::string file = path;
  struct stat info;
  bool here = stat(path, &info) == 0;
  if (std::strchr(path, '/')) {
    if (!here) return std::string("cannot read: ") + std::strerror(errno);
  } else if (here) {
    file = "./" + file;  // dlopen would search its paths instead
  }
  if (here && S_ISDIR(info.st_mode)) return "is a directory, not a shared library";

  ensureCatalogue();
  std::lock_guard<std::recursive_mutex> lock(vocabularyLock());
  VocabularyCheckpoint checkpoint;
  std::vector<std::string> refused;
  void* library = nullptr;
  std::string why = openLibrary(file, refused, library);
  if (!refused.empty()) why = "defines " + refused.front();
  if (why.empty() && !checkpoint.changed()) why = "defines nothing";
  if (why.empty()) return why;
  // What failed is taken back. A library that defined something stays
  // mapped, since a definition may have left a pointer into it (a style's
  // maker, a kind).
  if (checkpoint.changed()) {
    checkpoint.restore();
  } else if (library) {
    dlclose(library);
  }
  return why;
}

std::string loadEnvironmentPlugins() {
  const char* list = std::getenv("LODRA_PLUGINS");
  if (!list) return std::string();
  std::string rest = list;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find(':', start);
    if (end == std::string::npos) end = rest.size();
    std::string path = rest.substr(start, end - start);
    if (!path.empty()) {
      std::string why = loadPlugin(path.c_str());
      if (!why.empty()) return path + ": " + why;
    }
    start = end + 1;
  }
  return std::string();
}

}  // namespace lodra
