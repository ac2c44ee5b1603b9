// Tags and attributes beyond the format's own.
#ifndef LODRA_CATALOGUE_EXTENSIONS_H
#define LODRA_CATALOGUE_EXTENSIONS_H

namespace lodra {

// Enters them. Runs once, during static initialisation, right after the
// last factory of the catalogue is constructed.
void defineExtensions();

}  // namespace lodra

#endif
