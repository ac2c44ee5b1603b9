// Layouts: flex and grid, FLTK 1.4's Fl_Flex and Fl_Grid built on FLTK 1.3
// (toolkit/Layout.h), with FLTK 1.4's names. A child's place in its layout
// is written on the child (fixed, row, col, rowspan, colspan, cell_align)
// and recorded by the layout it stands in; elsewhere these attributes do
// nothing. Windows take FLTK's dialog settings. Values convert whole or not
// at all, as the other extensions' do.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <FL/Fl_Window.H>

#include <lodra/AttributeKind.h>
#include <lodra/Vocabulary.h>

#include "attributes/Extensions.h"
#include "attributes/SchemaTypes.h"
#include "catalogue/LayoutTags.h"
#include "toolkit/Geometry.h"
#include "toolkit/Layout.h"

namespace lodra::layout {

namespace tk = toolkit;

// Integers within X's coordinates separated by commas, blanks around each;
// between `least` and `most` of them.
bool parseInts(const char* text, std::vector<int>& out, std::size_t least, std::size_t most) {
  // `out` is emptied first and filled as the numbers are read, so after a false return it may hold
  // the numbers before the bad one: "3,x" leaves 3 in it. Callers use it only when the result is
  // true.
  out.clear();
  const char* p = text;
  for (;;) {
    // The cast to unsigned char matters: isspace and isdigit are undefined for the negative values
    // a plain char may have in UTF-8 text.
    while (std::isspace(static_cast<unsigned char>(*p)))
      ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    // A digit must follow the optional sign at once, so strtol below has something to read. This
    // also refuses an empty text, "- 5", "1,,2" and a comma at the end.
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    errno = 0;
    char* end;
    long value = std::strtol(start, &end, 10);
    // errno catches a number too large for long, the range test one too large for a coordinate;
    // after both, the conversion to int loses nothing.
    if (errno || value < tk::kMinCoordinate || value > tk::kMaxCoordinate) return false;
    out.push_back(static_cast<int>(value));
    p = end;
    while (std::isspace(static_cast<unsigned char>(*p)))
      ++p;
    // Tested after each number, so an overlong list stops at the first one too many: with `most`
    // 2, "1,2,3" fails at the 3.
    if (out.size() > most) return false;
    if (!*p) break;
    // Steps past the comma, and the loop then demands another number. Anything else here, as in "1
    // 2" or "10px", refuses the whole text.
    if (*p++ != ',') return false;
  }
  return out.size() >= least;
}

// The bounds are template arguments so that each pair gives a plain function of one text, the form
// an AttributeKind takes. Keep them equal to those the matching setter passes to parseInts, or a
// text may pass the check and then be ignored.
template <std::size_t Least, std::size_t Most>
ValueCheck checkInts(const char* text) {
  std::vector<int> values;
  return {parseInts(text, values, Least, Most) ? ValueCheck::Converts : ValueCheck::Fails, 0};
}

// The flex's fixed size of a child: pixels, or "auto" for its content's size.
bool parseFixed(const char* text, int& size) {
  // Blanks are dropped wherever they stand and case is folded, so " Auto " reads as "auto".
  std::string word;
  for (const char* p = text; *p; ++p)
    if (!std::isspace(static_cast<unsigned char>(*p)))
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  if (word == "auto") {
    size = tk::Flex::kNatural;
    return true;
  }
  // The number is read from `text`, not from `word`: without its blanks "1 2" would become 12,
  // while parseInts refuses it. Zero is accepted, a negative size is not.
  std::vector<int> one;
  if (!parseInts(text, one, 1, 1) || one[0] < 0) return false;
  size = one[0];
  return true;
}
ValueCheck checkFixed(const char* text) {
  int size;
  return {parseFixed(text, size) ? ValueCheck::Converts : ValueCheck::Fails, 0};
}

// The words offered for the kind, ending at a null. parseType doesn't read this list, so a new
// word needs a branch there as well.
const char* const kTypeNames[] = {"row", "column", nullptr};
const char* const* typeNames() {
  return kTypeNames;
}
// `type` is written only when the word is known; on false it keeps what it held, which may be
// nothing.
bool parseType(const char* text, int& type) {
  std::string word;
  for (const char* p = text; *p; ++p)
    if (!std::isspace(static_cast<unsigned char>(*p)))
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  if (word == "row")
    type = tk::Flex::ROW;
  else if (word == "column")
    type = tk::Flex::COLUMN;
  else
    return false;
  return true;
}
ValueCheck checkType(const char* text) {
  int type;
  return {parseType(text, type) ? ValueCheck::Converts : ValueCheck::Fails, 0};
}

struct AlignName {
  const char* name;
  tk::GridAlign value;
};
// The corner names are two bits joined, so "top_left" gives the same value as "top|left".
// alignNames() repeats these names by hand: change both lists together.
const AlignName kAligns[] = {
    {"fill", tk::kGridFill},
    {"center", tk::kGridCenter},
    {"centre", tk::kGridCenter},
    {"top", tk::kGridTop},
    {"bottom", tk::kGridBottom},
    {"left", tk::kGridLeft},
    {"right", tk::kGridRight},
    {"horizontal", tk::kGridHorizontal},
    {"vertical", tk::kGridVertical},
    {"proportional", tk::kGridProportional},
    {"top_left", tk::kGridTop | tk::kGridLeft},
    {"top_right", tk::kGridTop | tk::kGridRight},
    {"bottom_left", tk::kGridBottom | tk::kGridLeft},
    {"bottom_right", tk::kGridBottom | tk::kGridRight},
};
const char* const* alignNames() {
  static const char* const names[] = {"fill",        "center",       "centre",   "top",
                                      "bottom",      "left",         "right",    "horizontal",
                                      "vertical",    "proportional", "top_left", "top_right",
                                      "bottom_left", "bottom_right", nullptr};
  return names;
}
// Fl_Grid's alignment words joined with "|", any case, with or without
// "FL_GRID_": "top|left", "horizontal", "FL_GRID_CENTER".
bool parseCellAlign(const char* text, tk::GridAlign& align) {
  // Gathered apart from `align`, so a text that fails at a later word leaves the caller's value
  // untouched.
  tk::GridAlign value = 0;
  std::string all = text;
  std::size_t begin = 0;
  for (;;) {
    std::size_t bar = all.find('|', begin);
    std::string word;
    // Takes the word up to the next bar, or the rest of the text when there is none. For
    // "FL_GRID_TOP | left" the bar is at 12: the first word becomes "top", the next starts at 13
    // and becomes "left", and the result is both bits.
    for (char ch : all.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin))
      if (!std::isspace(static_cast<unsigned char>(ch)))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // rfind at position 0 tests for the prefix alone, and 8 is its length. It is removed from each
    // word, so words with and without it can be mixed.
    if (word.rfind("fl_grid_", 0) == 0) word.erase(0, 8);
    bool known = false;
    for (const AlignName& a : kAligns)
      if (word == a.name) {
        value |= a.value;
        known = true;
      }
    // An empty word is unknown too, so "", "top|" and "|top" fail.
    if (!known) return false;
    if (bar == std::string::npos) break;
    begin = bar + 1;
  }
  align = value;
  return true;
}
ValueCheck checkCellAlign(const char* text) {
  tk::GridAlign align;
  return {parseCellAlign(text, align) ? ValueCheck::Converts : ValueCheck::Fails, 0};
}

