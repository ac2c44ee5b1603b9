// Containers that place their children themselves, with FLTK 1.4's names
// and meanings: a flex (Fl_Flex) lines them up in a row or a column, a grid
// (Fl_Grid) puts them in cells. Both place their children in resize(), from
// records they keep of each child, and again before they draw when a
// child's content (its label) asks for another size.
#ifndef LODRA_TOOLKIT_LAYOUT_H
#define LODRA_TOOLKIT_LAYOUT_H

#include <unordered_map>
#include <vector>

#include <FL/Fl_Group.H>

#include "toolkit/Containers.h"

class Fl_Window;

namespace lodra::toolkit {

struct Extent {
  int w = 0;
  int h = 0;
};

// The part of `total` that each weight earns, in integers that add up to
// `total` exactly: the remainders go one pixel each to the largest
// fractions, earlier ones first. All weights 0 share equally. An empty list
// earns nothing.
std::vector<int> apportion(int total, const std::vector<long long>& weights);

// What a widget needs at least to show its content: a button's or a box's
// label text in its font plus the box's frame, measured only where a display
// is open (a checker has none); a layout's minimum; a tab group's pages'
// minimum below its tabs; a group's layout that fills it. {0, 0} for the rest.
Extent contentMinimum(Fl_Widget* widget);

// The base of flex and grid: a container without a resizable child that
// places its visible children inside its margins.
class Layout : public Container<Fl_Group> {
 public:
  Layout(int x, int y, int w, int h, const char* label = nullptr,
         Fl_Group* savedCurrent = Fl_Group::current())
      : Container(x, y, w, h, label, savedCurrent) {}

  void resize(int x, int y, int w, int h) override;
  // Places the children in the layout's area (their geometry is the
  // layout's, whatever was set on them before).
  void layout();
  // The least size that shows every child's minimum with the margins and gaps.
  virtual Extent minimum() = 0;

  // Fl_Flex's and Fl_Grid's margin(left, top, right, bottom); negative
  // values count as 0.
  void margin(int left, int top, int right, int bottom);
  int margin(int side) const { return margin_[side]; }

  // Once its children are built: a layout given no size fills its parent
  // (a window, a group, a tab group's page), and grows with it; in a window
  // of no size it gives the window its minimum size, and again when the
  // window is first shown (texts are measured then).
  void childrenBuilt();
  bool fillsParent() const { return fills_; }
  // For the window about to be shown: sizes it from the layout when the
  // layout sized it, and keeps its size_range at the layout's minimum
  // unless a size range of its own was given.
  void fitWindow(Fl_Window* window, bool showing);

 protected:
  void draw() override;
  // Places the children; true when any of them moved or changed size.
  virtual bool place() = 0;
  // Sets a child's geometry, true when it changed; a tab group's pages and
  // a group's filling layout follow it.
  static bool placeChild(Fl_Widget* child, int x, int y, int w, int h);

  int margin_[4] = {0, 0, 0, 0};

 private:
  bool fills_ = false;
  bool sizesWindow_ = false;
  bool placing_ = false;
  Extent rangeSet_{-1, -1};  // the size range the layout gave its window
};

// FLTK 1.4's Fl_Flex: children in one row or one column. A child of fixed
// size along the row or column keeps it (or its content's size: kNatural),
// the others share the rest equally, each at least its content's minimum;
// every child fills the cross direction; hidden children take no room.
class Flex : public Layout {
 public:
  enum { VERTICAL = 0, HORIZONTAL = 1, COLUMN = 0, ROW = 1 };
  static constexpr int kNatural = -1;

  using Layout::Layout;
  bool horizontal() const { return type() == ROW; }
  void gap(int g) { gap_ = g < 0 ? 0 : g; }
  int gap() const { return gap_; }
  // Fl_Flex::fixed(child, size): size 0 or less (but kNatural) frees it.
  void fixed(Fl_Widget* child, int size);
  // The child's fixed size, kNatural, or 0 for none.
  int fixed(const Fl_Widget* child) const;
  Extent minimum() override;

 protected:
  bool place() override;

 private:
  // The size a visible child asks for along the row or column, and whether
  // it is fixed.
  int wanted(Fl_Widget* child, bool& isFixed) const;
  int gap_ = 0;
  std::unordered_map<const Fl_Widget*, int> fixed_;
};

// FLTK 1.4's Fl_Grid alignment of a child in its cell.
using GridAlign = unsigned short;
constexpr GridAlign kGridCenter = 0x0000;
constexpr GridAlign kGridTop = 0x0001;
constexpr GridAlign kGridBottom = 0x0002;
constexpr GridAlign kGridLeft = 0x0004;
constexpr GridAlign kGridRight = 0x0008;
constexpr GridAlign kGridHorizontal = 0x0010;
constexpr GridAlign kGridVertical = 0x0020;
constexpr GridAlign kGridFill = 0x0030;
constexpr GridAlign kGridProportional = 0x0040;

// FLTK 1.4's Fl_Grid: rows and columns. Each child names its cell and span
// and its place in the cell; per column a minimum width, a weight that
// shares the extra room (50 each by default) and the gap to its right; per
// row the same downwards.
class Grid : public Layout {
 public:
  using Layout::Layout;
  struct Cell {
    int row = -1;
    int col = -1;
    int rowspan = 1;
    int colspan = 1;
    GridAlign align = kGridFill;
  };

  // Fl_Grid::layout(rows, cols): the counts (at most kMaxCells each).
  static constexpr int kMaxCells = 1000;
  void layout(int rows, int cols);
  using Layout::layout;
  int rows() const { return rowCount_; }
  int cols() const { return colCount_; }
  // Fl_Grid::gap(row_gap, col_gap): the default gaps.
  void gap(int rowGap, int colGap);
  // A column's (row's) minimum width (height), weight and gap after it,
  // kept for a column beyond the grid until layout() makes it one; a
  // negative gap is the grid's.
  void col_width(int col, int value);
  void col_weight(int col, int value);
  void col_gap(int col, int value);
  void row_height(int row, int value);
  void row_weight(int row, int value);
  void row_gap(int row, int value);

  // The child's cell, as the child's attributes give it piece by piece.
  Cell& cell(const Fl_Widget* child) { return cells_[child]; }
  const Cell* cellOf(const Fl_Widget* child) const;
  Extent minimum() override;

 protected:
  bool place() override;

 private:
  struct Track {
    int size = 0;  // the minimum
    int weight = 50;
    int gap = -1;
  };
  // The sizes of the tracks along one axis in `total` pixels.
  std::vector<int> sizes(const std::vector<Track>& tracks, const std::vector<int>& least, int total,
                         int defaultGap) const;
  // Each track's minimum: its own, or the largest of its one-track children.
  std::vector<int> least(bool columns);
  int gapAfter(const std::vector<Track>& tracks, int i, int defaultGap) const;
  // The tracks in use: the first rows() or cols() of those set.
  std::vector<Track> tracksOf(bool columns) const;
  std::vector<Track> rows_;  // as many as given, at least the counts
  std::vector<Track> cols_;
  int rowCount_ = 0;
  int colCount_ = 0;
  int rowGap_ = 0;
  int colGap_ = 0;
  std::unordered_map<const Fl_Widget*, Cell> cells_;
};

// A top-level window about to be shown: its layouts that fill it size it
// and set its size range (toolkit::Window::show calls this).
void fitWindowLayouts(Fl_Window* window);

}  // namespace lodra::toolkit

#endif
