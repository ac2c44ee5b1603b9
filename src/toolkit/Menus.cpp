#include "toolkit/Menus.h"

#include "toolkit/Label.h"

#include <cstring>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/fl_draw.H>

#include "toolkit/EventFilters.h"
#include "toolkit/Flags.h"
#include "toolkit/PlainLabel.h"

namespace lodra::toolkit {

void Item::draw() {
  draw_box();
  draw_label();
}

void Divider::draw() {
  if (w() <= 0 || h() <= 0) return;
  // Dark over light, across the longer side.
  if (w() >= h()) {
    int cy = y() + h() / 2;
    fl_color(FL_DARK3);
    fl_xyline(x(), cy - 1, x() + w() - 1);
    fl_color(FL_LIGHT3);
    fl_xyline(x(), cy, x() + w() - 1);
  } else {
    int cx = x() + w() / 2;
    fl_color(FL_DARK3);
    fl_yxline(cx - 1, y(), y() + h() - 1);
    fl_color(FL_LIGHT3);
    fl_yxline(cx, y(), y() + h() - 1);
  }
}

void menuToggle(Fl_Widget* item, bool on) {
  if (State* s = makeState(item)) s->menuToggle = on;
}

void menuRadio(Fl_Widget* item, bool on) {
  if (State* s = makeState(item)) s->menuRadio = on;
}

// --- Collector

namespace {

struct CollectorGroup : Fl_Group {
  CollectorGroup(Fl_Widget* owner, bool submenus)
      : Fl_Group(0, 0, 0, 0), owner(owner), submenus(submenus) {}
  Fl_Widget* const owner;  // the menu or browser
  const bool submenus;
};

}  // namespace

static bool itemsOnly(const Fl_Widget* w) {
  auto* holder = dynamic_cast<const EntryHolder*>(w);
  return holder && holder->itemsOnly();
}

// A menu, a browser or another holder of items only, or an item group among
// the entries of one.
static bool holdsEntries(const Fl_Widget* w) {
  if (itemsOnly(w)) return true;
  if (!dynamic_cast<const ItemGroup*>(w)) return false;
  const Fl_Group* parent = w->parent();
  if (auto* collector = dynamic_cast<const CollectorGroup*>(parent))
    return itemsOnly(collector->owner);
  return parent && holdsEntries(parent);
}

Nesting nestingOf(const Fl_Widget* container, const Fl_Widget* child) {
  if (holdsEntries(container)) {
    bool entry = dynamic_cast<const Item*>(child) || dynamic_cast<const Divider*>(child) ||
                 dynamic_cast<const ItemGroup*>(child);
    return entry ? Nesting::Entry : Nesting::NotAnEntry;
  }
  if (dynamic_cast<const Fl_Tabs*>(container))
    return const_cast<Fl_Widget*>(child)->as_group() ? Nesting::Page : Nesting::NotAPage;
  return Nesting::Child;
}

Collector::Collector(Fl_Widget* owner, bool submenus) {
  // Built with no current group, so it joins no tree, and left not current.
  Fl_Group* saved = Fl_Group::current();
  Fl_Group::current(nullptr);
  items_ = new CollectorGroup(owner, submenus);
  items_->resizable(nullptr);
  items_->clear_visible();
  Fl_Group::current(saved);
}

Collector::~Collector() {
  // A load stopped by an XML error may have left it current.
  if (Fl_Group::current() == items_ ||
      (Fl_Group::current() && items_->contains(Fl_Group::current())))
    Fl_Group::current(nullptr);
  delete items_;
}

std::unordered_set<const void*> Collector::members() const {
  std::unordered_set<const void*> found;
  walkNested(
      items_, 0,
      [&](Fl_Widget* child, size_t, int) {
        found.insert(child);
        return WalkInto<int>{child->as_group(), 0};
      },
      [] {});
  return found;
}

Fl_Widget* entryOwner(const Fl_Widget* w) {
  if (!w) return nullptr;
  while (w->parent())
    w = w->parent();
  auto* collector = dynamic_cast<const CollectorGroup*>(w);
  return collector ? collector->owner : nullptr;
}

int submenuDepth(const Fl_Widget* w) {
  int depth = 0;
  const Fl_Group* g = const_cast<Fl_Widget*>(w)->as_group();
  for (; g && dynamic_cast<const ItemGroup*>(g); g = g->parent())
    ++depth;
  auto* collector = dynamic_cast<const CollectorGroup*>(g);
  return depth && collector && collector->submenus ? depth : 0;
}

// --- MenuEntries

static Fl_Menu_Item entryFor(Fl_Widget* w, Fl_Menu_* menu, Fl_Callback* pick, bool toggle) {
  Fl_Menu_Item e{};
  e.callback_ = pick;
  e.user_data_ = w;
  if (!w->active()) e.flags |= FL_MENU_INACTIVE;
  if (!w->visible()) e.flags |= FL_MENU_INVISIBLE;
  const State* s = peekState(w);
  if (toggle) e.flags |= FL_MENU_TOGGLE;
  if (toolkit::value(w)) e.flags |= FL_MENU_VALUE;
  if (s) e.shortcut_ = s->shortcut;
  // Entries take the menu's text style wherever a field is 0, so copy only
  // what differs from the item class's own look.
  Defaults plain;
  plain.labelcolor = FL_FOREGROUND_COLOR;
  plain.labelfont = FL_HELVETICA;
  plain.labelsize = FL_NORMAL_SIZE;
  const Extended* x = extended(w);
  const Defaults& d = x ? x->defaults() : plain;
  // "@" in an entry is text, as in a browser line.
  e.labeltype_ = plainLabeltype(w->labeltype());
  if (w->labelfont() != d.labelfont || w->labelsize() != d.labelsize) {
    e.labelfont_ = w->labelfont() != d.labelfont ? w->labelfont() : menu->textfont();
    e.labelsize_ = w->labelsize() != d.labelsize ? w->labelsize() : menu->textsize();
  }
  if (w->labelcolor() != d.labelcolor) e.labelcolor_ = w->labelcolor();
  return e;
}

void MenuEntries::build(Fl_Group* items, Fl_Menu_* menu, Fl_Callback* pick,
                        const std::unordered_set<const Fl_Widget*>& toggles) {
  entries_.clear();
  texts_.clear();
  toggles_.clear();
  selected_ = -1;
  // Each level's value: the entry index of its latest entry, -1 before the
  // first.
  walkNested(
      items, -1,
      [&](Fl_Widget* w, size_t depth, int& last) -> WalkInto<int> {
        if (dynamic_cast<Divider*>(w)) {
          // A separator is a flag of the entry before it.
          if (last >= 0) entries_[last].flags |= FL_MENU_DIVIDER;
          return {nullptr, -1};
        }
        last = static_cast<int>(entries_.size());
        // Entries show the text as written (they draw no symbols).
        const char* label = writtenLabel(w);
        size_t n = std::strlen(label) + 1;
        texts_.emplace_back(new char[n]);
        std::memcpy(texts_.back().get(), label, n);
        const State* s = peekState(w);
        // A value only shows on toggle and radio entries: an item given one
        // becomes a toggle entry, and stays one when a pick clears it.
        bool radio = s && s->menuRadio;
        bool toggle = !radio && (toolkit::value(w) || toggles.count(w) || (s && s->menuToggle));
        if (toggle) toggles_.insert(w);
        Fl_Menu_Item e = entryFor(w, menu, pick, toggle);
        if (radio) e.flags |= FL_MENU_RADIO;
        e.text = texts_.back().get();
        if (s && s->selected) selected_ = last;
        // An item group deeper than FLTK can open stays a plain entry.
        auto* sub = dynamic_cast<ItemGroup*>(w);
        if (sub && static_cast<int>(depth) < kMaxSubmenuDepth) {
          e.flags |= FL_SUBMENU;
          e.flags &= ~(FL_MENU_TOGGLE | FL_MENU_RADIO | FL_MENU_VALUE);
          entries_.push_back(e);
          return {sub, -1};
        }
        entries_.push_back(e);
        return {nullptr, -1};
      },
      [&] { entries_.push_back(Fl_Menu_Item{}); });  // ends the (sub)menu
}

bool MenuEntries::operator==(const MenuEntries& o) const {
  if (entries_.size() != o.entries_.size() || selected_ != o.selected_) return false;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Fl_Menu_Item& a = entries_[i];
    const Fl_Menu_Item& b = o.entries_[i];
    if (!a.text != !b.text || (a.text && std::strcmp(a.text, b.text) != 0)) return false;
    // FL_MENU_VALUE may have been toggled by a pick; it is compared through
    // the item's state, which a pick updates as well.
    if (a.flags != b.flags || a.user_data_ != b.user_data_ || a.labeltype_ != b.labeltype_ ||
        a.labelfont_ != b.labelfont_ || a.labelsize_ != b.labelsize_ ||
        a.labelcolor_ != b.labelcolor_ || a.shortcut_ != b.shortcut_)
      return false;
  }
  return true;
}

