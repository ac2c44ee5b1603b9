// Containers with FLTK 2.0's construction and layout rules on FLTK 1.3.
#ifndef LODRA_TOOLKIT_CONTAINERS_H
#define LODRA_TOOLKIT_CONTAINERS_H

#include <FL/Fl_Group.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

// Remembers the current group before a base-class constructor runs. Every
// FLTK 1.3 container constructor makes itself current; listing this base
// first lets the adapter's constructor undo that.
struct SaveCurrent {
  Fl_Group* savedCurrent_ = Fl_Group::current();
};

// A container whose nested widgets need more than being its children: kept
// somewhere else (a menu keeps them as its entries), or finished once all of
// them exist (laid out, reordered).
class EntryHolder {
 public:
  virtual ~EntryHolder() = default;
  // The group that receives the widgets of nested elements.
  virtual Fl_Group* entryGroup() = 0;
  // Called once every nested element has been built.
  virtual void entriesDone() = 0;
  // True when its entries are meant to be items, item groups and dividers
  // (a menu's, a browser's): another widget there is shown as an entry made
  // from its label.
  virtual bool itemsOnly() const { return false; }
};

// The group that receives the widgets nested in `container`.
Fl_Group* childContainer(Fl_Widget* container);
// Tells `container` that its nested widgets are complete.
void childrenDone(Fl_Widget* container);

// FLTK 1.3 keeps at most 20 menus open at once, the menu bar or first popup
// and one per submenu: opening a 20th nested submenu overruns its fixed table
// and crashes. Entries never nest deeper than this many submenus.
constexpr int kMaxSubmenuDepth = 19;
// How many submenus deep `w` opens when it is an item group in a menu (1 for
// one among the menu's own entries), else 0.
int submenuDepth(const Fl_Widget* w);
// The menu or browser whose entries hold `w` (an item, or any widget nested
// in a menu or browser, at any depth), or null.
Fl_Widget* entryOwner(const Fl_Widget* w);

// What a widget built inside `container` (the widget of the enclosing
// container element) is to it.
enum class Nesting {
  Child,       // a child
  Entry,       // an entry of a menu, browser or submenu: an item, item group or divider
  NotAnEntry,  // another widget among such entries: shown as an entry made from its label
  Page,        // a tab group's page: a group
  NotAPage     // a tab group's page that is no group
};
Nesting nestingOf(const Fl_Widget* container, const Fl_Widget* child);

// True for the scrollbars that FLTK 1.3 scroll groups and browsers keep among
// their children: they belong to the container, not to its content.
bool isBuiltIn(const Fl_Widget* child);
// The children of `group` other than its built-in scrollbars, in order.
int contentChildren(Fl_Group* group);
Fl_Widget* contentChild(Fl_Group* group, int index);

// Fl_Group's FL_FOCUS tries the child that held the focus when the group
// lost it, then every child, that one again among them: through nested
// groups whose saved child can take no focus (its window or group was hidden
// since), one search asks the innermost group 2^depth times. Within one
// search each group of the layer is asked once: one that refused it refuses
// again at once. `handle` is the group's own FL_FOCUS handling.
int focusOnce(Fl_Widget* group, int (*handle)(Fl_Widget* group));

// A container that is not current after construction and, unless told
// otherwise, keeps its children's geometry (no resizable child). The group
// current before it is its last argument's default, which the caller
// evaluates before any base-class constructor runs: a member would cost
// every container a word for its whole life.
template <class G>
class Container : public Adapt<G> {
 public:
  Container(int x, int y, int w, int h, const char* label = nullptr,
            Fl_Group* savedCurrent = Fl_Group::current())
      : Adapt<G>(x, y, w, h, label) {
    Fl_Group::current(savedCurrent);
    this->resizable(nullptr);
  }
  int handle(int event) override {
    if (event != FL_FOCUS) return G::handle(event);
    return focusOnce(this,
                     [](Fl_Widget* g) { return static_cast<Container*>(g)->G::handle(FL_FOCUS); });
  }
};

using Group = Container<Fl_Group>;

// FLTK 2.0's packed group. Children before the resizable one are stacked
// against the top, those after it against the bottom, each keeping its height
// and spanning the width; a child flagged vertical goes to the left or right
// edge instead, keeping its width. The resizable child fills what is left;
// with none, the group shrinks to fit its children. It stays an Fl_Pack
// (spacing() is its own) but never runs Fl_Pack's layout, which would move
// every child and resize the pack at each draw.
class PackedGroup : public Container<Fl_Pack>, public EntryHolder {
 public:
  using Container::Container;
  void resize(int x, int y, int w, int h) override;
  // Places the children; true when any widget moved or changed size.
  bool layout();

 protected:
  void draw() override;

 private:
  Fl_Group* entryGroup() override { return this; }
  void entriesDone() override { layout(); }
  bool place(Fl_Widget* child, int x, int y, int w, int h);
};

// A scroll group. Its two scrollbars are children of the FLTK 1.3 group;
// once the description's children are built they are moved behind them, so
// child(0) is the first nested element. Fl_Scroll::clear() keeps them.
class ScrollGroup : public Container<Fl_Scroll>, public EntryHolder {
 public:
  using Container::Container;

 private:
  Fl_Group* entryGroup() override { return this; }
  void entriesDone() override;
};

using TabGroup = Container<Fl_Tabs>;

// A top-level window from a width and a height. It empties the current group
// and is not current itself until begun.
class Window : public Adapt<Fl_Window> {
 public:
  Window(int w, int h, const char* label = nullptr) : Adapt<Fl_Window>(w, h, label) {
    Fl_Group::current(nullptr);
  }
  int handle(int event) override {
    if (event != FL_FOCUS) return Fl_Window::handle(event);
    return focusOnce(
        this, [](Fl_Widget* w) { return static_cast<Window*>(w)->Fl_Window::handle(FL_FOCUS); });
  }
  // Shown for the first time, a window whose content is laid out takes the
  // layout's size (its texts measured now) and keeps its size_range.
  void show() override;
  // A size range given by the description, which layouts leave as it is.
  void sizeRange(int minW, int minH, int maxW, int maxH) {
    size_range(minW, minH, maxW, maxH);
    rangeGiven_ = true;
  }
  bool sizeRangeGiven() const { return rangeGiven_; }

 private:
  bool rangeGiven_ = false;
};

}  // namespace lodra::toolkit

#endif
