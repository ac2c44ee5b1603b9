// What a load may be asked to do besides building the tree: tell an observer
// about it, and bind the callbacks that the description names.
//
//   lodra::Callbacks callbacks;
//   callbacks.add("quit", [](Fl_Widget* w) { w->window()->hide(); });
//   lodra::LoadOptions options;
//   options.callbacks = &callbacks;
//   lodra::GUI gui("ui.xml", options);
#ifndef LODRA_LOADOPTIONS_H
#define LODRA_LOADOPTIONS_H

#include <lodra/Export.h>

namespace lodra {

class LoadObserver;
class Callbacks;

// The options of one load. Every option's default leaves the load as it is
// without options: nothing observed, nothing bound.
struct LoadOptions {
  // Told about every element of the load; may be null.
  LoadObserver* observer = nullptr;
  // The program's callbacks, bound by name to the elements whose "callback"
  // attribute names them; a name it does not bind is an error of the load
  // (Error::UnboundCallback). Null: nothing is bound and nothing reported.
  // Read during the load only.
  const Callbacks* callbacks = nullptr;
};

}  // namespace lodra

#endif