// --- MenuBase

MenuBase::~MenuBase() {
  if (given_ && menu_->menu() == given_) menu_->menu(nullptr);
}

void MenuBase::entriesDone() {
  sync();
  if (entries_.selected() >= 0) menu_->value(entries_.selected());
}

void MenuBase::sync() {
  // Entries the program set itself (menu(), add(), clear()) are its own.
  if (menu_->menu() != given_) return;
  MenuEntries fresh;
  fresh.build(collector_.group(), menu_, pick, entries_.toggles());
  if (synced_ && fresh == entries_) return;  // keeps value() pointing where it did
  int value = given_ ? menu_->value() : -1;
  menu_->menu(nullptr);
  entries_ = std::move(fresh);
  synced_ = true;
  // No entries is no array, as in FLTK's own empty menus: size() 0,
  // value() -1 and a null mvalue().
  given_ = entries_.size() > 1 ? entries_.data() : nullptr;
  menu_->menu(given_);
  if (given_ && value >= 0 && value < entries_.size() - 1 && given_[value].text)
    menu_->value(value);
  // What the menu shows of its entries (a bar's titles, a choice's entry)
  // changed; FLTK 1.3 redraws only what a pick touches.
  menu_->redraw();
}

void MenuBase::pick(Fl_Widget* menu, void* data) {
  auto* item = static_cast<Fl_Widget*>(data);
  // A toggle entry's value is the item's: keep them together.
  if (const Fl_Menu_Item* m = static_cast<Fl_Menu_*>(menu)->mvalue()) {
    if ((m->flags & FL_MENU_TOGGLE) && m->user_data_ == data)
      m->value() ? toolkit::set_value(item) : toolkit::clear_value(item);
    if ((m->flags & FL_MENU_RADIO) && m->user_data_ == data)
      if (auto* self = dynamic_cast<MenuBase*>(menu)) self->followRadios();
  }
  Fl_Callback* own = item->callback();
  if (own && own != Fl_Widget::default_callback)
    item->do_callback(item, item->user_data());
  else
    menu->do_callback();
}

