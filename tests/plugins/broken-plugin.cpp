// Plugins that fail, one for each way: BROKEN is "clash" (a good tag, then
// one of the format's), "throw" (a good tag, then an exception), "nothing"
// (defines nothing), "status" (a good tag, then a failing status) or
// "none" (no entry point at all).
#include <stdexcept>
#include <string>

#include <FL/Fl_Box.H>

#include <lodra/Plugin.h>

#define STRINGIFY(x) #x
#define NAME(x) STRINGIFY(x)

namespace {

int define(const char* kind) {
  std::string k = kind;
  if (k == "nothing") return 0;
  lodra::defineLeaf<Fl_Box>("halfDefined", "widget", {}, "Fl_Box");
  if (k == "clash") lodra::defineLeaf<Fl_Box>("button", "widget", {}, "Fl_Box");
  if (k == "throw") throw std::runtime_error("no colour table");
  if (k == "status") return 3;
  return 0;
}

}  // namespace

#ifndef BROKEN_NO_ENTRY
LODRA_PLUGIN() {
  return define(NAME(BROKEN));
}
#else
extern "C" int lodra_plugin_other() {
  return define("none");
}
#endif
