// expat, with the declarations of its builds with DTD support: its bound on
// entity expansion is declared only there, and entity expansion needs it.
#ifndef LODRA_LOADING_EXPAT_H
#define LODRA_LOADING_EXPAT_H

#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#endif
