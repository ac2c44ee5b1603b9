// The callbacks that elements name: each use recorded in the document, and
// bound when the load was given callbacks.
#include <memory>

#include <lodra/Callbacks.h>
#include <lodra/Error.h>

#include "loading/Binding.h"
#include "loading/Document.h"
#include "loading/ParseContext.h"

namespace lodra {

// Records a callback that the element being built names, and binds it when
// the load was given callbacks.
void ParseContext::useCallback(Fl_Widget* widget, const char* name) {
  if (!*name) return;
  if (!storage.callbacks) storage.callbacks = std::make_shared<BoundUses>();
  auto bound = std::make_unique<BoundUse>();
  CallbackUse& use = bound->use;
  use.name = name;
  use.tag = tag ? tag : "";
  // expat's attributes, valid only while the element is built.
  const char* id = names.attributes ? findId(names.attributes) : nullptr;
  use.id = id ? id : "";
  use.line = line();
  use.widget = widget;
  if (callbacks && !Binder::bind(*bound, *callbacks)) {
    report<GeneralDynamicError>(unboundMessage(use.name).c_str(), Error::UnboundCallback, tag);
  }
  storage.callbacks->list.push_back(std::move(bound));
}

}  // namespace lodra
