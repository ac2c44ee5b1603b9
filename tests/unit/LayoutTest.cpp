// flex and grid: descriptions loaded and resized from half to three times
// their least size, with the arithmetic checked to the pixel (margins, gaps,
// fixed sizes, shares by weight that fill exactly, hidden children taking no
// room); layouts in every container; windows sized by their layout and the
// windows' dialog settings. No display: label texts are not measured here
// (tests/gui/LayoutShowTest.cpp measures them).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <FL/Fl_Group.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>

#include "support/TestTags.h"
#include "toolkit/Layout.h"

using lodra::test::errorText;
using lodra::test::load;
namespace tk = lodra::toolkit;

namespace {

struct Box {
  int x, y, w, h;
};
Box box(const Fl_Widget* w) {
  return {w->x(), w->y(), w->w(), w->h()};
}
bool overlap(const Box& a, const Box& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
         a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every layout in the tree: no visible child outside it, no two visible
// children overlapping.
void checkTree(Fl_Widget* w, const std::string& where) {
  Fl_Group* g = w->as_group();
  if (!g) return;
  if (dynamic_cast<tk::Layout*>(w)) {
    Box outer = box(w);
    std::vector<Box> seen;
    for (int i = 0; i < g->children(); ++i) {
      Fl_Widget* c = g->child(i);
      if (!c->visible()) continue;
      Box b = box(c);
      EXPECT_GE(b.x, outer.x) << where;
      EXPECT_GE(b.y, outer.y) << where;
      EXPECT_LE(b.x + b.w, outer.x + outer.w) << where;
      EXPECT_LE(b.y + b.h, outer.y + outer.h) << where;
      EXPECT_GE(b.w, 0) << where;
      EXPECT_GE(b.h, 0) << where;
      for (const Box& s : seen)
        EXPECT_FALSE(overlap(s, b)) << where << " child " << i;
      seen.push_back(b);
    }
  }
  for (int i = 0; i < g->children(); ++i)
    checkTree(g->child(i), where);
}

// The sizes a resize sweep goes through: half the least size to three times it.
std::vector<int> sweep(int least) {
  std::vector<int> out;
  for (int v = std::max(1, least / 2); v <= 3 * least; v += std::max(1, least / 40))
    out.push_back(v);
  return out;
}

}  // namespace

TEST(Layout, ApportionFillsExactlyByWeight) {
  struct Case {
    int total;
    std::vector<long long> weights;
    std::vector<int> parts;
  } cases[] = {
      {10, {1, 1, 1}, {4, 3, 3}},  // the remainder to the first
      {11, {1, 1, 1}, {4, 4, 3}},
      {100, {50, 25, 25}, {50, 25, 25}},
      {7, {0, 0}, {4, 3}},  // all weights 0 share equally
      {5, {0, 1}, {0, 5}},
      {0, {1, 2}, {0, 0}},
      {3, {1, 1, 1, 1, 1}, {1, 1, 1, 0, 0}},
      {10, {2, 1}, {7, 3}},  // 6.67 and 3.33: the larger fraction gets the pixel
  };
  for (const Case& c : cases)
    EXPECT_EQ(tk::apportion(c.total, c.weights), c.parts) << c.total;
  EXPECT_TRUE(tk::apportion(5, {}).empty());
}

// A row of three with margins 3, 5, 7, 9 and a gap of 4: a fixed child of
// 30, two that share, one hidden. At every width from half to three times
// the least the margins and gaps are exact, the fixed child keeps 30 while
// there is room, the others differ by a pixel at most and fill the row.
TEST(Layout, FlexRowSweep) {
  auto gui = load(
      "<window w='200' h='50'><flex id='f' type='row' margin='3,5,7,9' gap='4'>"
      "<button id='a' fixed='30'/><button id='b'/><button id='hidden' visible='0'/>"
      "<button id='c' x='5' y='6' w='7' h='8'/></flex></window>");
  ASSERT_EQ(errorText(*gui), "");
  auto* flex = dynamic_cast<tk::Flex*>(gui->find("f"));
  ASSERT_NE(flex, nullptr);
  Fl_Widget* a = gui->find("a");
  Fl_Widget* b = gui->find("b");
  Fl_Widget* c = gui->find("c");
  tk::Extent least = flex->minimum();
  EXPECT_EQ(least.w, 3 + 30 + 4 + 4 + 7);  // the hidden child has no gap either
  EXPECT_EQ(least.h, 5 + 9);
  for (int width : sweep(least.w)) {
    flex->resize(0, 0, width, 60);
    std::string where = "width " + std::to_string(width);
    checkTree(flex, where);
    if (width < least.w) continue;
    EXPECT_EQ(a->x(), 3) << where;
    EXPECT_EQ(a->w(), 30) << where;
    EXPECT_EQ(b->x(), a->x() + a->w() + 4) << where;
    EXPECT_EQ(c->x(), b->x() + b->w() + 4) << where;
    EXPECT_EQ(c->x() + c->w(), width - 7) << where;
    EXPECT_LE(std::abs(b->w() - c->w()), 1) << where;
    for (Fl_Widget* w : {a, b, c}) {
      EXPECT_EQ(w->y(), 5) << where;
      EXPECT_EQ(w->h(), 60 - 5 - 9) << where;
    }
  }
}

// Columns nest in rows; a nested layout's least size is the parent's least
// share for it, so its fixed children keep their size at the parent's least.
TEST(Layout, NestedFlexesKeepTheirLeastSizes) {
  auto gui = load(
      "<window w='300' h='200'><flex id='outer' type='row' gap='2'>"
      "<flex id='left' type='column' gap='3' margin='1'>"
      "<button id='l1' fixed='20'/><button id='l2' fixed='25'/><button id='l3'/></flex>"
      "<flex id='right' type='column'><flex id='inner' type='row' fixed='40'>"
      "<button id='r1' fixed='90'/><button id='r2'/></flex><button id='r3'/></flex>"
      "</flex></window>");
  ASSERT_EQ(errorText(*gui), "");
  auto* outer = dynamic_cast<tk::Layout*>(gui->find("outer"));
  tk::Extent least = outer->minimum();
  EXPECT_EQ(least.w, 1 + 1 + 2 + 90);  // left needs its margins, right 90
  EXPECT_EQ(least.h, 1 + 20 + 3 + 25 + 3 + 0 + 1);
  // The outer flex fills the window.
  EXPECT_EQ(box(outer).w, 300);
  EXPECT_EQ(box(outer).h, 200);
  for (int width : sweep(least.w))
    for (int height : {least.h / 2, least.h, 2 * least.h, 3 * least.h}) {
      outer->resize(0, 0, width, height);
      std::string where = std::to_string(width) + "x" + std::to_string(height);
      checkTree(outer, where);
      if (width < least.w || height < least.h) continue;
      EXPECT_EQ(gui->find("r1")->w(), 90) << where;
      EXPECT_EQ(gui->find("inner")->h(), 40) << where;
      EXPECT_EQ(gui->find("l1")->h(), 20) << where;
      EXPECT_EQ(gui->find("l2")->h(), 25) << where;
      EXPECT_GE(gui->find("right")->w(), 90) << where;
      EXPECT_EQ(gui->find("left")->w() + 2 + gui->find("right")->w(), width) << where;
    }
}

// Columns 0 and 2 share the extra width 1 to 3; row 1 keeps its 30 (weight
// 0); gaps per column; a child spans two columns; alignment in a cell.
TEST(Layout, GridSweepSharesByWeight) {
  auto gui = load(
      "<window w='300' h='200'><grid id='g' layout='3,3' margin='4' gap='5,6' "
      "col_width='10,20,10' col_weight='1,0,3' col_gap='-1,9' row_height='15,30,15' "
      "row_weight='1,0,1'>"
      "<button id='a' row='0' col='0'/><button id='b' row='0' col='1' colspan='2'/>"
      "<button id='c' row='1' col='0' rowspan='2'/><button id='d' row='2' col='2'/>"
      "<button id='e' row='1' col='1' cell_align='center'/></grid></window>");
  ASSERT_EQ(errorText(*gui), "");
  auto* grid = dynamic_cast<tk::Grid*>(gui->find("g"));
  tk::Extent least = grid->minimum();
  EXPECT_EQ(least.w, 4 + 10 + 6 + 20 + 9 + 10 + 4);
  EXPECT_EQ(least.h, 4 + 15 + 5 + 30 + 5 + 15 + 4);
  Fl_Widget* a = gui->find("a");
  Fl_Widget* b = gui->find("b");
  Fl_Widget* c = gui->find("c");
  Fl_Widget* d = gui->find("d");
  Fl_Widget* e = gui->find("e");
  for (int width : sweep(least.w)) {
    int height = width * least.h / least.w;
    grid->resize(0, 0, width, height);
    std::string where = std::to_string(width) + "x" + std::to_string(height);
    checkTree(grid, where);
    if (width < least.w || height < least.h) continue;
    int extra = width - least.w;
    int col0 = a->w();
    int col2 = d->w();
    EXPECT_EQ(a->x(), 4) << where;
    EXPECT_EQ(col0 + col2, 20 + extra) << where;  // column 1 keeps 20
    EXPECT_LE(std::abs((col0 - 10) * 3 - (col2 - 10)), 3) << where;
    EXPECT_EQ(b->x(), 4 + col0 + 6) << where;
    EXPECT_EQ(b->w(), 20 + 9 + col2) << where;
    EXPECT_EQ(d->x() + d->w(), width - 4) << where;
    EXPECT_EQ(c->y(), a->y() + a->h() + 5) << where;
    EXPECT_EQ(c->h(), 30 + 5 + d->h()) << where;
    EXPECT_EQ(c->y() + c->h(), height - 4) << where;
    EXPECT_LE(std::abs(a->h() - d->h()), 1) << where;
    // Nothing to measure without a display: the centred child fills its cell.
    EXPECT_EQ(e->w(), 20) << where;
    EXPECT_EQ(e->h(), 30) << where;
  }
}

TEST(Layout, GridAlignmentInACell) {
  // A nested flex has a least size of its own: the grid aligns it with that size.
  struct Case {
    const char* align;
    Box expected;  // in a 100x60 cell at 0, 0; the child is 40x20
  } cases[] = {
      {"fill", {0, 0, 100, 60}},         {"center", {30, 20, 40, 20}},
      {"top|left", {0, 0, 40, 20}},      {"bottom|right", {60, 40, 40, 20}},
      {"horizontal", {0, 20, 100, 20}},  {"vertical|left", {0, 0, 40, 60}},
      {"proportional", {0, 5, 100, 50}}, {"FL_GRID_TOP", {30, 0, 40, 20}},
  };
  for (const Case& c : cases) {
    auto gui = load(std::string("<window w='100' h='60'><grid id='g' layout='1,1'>"
                                "<flex id='f' row='0' col='0' cell_align='") +
                    c.align +
                    "' type='row'><button fixed='40'/><flex type='column'><button "
                    "fixed='20'/></flex></flex></grid></window>");
    ASSERT_EQ(errorText(*gui), "") << c.align;
    Box got = box(gui->find("f"));
    EXPECT_EQ(got.x, c.expected.x) << c.align;
    EXPECT_EQ(got.y, c.expected.y) << c.align;
    EXPECT_EQ(got.w, c.expected.w) << c.align;
    EXPECT_EQ(got.h, c.expected.h) << c.align;
  }
}

// A layout given no size fills the container it stands in and grows with
// it, in every container; a tab group placed by a layout takes its pages
// along, below its tabs.
TEST(Layout, FillsEveryContainer) {
  const char* containers[] = {"group", "tabGroup", "wizard", "tile", "scrollGroup", "subwindow"};
  for (const char* tag : containers) {
    std::string xml = std::string("<window w='300' h='200'><") + tag +
                      " id='c' x='10' y='20' w='200' h='100'>"
                      "<group id='page' label='Page' x='0' y='25' w='200' h='75'>"
                      "<flex id='f' type='row'><button id='a'/><button id='b'/></flex>"
                      "</group></" +
                      tag + "></window>";
    auto gui = load(xml);
    ASSERT_EQ(errorText(*gui), "") << tag;
    Fl_Widget* page = gui->find("page");
    Fl_Widget* flex = gui->find("f");
    EXPECT_EQ(flex->x(), page->x()) << tag;
    EXPECT_EQ(flex->y(), page->y()) << tag;
    EXPECT_EQ(flex->w(), 200) << tag;
    EXPECT_EQ(flex->h(), 75) << tag;
    EXPECT_EQ(gui->find("a")->w() + gui->find("b")->w(), 200) << tag;
    // Grown: the page follows (its container names it resizable), and so does the flex.
    Fl_Group* page_group = page->as_group();
    EXPECT_EQ(page_group->resizable(), flex) << tag;
  }
  // A flex straight in a tab group is a page: below the tabs.
  auto gui = load(
      "<window w='300' h='200'><tabGroup id='t' x='0' y='0' w='300' h='200'>"
      "<flex id='p1' label='One'><button id='a'/></flex><flex id='p2' label='Two'/>"
      "</tabGroup></window>");
  ASSERT_EQ(errorText(*gui), "");
  Fl_Widget* p1 = gui->find("p1");
  EXPECT_EQ(p1->y(), 25);
  EXPECT_EQ(p1->h(), 175);
  EXPECT_EQ(box(gui->find("p2")).h, 175);
  EXPECT_EQ(box(gui->find("a")).h, 175);
}

TEST(Layout, TabGroupPlacedByALayoutTakesItsPages) {
  auto gui = load(
      "<window w='400' h='300'><flex id='f' type='column' margin='10'>"
      "<tabGroup id='t'><group id='p1' label='One' x='1' y='2' w='3' h='4'>"
      "<grid id='g' layout='1,1'><input id='i' row='0' col='0'/></grid></group>"
      "<group id='p2' label='Two'/></tabGroup><button fixed='30'/></flex></window>");
  ASSERT_EQ(errorText(*gui), "");
  auto* flex = dynamic_cast<tk::Layout*>(gui->find("f"));
  for (int height : {150, 300, 900}) {
    flex->resize(0, 0, 400, height);
    Box tabs = box(gui->find("t"));
    EXPECT_EQ(tabs.h, height - 20 - 30);
    for (const char* id : {"p1", "p2", "g", "i"}) {
      Box page = box(gui->find(id));
      EXPECT_EQ(page.x, 10) << id << " " << height;
      EXPECT_EQ(page.y, 10 + 25) << id << " " << height;
      EXPECT_EQ(page.w, 380) << id << " " << height;
      EXPECT_EQ(page.h, tabs.h - 25) << id << " " << height;
    }
  }
}

// The grid's values for its columns and rows may come before its layout.
TEST(Layout, GridValuesBeforeItsLayout) {
  auto gui = load(
      "<window w='300' h='100'><grid id='g' col_width='10,20' col_weight='0,1' layout='1,2'>"
      "<button id='a' row='0' col='0'/><button id='b' row='0' col='1'/></grid></window>");
  ASSERT_EQ(errorText(*gui), "");
  EXPECT_EQ(gui->find("g")->w(), 300);
  EXPECT_EQ(gui->find("a")->w(), 10);
  EXPECT_EQ(gui->find("b")->x(), 10);
  EXPECT_EQ(gui->find("b")->w(), 290);
}

// A wizard that a layout places takes its pages along; a child the program
// takes out of a flex leaves no record behind, and one it hides gives its room.
TEST(Layout, WizardPagesAndChildrenTheProgramChanges) {
  auto gui = load(
      "<window w='300' h='100'><flex id='f' type='row'><wizard id='w'>"
      "<group id='p1'><flex id='inner'><button/></flex></group><group id='p2'/></wizard>"
      "<button id='b' fixed='50'/><button id='c' fixed='40'/></flex></window>");
  ASSERT_EQ(errorText(*gui), "");
  for (const char* id : {"w", "p1", "p2", "inner"}) {
    EXPECT_EQ(gui->find(id)->w(), 300 - 50 - 40) << id;
    EXPECT_EQ(gui->find(id)->h(), 100) << id;
  }
  auto* flex = dynamic_cast<tk::Flex*>(gui->find("f"));
  Fl_Widget* b = gui->find("b");
  flex->remove(b);
  flex->resize(0, 0, 300, 100);
  EXPECT_EQ(flex->fixed(b), 0);  // forgotten
  EXPECT_EQ(gui->find("w")->w(), 300 - 40);
  gui->find("c")->hide();
  flex->resize(0, 0, 300, 100);
  EXPECT_EQ(gui->find("w")->w(), 300);
  delete b;
}

// A window of no size takes its layout's least size; one with a size keeps it.
TEST(Layout, WindowWithoutASizeTakesItsLayouts) {
  auto gui = load(
      "<window><grid layout='2,2' margin='5' gap='3' col_width='40,60' row_height='20,30'/>"
      "</window>");
  ASSERT_EQ(errorText(*gui), "");
  EXPECT_EQ(gui->root()->w(), 5 + 40 + 3 + 60 + 5);
  EXPECT_EQ(gui->root()->h(), 5 + 20 + 3 + 30 + 5);
  // A layout at the root of a description, given no size, takes its least size too.
  auto root =
      load("<flex type='row' margin='2' gap='3'><button fixed='10'/><button fixed='20'/></flex>");
  EXPECT_EQ(root->root()->w(), 2 + 10 + 3 + 20 + 2);
  EXPECT_EQ(root->root()->h(), 4);
  auto sized = load("<window w='300' h='200'><flex><button fixed='500'/></flex></window>");
  EXPECT_EQ(sized->root()->w(), 300);
  EXPECT_EQ(sized->root()->h(), 200);
}

// Values that do not convert whole leave the layout as it was.
TEST(Layout, ValuesConvertWhole) {
  auto gui = load(
      "<window w='100' h='100'><flex id='f' type='sideways' margin='1,2' gap='3x'>"
      "<button id='a' fixed='ten'/><button id='b' fixed=' auto '/></flex>"
      "<grid id='g' layout='2' gap='1,2,3'><button id='c' row='x' col='0'/></grid></window>");
  ASSERT_EQ(errorText(*gui), "");
  auto* flex = dynamic_cast<tk::Flex*>(gui->find("f"));
  EXPECT_EQ(flex->type(), tk::Flex::COLUMN);
  EXPECT_EQ(flex->margin(0), 0);
  EXPECT_EQ(flex->gap(), 0);
  EXPECT_EQ(flex->fixed(gui->find("a")), 0);
  EXPECT_EQ(flex->fixed(gui->find("b")), tk::Flex::kNatural);
  auto* grid = dynamic_cast<tk::Grid*>(gui->find("g"));
  EXPECT_EQ(grid->rows(), 0);
  EXPECT_EQ(grid->cellOf(gui->find("c"))->row, -1);
  // Outside a layout the child's attributes do nothing.
  auto plain = load(
      "<group w='50' h='50'><button id='a' x='1' y='2' w='3' h='4' fixed='9' "
      "row='1' col='1' cell_align='top'/></group>");
  EXPECT_EQ(errorText(*plain), "");
  Box a = box(plain->find("a"));
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(a.w, 3);
}

TEST(Layout, WindowDialogSettings) {
  auto gui = load(
      "<window w='100' h='100' modal='1' border='0' xclass='lodra-dialog' "
      "size_range='50,40,400,300'/>");
  ASSERT_EQ(errorText(*gui), "");
  auto* win = gui->root()->as_window();
  EXPECT_TRUE(win->modal());
  EXPECT_FALSE(win->border());
  EXPECT_STREQ(win->xclass(), "lodra-dialog");
  EXPECT_TRUE(dynamic_cast<tk::Window*>(win)->sizeRangeGiven());
  auto other = load("<window w='100' h='100' non_modal='1' size_range='5'/>");
  auto* second = other->root()->as_window();
  EXPECT_TRUE(second->non_modal());
  EXPECT_FALSE(second->modal());
  EXPECT_TRUE(second->border());
  EXPECT_FALSE(dynamic_cast<tk::Window*>(second)->sizeRangeGiven());
}
