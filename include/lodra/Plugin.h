// Vocabulary plugins: a program's own tags and attributes, defined with
// <lodra/Vocabulary.h> as in the program, built into a shared library that
// the tools (lodra-check, lodra-preview, lodra-viewer) load, so that they
// know the tags, check their attributes and draw the real widgets.
//
//   // led-plugin.cpp, built with lodra_add_plugin(lodra-led led-plugin.cpp)
//   #include <lodra/Plugin.h>
//   LODRA_PLUGIN() {
//     return lodra::defineLeaf<Led>("led", "widget", {{"lit", setLit}}) ==
//            lodra::Definition::Defined ? 0 : 1;
//   }
//
// The entry point defines the library's tags and attributes and returns 0;
// any other value, a definition that is refused (a tag that exists, the
// format's or another plugin's) or an exception is a failure, and the load
// of the library takes back everything it defined.
//
// The library uses the lodra of the program that loads it: against a shared
// lodra it links liblodra; against a static one it links no lodra at all and
// its lodra names are resolved in the program, which exports them
// (lodra_enable_plugins, CMake's ENABLE_EXPORTS with the whole static
// library). Either way the tags enter the registry that the program loads
// descriptions with.
#ifndef LODRA_PLUGIN_H
#define LODRA_PLUGIN_H

#include <string>

#include <lodra/Export.h>
#include <lodra/Vocabulary.h>

// The name of the entry point, which dlsym looks up.
#define LODRA_PLUGIN_ENTRY "lodra_plugin_define"

// Begins the definition of the entry point: extern "C" int lodra_plugin_define().
#define LODRA_PLUGIN() extern "C" __attribute__((visibility("default"))) int lodra_plugin_define()

namespace lodra {

// Loads the shared library `path` (dlopen, RTLD_NOW | RTLD_LOCAL) and runs
// its entry point. Returns an empty text when the library defined what it
// defines; else why not, in one line ("cannot read: No such file or
// directory", "defines nothing", "\"button\": tag exists"), and the
// vocabulary is as it was (the library's code stays mapped). A path without
// a slash names a file in the current directory when there is one, else a
// library that the dynamic loader looks for. Run on the thread of the loads.
LODRA_API std::string loadPlugin(const char* path);

// The libraries that the colon-separated list in LODRA_PLUGINS names, each
// loaded with loadPlugin; empty entries are skipped. Stops at the first that
// fails and returns "PATH: why"; empty when every one loaded (or the
// variable is unset).
LODRA_API std::string loadEnvironmentPlugins();

}  // namespace lodra

#endif
