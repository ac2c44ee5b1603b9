#include "toolkit/Geometry.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

namespace {

// FLTK 1.3 coordinates are relative to the enclosing window: a widget's
// origin is its parent's position unless the parent is that window. The
// parent's own geometry is final here, since its attributes are applied
// before any child is built.
int originX(const Fl_Widget* w) {
  Fl_Group* p = w->parent();
  return p && !p->as_window() ? p->x() : 0;
}

int originY(const Fl_Widget* w) {
  Fl_Group* p = w->parent();
  return p && !p->as_window() ? p->y() : 0;
}

}  // namespace

void placeAtOrigin(Fl_Widget* w) {
  // A top-level window's position is the window system's.
  if (w->as_window() && !w->parent()) return;
  int x = originX(w), y = originY(w);
  if (x != w->x() || y != w->y()) w->resize(x, y, w->w(), w->h());
}

void setX(Fl_Widget* w, int v) {
  w->resize(clampCoordinate(static_cast<long long>(originX(w)) + clampCoordinate(v)), w->y(),
            w->w(), w->h());
}

void setY(Fl_Widget* w, int v) {
  w->resize(w->x(), clampCoordinate(static_cast<long long>(originY(w)) + clampCoordinate(v)),
            w->w(), w->h());
}

void setW(Fl_Widget* w, int v) {
  w->resize(w->x(), w->y(), clampCoordinate(v), w->h());
}

void setH(Fl_Widget* w, int v) {
  w->resize(w->x(), w->y(), w->w(), clampCoordinate(v));
}

void setGeometry(Fl_Widget* w, const int values[4], unsigned given) {
  // The values are within range already; the positions are clamped as setX
  // and setY clamp them.
  int x = given & 1 ? clampCoordinate(static_cast<long long>(originX(w)) + values[0]) : w->x();
  int y = given & 2 ? clampCoordinate(static_cast<long long>(originY(w)) + values[1]) : w->y();
  int width = given & 4 ? values[2] : w->w();
  int height = given & 8 ? values[3] : w->h();
  // Unchanged, as a new widget's origin often is: nothing to resize.
  if (x != w->x() || y != w->y() || width != w->w() || height != w->h())
    w->resize(x, y, width, height);
}

int relativeX(const Fl_Widget* w) {
  return clampToInt(static_cast<long long>(w->x()) - originX(w));
}

int relativeY(const Fl_Widget* w) {
  return clampToInt(static_cast<long long>(w->y()) - originY(w));
}

}  // namespace lodra::toolkit
