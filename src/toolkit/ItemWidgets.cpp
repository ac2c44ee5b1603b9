#include "toolkit/ItemWidgets.h"

#include "toolkit/EventFilters.h"
#include "toolkit/Flags.h"
#include "toolkit/Label.h"
#include "toolkit/Menus.h"

#include <string>
#include <unordered_set>
#include <vector>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace lodra::toolkit {

namespace {

const char* labelOf(const Fl_Widget* w) {
  return w->label() ? w->label() : "";
}

// True when the item widget has a callback of its own.
bool hasOwn(const Fl_Widget* item) {
  Fl_Callback* own = item->callback();
  return own && own != Fl_Widget::default_callback;
}

// Calls the item widget's own callback; false when it has none.
bool callOwn(Fl_Widget* item) {
  if (!hasOwn(item)) return false;
  item->do_callback(item, item->user_data());
  return true;
}

// Item groups and tree items hold entries of their own.
Fl_Group* branch(Fl_Widget* w) {
  if (auto* g = dynamic_cast<ItemGroup*>(w)) return g;
  if (auto* g = dynamic_cast<TreeItem*>(w)) return g;
  return nullptr;
}

// Visits the entry widgets below `top` in document order, leaving out
// dividers and hidden widgets. `visit(widget, depth, parent)` gets what the
// visit of the widget's branch returned (`topValue` at depth 0) and returns
// the value for the entries of its own branch; a null one leaves them out.
// Iterative: nesting depth costs no stack here (the load bounds it).
template <class T, class F>
void walkEntries(Fl_Group* top, T* topValue, F visit) {
  walkNested(
      top, topValue,
      [&](Fl_Widget* w, size_t depth, T* value) -> WalkInto<T*> {
        if (dynamic_cast<Divider*>(w) || !w->visible()) return {nullptr, nullptr};
        T* own = visit(w, depth, value);
        Fl_Group* sub = branch(w);
        return {sub && own ? sub : nullptr, own};
      },
      [] {});
}

// Runs `handle`, the widget's own event handling, with `route` in place of
// the widget's callback, which FLTK calls from inside it; `saved` and `data`
// keep the program's callback for `route` to call. An event handled inside
// another one (focus taken during a click) finds the route in place already.
// A callback may delete the widget: a Quit that deletes its document.
template <class Handle>
int routed(Fl_Widget* w, Fl_Callback* route, Fl_Callback*& saved, void*& data, Handle handle) {
  if (w->callback() == route) return handle();
  saved = w->callback();
  data = w->user_data();
  w->callback(route, data);
  Fl_Widget_Tracker alive(w);
  int used = handle();
  if (alive.deleted()) return 1;
  if (w->callback() == route) w->callback(saved, data);
  return used;
}

}  // namespace

// --- Tree

Tree::Tree(int x, int y, int w, int h, const char* label) : Container<Fl_Tree>(x, y, w, h, label) {}

Tree::~Tree() {
  Fl::remove_timeout(redrawSoon, this);
}

#if FLTK_ABI_VERSION >= 10303
void Tree::draw() {
  Fl_Tree::draw();
}

void Tree::redrawSoon(void*) {}
#else
// Fl_Tree::draw() of FLTK 1.3's first ABI, but for the timeout that redraws
// a tree scrolled below its end: FLTK's, with a callback of its own file,
// stays set when the tree is deleted before it fires (as a callback that
// deletes its document does); this one goes with the tree.
void Tree::draw() {
  int ytoofar = draw_tree();
  if (_vscroll->visible() && ytoofar > 0) {
    int scrollval = _vscroll->value();
    int ch = h() - Fl::box_dh(box());
    int range2 = scrollval - ytoofar;
    int size2 = ch + range2;
    if (range2 < 0) {
      _vscroll->value(0);
      _vscroll->hide();
    } else {
      _vscroll->slider_size(float(ch) / float(size2));
      _vscroll->range(0.0, range2);
      _vscroll->value(range2);
    }
    // A redraw asked for while drawing would be lost.
    Fl::add_timeout(.10, redrawSoon, this);
  }
  // The line where a dragged item would drop.
  if (prefs().selectmode() == FL_TREE_SELECT_SINGLE_DRAGGABLE && Fl::pushed() == this) {
    Fl_Tree_Item* item = find_clicked();
    if (item && item != get_item_focus()) {
      const bool before = Fl::event_y() - item->y() < item->h() / 2;
      fl_color(FL_BLACK);
      int target = item->y() + (before ? 0 : item->h());
      fl_line(item->x(), target, item->x() + item->w(), target);
    }
  }
}