// One margin for every side or four: left, top, right, bottom.
bool parseMargin(const char* text, std::vector<int>& v) {
  // parseInts alone would let two or three numbers through; the size test refuses them, as "1,2"
  // doesn't say which sides it means.
  return parseInts(text, v, 1, 4) && (v.size() == 1 || v.size() == 4);
}
ValueCheck checkMargin(const char* text) {
  std::vector<int> v;
  return {parseMargin(text, v) ? ValueCheck::Converts : ValueCheck::Fails, 0};
}

const AttributeKind kMargin{
    "margin",    "one integer for every side, or four: left, top, right, bottom",
    checkMargin, nullptr,
    nullptr,     0};
const AttributeKind kGridGap{
    "gap",           "one integer for rows and columns, or two: the rows', the columns'",
    checkInts<1, 2>, nullptr,
    nullptr,         0};
const AttributeKind kPair{"pair",          "two integers separated by a comma: rows, columns",
                          checkInts<2, 2>, nullptr,
                          nullptr,         0};
// The upper bound is the one setTracks uses, so a list that passes this check is also taken by the
// setter.
const AttributeKind kList{"list",
                          "integers separated by commas, one per row or column in order",
                          checkInts<1, tk::Grid::kMaxCells>,
                          nullptr,
                          nullptr,
                          0};