void MenuBase::followRadios() {
  if (!given_ || menu_->menu() != given_) return;
  // The program may have deleted an item since the entries were built.
  const auto live = collector_.members();
  for (int i = 0; i < entries_.size(); ++i) {
    const Fl_Menu_Item& e = entries_.data()[i];
    if (!e.text || !(e.flags & FL_MENU_RADIO) || !live.count(e.user_data_)) continue;
    auto* item = static_cast<Fl_Widget*>(e.user_data_);
    e.value() ? toolkit::set_value(item) : toolkit::clear_value(item);
  }
}

// --- PopupKeyGuard

namespace {

int guards = 0;
// Whether the pointer moved, was dragged or pressed since the menu popped
// up: FLTK may then have no current menu, which Up reads before as well.
bool pointerMet = false;

// Whether the point of the last event lies in a shown menu window. FLTK
// sends a menu an FL_ENTER of its own when its grab starts (no event that
// passes here), and a pointer outside every menu then leaves it with no
// current menu too.
bool pointerInMenus() {
  const int x = Fl::event_x_root(), y = Fl::event_y_root();
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
    if (!w->shown() || !w->visible() || !dynamic_cast<Fl_Menu_Window*>(w)) continue;
    if (x >= w->x_root() && x < w->x_root() + w->w() && y >= w->y_root() &&
        y < w->y_root() + w->h())
      return true;
  }
  return false;
}

