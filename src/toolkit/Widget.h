// The plain widget: draws its box and its label.
#ifndef LODRA_TOOLKIT_WIDGET_H
#define LODRA_TOOLKIT_WIDGET_H

#include <FL/Fl_Box.H>

#include "toolkit/Ext.h"

namespace lodra::toolkit {

using Widget = Adapt<Fl_Box>;

}  // namespace lodra::toolkit

#endif
