/*
 * Works out where the children of rows, columns and grids go, and sizes the pages of tab groups
 * and wizards inside them. Minimums flow up: minimum() asks contentMinimum() about shown children,
 * which recurses into nested layouts. Positions flow down: place() divides the real box with
 * apportion() and passes each part to placeChild(), whose resize() makes a nested layout place its
 * own children. childrenBuilt() needs the children in place, since it measures them and decides
 * whether the layout fills its parent. draw() measures and places again, so changed texts take
 * effect there. layout() and draw() share placing_, which stops a placement from starting inside
 * itself.
 */
#include "toolkit/Layout.h"

#include <algorithm>
#include <unordered_set>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Wizard.H>
#include <FL/x.H>

#include "toolkit/Geometry.h"

namespace lodra::toolkit {

namespace {

// Room around a measured label inside the box's frame.
constexpr int kPadX = 4;
constexpr int kPadY = 2;

// A one-line text field or menu is as high as its text and FLTK's frame.
int textHeight(int size) {
  // A size of 0 or less counts as FL_NORMAL_SIZE, so tabsHeight() still gets a usable height from
  // a tab group without pages. A size of 12 gives 23.
  return (size > 0 ? size : FL_NORMAL_SIZE) + 11;
}

// A tab group's tabs: as high as FLTK's own at the pages' label size.
int tabsHeight(Fl_Tabs* tabs) {
  int size = 0;
  for (int i = 0; i < tabs->children(); ++i)
    size = std::max(size, static_cast<int>(tabs->child(i)->labelsize()));
  return textHeight(size);
}

bool labelInside(const Fl_Widget* w) {
  // FL_ALIGN_CENTER has no bits set, so a label with no side bit is drawn inside its widget even
  // without FL_ALIGN_INSIDE.
  Fl_Align a = w->align();
  return (a & FL_ALIGN_INSIDE) ||
         (a & (FL_ALIGN_LEFT | FL_ALIGN_RIGHT | FL_ALIGN_TOP | FL_ALIGN_BOTTOM)) == 0;
}

// A button's or a box's label measured in its font, once a display is open
// (fonts need one; a checker has none).
Extent labelExtent(Fl_Widget* w) {
  // An empty extent means no minimum. A label drawn beside the widget takes no room in its box, so
  // it counts as none.
  if (!fl_display || !labelInside(w) || ((!w->label() || !*w->label()) && !w->image())) return {};
  // measure_label() reads the width passed in as the one to wrap at; zero asks for unwrapped
  // lines.
  int tw = 0;
  int th = 0;
  w->measure_label(tw, th);
  long long width = tw + Fl::box_dw(w->box()) + 2 * kPadX;
  long long height = th + Fl::box_dh(w->box()) + 2 * kPadY;
  if (dynamic_cast<Fl_Light_Button*>(w)) width += w->labelsize() + 9;  // the light or check box
  if (dynamic_cast<Fl_Return_Button*>(w)) width += height + 4;         // the arrow
  return {clampCoordinate(width), clampCoordinate(height)};
}

bool sameGeometry(const Fl_Widget* w, int x, int y, int width, int height) {
  return w->x() == x && w->y() == y && w->w() == width && w->h() == height;
}

// The box a filling layout takes in `group`: a tab group's below its tabs.
void innerBox(Fl_Group* group, int box[4]) {
  // FLTK counts the coordinates of a window's children from the window's own corner, while a plain
  // group's children share the coordinates of the group itself. Hence the origin 0, 0 for a window
  // only.
  bool window = group->as_window() != nullptr;
  box[0] = window ? 0 : group->x();
  box[1] = window ? 0 : group->y();
  box[2] = group->w();
  box[3] = group->h();
  if (auto* tabs = dynamic_cast<Fl_Tabs*>(group)) {
    // A tab group lower than its tabs leaves a box of height 0, never a negative one.
    int top = std::min(box[3], tabsHeight(tabs));
    box[1] += top;
    box[3] -= top;
  }
}

// The layouts of `group` that fill it take its box.
void fitFillers(Fl_Group* group) {
  int box[4];
  innerBox(group, box);
  for (int i = 0; i < group->children(); ++i) {
    auto* layout = dynamic_cast<Layout*>(group->child(i));
    // A layout that already has the box is skipped, so nothing is placed again for it. Its own
    // draw() still notices changed texts.
    if (layout && layout->fillsParent() && !sameGeometry(layout, box[0], box[1], box[2], box[3]))
      layout->resize(box[0], box[1], box[2], box[3]);
  }
}

// The sizes of `count` flexible children with minimums `least` sharing
// `rest` (at least their sum) as equally as the minimums allow.
std::vector<int> shareEqually(int rest, const std::vector<int>& least) {
  // Each pass offers the open children an equal share and pins those whose minimum is larger; that
  // leaves less for the others, so the test repeats until nobody is pinned. With rest 100 and
  // minimums 60, 30 and 0, the share is 33 and pins the 60, then 20 and pins the 30, then 10,
  // which the last child gets. A size of -1 marks a child still open.
  std::size_t n = least.size();
  std::vector<int> sizes(n, -1);
  long long free = rest;
  std::size_t open = n;
  bool pinned = true;
  // With no flexible child, open is 0 and the loop is skipped, which also avoids a division by
  // zero.
  while (pinned && open) {
    pinned = false;
    long long share = free / static_cast<long long>(open);
    for (std::size_t i = 0; i < n; ++i) {
      // The share is the one from the start of the pass. Pinning only lowers later shares, so a
      // child pinned here would be pinned in a later pass too, and the order of children does not
      // matter.
      if (sizes[i] >= 0 || least[i] <= share) continue;
      sizes[i] = least[i];
      free -= least[i];
      --open;
      pinned = true;
    }
  }
  // apportion() hands out the odd pixels that the rounded-down share drops: 100 among three open
  // children gives 34, 33 and 33. No part falls below the last share, so the minimums hold.
  std::vector<int> parts =
      apportion(static_cast<int>(std::max(0LL, free)), std::vector<long long>(open, 1));
  std::size_t next = 0;
  for (int& size : sizes)
    if (size < 0) size = parts[next++];
  return sizes;
}

}  // namespace

// Splits total in whole pixels so that the parts add up to it exactly. Each part is first rounded
// down, then the pixels left go to the largest remainders: 10 by weights 1 and 2 gives 3 and 6
// with remainders 1 and 2, so the second becomes 7. Negative weights count as 0, and a total of 0
// or less gives all zeros.
std::vector<int> apportion(int total, const std::vector<long long>& weights) {
  std::size_t n = weights.size();
  std::vector<int> parts(n, 0);
  if (!n || total <= 0) return parts;
  long long sum = 0;
  for (long long w : weights)
    sum += std::max(0LL, w);
  std::vector<long long> shares(n);
  for (std::size_t i = 0; i < n; ++i)
    shares[i] = sum ? std::max(0LL, weights[i]) : 1;
  // When no weight is positive each share was set to 1, so the sum must be their number; this
  // splits equally and avoids dividing by zero.
  if (!sum) sum = static_cast<long long>(n);
  long long given = 0;
  std::vector<std::pair<long long, std::size_t>> remainders;
  remainders.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    long long product = shares[i] * total;
    parts[i] = static_cast<int>(product / sum);
    given += parts[i];
    remainders.push_back({product % sum, i});
  }
  // Largest remainder first; equal ones in order.
  std::stable_sort(remainders.begin(), remainders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // Rounding down loses less than one pixel per part, so fewer than n pixels are left and no part
  // gets two.
  for (std::size_t k = 0; given < total; ++k, ++given)
    ++parts[remainders[k % n].second];
  return parts;
}

Extent contentMinimum(Fl_Widget* widget) {
  // Layouts and tab groups are tested before the general group case at the end, because they are
  // groups themselves and need their own rules.
  if (auto* layout = dynamic_cast<Layout*>(widget)) return layout->minimum();
  if (auto* tabs = dynamic_cast<Fl_Tabs*>(widget)) {
    Extent most;
    // Hidden pages count too, so the minimum stays the same when the user switches tabs.
    for (int i = 0; i < tabs->children(); ++i) {
      Extent page = contentMinimum(tabs->child(i));
      most.w = std::max(most.w, page.w);
      most.h = std::max(most.h, page.h);
    }
    most.h = clampCoordinate(static_cast<long long>(most.h) + tabsHeight(tabs));
    return most;
  }
  if (dynamic_cast<Fl_Button*>(widget) || dynamic_cast<Fl_Box*>(widget)) return labelExtent(widget);
  if (auto* input = dynamic_cast<Fl_Input_*>(widget)) {
    if (input->type() & FL_MULTILINE_INPUT) return {};
    return {0, textHeight(input->textsize())};
  }
  // The width 0 asks for none of its own; alignIn() takes it as a wish to fill the cell.
  if (auto* menu = dynamic_cast<Fl_Menu_*>(widget)) return {0, textHeight(menu->textsize())};
  // A filling layout takes the group's whole box, so its minimum is the group's as well. Other
  // groups ask for nothing.
  if (Fl_Group* group = widget->as_group()) {
    for (int i = 0; i < group->children(); ++i) {
      auto* layout = dynamic_cast<Layout*>(group->child(i));
      if (layout && layout->fillsParent()) return layout->minimum();
    }
  }
  return {};
}

// Layout

void Layout::resize(int x, int y, int w, int h) {
  // Fl_Group's resize would scale the children in proportion to their earlier sizes. Only the
  // widget's own geometry is set here, and layout() places the children by the rules of this
  // class.
  Fl_Widget::resize(x, y, w, h);
  layout();
}

void Layout::layout() {
  // Resizing a child may lead back here; such a call is dropped, since the placement under way
  // already covers the children.
  if (placing_) return;
  placing_ = true;
  place();
  placing_ = false;
  redraw();
}

// The array holds left, top, right, bottom, the order minimum() and place() rely on. Nothing is
// moved here: new margins count from the next placement.
void Layout::margin(int left, int top, int right, int bottom) {
  margin_[0] = std::max(0, left);
  margin_[1] = std::max(0, top);
  margin_[2] = std::max(0, right);
  margin_[3] = std::max(0, bottom);
}

// Gives the child its box and carries the change down to pages and filling layouts. The result
// tells draw() whether everything must be painted again; it covers the child and its pages, not
// the layouts fitted inside them.
bool Layout::placeChild(Fl_Widget* child, int x, int y, int w, int h) {
  bool changed = !sameGeometry(child, x, y, w, h);
  if (changed) child->resize(x, y, w, h);
  // A nested layout has placed its own children in resize(), so nothing is left to do for it.
  if (dynamic_cast<Layout*>(child)) return changed;
  if (auto* tabs = dynamic_cast<Fl_Tabs*>(child)) {
    // The pages follow the tab group, below its tabs.
    int top = std::min(h, tabsHeight(tabs));
    for (int i = 0; i < tabs->children(); ++i) {
      Fl_Widget* page = tabs->child(i);
      if (!sameGeometry(page, x, y + top, w, h - top)) {
        page->resize(x, y + top, w, h - top);
        changed = true;
      }
      // Done for pages that did not move as well, since a filling layout inside may still be out
      // of step with its page.
      if (Fl_Group* group = page->as_group()) fitFillers(group);
    }
  } else if (auto* wizard = dynamic_cast<Fl_Wizard*>(child)) {
    // Its pages, shown one at a time, take its whole area.
    for (int i = 0; i < wizard->children(); ++i) {
      Fl_Widget* page = wizard->child(i);
      if (!sameGeometry(page, x, y, w, h)) {
        page->resize(x, y, w, h);
        changed = true;
      }
      if (Fl_Group* group = page->as_group()) fitFillers(group);
    }
  } else if (Fl_Group* group = child->as_group()) {
    fitFillers(group);
  }
  return changed;
}

// Settles the layout's role from its size and parent. With a size, without a parent, or inside a
// layout or pack, it only places its children. Without a size in any other group, it fills that
// group from then on.
void Layout::childrenBuilt() {
  Fl_Group* up = parent();
  if (!up && !w() && !h()) {  // a root of no size takes its least size
    Extent least = minimum();
    size(least.w, least.h);
  }
  // A layout in a layout or a packed group is placed by it.
  if (!up || w() || h() || dynamic_cast<Layout*>(up) || dynamic_cast<Fl_Pack*>(up)) {
    layout();
    return;
  }
  fills_ = true;
  // A group's resizable is the group itself by default. Only that or none is replaced, so another
  // widget chosen by the program stays.
  if (!up->resizable() || up->resizable() == up) up->resizable(this);
  // A page that a layout fills grows with its tab group.
  auto* tabs = dynamic_cast<Fl_Tabs*>(up->parent());
  if (tabs && !tabs->resizable()) tabs->resizable(up);
  Fl_Window* window = up->as_window();
  // An outermost window without a size takes it from the layout. Labels count as nothing until a
  // display is open, so sizesWindow_ makes fitWindow() work the size out again when the window is
  // shown.
  if (window && !window->parent() && !window->w() && !window->h()) {
    sizesWindow_ = true;
    Extent least = minimum();
    window->size(std::max(1, least.w), std::max(1, least.h));
  }
  // Read only now, because the window may just have been given its size above.
  int box[4];
  innerBox(up, box);
  resize(box[0], box[1], box[2], box[3]);
  if (window) fitWindow(window, false);
}

// When showing, a window sized by the layout takes the minimum exactly, any other only grows to
// it: with a minimum of 320 by 150, a program's window of 300 by 200 becomes 320 by 200. Otherwise
// only the size range is updated.
void Layout::fitWindow(Fl_Window* window, bool showing) {
  Extent least = minimum();
  if (showing) {
    int w = window->w();
    int h = window->h();
    if (sizesWindow_) {
      w = least.w;
      h = least.h;
    }
    w = std::max({w, least.w, 1});
    h = std::max({h, least.h, 1});
    if (w != window->w() || h != window->h()) window->size(w, h);
  }
  auto* own = dynamic_cast<Window*>(window);
  // A size range the program gave takes precedence over the layout's.
  if (own && own->sizeRangeGiven()) return;
  // draw() comes here on each redraw, so the window's range is set only when the minimum differs
  // from the one last set.
  if (rangeSet_.w == least.w && rangeSet_.h == least.h) return;
  rangeSet_ = least;
  window->size_range(std::max(1, least.w), std::max(1, least.h));
}

void Layout::draw() {
  bool moved = false;
  Fl_Group* up = parent();
  if (fills_ && up) {
    int box[4];
    innerBox(up, box);
    // Catches a parent whose box changed without this layout being resized, such as a tab group
    // whose labels got a larger font.
    if (!sameGeometry(this, box[0], box[1], box[2], box[3])) {
      resize(box[0], box[1], box[2], box[3]);
      moved = true;
    }
  }
  // Texts may have changed (a translation, a program's label()): measured again.
  if (fl_display && !placing_) {
    // place() is called directly because layout() would also ask for a redraw in the middle of
    // drawing. The flag is set by hand for the same protection against re-entry.
    placing_ = true;
    moved = place() || moved;
    placing_ = false;
  }
  if (fills_ && up && up->as_window() && !up->parent()) fitWindow(up->as_window(), false);
  // Without full damage the group could draw just its damaged children and leave old pixels where
  // others have moved away.
  if (moved) damage(FL_DAMAGE_ALL);
  Container::draw();
}

// Flex

void Flex::fixed(Fl_Widget* child, int size) {
  // A positive size is kept in pixels and kNatural as a mark for the child's own minimum. Any
  // other value drops the record, which makes the child flexible.
  if (size > 0 || size == kNatural)
    fixed_[child] = size;
  else
    fixed_.erase(child);
}

int Flex::fixed(const Fl_Widget* child) const {
  auto found = fixed_.find(child);
  return found == fixed_.end() ? 0 : found->second;
}

// Gives the child's least size along the main axis. A child fixed at 80 wants 80 whatever it
// holds; a natural one wants its content's minimum and stays there; a flexible one wants the same
// but may grow, which isFixed tells place().
int Flex::wanted(Fl_Widget* child, bool& isFixed) const {
  int size = fixed(child);
  isFixed = size != 0;
  if (size > 0) return size;
  Extent least = contentMinimum(child);
  return horizontal() ? least.w : least.h;
}

// Adds up the shown children along the main axis and takes the largest across it. Three children
// of 50, 30 and 20 with gaps of 5 and margins of 10 at both ends need 130. Hidden children take
// neither room nor a gap.
Extent Flex::minimum() {
  long long along = 0;
  int across = 0;
  int shown = 0;
  for (int i = 0; i < children(); ++i) {
    Fl_Widget* c = child(i);
    if (!c->visible()) continue;
    ++shown;
    bool isFixed;
    along += wanted(c, isFixed);
    Extent least = contentMinimum(c);
    across = std::max(across, horizontal() ? least.h : least.w);
  }
  if (shown > 1) along += static_cast<long long>(gap_) * (shown - 1);
  long long mainMargins = horizontal() ? margin_[0] + margin_[2] : margin_[1] + margin_[3];
  long long crossMargins = horizontal() ? margin_[1] + margin_[3] : margin_[0] + margin_[2];
  int a = clampCoordinate(along + mainMargins);
  int c = clampCoordinate(across + crossMargins);
  return horizontal() ? Extent{a, c} : Extent{c, a};
}

namespace {
// Drops the records of widgets that are no longer children (a program
// removed or deleted them).
template <class Map>
void forgetGone(Map& records, Fl_Group* group) {
  // The records are compared by address alone, so a widget that has been deleted is not touched.
  if (records.empty()) return;
  std::unordered_set<const Fl_Widget*> children;
  for (int i = 0; i < group->children(); ++i)
    children.insert(group->child(i));
  for (auto it = records.begin(); it != records.end();) {
    if (children.count(it->first))
      ++it;
    else
      it = records.erase(it);
  }
}
}  // namespace

bool Flex::place() {
  forgetGone(fixed_, this);
  std::vector<Fl_Widget*> shown;
  for (int i = 0; i < children(); ++i)
    if (child(i)->visible()) shown.push_back(child(i));
  std::size_t n = shown.size();
  // Must come before the gaps are sized: with no shown child, n - 1 would wrap round to a huge
  // number.
  if (!n) return false;
  const bool row = horizontal();
  int x0 = x() + margin_[0];
  int y0 = y() + margin_[1];
  int width = std::max(0, w() - margin_[0] - margin_[2]);
  int height = std::max(0, h() - margin_[1] - margin_[3]);
  int room = row ? width : height;

  std::vector<int> want(n);
  std::vector<char> isFixed(n);
  long long asked = 0;
  for (std::size_t i = 0; i < n; ++i) {
    bool f;
    want[i] = wanted(shown[i], f);
    isFixed[i] = f;
    asked += want[i];
  }
  long long gaps = static_cast<long long>(gap_) * static_cast<long long>(n - 1);
  std::vector<int> size(n);
  std::vector<int> gap(n - 1, gap_);
  // With a room of 300, two gaps of 10, one child fixed at 80 and two flexible ones with small
  // minimums, 200 is left and each gets 100. If all are fixed, the spare room stays empty at the
  // end.
  if (asked + gaps <= room) {
    // The flexible children share what the fixed ones and the gaps leave.
    long long rest = room - gaps;
    std::vector<int> least;
    for (std::size_t i = 0; i < n; ++i) {
      if (isFixed[i])
        rest -= want[i];
      else
        least.push_back(want[i]);
    }
    // The test above ensures that the rest covers the flexible minimums, as shareEqually()
    // requires.
    std::vector<int> shares = shareEqually(static_cast<int>(rest), least);
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i)
      size[i] = isFixed[i] ? want[i] : shares[next++];
  } else {
    // Too little room: sizes and gaps shrink alike, and still fill it.
    std::vector<long long> weights(want.begin(), want.end());
    // The weights are the n sizes followed by the n - 1 gaps, and the parts come back in that
    // order. Wants of 120 and 60 with a gap of 20 in a room of 100 become 60, 30 and 10.
    weights.insert(weights.end(), n - 1, gap_);
    std::vector<int> parts = apportion(room, weights);
    std::copy(parts.begin(), parts.begin() + static_cast<long>(n), size.begin());
    std::copy(parts.begin() + static_cast<long>(n), parts.end(), gap.begin());
  }
  bool moved = false;
  int at = row ? x0 : y0;
  for (std::size_t i = 0; i < n; ++i) {
    // The call stands left of the || so that it runs for each child, even after one has moved.
    if (row)
      moved = placeChild(shown[i], at, y0, size[i], height) || moved;
    else
      moved = placeChild(shown[i], x0, at, width, size[i]) || moved;
    at += size[i] + (i + 1 < n ? gap[i] : 0);
  }
  return moved;
}

