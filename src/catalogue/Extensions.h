// Tags and attributes beyond the format's own.
#ifndef LODRA_CATALOGUE_EXTENSIONS_H
#define LODRA_CATALOGUE_EXTENSIONS_H

#include <set>
#include <string>

namespace lodra {

// Enters them, from the vocabulary table. Runs once, when the catalogue is
// built (ensureCatalogue), right after its last factory is constructed.
void defineExtensions();

// The tags that defineExtensions entered, beside the format's.
const std::set<std::string>& extensionTags();

}  // namespace lodra

#endif