void Tree::redrawSoon(void* tree) {
  static_cast<Tree*>(tree)->redraw();
  Fl::remove_timeout(redrawSoon, tree);
}
#endif

void Tree::build() {
  // Fl_Tree::clear() would delete the root item too.
  clear_children(root());
  itemWidgets_.clear();
  Defaults plain;
  plain.labelcolor = FL_FOREGROUND_COLOR;
  plain.labelfont = FL_HELVETICA;
  plain.labelsize = FL_NORMAL_SIZE;
  walkEntries(collector_.group(), root(), [&](Fl_Widget* w, size_t, Fl_Tree_Item* parent) {
    Fl_Tree_Item* item = add(parent, labelOf(w));
    if (!item) return item;
    item->user_data(w);
    itemWidgets_.insert(w);
    // The item's own label style where it differs from its class's look;
    // otherwise the tree's item defaults.
    const Extended* x = toolkit::extended(w);
    const Defaults& d = x ? x->defaults() : plain;
    if (w->labelfont() != d.labelfont) item->labelfont(w->labelfont());
    if (w->labelsize() != d.labelsize) item->labelsize(w->labelsize());
    if (w->labelcolor() != d.labelcolor) item->labelfgcolor(w->labelcolor());
    if (!w->active()) item->deactivate();
    const State* s = toolkit::peekState(w);
    if (s && s->selected) item->select();
    auto* treeItem = dynamic_cast<TreeItem*>(w);
    if (treeItem && !treeItem->open()) item->close();
    return item;
  });
  redraw();
}

int Tree::handle(int event) {
  // Selecting calls the item widget's callback: see pick().
  ++handling_;
  Fl_Widget_Tracker alive(this);
  int used = routed(this, pick, callback_, userData_, [&] { return Fl_Tree::handle(event); });
  if (alive.deleted()) return 1;
  if (--handling_ > 0) return used;
  std::vector<Fl_Widget*> selected;
  selected.swap(selected_);
  for (Fl_Widget* item : selected) {
    if (!collector_.holds(item)) continue;  // deleted by an earlier callback
    callOwn(item);
    if (alive.deleted()) return 1;
  }
  return used;
}

void Tree::pick(Fl_Widget* w, void*) {
  auto* self = static_cast<Tree*>(w);
  Fl_Tree_Item* item = self->callback_item();
  void* data = item ? item->user_data() : nullptr;
  // Selecting an item of our own calls its widget's callback, if it has one.
  if (data && self->callback_reason() == FL_TREE_REASON_SELECTED &&
      self->itemWidgets_.count(data) && self->collector_.holds(data)) {
    auto* widget = static_cast<Fl_Widget*>(data);
    if (self->handling_ > 0 && hasOwn(widget)) {
      self->selected_.push_back(widget);
      return;
    }
    if (callOwn(widget)) return;
  }
  if (self->callback_) self->callback_(w, self->userData_);
}

// --- InputChoice

namespace {

// Keys reach a focused widget before its parents: Space on the input
// choice's focused button pops the entries up without passing through the
// input choice. While one lives, keys to such a button bring its entries up
// to date and are sent under the menus' key guard. The buttons are compared
// by address first: the focus may be a widget whose parent is being deleted
// (a button in the set belongs to an input choice that lives).
std::unordered_set<const Fl_Widget*>& inputChoiceButtons() {
  static std::unordered_set<const Fl_Widget*> buttons;
  return buttons;
}

int inputChoiceFilter(int event, Fl_Window* window, const EventPass& pass) {
  if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::focus() &&
      inputChoiceButtons().count(Fl::focus())) {
    if (auto* owner = dynamic_cast<InputChoice*>(Fl::focus()->parent())) owner->sync();
    PopupKeyGuard guard;
    return pass(event, window);
  }
  return pass(event, window);
}

}  // namespace