// Grid

void Grid::layout(int rows, int cols) {
  // Smaller counts do not drop the values of tracks beyond them: the vectors only grow, and
  // tracksOf() cuts them to the counts.
  rowCount_ = std::clamp(rows, 0, kMaxCells);
  colCount_ = std::clamp(cols, 0, kMaxCells);
  // Values given before the counts are kept.
  if (rows_.size() < static_cast<std::size_t>(rowCount_))
    rows_.resize(static_cast<std::size_t>(rowCount_));
  if (cols_.size() < static_cast<std::size_t>(colCount_))
    cols_.resize(static_cast<std::size_t>(colCount_));
}

void Grid::gap(int rowGap, int colGap) {
  rowGap_ = std::max(0, rowGap);
  colGap_ = std::max(0, colGap);
}

namespace {
template <class Tracks, class Member>
void setTrack(Tracks& tracks, int i, int value, Member member) {
  // An index outside the limit is ignored. Any other grows the vector as needed, so a track can be
  // set before layout() gives the counts.
  if (i < 0 || i >= Grid::kMaxCells) return;
  if (static_cast<std::size_t>(i) >= tracks.size()) tracks.resize(static_cast<std::size_t>(i) + 1);
  tracks[static_cast<std::size_t>(i)].*member = value;
}
}  // namespace

