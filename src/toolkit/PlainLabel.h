// Label types that draw their text as written: unlike FLTK 1.3's own, they
// make no "@" symbol of a leading or trailing "@name". Menu entries use them,
// so that an entry reads as the browser line of the same item does.
#ifndef LODRA_TOOLKIT_PLAINLABEL_H
#define LODRA_TOOLKIT_PLAINLABEL_H

#include <FL/Enumerations.H>

namespace lodra::toolkit {

// The plain counterpart of FLTK 1.3's normal, shadow, engraved and embossed
// label types (registered on first use); any other type is returned as it is.
Fl_Labeltype plainLabeltype(Fl_Labeltype type);

}  // namespace lodra::toolkit

#endif
