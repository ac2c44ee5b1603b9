// The "led" tag as a vocabulary plugin: the example program links this
// library and calls defineLedTag(); the tools load it (--plugin,
// LODRA_PLUGINS) and run its entry point.
#include "Led.h"

#include <lodra/Attributes.h>
#include <lodra/Plugin.h>
#include <lodra/Vocabulary.h>

bool defineLedTag() {
  lodra::Definition result = lodra::defineLeaf<Led>(
      "led", "widget", {{"lit", lodra::setFlagAttribute<Led, &Led::on, &Led::off>}}, "Led");
  return result == lodra::Definition::Defined || result == lodra::Definition::TagExists;
}

// A tool that already knows "led" is told so by the loader, which sees the
// refused definition.
LODRA_PLUGIN() {
  return defineLedTag() ? 0 : 1;
}