void Grid::col_width(int col, int value) {
  setTrack(cols_, col, std::max(0, value), &Track::size);
}
void Grid::col_weight(int col, int value) {
  setTrack(cols_, col, std::max(0, value), &Track::weight);
}
void Grid::col_gap(int col, int value) {
  // Not clamped like the sizes and weights: a negative gap makes gapAfter() use the grid's
  // default.
  setTrack(cols_, col, value, &Track::gap);
}
void Grid::row_height(int row, int value) {
  setTrack(rows_, row, std::max(0, value), &Track::size);
}
void Grid::row_weight(int row, int value) {
  setTrack(rows_, row, std::max(0, value), &Track::weight);
}
void Grid::row_gap(int row, int value) {
  setTrack(rows_, row, value, &Track::gap);
}

std::vector<Grid::Track> Grid::tracksOf(bool columns) const {
  const std::vector<Track>& all = columns ? cols_ : rows_;
  auto count = static_cast<std::size_t>(columns ? colCount_ : rowCount_);
  return std::vector<Track>(all.begin(),
                            all.begin() + static_cast<long>(std::min(count, all.size())));
}

const Grid::Cell* Grid::cellOf(const Fl_Widget* child) const {
  auto found = cells_.find(child);
  return found == cells_.end() ? nullptr : &found->second;
}

