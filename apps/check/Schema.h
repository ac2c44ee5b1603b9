// An XML Schema of the vocabulary, made from the live registry.
#ifndef LODRA_CHECK_SCHEMA_H
#define LODRA_CHECK_SCHEMA_H

#include <ostream>

namespace check {

// Writes a schema with one element per tag: the attributes its chain takes,
// each typed by its kind, and the elements it may hold, as loading them
// shows (nothing in a leaf; items, item groups and dividers in a menu;
// groups in a tab group).
void writeSchema(std::ostream& out);

}  // namespace check

#endif