const AttributeKind kSizeRange{"size range",
                               "two integers (least width, height) or four (and the largest; 0 "
                               "for no limit)",
                               checkInts<2, 4>,
                               nullptr,
                               nullptr,
                               0};
const AttributeKind kFixed{"fixed size", "pixels along the flex's row or column, or auto",
                           checkFixed,   nullptr,
                           nullptr,      0};
const AttributeKind kFlexType{"flex type", "row or column", checkType, nullptr, typeNames, 0};
// The last field is the character parseCellAlign splits at; the kinds above, whose values aren't
// joined words, have 0 there.
const AttributeKind kCellAlign{"cell alignment",
                               "Fl_Grid's words joined with |: fill, center, top, bottom, left, "
                               "right, horizontal, vertical, proportional",
                               checkCellAlign,
                               nullptr,
                               alignNames,
                               '|'};
const AttributeKind kGap{"gap",           "an integer: pixels between children",
                         checkInts<1, 1>, LODRA_SCHEMA_INTEGER("-32768", "32767"),
                         nullptr,         0};
const AttributeKind kCount{"cell",          "an integer: a row or column from 0, or a span",
                           checkInts<1, 1>, LODRA_SCHEMA_INTEGER("-32768", "32767"),
                           nullptr,         0};

// Setters of the layouts' own values.

void setFlexType(Fl_Widget* w, const char* text, WidgetCreator*) {
  // The direction is stored before layout() runs, so the children are placed along the new one.
  // The cast is unchecked: the widget must be a toolkit layout, as for the margin, and the gap and
  // track setters likewise need their own class.
  int type;
  if (parseType(text, type)) {
    w->type(static_cast<uchar>(type));
    static_cast<tk::Layout*>(w)->layout();
  }
}

void setMargin(Fl_Widget* w, const char* text, WidgetCreator*) {
  std::vector<int> v;
  if (!parseMargin(text, v)) return;
  auto* layout = static_cast<tk::Layout*>(w);
  if (v.size() == 1)
    layout->margin(v[0], v[0], v[0], v[0]);
  else
    layout->margin(v[0], v[1], v[2], v[3]);
}

void setFlexGap(Fl_Widget* w, const char* text, WidgetCreator*) {
  std::vector<int> v;
  if (parseInts(text, v, 1, 1)) static_cast<tk::Flex*>(w)->gap(v[0]);
}

void setGridLayout(Fl_Widget* w, const char* text, WidgetCreator*) {
  std::vector<int> v;
  if (parseInts(text, v, 2, 2)) static_cast<tk::Grid*>(w)->layout(v[0], v[1]);
}

void setGridGap(Fl_Widget* w, const char* text, WidgetCreator*) {
  std::vector<int> v;
  // A single number serves both directions: "5" gives gap(5, 5), "5,8" gives 5 between rows and 8
  // between columns.
  if (parseInts(text, v, 1, 2)) static_cast<tk::Grid*>(w)->gap(v[0], v.size() > 1 ? v[1] : v[0]);
}

// One setter for each per-track method of the grid, given as a member pointer. The position in the
// list is the track's index from 0: "40,60" calls set(0, 40) and set(1, 60), and tracks past the
// end of the list aren't touched.
template <void (tk::Grid::*set)(int, int)>
void setTracks(Fl_Widget* w, const char* text, WidgetCreator*) {
  std::vector<int> v;
  if (!parseInts(text, v, 1, tk::Grid::kMaxCells)) return;
  auto* grid = static_cast<tk::Grid*>(w);
  for (std::size_t i = 0; i < v.size(); ++i)
    (grid->*set)(static_cast<int>(i), v[i]);
}

// Setters written on a child, recorded by its layout.

void setFixed(Fl_Widget* w, const char* text, WidgetCreator*) {
  int size;
  // The child must already stand in its container when the attribute is applied. With no parent,
  // or a parent that isn't a flex, the cast gives null and nothing is recorded.
  auto* flex = dynamic_cast<tk::Flex*>(w->parent());
  if (flex && parseFixed(text, size)) flex->fixed(w, size);
}