int Grid::gapAfter(const std::vector<Track>& tracks, int i, int defaultGap) const {
  int g = tracks[static_cast<std::size_t>(i)].gap;
  return g < 0 ? defaultGap : g;
}

// Starts from the sizes the program set and raises them to the largest child in the track: a width
// of 40 holding buttons of 60 and 50 becomes 60. A child spanning several tracks raises none of
// them.
std::vector<int> Grid::least(bool columns) {
  const std::vector<Track> tracks = tracksOf(columns);
  std::vector<int> sizes;
  sizes.reserve(tracks.size());
  for (const Track& t : tracks)
    sizes.push_back(t.size);
  int count = static_cast<int>(tracks.size());
  for (int i = 0; i < children(); ++i) {
    Fl_Widget* c = child(i);
    const Cell* cell = cellOf(c);
    if (!cell || !c->visible()) continue;
    int at = columns ? cell->col : cell->row;
    int span = columns ? cell->colspan : cell->rowspan;
    if (span != 1 || at < 0 || at >= count) continue;
    Extent e = contentMinimum(c);
    int& s = sizes[static_cast<std::size_t>(at)];
    s = std::max(s, columns ? e.w : e.h);
  }
  return sizes;
}

// Tracks and gaps alternate in the result, so track i is at index 2 * i. Minimums of 50 and 50, a
// gap of 10 and weights 1 and 3 in a total of 190 leave 80 to share out, giving 70, 10 and 110. If
// the minimums do not fit, tracks and gaps shrink in proportion.
std::vector<int> Grid::sizes(const std::vector<Track>& tracks, const std::vector<int>& least,
                             int total, int defaultGap) const {
  std::size_t n = tracks.size();
  std::vector<int> out;  // size, gap, size, ..., size
  if (!n) return out;
  long long asked = 0;
  long long weights = 0;
  std::vector<long long> parts;
  for (std::size_t i = 0; i < n; ++i) {
    asked += least[i];
    parts.push_back(least[i]);
    weights += tracks[i].weight;
    if (i + 1 < n) {
      int g = gapAfter(tracks, static_cast<int>(i), defaultGap);
      asked += g;
      parts.push_back(g);
    }
  }
  if (asked <= total) {
    std::vector<long long> w;
    for (const Track& t : tracks)
      w.push_back(t.weight);
    // With every weight 0 the tracks keep their minimums, as Fl_Grid's do.
    std::vector<int> extra =
        weights ? apportion(static_cast<int>(total - asked), w) : std::vector<int>(n, 0);
    for (std::size_t i = 0; i < parts.size(); ++i)
      out.push_back(static_cast<int>(parts[i]) + (i % 2 == 0 ? extra[i / 2] : 0));
    return out;
  }
  return apportion(total, parts);
}

