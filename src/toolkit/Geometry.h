// Geometry as FLTK 2.0 has it: x and y relative to the enclosing container.
#ifndef LODRA_TOOLKIT_GEOMETRY_H
#define LODRA_TOOLKIT_GEOMETRY_H

#include <climits>

class Fl_Widget;

namespace lodra::toolkit {

// The range of every x, y, w and h taken from outside: X's 16-bit signed
// coordinates. X refuses a window of 65536 pixels or more and wraps bigger
// ones; FLTK 1.3 draws within this range; and sums of a few such values
// (a nested origin, an edge) stay far from int overflow.
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;

// `v` brought into [kMinCoordinate, kMaxCoordinate]; takes the result of
// 64-bit arithmetic on coordinates.
constexpr int clampCoordinate(long long v) {
  return v < kMinCoordinate   ? kMinCoordinate
         : v > kMaxCoordinate ? kMaxCoordinate
                              : static_cast<int>(v);
}

// Place the widget's left or top edge at `v` relative to its parent group
// (relative to the window for a window's children, the screen for a window).
// The value becomes FLTK 1.3's window-relative coordinate through resize(), so
// that classes with parts of their own (scrollbars, an inner input) follow.
// Values and the resulting coordinates are clamped to the range above.
void setX(Fl_Widget* widget, int v);
void setY(Fl_Widget* widget, int v);
// Moves a widget just appended to a container to the container's corner, the
// position every widget has before its x and y are set (FLTK 1.3 builds it at
// the window's corner). A top-level window and a widget outside every group
// stay put.
void placeAtOrigin(Fl_Widget* widget);
// The width and height, stored as given (a negative one too, within the range
// above), through resize().
void setW(Fl_Widget* widget, int v);
void setH(Fl_Widget* widget, int v);

// Several of the four at once, with one resize(): the bits 1, 2, 4 and 8 of
// `given` say which of x, y, w and h `values` holds, each within
// [kMinCoordinate, kMaxCoordinate] (clampCoordinate). The widget ends exactly
// as after the single setters in any order, since each one keeps the others.
void setGeometry(Fl_Widget* widget, const int values[4], unsigned given);

// The left and top edge relative to the parent group, as setX/setY take them.
int relativeX(const Fl_Widget* widget);
int relativeY(const Fl_Widget* widget);

// `v` held to the range of int. Positions and sizes may be anything a
// description writes, so sums of them are taken wide and then clamped
// rather than left to overflow.
inline int clampToInt(long long v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// FLTK 1.3 draws symbols, clocks, dials, the arrows of counters and spinners,
// and its GTK and rounded boxes through float vertices, which it converts to
// X's 16-bit coordinates without a bound: past them the conversion is
// undefined (in practice it wraps, and stray lines cross the window). Whether
// the rectangle at x, y of w by h (either size may be negative), grown by
// `reach` on every side, stays within those coordinates. Every such drawing
// is checked with this one rule: a box is then drawn brought back within
// them (Finders.cpp), a widget or symbol past them is not drawn, since no
// window shows that place.
constexpr bool withinXCoordinates(long long x, long long y, long long w, long long h,
                                  long long reach) {
  const long long left = w < 0 ? x + w : x, right = w < 0 ? x : x + w;
  const long long top = h < 0 ? y + h : y, bottom = h < 0 ? y : y + h;
  return left - reach >= kMinCoordinate && top - reach >= kMinCoordinate &&
         right + reach <= kMaxCoordinate && bottom + reach <= kMaxCoordinate;
}

}  // namespace lodra::toolkit

#endif
