// The kinds of the catalogue's own attributes, declared without a copy of
// their names.
#ifndef LODRA_ATTRIBUTES_KINDS_H
#define LODRA_ATTRIBUTES_KINDS_H

#include <lodra/AttributeKind.h>

namespace lodra {

// As declareKind(level, name, kind), for a name that lives as long as the
// program (a literal): the name itself is kept, not a copy of it.
void declareLiteralKind(const HierarhyWidgetFactory& level, const char* name,
                        const AttributeKind& kind);

}  // namespace lodra

#endif