Extent Grid::minimum() {
  long long size[2] = {margin_[0] + margin_[2], margin_[1] + margin_[3]};
  // Axis 0 is the width, taken from the columns; axis 1 is the height, taken from the rows.
  for (int axis = 0; axis < 2; ++axis) {
    const std::vector<Track> tracks = tracksOf(axis == 0);
    std::vector<int> mins = least(axis == 0);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      size[axis] += mins[i];
      if (i + 1 < tracks.size())
        size[axis] += gapAfter(tracks, static_cast<int>(i), axis == 0 ? colGap_ : rowGap_);
    }
  }
  return {clampCoordinate(size[0]), clampCoordinate(size[1])};
}

namespace {
// Where a child of natural size `natural` goes in a cell from `at` of `room`
// along one axis: filling, at the start, at the end or centred.
void alignIn(int at, int room, int natural, bool fill, bool start, bool end, int& pos, int& len) {
  // In a room of 100 from 10, a natural size of 40 starts at 10, at 70 for the end, or at 40 when
  // centred. A child without a natural size fills the room, and start wins if both ends are asked
  // for.
  if (fill || natural <= 0) {
    pos = at;
    len = room;
    return;
  }
  len = std::min(natural, room);
  pos = start ? at : end ? at + room - len : at + (room - len) / 2;
}
}  // namespace

