#include "toolkit/Containers.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser_.H>
#include <FL/x.H>

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "toolkit/Geometry.h"
#include "toolkit/Layout.h"

namespace lodra::toolkit {

namespace {

// Plain groups and windows, most containers of a description, hold their
// nested widgets themselves: knowing their exact class spares the failing
// cross-cast of the general case.
bool plainContainer(const Fl_Widget* container) {
  const std::type_info& type = typeid(*container);
  return type == typeid(Group) || type == typeid(Window);
}

}  // namespace

Fl_Group* childContainer(Fl_Widget* container) {
  if (plainContainer(container)) return static_cast<Fl_Group*>(container);
  if (auto* holder = dynamic_cast<EntryHolder*>(container)) return holder->entryGroup();
  return container->as_group();
}

void childrenDone(Fl_Widget* container) {
  if (plainContainer(container)) return;
  if (auto* holder = dynamic_cast<EntryHolder*>(container)) holder->entriesDone();
}

namespace {

// The groups that refused the focus search under way, and how deep the
// search is in groups of the layer (0: none under way).
std::vector<const Fl_Widget*> refusedFocus;
int focusSearchDepth = 0;

}  // namespace

int focusOnce(Fl_Widget* group, int (*handle)(Fl_Widget*)) {
  if (focusSearchDepth > 0 &&
      std::find(refusedFocus.begin(), refusedFocus.end(), group) != refusedFocus.end())
    return 0;
  ++focusSearchDepth;
  int taken = handle(group);
  if (--focusSearchDepth == 0)
    refusedFocus.clear();
  else if (!taken)
    refusedFocus.push_back(group);
  return taken;
}

bool isBuiltIn(const Fl_Widget* child) {
  Fl_Group* parent = child->parent();
  if (auto* scroll = dynamic_cast<Fl_Scroll*>(parent))
    return child == &scroll->scrollbar || child == &scroll->hscrollbar;
  if (auto* browser = dynamic_cast<Fl_Browser_*>(parent))
    return child == &browser->scrollbar || child == &browser->hscrollbar;
  return false;
}

int contentChildren(Fl_Group* group) {
  int n = 0;
  for (int i = 0; i < group->children(); ++i)
    if (!isBuiltIn(group->child(i))) ++n;
  return n;
}

Fl_Widget* contentChild(Fl_Group* group, int index) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    if (!isBuiltIn(child) && index-- == 0) return child;
  }
  return nullptr;
}

// --- PackedGroup

static bool isVertical(const Fl_Widget* w) {
  const State* s = peekState(w);
  return s && s->vertical;
}

void PackedGroup::resize(int x, int y, int w, int h) {
  Fl_Widget::resize(x, y, w, h);
  layout();
}

bool PackedGroup::place(Fl_Widget* child, int x, int y, int w, int h) {
  if (child->x() == x && child->y() == y && child->w() == w && child->h() == h) return false;
  child->resize(x, y, w, h);
  return true;
}

bool PackedGroup::layout() {
  const int n = children();
  if (n == 0) return false;
  bool moved = false;
  // Two rounds at most: shrinking to fit changes the space of the children
  // stacked across the shrunk direction. Without a resizable child the first
  // round only measures: placing a nested packed group lays it out again, so
  // placing in both rounds would lay out packed groups nested d deep 2^d times.
  Fl_Widget* fill = resizable();
  const int fillIndex = fill ? find(fill) : n;  // n: none, or not a child
  for (int round = 0; round < 2; ++round) {
    const bool measure = round == 0 && fillIndex == n;
    // Edges are summed wide: a description may give any sizes and spacing.
    auto put = [&](Fl_Widget* c, long long X, long long Y, long long W, long long H) {
      if (!measure)
        moved |= place(c, clampCoordinate(X), clampCoordinate(Y), clampCoordinate(W),
                       clampCoordinate(H));
    };
    const long long sp = spacing();
    long long left = static_cast<long long>(x()) + Fl::box_dx(box());
    long long top = static_cast<long long>(y()) + Fl::box_dy(box());
    long long right = static_cast<long long>(x()) + w() - (Fl::box_dw(box()) - Fl::box_dx(box()));
    long long bottom = static_cast<long long>(y()) + h() - (Fl::box_dh(box()) - Fl::box_dy(box()));
    bool across = false, along = false;  // children stacked top/bottom, left/right
    int i = 0;
    for (; i < fillIndex && i < n; ++i) {
      Fl_Widget* c = child(i);
      if (!c->visible()) continue;
      if (isVertical(c)) {
        put(c, left, top, c->w(), bottom - top);
        left += c->w() + sp;
        along = true;
      } else {
        put(c, left, top, right - left, c->h());
        top += c->h() + sp;
        across = true;
      }
    }
    for (int j = n - 1; j > fillIndex; --j) {
      Fl_Widget* c = child(j);
      if (!c->visible()) continue;
      if (isVertical(c)) {
        right -= c->w();
        put(c, right, top, c->w(), bottom - top);
        right -= sp;
        along = true;
      } else {
        bottom -= c->h();
        put(c, left, bottom, right - left, c->h());
        bottom -= sp;
        across = true;
      }
    }
    if (fillIndex < n) {
      if (fill->visible()) put(fill, left, top, right - left, bottom - top);
      break;
    }
    if (!measure) break;
    // No resizable child: take away the space left over, and the spacing
    // counted after the last child, in the direction children were stacked.
    // Children stacked both ways keep the size (as in FLTK 2.0): those across
    // the top span the width, those along the side the height. Children that
    // overflow the group make it grow all the same.
    long long W = along && (!across || right < left) ? w() - (right - left) - sp : w();
    long long H = across && (!along || bottom < top) ? h() - (bottom - top) - sp : h();
    if (W < 0) W = 0;
    if (H < 0) H = 0;
    if (W == w() && H == h()) continue;  // the next round places
    Fl_Widget::resize(x(), y(), clampCoordinate(W), clampCoordinate(H));
    if (parent()) parent()->redraw();
    moved = true;
  }
  return moved;
}

void PackedGroup::draw() {
  if (layout()) damage(FL_DAMAGE_ALL);
  Fl_Group::draw();
}

// --- ScrollGroup

void ScrollGroup::entriesDone() {
  // Fl_Group::add() of a child moves it to the end.
  add(scrollbar);
  add(hscrollbar);
}

void Window::show() {
  if (!shown()) {
    fl_open_display();  // the texts of its layouts are measured in its fonts
    fitWindowLayouts(this);
  }
  Adapt<Fl_Window>::show();
}

}  // namespace lodra::toolkit
