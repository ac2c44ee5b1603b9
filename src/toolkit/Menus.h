// The menu family. FLTK 1.3 menus are not groups and their entries are
// structs, not widgets, so each menu and browser keeps the widgets nested in
// it (items, dividers, item groups, or any other widget) as children of a
// hidden collector group outside the widget tree, where they stay alive and
// findable, and builds its real FLTK 1.3 entries from them in document order.
// Picking an entry calls the item widget's own callback if it has one, else
// the menu's; the callback is looked up at pick time.
#ifndef LODRA_TOOLKIT_MENUS_H
#define LODRA_TOOLKIT_MENUS_H

#include <memory>
#include <unordered_set>
#include <vector>

#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Multi_Browser.H>

#include "toolkit/Containers.h"
#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

// One entry of a menu; outside a menu, a widget that draws its box and label.
class Item : public Adapt<Fl_Widget> {
 public:
  explicit Item(const char* label = nullptr) : Adapt<Fl_Widget>(0, 0, 0, 0, label) {}

 protected:
  void draw() override;
};

// A separator between menu entries; outside a menu, an engraved line.
class Divider : public Adapt<Fl_Widget> {
 public:
  Divider() : Adapt<Fl_Widget>(0, 0, 0, 0, nullptr) {}

 protected:
  void draw() override;
};

// A submenu: its children are the submenu's entries.
class ItemGroup : private SaveCurrent, public Adapt<Fl_Group> {
 public:
  explicit ItemGroup(const char* label = nullptr) : Adapt<Fl_Group>(0, 0, 0, 0, label) {
    Fl_Group::current(savedCurrent_);
    resizable(nullptr);
  }
};

// What entry an item makes in a menu: a toggle entry (a check box, also
// when its value is 0; an item given a value is one anyway), or a radio
// entry (a round box; picking it clears the radio entries next to it, up to
// a divider or an entry of another kind, and their items' values follow).
void menuToggle(Fl_Widget* item, bool on);
void menuRadio(Fl_Widget* item, bool on);

// Where a walk of nested widgets goes after a widget: into `group` (none:
// on to the next widget), whose level starts with `value`.
template <class V>
struct WalkInto {
  Fl_Group* group;
  V value;
};

// Walks the widgets below `top` in document order, depth first and
// iteratively (nesting depth costs no stack). `visit(widget, depth, value)`
// is given the widget, its depth (0 for the children of `top`) and the value
// of its level (`topValue` at depth 0), which it may change for the widgets
// after it, and returns where to go next; `leave()` runs as each level
// (`top`'s too) ends.
template <class V, class Visit, class Leave>
void walkNested(Fl_Group* top, V topValue, Visit visit, Leave leave) {
  struct Level {
    Fl_Group* group;
    int next;
    V value;
  };
  std::vector<Level> levels{{top, 0, topValue}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next >= level.group->children()) {
      levels.pop_back();
      leave();
      continue;
    }
    Fl_Widget* w = level.group->child(level.next++);
    WalkInto<V> into = visit(w, levels.size() - 1, level.value);
    // The push may move the levels: `level` is not used past this point.
    if (into.group) levels.push_back({into.group, 0, into.value});
  }
}

// The hidden group that holds the widgets nested in a menu or browser.
class Collector {
 public:
  // `owner`: the menu or browser; `submenus`: item groups in it open
  // submenus (a menu's, not a browser's).
  explicit Collector(Fl_Widget* owner, bool submenus = false);
  ~Collector();
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;
  Fl_Group* group() const { return items_; }
  // Every widget nested in it now, at any depth. A line or entry made from a
  // widget the program has deleted since is found by address only here,
  // never read.
  std::unordered_set<const void*> members() const;
  bool holds(const void* widget) const { return members().count(widget) != 0; }

 private:
  Fl_Group* items_;
};

// The FLTK 1.3 entry array built from a collector, with the label copies it
// points to (Fl_Menu_::menu() copies neither).
class MenuEntries {
 public:
  // Walks `items` (iteratively: nesting depth costs no stack) into entries
  // whose callback is `pick` with the item widget as user data. Items in
  // `toggles` are toggle entries whatever their value.
  void build(Fl_Group* items, Fl_Menu_* menu, Fl_Callback* pick,
             const std::unordered_set<const Fl_Widget*>& toggles);
  bool operator==(const MenuEntries& other) const;
  Fl_Menu_Item* data() { return entries_.data(); }
  int size() const { return static_cast<int>(entries_.size()); }
  // Index of the last entry whose widget is selected, or -1.
  int selected() const { return selected_; }
  // The items built as toggle entries.
  const std::unordered_set<const Fl_Widget*>& toggles() const { return toggles_; }

 private:
  std::vector<Fl_Menu_Item> entries_;
  std::vector<std::unique_ptr<char[]>> texts_;
  std::unordered_set<const Fl_Widget*> toggles_;
  int selected_ = -1;
};

// What every menu class shares: the collector, the entries and the pick.
class MenuBase : public EntryHolder {
 public:
  // Rebuilds the entries from the nested widgets when they changed (labels,
  // flags, added or removed widgets). Runs at the end tag and before the menu
  // pops up or steps, by the mouse or from the keyboard. A menu whose entries
  // the program replaced or cleared (menu(), add(), clear()) is left alone.
  void sync();