bool Grid::place() {
  forgetGone(cells_, this);
  int width = std::max(0, w() - margin_[0] - margin_[2]);
  int height = std::max(0, h() - margin_[1] - margin_[3]);
  std::vector<int> colSizes = sizes(tracksOf(true), least(true), width, colGap_);
  std::vector<int> rowSizes = sizes(tracksOf(false), least(false), height, rowGap_);
  // Each track's start, from the sizes and gaps in turn.
  auto starts = [](const std::vector<int>& parts, int origin) {
    // Sizes 70, 10 and 110 from 5 give the starts 5 and 85, then the end 195.
    std::vector<int> at;
    int pos = origin;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i % 2 == 0) at.push_back(pos);
      pos += parts[i];
    }
    at.push_back(pos);  // the end of the last track
    return at;
  };
  std::vector<int> colAt = starts(colSizes, x() + margin_[0]);
  std::vector<int> rowAt = starts(rowSizes, y() + margin_[1]);
  int ncols = cols();
  int nrows = rows();
  bool moved = false;
  for (int i = 0; i < children(); ++i) {
    Fl_Widget* c = child(i);
    const Cell* cell = cellOf(c);
    // A child without a cell, or with one outside the grid, keeps the geometry it has.
    if (!cell || !c->visible()) continue;
    if (cell->row < 0 || cell->row >= nrows || cell->col < 0 || cell->col >= ncols) continue;
    // Spans are cut at the grid's edge and count as at least 1: column 2 with a span of 5 in a
    // grid of 4 columns ends at column 3.
    int lastCol = std::min(ncols, cell->col + std::max(1, cell->colspan)) - 1;
    int lastRow = std::min(nrows, cell->row + std::max(1, cell->rowspan)) - 1;
    int cx = colAt[static_cast<std::size_t>(cell->col)];
    int cy = rowAt[static_cast<std::size_t>(cell->row)];
    // From the first track's start to the last one's end, so the gaps between spanned tracks
    // belong to the cell.
    int cw = colAt[static_cast<std::size_t>(lastCol)] - cx +
             colSizes[2 * static_cast<std::size_t>(lastCol)];
    int ch = rowAt[static_cast<std::size_t>(lastRow)] - cy +
             rowSizes[2 * static_cast<std::size_t>(lastRow)];
    GridAlign a = cell->align;
    // A child filling both ways needs no measuring; its empty extent also keeps it out of the
    // proportional case, which divides by the natural size.
    Extent natural = (a & kGridFill) == kGridFill ? Extent{} : contentMinimum(c);
    int px, py, pw, ph;
    if ((a & kGridProportional) && natural.w > 0 && natural.h > 0) {
      // As large as the cell allows at the child's own proportions, centred.
      long long fitW = static_cast<long long>(natural.w) * ch / natural.h;
      // A child of 40 by 20 in a cell of 100 by 80 would be 160 wide at full height, which is too
      // wide, so it becomes 100 by 50.
      pw = fitW <= cw ? static_cast<int>(fitW) : cw;
      ph = fitW <= cw ? ch : static_cast<int>(static_cast<long long>(natural.h) * cw / natural.w);
      px = cx + (cw - pw) / 2;
      py = cy + (ch - ph) / 2;
    } else {
      alignIn(cx, cw, natural.w, a & kGridHorizontal, a & kGridLeft, a & kGridRight, px, pw);
      alignIn(cy, ch, natural.h, a & kGridVertical, a & kGridTop, a & kGridBottom, py, ph);
    }
    moved = placeChild(c, px, py, pw, ph) || moved;
  }
  return moved;
}

void fitWindowLayouts(Fl_Window* window) {
  for (int i = 0; i < window->children(); ++i) {
    auto* layout = dynamic_cast<Layout*>(window->child(i));
    if (layout && layout->fillsParent()) {
      // The window is fitted first so that the children are placed in its final size. layout() is
      // still called, because a window that keeps its size resizes nothing.
      layout->fitWindow(window, true);
      layout->layout();
    }
  }
}

}  // namespace lodra::toolkit
