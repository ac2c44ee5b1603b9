// Attributes that lodra adds to the format's classes. They are kept apart
// from each factory's own table, which holds exactly the format's names, and
// are found by the same dispatch: an element reaches the extensions of every
// factory of its chain, nearest first, after that factory's own names.
#ifndef LODRA_FACTORIES_EXTENSIONS_H
#define LODRA_FACTORIES_EXTENSIONS_H

#include <lodra/Factory.h>

namespace lodra {

// Enters (or replaces) the extension `name` (a literal, kept by pointer) of
// `factory`. extensionAttributes (<lodra/Factory.h>) lists them.
void addExtensionAttribute(HierarhyWidgetFactory& factory, const char* name,
                           AttributeSetter setter);

// Replaces every extension of `factory` (for the tests' guard, which puts
// the vocabulary back as it found it).
void setExtensionAttributes(const HierarhyWidgetFactory& factory, const AttributeTable& table);

}  // namespace lodra

#endif