// Shared by the four integer fields of a cell, chosen by member pointer. The text is parsed before
// cell() is called, so a refused one doesn't reach the grid's record.
template <int tk::Grid::Cell::*member>
void setCell(Fl_Widget* w, const char* text, WidgetCreator*) {
  std::vector<int> v;
  auto* grid = dynamic_cast<tk::Grid*>(w->parent());
  if (grid && parseInts(text, v, 1, 1)) grid->cell(w).*member = v[0];
}

void setCellAlign(Fl_Widget* w, const char* text, WidgetCreator*) {
  tk::GridAlign align;
  auto* grid = dynamic_cast<tk::Grid*>(w->parent());
  if (grid && parseCellAlign(text, align)) grid->cell(w).align = align;
}

// Runs after the children and their own attributes, so the fixed sizes and cells they recorded are
// there when the layout places them.
void layoutChildrenDone(Fl_Widget* w) {
  static_cast<tk::Layout*>(w)->childrenBuilt();
}

// Windows.

template <void (Fl_Window::*set)()>
void windowFlag(Fl_Widget* w, const char* text, WidgetCreator*) {
  bool on;
  // Only a true flag calls the method; false leaves the window as it is rather than undoing an
  // earlier call.
  if (w->as_window() && parseFlag(text, on) && on) (w->as_window()->*set)();
}

// Unlike the flags above, both values are passed on, so false takes the border away.
void setBorder(Fl_Widget* w, const char* text, WidgetCreator*) {
  bool on;
  if (w->as_window() && parseFlag(text, on)) w->as_window()->border(on);
}

// FLTK 1.3 writes the class twice into a buffer of 1024 bytes when the
// window is shown: a longer class would overflow it, and is ignored.
constexpr std::size_t kMaxXclass = 255;

// The length is counted in bytes, not characters: 255 are accepted, 256 are ignored. Two copies of
// the longest class with their ending nulls take 512 bytes.
void setXclass(Fl_Widget* w, const char* text, WidgetCreator*) {
  if (w->as_window() && std::strlen(text) <= kMaxXclass) w->as_window()->xclass(text);
}

void setSizeRange(Fl_Widget* w, const char* text, WidgetCreator*) {
  std::vector<int> v;
  if (!parseInts(text, v, 2, 4)) return;
  // Negative sizes become 0 instead of failing the text: "-5,80" sets a least size of 0 by 80.
  for (int& value : v)
    if (value < 0) value = 0;
  // A maximum that isn't given is 0, which FLTK takes as no limit: "120,80" becomes 120, 80, 0, 0.
  int maxW = v.size() > 2 ? v[2] : 0;
  int maxH = v.size() > 3 ? v[3] : 0;
  // The toolkit's own window is tried first, so that its sizeRange is used; any other window gets
  // FLTK's size_range, and other widgets are left alone.
  if (auto* window = dynamic_cast<tk::Window*>(w))
    window->sizeRange(v[0], v[1], maxW, maxH);
  else if (w->as_window())
    w->as_window()->size_range(v[0], v[1], maxW, maxH);
}

// These constants are visible to the vocabulary table only because LayoutTags.h declares them
// extern; a const at namespace scope is otherwise private to its source file. A new one needs its
// declaration there.
const AttributeSetter setCellRow = setCell<&tk::Grid::Cell::row>;
const AttributeSetter setCellCol = setCell<&tk::Grid::Cell::col>;
const AttributeSetter setCellRowspan = setCell<&tk::Grid::Cell::rowspan>;
const AttributeSetter setCellColspan = setCell<&tk::Grid::Cell::colspan>;
const AttributeSetter setModal = windowFlag<&Fl_Window::set_modal>;
const AttributeSetter setNonModal = windowFlag<&Fl_Window::set_non_modal>;
const AttributeSetter setColWidth = setTracks<&tk::Grid::col_width>;
const AttributeSetter setColWeight = setTracks<&tk::Grid::col_weight>;
const AttributeSetter setColGap = setTracks<&tk::Grid::col_gap>;
const AttributeSetter setRowHeight = setTracks<&tk::Grid::row_height>;
const AttributeSetter setRowWeight = setTracks<&tk::Grid::row_weight>;
const AttributeSetter setRowGap = setTracks<&tk::Grid::row_gap>;

}  // namespace lodra::layout