 protected:
  explicit MenuBase(Fl_Menu_* menu) : menu_(menu) {}
  ~MenuBase() override;
  Fl_Group* entryGroup() override { return collector_.group(); }
  void entriesDone() override;
  bool itemsOnly() const override { return true; }
  // The trampoline stored in every entry: `data` is the item widget.
  static void pick(Fl_Widget* menu, void* data);

 private:
  // Gives the items of radio entries the values a pick left on the entries.
  void followRadios();

  Fl_Menu_* menu_;
  Collector collector_{menu_, true};
  MenuEntries entries_;
  const Fl_Menu_Item* given_ = nullptr;  // the entries last handed to the menu
  bool synced_ = false;                  // entries built at least once
};

// Keeps away from FLTK 1.3.8's menu window the keys it mishandles: BackSpace,
// Shift+Tab and Up, once the pointer has left the entries (or, in a menu bar,
// rests beside its titles), read before its array of open menus (a crash),
// and the pointer need not be there any more by then. So BackSpace and
// Shift+Tab are dropped while one of the layer's menus is popped up, and Up
// too once the pointer has moved in it (Up still moves back in a menu used
// from the keyboard); other keys, other events and every other time pass as
// they are.
class PopupKeyGuard {
 public:
  PopupKeyGuard();
  ~PopupKeyGuard();
  PopupKeyGuard(const PopupKeyGuard&) = delete;
  PopupKeyGuard& operator=(const PopupKeyGuard&) = delete;
};

template <class M>
class MenuAdapter : public Adapt<M>, public MenuBase {
 public:
  MenuAdapter(int x, int y, int w, int h, const char* label = nullptr)
      : Adapt<M>(x, y, w, h, label), MenuBase(this) {}

  int handle(int event) override {
    // Pushes, keys and shortcuts may pop the menu up or step it.
    if (event == FL_PUSH || event == FL_SHORTCUT || event == FL_KEYBOARD) sync();
    PopupKeyGuard guard;
    return M::handle(event);
  }
};

// FLTK 2.0's plain menu: a box with a label that pops its entries up when
// clicked.
class MenuWidget : public Fl_Menu_ {
 public:
  MenuWidget(int x, int y, int w, int h, const char* label = nullptr);
  int handle(int event) override;

 protected:
  void draw() override;
};

// A button that shows its current entry and steps to the next active,
// visible top-level entry when clicked (back with Shift or the right or
// middle mouse button).
class CycleWidget : public Fl_Menu_ {
 public:
  CycleWidget(int x, int y, int w, int h, const char* label = nullptr);
  // Moves to the next (`direction` 1) or previous (-1) entry that can be
  // chosen, as a click does, and picks it. False when there is none.
  bool step(int direction);
  int handle(int event) override;

 protected:
  void draw() override;
};

using Menu = MenuAdapter<MenuWidget>;
using Choice = MenuAdapter<Fl_Choice>;
using CycleButton = MenuAdapter<CycleWidget>;
using MenuBar = MenuAdapter<Fl_Menu_Bar>;
using PopupMenu = MenuAdapter<Fl_Menu_Button>;

// What the browsers share: one line per nested widget (an item group's
// label, then its entries indented), '@' and tab shown as they are.
class BrowserBase : public EntryHolder {
 public:
  // Refills the lines from the nested widgets, replacing every line.
  void sync();

 protected:
  explicit BrowserBase(Fl_Browser* browser);
  Fl_Group* entryGroup() override { return collector_.group(); }
  void entriesDone() override { sync(); }
  bool itemsOnly() const override { return true; }
  // Line heights are estimated until the browser is first drawn, since
  // measuring text opens the display: a description loads without one.
  int estimatedHeight() const;
  void measureLines();
  // Calls the picked line's item callback, else the browser's own.
  int handleWithPick(int event, int (*base)(Fl_Browser*, int));

  bool measured_ = false;

 private:
  static void pick(Fl_Widget* browser, void* data);

  Fl_Browser* browser_;
  Collector collector_{browser_};
  std::unordered_set<const void*> lineItems_;
  Fl_Callback* callback_ = nullptr;  // the browser's own, during an event
  void* userData_ = nullptr;
};

template <class B>
class BrowserAdapter : public Adapt<B>, public BrowserBase {
 public:
  BrowserAdapter(int x, int y, int w, int h, const char* label = nullptr)
      : Adapt<B>(x, y, w, h, label), BrowserBase(this) {
    // A browser has no resizable child unless one is named, as every
    // container here (FLTK 1.3's names the browser itself).
    this->resizable(nullptr);
  }
  int handle(int event) override {
    return handleWithPick(
        event, [](Fl_Browser* b, int e) { return static_cast<BrowserAdapter*>(b)->B::handle(e); });
  }

 protected:
  int item_height(void* item) const override {
    return measured_ ? B::item_height(item) : estimatedHeight();
  }
  void draw() override {
    if (!measured_) measureLines();
    B::draw();
  }
};

using Browser = BrowserAdapter<Fl_Hold_Browser>;
using MultiBrowser = BrowserAdapter<Fl_Multi_Browser>;

}  // namespace lodra::toolkit

#endif
