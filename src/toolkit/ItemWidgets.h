// Widgets whose entries come from nested widgets, as the menus' do: a tree,
// an input with a menu of choices, a browser of check boxes. Each keeps the
// nested widgets in a hidden collector group (see Menus.h) and builds its
// FLTK 1.3 entries from them once they are all there. Picking an entry calls
// the item widget's own callback if it has one, else the widget's.
#ifndef LODRA_TOOLKIT_ITEMWIDGETS_H
#define LODRA_TOOLKIT_ITEMWIDGETS_H

#include <unordered_set>
#include <vector>

#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Tree.H>

#include "toolkit/Containers.h"
#include "toolkit/Menus.h"
#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

// An item of a tree that may hold items of its own and may start closed.
// Outside a tree it is a plain group.
class TreeItem : private SaveCurrent, public Adapt<Fl_Group> {
 public:
  explicit TreeItem(const char* label = nullptr) : Adapt<Fl_Group>(0, 0, 0, 0, label) {
    Fl_Group::current(savedCurrent_);
    resizable(nullptr);
  }
  bool open() const { return open_; }
  void open(bool v) { open_ = v; }

 private:
  bool open_ = true;
};

// Fl_Tree with one tree item per nested widget: an item group or a tree item
// holds the items nested in it, a divider adds nothing, a hidden widget is
// left out, any other widget is a leaf with its label. Each Fl_Tree_Item's
// user_data() is its widget. Built once, at the end tag (the tree's sort
// order applies then); afterwards the items are the program's, through
// Fl_Tree's own API.
class Tree : public Container<Fl_Tree>, public EntryHolder {
 public:
  Tree(int x, int y, int w, int h, const char* label = nullptr);
  ~Tree() override;
  int handle(int event) override;
  // Rebuilds the items from the nested widgets.
  void build();

 protected:
  void draw() override;

 private:
  static void redrawSoon(void* tree);
  Fl_Group* entryGroup() override { return collector_.group(); }
  void entriesDone() override { build(); }
  static void pick(Fl_Widget* tree, void* data);

  Collector collector_{this};
  std::unordered_set<const void*> itemWidgets_;
  Fl_Callback* callback_ = nullptr;  // the tree's own, during an event
  void* userData_ = nullptr;
  // Item widgets selected during an event, whose callbacks run once FLTK's
  // handling of it is over: Fl_Tree redraws after calling back, so a
  // callback that deletes the tree (a Quit) must run after it.
  int handling_ = 0;
  std::vector<Fl_Widget*> selected_;
};

// Fl_Input_Choice whose menu entries are the nested widgets (as a menu's,
// submenus included). Picking an entry puts its text in the input.
class InputChoice : private SaveCurrent, public Adapt<Fl_Input_Choice>, public EntryHolder {
 public:
  InputChoice(int x, int y, int w, int h, const char* label = nullptr);
  ~InputChoice() override;
  int handle(int event) override;
  // Rebuilds the entries when the nested widgets changed, unless the
  // program set entries of its own.
  void sync();

 private:
  Fl_Group* entryGroup() override { return collector_.group(); }
  void entriesDone() override;
  bool itemsOnly() const override { return true; }
  static void pick(Fl_Widget* menu, void* data);

  Collector collector_{this, true};
  MenuEntries entries_;
  const Fl_Menu_Item* given_ = nullptr;
  bool synced_ = false;
};

// Fl_Check_Browser with one line per nested widget (an item group's label,
// then its entries indented); a widget with value 1 starts checked, and its
// value follows the box as the user checks it. Unlike FLTK's own, it calls
// its callback when a click changes a box (when() FL_WHEN_CHANGED).
class CheckBrowser : public Adapt<Fl_Check_Browser>, public EntryHolder {
 public:
  CheckBrowser(int x, int y, int w, int h, const char* label = nullptr);
  // Refills the lines from the nested widgets, replacing every line.
  void sync();
  // The widget of a line (1-based), or null for a line the program added.
  Fl_Widget* itemOf(int line) const;

 protected:
  int handle(int event) override;

 private:
  Fl_Group* entryGroup() override { return collector_.group(); }
  void entriesDone() override { sync(); }
  bool itemsOnly() const override { return true; }
  static void pick(Fl_Widget* browser, void* data);
  void syncValues();

  Collector collector_{this};
  std::vector<Fl_Widget*> lines_;
  Fl_Callback* callback_ = nullptr;
  void* userData_ = nullptr;
};

}  // namespace lodra::toolkit

#endif