int guardFilter(int event, Fl_Window* window, const EventPass& pass) {
  if (!dynamic_cast<Fl_Menu_Window*>(Fl::grab())) {
    pointerMet = false;
  } else if (event == FL_MOVE || event == FL_DRAG || event == FL_PUSH || event == FL_ENTER) {
    pointerMet = true;
  } else if (event == FL_KEYBOARD) {
    int key = Fl::event_key();
    bool back = key == FL_BackSpace || (key == FL_Tab && Fl::event_shift());
    if (back || (key == FL_Up && (pointerMet || !pointerInMenus()))) return 1;
  }
  return pass(event, window);
}

}  // namespace

PopupKeyGuard::PopupKeyGuard() {
  if (guards++ == 0) pointerMet = false;
  addEventFilter(guardFilter);
}

PopupKeyGuard::~PopupKeyGuard() {
  --guards;
  removeEventFilter(guardFilter);
}

// --- MenuWidget

MenuWidget::MenuWidget(int x, int y, int w, int h, const char* label)
    : Fl_Menu_(x, y, w, h, label) {
  box(FL_UP_BOX);
}

void MenuWidget::draw() {
  draw_box();
  draw_label();
  if (Fl::focus() == this) draw_focus();
}

int MenuWidget::handle(int event) {
  if (event == FL_PUSH && menu() && menu()->text) {
    const Fl_Menu_Item* m = menu()->popup(Fl::event_x(), Fl::event_y(), nullptr, nullptr, this);
    picked(m);
    return 1;
  }
  if (event == FL_SHORTCUT && menu()) {
    // Fl_Menu_::test_shortcut() picks the entry itself: picked once more, a
    // toggle entry went back and a callback that deleted the menu ran on it.
    if (const Fl_Menu_Item* m = menu()->test_shortcut()) {
      picked(m);
      return 1;
    }
    return 0;
  }
  return Fl_Menu_::handle(event);
}

// --- CycleWidget

CycleWidget::CycleWidget(int x, int y, int w, int h, const char* label)
    : Fl_Menu_(x, y, w, h, label) {
  box(FL_UP_BOX);
  align(FL_ALIGN_LEFT);
}

static bool choosable(const Fl_Menu_Item* m) {
  return m->text && m->active() && m->visible() && !m->submenu();
}