InputChoice::InputChoice(int x, int y, int w, int h, const char* label)
    : Adapt<Fl_Input_Choice>(x, y, w, h, label) {
  Fl_Group::current(savedCurrent_);
  inputChoiceButtons().insert(menubutton());
  addEventFilter(inputChoiceFilter);
}

InputChoice::~InputChoice() {
  if (given_ && menubutton()->menu() == given_) menubutton()->menu(nullptr);
  inputChoiceButtons().erase(menubutton());
  removeEventFilter(inputChoiceFilter);
}

void InputChoice::entriesDone() {
  sync();
  if (entries_.selected() >= 0 && !*input()->value()) value(entries_.selected());
}

void InputChoice::sync() {
  Fl_Menu_Button* menu = menubutton();
  if (menu->menu() != given_) return;  // entries the program set are its own
  MenuEntries fresh;
  fresh.build(collector_.group(), menu, pick, entries_.toggles());
  if (synced_ && fresh == entries_) return;
  menu->menu(nullptr);
  entries_ = std::move(fresh);
  synced_ = true;
  given_ = entries_.size() > 1 ? entries_.data() : nullptr;
  menu->menu(given_);
}

int InputChoice::handle(int event) {
  if (event == FL_PUSH || event == FL_SHORTCUT) sync();
  // Its button pops the entries up in FLTK's menu window, as a menu does.
  PopupKeyGuard guard;
  return Fl_Input_Choice::handle(event);
}

void InputChoice::pick(Fl_Widget* menu, void* data) {
  auto* item = static_cast<Fl_Widget*>(data);
  auto* self = dynamic_cast<InputChoice*>(menu->parent());
  // An item's own callback runs after its text is in the input, as the
  // input choice's own callback does.
  if (self && item->callback() && item->callback() != Fl_Widget::default_callback) {
    const char* text = static_cast<Fl_Menu_*>(menu)->text();
    if (text) {
      self->input()->value(text);
      self->input()->set_changed();
    }
    callOwn(item);
    return;
  }
  menu->do_callback();  // Fl_Input_Choice's: puts the text in, calls its callback
}

// --- CheckBrowser

CheckBrowser::CheckBrowser(int x, int y, int w, int h, const char* label)
    : Adapt<Fl_Check_Browser>(x, y, w, h, label) {
  // FLTK's check browser calls no callback by default; a click here calls
  // it, as it does in the other browsers.
  when(FL_WHEN_CHANGED);
}

void CheckBrowser::syncValues() {
  const auto live = collector_.members();  // items the program deleted stay untouched
  for (int line = 1; line <= nitems(); ++line)
    if (Fl_Widget* item = itemOf(line); item && live.count(item))
      checked(line) ? toolkit::set_value(item) : toolkit::clear_value(item);
}

void CheckBrowser::sync() {
  clear();
  lines_.clear();
  walkEntries(collector_.group(), this, [&](Fl_Widget* w, size_t depth, CheckBrowser* self) {
    std::string text(2 * depth, ' ');
    text += writtenLabel(w);  // lines draw no symbols: the text as written
    add(text.c_str(), toolkit::value(w) ? 1 : 0);
    lines_.push_back(w);
    return self;
  });
}

Fl_Widget* CheckBrowser::itemOf(int line) const {
  // Lines the program added or removed break the correspondence.
  if (nitems() != static_cast<int>(lines_.size()) || line < 1 || line > nitems()) return nullptr;
  return lines_[static_cast<size_t>(line - 1)];
}

int CheckBrowser::handle(int event) {
  // A change of a box calls the item widget's callback: see pick().
  Fl_Widget_Tracker alive(this);
  int used =
      routed(this, pick, callback_, userData_, [&] { return Fl_Check_Browser::handle(event); });
  if (alive.deleted()) return 1;
  // Each item's value follows its box, whatever calls back.
  if (event == FL_PUSH || event == FL_DRAG || event == FL_RELEASE || event == FL_KEYBOARD)
    syncValues();
  return used;
}

void CheckBrowser::pick(Fl_Widget* w, void*) {
  auto* self = static_cast<CheckBrowser*>(w);
  self->syncValues();
  if (Fl_Widget* item = self->itemOf(self->value()))
    if (self->collector_.holds(item) && callOwn(item)) return;
  if (self->callback_) self->callback_(w, self->userData_);
}

}  // namespace lodra::toolkit
