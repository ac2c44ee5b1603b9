// The one owner of FLTK 1.3's event dispatch hook (Fl::event_dispatch) for
// the layer. FLTK has a single hook, so two parts that each saved the one
// before and put their own in its place ended up calling each other once
// they were set and restored out of order. Here one function is installed
// while any filter is on, the program's own dispatch found at that moment is
// called after the filters, and it is put back when the last filter goes,
// unless the program set another meanwhile (which then stays, and may keep
// calling the one it saved). Like FLTK's own handler list (Fl::add_handler),
// filters are added and removed by function, in any order, also from inside
// an event.
#ifndef LODRA_TOOLKIT_EVENTFILTERS_H
#define LODRA_TOOLKIT_EVENTFILTERS_H

#include <cstddef>

class Fl_Window;

namespace lodra::toolkit {

// What follows a filter: the filters after it, then the program's dispatch
// (or FLTK's own handling, Fl::handle_).
class EventPass {
 public:
  int operator()(int event, Fl_Window* window) const;

 private:
  friend int dispatchFrom(std::size_t, int, Fl_Window*);
  explicit EventPass(std::size_t next) : next_(next) {}
  std::size_t next_;
};

// Sees an event before FLTK handles it: returns `pass(event, window)` to let
// it go on (possibly doing something around it), or a result of its own to
// keep it from FLTK.
using EventFilter = int (*)(int event, Fl_Window* window, const EventPass& pass);

// A filter added n times is on until it has been removed n times; filters
// run in the order they were first added.
void addEventFilter(EventFilter filter);
void removeEventFilter(EventFilter filter);

// Whether the layer's dispatch function is FLTK's hook now (for tests).
bool eventFiltersInstalled();

}  // namespace lodra::toolkit

#endif