bool CycleWidget::step(int direction) {
  const Fl_Menu_Item* first = menu();
  if (!first || !first->text) return false;
  // The top-level entries, skipping over submenus.
  std::vector<const Fl_Menu_Item*> top;
  for (const Fl_Menu_Item* m = first; m && m->text; m = m->next())
    top.push_back(m);
  int n = static_cast<int>(top.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (top[i] == mvalue()) at = i;
  for (int k = 1; k <= n; ++k) {
    int i = at < 0 ? (direction > 0 ? k - 1 : n - k) : ((at + direction * k) % n + n) % n;
    if (!choosable(top[i])) continue;
    if (top[i] == mvalue()) return false;  // the only one
    // The entry's callback may delete this (a Quit that deletes its document).
    Fl_Widget_Tracker alive(this);
    picked(top[i]);
    if (alive.exists()) redraw();
    return true;
  }
  return false;
}

void CycleWidget::draw() {
  draw_box();
  const Fl_Menu_Item* m = mvalue();
  if (m && m->text) {
    // The current entry inside the box, in the menu's text style.
    int X = x() + Fl::box_dx(box()), Y = y() + Fl::box_dy(box());
    int W = w() - Fl::box_dw(box()), H = h() - Fl::box_dh(box());
    fl_push_clip(X, Y, W, H);
    Fl_Menu_Item shown = *m;
    shown.flags &= ~(FL_MENU_TOGGLE | FL_MENU_RADIO | FL_MENU_DIVIDER);
    if (!shown.labelsize_ && !shown.labelfont_) {
      shown.labelfont_ = textfont();
      shown.labelsize_ = textsize();
    }
    if (!shown.labelcolor_) shown.labelcolor_ = textcolor();
    shown.draw(X + 2, Y, W - 4, H, this);
    fl_pop_clip();
  }
  draw_label();
  if (Fl::focus() == this) draw_focus();
}

int CycleWidget::handle(int event) {
  switch (event) {
    case FL_PUSH: {
      bool back = Fl::event_shift() || Fl::event_button() != FL_LEFT_MOUSE;
      step(back ? -1 : 1);
      return 1;
    }
    case FL_KEYBOARD: {
      int key = Fl::event_key();
      if (key != ' ' && key != FL_Down && key != FL_Up) return 0;
      step(key == FL_Up ? -1 : 1);
      return 1;
    }
    case FL_FOCUS:
    case FL_UNFOCUS:
      if (Fl::visible_focus()) {
        redraw();
        return 1;
      }
      return 0;
    default:
      return Fl_Menu_::handle(event);
  }
}

// --- BrowserBase

BrowserBase::BrowserBase(Fl_Browser* browser) : browser_(browser) {
  // Labels are shown as written: no '@' formatting, no tab columns. XML
  // cannot hold the character 1, so it never starts a label.
  browser_->format_char('\001');
  browser_->column_char('\001');
}

int BrowserBase::estimatedHeight() const {
  return browser_->textsize() + 4;
}

void BrowserBase::measureLines() {
  measured_ = true;
  // Fl_Browser::textsize() measures every line again (and forgets the
  // selection pointer and the scroll position, which a first draw has none of).
  int selected = browser_->value();
  Fl_Fontsize size = browser_->textsize();
  browser_->textsize(size + 1);
  browser_->textsize(size);
  if (selected > 0 && browser_->type() != FL_MULTI_BROWSER) browser_->select(selected);
}

void BrowserBase::sync() {
  browser_->clear();
  lineItems_.clear();
  // Each level's value: whether it is inside an item group that is not
  // visible, which hides it, as in a menu.
  walkNested(
      collector_.group(), false,
      [&](Fl_Widget* w, size_t depth, bool hiddenLevel) -> WalkInto<bool> {
        if (dynamic_cast<Divider*>(w)) return {nullptr, false};
        std::string text(2 * depth, ' ');
        text += writtenLabel(w);
        browser_->add(text.c_str(), w);
        lineItems_.insert(w);
        int line = browser_->size();
        bool hidden = hiddenLevel || !w->visible();
        if (hidden) browser_->hide(line);
        const State* s = peekState(w);
        if (s && s->selected) browser_->select(line);
        return {dynamic_cast<ItemGroup*>(w), hidden};
      },
      [] {});
}

int BrowserBase::handleWithPick(int event, int (*base)(Fl_Browser*, int)) {
  // The browser calls its callback from inside its event handling: route
  // that call through pick() for this event only. An event handled inside
  // it (FL_HIDE from a callback that hides the window) finds the route in
  // place and keeps the program's callback.
  if (browser_->callback() == pick) return base(browser_, event);
  callback_ = browser_->callback();
  userData_ = browser_->user_data();
  browser_->callback(pick, userData_);
  // A callback may delete the browser (and this with it): a Quit that
  // deletes its document.
  Fl_Widget_Tracker alive(browser_);
  int used = base(browser_, event);
  if (alive.deleted()) return 1;
  if (browser_->callback() == pick) browser_->callback(callback_, userData_);
  return used;
}

void BrowserBase::pick(Fl_Widget* w, void*) {
  auto* browser = static_cast<Fl_Browser*>(w);
  auto* self = dynamic_cast<BrowserBase*>(w);
  int line = browser->value();
  void* data = line > 0 ? browser->data(line) : nullptr;
  // Only lines of our own carry an item widget; others may hold any data,
  // and the program may have deleted the item since.
  if (self && data && self->lineItems_.count(data) && self->collector_.holds(data)) {
    auto* item = static_cast<Fl_Widget*>(data);
    Fl_Callback* own = item->callback();
    if (own && own != Fl_Widget::default_callback) {
      item->do_callback(item, item->user_data());
      return;
    }
  }
  Fl_Callback* cb = self ? self->callback_ : nullptr;
  if (cb) cb(w, self->userData_);
}

}  // namespace lodra::toolkit
