// Containers with FLTK 2.0's construction rules on FLTK 1.3.
#ifndef LODRA_TOOLKIT_CONTAINERS_H
#define LODRA_TOOLKIT_CONTAINERS_H

#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

namespace lodra::toolkit {

// Remembers the current group before a base-class constructor runs. Every
// FLTK 1.3 container constructor makes itself current; listing this base
// first lets the adapter's constructor undo that.
struct SaveCurrent {
  Fl_Group* savedCurrent_ = Fl_Group::current();
};

// A container that is not current after construction and, unless told
// otherwise, keeps its children's geometry (no resizable child).
template <class G>
class Container : private SaveCurrent, public G {
public:
  Container(int x, int y, int w, int h, const char* label = nullptr) : G(x, y, w, h, label) {
    Fl_Group::current(savedCurrent_);
    this->resizable(nullptr);
  }
};

using Group = Container<Fl_Group>;

// A top-level window from a width and a height. It empties the current group
// and is not current itself until begun.
class Window : public Fl_Window {
public:
  Window(int w, int h, const char* label = nullptr) : Fl_Window(w, h, label) {
    Fl_Group::current(nullptr);
  }
};

// A container whose nested elements are kept somewhere other than its own
// children (a menu keeps them as its entries).
class EntryHolder {
public:
  virtual ~EntryHolder() = default;
  // The group that receives the widgets of nested elements.
  virtual Fl_Group* entryGroup() = 0;
  // Called once every nested element has been built.
  virtual void entriesDone() = 0;
};

// The group that receives the widgets nested in `container`.
Fl_Group* childContainer(Fl_Widget* container);
// Tells `container` that its nested widgets are complete.
void childrenDone(Fl_Widget* container);

}  // namespace lodra::toolkit

#endif
