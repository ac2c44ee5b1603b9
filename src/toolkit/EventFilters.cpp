#include "toolkit/EventFilters.h"

#include <vector>

#include <FL/Fl.H>

namespace lodra::toolkit {

namespace {

struct Entry {
  EventFilter filter;
  int uses;
};

// Entries are never erased: a filter removed during an event leaves its
// place (with no uses) so that the passes under way keep their positions.
// There are as many entries as distinct filter functions, a handful.
std::vector<Entry>& entries() {
  static std::vector<Entry> list;
  return list;
}

int filtersOn = 0;                            // the sum of the uses
bool installed = false;                       // our dispatch was set and not put back
Fl_Event_Dispatch programDispatch = nullptr;  // the hook found when ours was set

int layerDispatch(int event, Fl_Window* window);

}  // namespace

int dispatchFrom(std::size_t next, int event, Fl_Window* window) {
  const std::vector<Entry>& list = entries();
  for (; next < list.size(); ++next)
    if (list[next].uses > 0) return list[next].filter(event, window, EventPass(next + 1));
  return programDispatch ? programDispatch(event, window) : Fl::handle_(event, window);
}

int EventPass::operator()(int event, Fl_Window* window) const {
  return dispatchFrom(next_, event, window);
}

namespace {

int layerDispatch(int event, Fl_Window* window) {
  return dispatchFrom(0, event, window);
}

}  // namespace

void addEventFilter(EventFilter filter) {
  std::vector<Entry>& list = entries();
  Entry* found = nullptr;
  for (Entry& e : list)
    if (e.filter == filter) found = &e;
  if (!found) {
    list.push_back({filter, 0});
    found = &list.back();
  }
  ++found->uses;
  if (filtersOn++ > 0) return;
  Fl_Event_Dispatch current = Fl::event_dispatch();
  // A dispatch the program set over ours may call ours: it stays on top
  // (putting ours over it would make the two call each other), unless the
  // program took every dispatch away.
  if (current == layerDispatch || (installed && current)) return;
  // Never our own function as the program's: that would call itself.
  programDispatch = installed ? nullptr : current;
  Fl::event_dispatch(layerDispatch);
  installed = true;
}

void removeEventFilter(EventFilter filter) {
  for (Entry& e : entries()) {
    if (e.filter != filter || e.uses == 0) continue;
    --e.uses;
    // A dispatch the program set over ours stays; ours keeps passing events
    // on to the one it found, should the program's call it.
    if (--filtersOn == 0 && Fl::event_dispatch() == layerDispatch) {
      Fl::event_dispatch(programDispatch);
      installed = false;
    }
    return;
  }
}

bool eventFiltersInstalled() {
  return Fl::event_dispatch() == layerDispatch;
}

}  // namespace lodra::toolkit
