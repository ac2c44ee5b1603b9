// Clocks: the output shows the time it is given; the clock ticks, showing
// the current time (it overwrites any value set, as in FLTK 2.0).
#ifndef LODRA_TOOLKIT_CLOCKS_H
#define LODRA_TOOLKIT_CLOCKS_H

#include <FL/Fl_Clock.H>

#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

using ClockOutput = VertexSafe<Adapt<Fl_Clock_Output>>;
using Clock = VertexSafe<Adapt<Fl_Clock>>;

}  // namespace lodra::toolkit

#endif
