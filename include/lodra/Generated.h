// What the headers that `lodra-check --header` writes call: they fill typed
// members from a loaded document and bind callbacks by name. Programs use
// the generated headers, not this one.
#ifndef LODRA_GENERATED_H
#define LODRA_GENERATED_H

#include <string>
#include <vector>

#include <lodra/Callbacks.h>
#include <lodra/GUI.h>

namespace lodra::generated {

// Sets `member` to the widget whose id is `id` when it is a W; else null,
// with a line in `problems` that says what it is not.
template <class W>
void find(const GUI& gui, W*& member, const char* id, const char* className,
          std::string& problems) {
  Fl_Widget* widget = gui.find(id);
  member = dynamic_cast<W*>(widget);
  if (member) return;
  problems += std::string("no widget with id \"") + id + "\"";
  if (widget) problems += std::string(" of class ") + className;
  problems += '\n';
}

// Binds `callbacks` to `gui` and adds a line to `problems` for each use that
// none of them binds.
inline void bind(GUI& gui, const Callbacks& callbacks, std::string& problems) {
  for (const CallbackUse& use : gui.bind(callbacks))
    problems += std::to_string(use.line) + ": no callback named \"" + use.name + "\"\n";
}

}  // namespace lodra::generated

#endif
