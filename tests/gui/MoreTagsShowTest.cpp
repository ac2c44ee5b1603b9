// The tags beyond the format's shown in real windows and used as a person
// would: radio buttons clicked in turn, a counter's and a spinner's arrows,
// a wizard's pages and progress bars read back as pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Simple_Counter.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tile.H>
#include <FL/Fl_Toggle_Button.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Wizard.H>
#include <FL/x.H>

#include <lodra/GUI.h>

#include "support/Driving.h"
#include "support/Screenshot.h"
#include "support/TestTags.h"

using lodra::test::canDrive;
using lodra::test::clickAt;
using lodra::test::closeWithEscape;
using lodra::test::errorText;
using lodra::test::load;
using lodra::test::settle;
using lodra::test::show;
using lodra::test::waitFor;
using lodra::test::xdotool;

// The four buttons of the first group come from three FLTK classes but share one parent, so
// turning one on must turn the others off whatever their class. The second group holds a radio
// button that stays on throughout, which shows that the exclusion stops at the parent, and a round
// button without radio, which must toggle freely.
TEST(MoreTagsShow, ClickingARadioButtonTurnsOffItsRadioSiblingsOnly) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  auto gui = load(
      "<window w='300' h='200'>\n"
      "  <group x='10' y='10' w='200' h='120'>\n"
      "    <roundButton id='r1' radio='1' value='1' w='200' h='25' label='one'/>\n"
      "    <roundButton id='r2' radio='1' y='30' w='200' h='25' label='two'/>\n"
      "    <button id='b3' radio='1' y='60' w='200' h='25' label='three'/>\n"
      "    <checkButton id='c4' radio='1' y='90' w='200' h='25' label='four'/>\n"
      "  </group>\n"
      "  <group x='10' y='140' w='200' h='50'>\n"
      "    <roundButton id='other' radio='1' value='1' w='200' h='25' label='another set'/>\n"
      "    <roundButton id='toggle' y='25' w='200' h='25' label='not radio'/>\n"
      "  </group>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Window* win = show(*gui);
  // The cast is unchecked: an id used here has to name a widget derived from Fl_Button, as round
  // and check buttons are.
  auto on = [&](const char* id) { return static_cast<Fl_Button*>(gui->find(id))->value() != 0; };
  // Compares the state of all four buttons with the expected one, so it is true when `id` is on
  // and the other three are off. An id outside the list would pass only with all four off.
  auto onlyOn = [&](const char* id) {
    for (const char* b : {"r1", "r2", "b3", "c4"})
      if (on(b) != (std::string(b) == id)) return false;
    return true;
  };
  ASSERT_TRUE(onlyOn("r1"));
  // r1 starts on, so the walk begins with r2. c4 comes twice in a row to click a button that is
  // already on, and r1 comes last to show that the first button can be won back.
  for (const char* id : {"r2", "b3", "c4", "c4", "r1"}) {
    SCOPED_TRACE(id);
    Fl_Widget* w = gui->find(id);
    // Widget positions count from the window, not from the group. For r2 that is x 10 and y 10 +
    // 30 = 40, so the click lands at (30, 52), on the button's middle row.
    ASSERT_TRUE(clickAt(win, w->x() + 20, w->y() + w->h() / 2));
    EXPECT_TRUE(waitFor([&] { return onlyOn(id); }));  // a second click keeps it on
    EXPECT_TRUE(on("other"));
  }
  // A round button that is not radio toggles.
  Fl_Widget* t = gui->find("toggle");
  // The 12 is half of the button's height of 25. Two clicks on the same spot must give on and then
  // off, where a radio button would have stayed on.
  ASSERT_TRUE(clickAt(win, t->x() + 20, t->y() + 12));
  EXPECT_TRUE(waitFor([&] { return on("toggle"); }));
  ASSERT_TRUE(clickAt(win, t->x() + 20, t->y() + 12));
  EXPECT_TRUE(waitFor([&] { return !on("toggle"); }));
  EXPECT_TRUE(on("other"));
  EXPECT_TRUE(closeWithEscape(win));
}

TEST(MoreTagsShow, CounterAndSpinnerArrowsStepWithinTheirRange) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  auto gui = load(
      "<window w='300' h='150'>\n"
      "  <counter id='c' x='10' y='10' w='200' h='30' minimum='0' maximum='10' step='1'\n"
      "           lstep='5' number='3'/>\n"
      "  <spinner id='s' x='10' y='60' w='100' h='30' minimum='1' maximum='4' step='1'\n"
      "           number='3'/>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Window* win = show(*gui);
  auto* c = static_cast<Fl_Counter*>(gui->find("c"));
  ASSERT_EQ(c->value(), 3);
  // A normal counter's arrows are 15% of its width each: large and small
  // step down on the left, small and large step up on the right.
  struct Click {
    // Offset of the click from the counter's left edge. With a width of 200 an arrow is 30 wide: 0
    // to 30 steps down by 5, 30 to 60 down by 1, 140 to 170 up by 1 and 170 to 200 up by 5.
    int x;
    // Value expected after the click, starting from what the previous row left, so the rows cannot
    // be reordered. From 3 they run 4, 9, then 14 held at the maximum 10, then 9, 4, and -1 held
    // at the minimum 0.
    double after;
  } clicks[] = {{155, 4}, {185, 9}, {185, 10}, {45, 9}, {15, 4}, {15, 0}};
  for (const Click& k : clicks) {
    SCOPED_TRACE(k.x);
    ASSERT_TRUE(clickAt(win, c->x() + k.x, c->y() + 15));
    // Comparing doubles exactly is fine here, as these small whole numbers have no rounding.
    EXPECT_TRUE(waitFor([&] { return c->value() == k.after; })) << c->value();
  }

  // The spinner's up arrow steps, and past the maximum wraps to the minimum
  // as FLTK's spinner does; Down steps back.
  auto* s = static_cast<Fl_Spinner*>(gui->find("s"));
  ASSERT_EQ(s->value(), 3);
  // The first click goes from 3 to the maximum 4, the second past it and round to the minimum 1.
  for (double after : {4.0, 1.0}) {
    // Six pixels in from the top right corner, which is on the upper of the two arrows stacked at
    // the spinner's right end.
    ASSERT_TRUE(clickAt(win, s->x() + s->w() - 6, s->y() + 6));
    EXPECT_TRUE(waitFor([&] { return s->value() == after; })) << s->value();
  }
  // The value is 1 by now, so a step down passes the minimum and wraps the other way, to the
  // maximum 4.
  ASSERT_TRUE(xdotool("key --window " + std::to_string(fl_xid(win)) + " Down"));
  EXPECT_TRUE(waitFor([&] { return s->value() == 4; })) << s->value();
  EXPECT_TRUE(closeWithEscape(win));
}

namespace {

// True when each channel is less than 40 away from the wanted one, so slightly shaded pixels still
// count: (220, 30, 0) passes as red, (255, 40, 0) does not.
bool near(lodra::test::Rgb c, int r, int g, int b) {
  return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

}  // namespace

TEST(MoreTagsShow, AWizardDrawsOnlyItsCurrentPage) {
  // The pages are plain widgets filled with one colour, red, green and blue in that order, so a
  // single pixel tells which page is drawn. Here `current` names the page by its id; elsewhere in
  // these tests it is an index.
  auto gui = load(
      "<window id='win' w='200' h='100'>\n"
      "  <wizard id='w' x='10' y='10' w='180' h='80' current='second'>\n"
      "    <widget w='180' h='80' color='1'/>\n"
      "    <widget id='second' w='180' h='80' color='2'/>\n"
      "    <widget w='180' h='80' color='4'/>\n"
      "  </wizard>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* win = gui->root()->as_window();
  auto* wizard = static_cast<Fl_Wizard*>(gui->find("w"));
  struct Page {
    // Step taken before the picture, null for the state as loaded. A plain function pointer is
    // enough because the lambdas capture nothing and get the wizard as their argument.
    void (*turn)(Fl_Wizard*);
    int r, g, b;
  } pages[] = {
      {nullptr, 0, 255, 0},                                     // green, the current one
      {[](Fl_Wizard* w) { w->next(); }, 0, 0, 255},             // blue
      {[](Fl_Wizard* w) { w->next(); }, 0, 0, 255},             // the last stays
      {[](Fl_Wizard* w) { w->prev(), w->prev(); }, 255, 0, 0},  // red
  };
  int n = 0;
  // The steps add up on one wizard, so their order matters: second page, third, still the third,
  // then two back to the first.
  for (const Page& p : pages) {
    // The trace shows the number before the increment and the picture's name uses the one after,
    // so a failure traced as 0 belongs to more-tags-wizard-1.ppm.
    SCOPED_TRACE(n++);
    if (p.turn) p.turn(wizard);
    lodra::test::Screenshot shot(win);
    shot.write("more-tags-wizard-" + std::to_string(n) + ".ppm");
    // Two points are read, the middle of the wizard and one near its top left corner, so a page
    // that covers just part of the area is noticed too.
    EXPECT_TRUE(near(shot.at(100, 50), p.r, p.g, p.b));
    EXPECT_TRUE(near(shot.at(30, 25), p.r, p.g, p.b));
  }
  win->hide();
  Fl::check();
}

TEST(MoreTagsShow, AProgressBarFillsAsFarAsItsNumberWithinItsRange) {
  auto gui = load(
      "<window id='win' w='220' h='100'>\n"
      "  <progress x='10' y='10' w='200' h='20' maximum='200' number='50' color='7'\n"
      "            selection_color='1'/>\n"
      "  <progress x='10' y='40' w='200' h='20' maximum='1' number='1e15' color='7'\n"
      "            selection_color='1'/>\n"
      "  <progress x='10' y='70' w='200' h='20' minimum='5' maximum='5' number='5' color='7'\n"
      "            selection_color='1'/>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  lodra::test::Screenshot shot(gui->root()->as_window());
  shot.write("more-tags-progress.ppm");
  // Counts the red pixels in one row across the 200 columns that a bar occupies, x from 10 to 209.
  // The rows asked for, 20, 50 and 80, are the middles of the three bars.
  auto redColumns = [&](int y) {
    int red = 0;
    for (int x = 10; x < 210; ++x)
      red += near(shot.at(x, y), 255, 0, 0);
    return red;
  };
  // 50 of 200 over 200 columns gives 50 red ones; the 4 either way leaves room for the bar's
  // frame.
  EXPECT_NEAR(redColumns(20), 50, 4);  // a quarter
  EXPECT_GT(redColumns(50), 190);      // beyond the range: full, not empty
  // Minimum and maximum are both 5 here, so the filled fraction would have a zero divisor.
  EXPECT_EQ(redColumns(80), 0);        // an empty range: nothing
  gui->root()->hide();
  Fl::check();
}

// Sizes and numbers at the edges of what a description may give: each of
// the new widgets is drawn, resized and given pointer and key events.
TEST(MoreTagsShow, HostileSizesAndNumbersDraw) {
  // 100000 is more than the 16 bits in which X carries a window's size, and the -40000 used with
  // it below is beyond X's signed 16-bit positions.
  const std::string big = "w='100000' h='100000'";
  // The number already sits on the maximum and one step is half of the whole range, so a step up
  // would lead to 2e15, far outside it and far beyond an int.
  const std::string numbers =
      "minimum='-1e15' maximum='1e15' step='1e15' number='1e15' lstep='1e15'";
  // Besides the huge values there are ranges with the minimum above the maximum, negative steps,
  // sizes of zero, an empty wizard, and a step of 1e-300 that vanishes when added to -1e15 in a
  // double.
  auto gui = load(
      "<window id='win' w='400' h='300' resizable='t'>\n"
      "  <counter x='0' y='0' w='1' h='1' " +
      numbers +
      "/>\n"
      "  <simpleCounter y='5' w='3' h='0' " +
      numbers +
      "/>\n"
      "  <counter y='10' w='60' h='20' minimum='5' maximum='-5' step='-1' number='1e15'/>\n"
      "  <spinner y='40' w='0' h='0' " +
      numbers +
      "/>\n"
      "  <spinner y='40' w='80' h='20' step='-0.5' minimum='10' maximum='-10' number='-1e15'/>\n"
      "  <spinner y='40' w='80' h='20' float='1' step='1e-300' number='-1e15'/>\n"
      "  <spinner y='40' w='80' h='20' float='1' step='2147483647' number='1e15'/>\n"
      "  <spinner x='-40000' " +
      big + " " + numbers +
      "/>\n"
      "  <progress y='70' w='100' h='20' minimum='1e15' maximum='-1e15' number='3'/>\n"
      "  <progress y='90' " +
      big + " " + numbers +
      " label='@->'/>\n"
      "  <roundButton y='120' w='1' h='1' radio='1' value='1'/>\n"
      "  <roundButton y='120' " +
      big +
      " radio='1' value='1' labelsize='100000'/>\n"
      "  <multiLineInput y='150' w='2' h='2' textsize='1e30'/>\n"
      "  <tile id='t' x='100' y='100' w='200' h='150'>\n"
      "    <widget w='0' h='0'/>\n"
      "    <widget x='-5' y='-5' " +
      big +
      "/>\n"
      "    <tile w='1' h='1'><widget w='1' h='1'/></tile>\n"
      "  </tile>\n"
      "  <wizard x='300' y='0' w='100' h='100' current='0'/>\n"
      "  <subwindow x='350' y='250' w='0' h='0'/>\n"
      "  <subwindow x='-40000' y='-5' " +
      big +
      "><subwindow w='1' h='1'><button w='5' h='5'/></subwindow></subwindow>\n"
      "  <wizard x='300' y='100' w='0' h='0' current='1'><wizard/><widget " +
      big +
      "/></wizard>\n"
      "</window>\n");
  // Such values count as valid input: the loader is expected to accept them without reporting an
  // error.
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* win = gui->root()->as_window();
  win->show();
  waitFor([&] { return win->shown() && win->visible(); });
  // Shrinks the window to one pixel, grows it past its first size and returns, so the children are
  // laid out again from a collapsed state. The points below stay the same, so at 1 by 1 nearly all
  // of them lie outside the window.
  for (auto [w, h] : {std::pair{400, 300}, {1, 1}, {1000, 800}, {400, 300}}) {
    win->resize(win->x(), win->y(), w, h);
    win->redraw();
    // Draws at this size at once; otherwise the events below could come before the widgets had
    // been drawn with their new geometry.
    Fl::flush();
    // The steps of 37 and 41 give 11 columns and 8 rows, 88 points for each window size.
    for (int x = 0; x < 400; x += 37)
      for (int y = 0; y < 300; y += 41) {
        // Fl::handle takes no position: widgets read the pointer from these globals, so they have
        // to be set before the events are sent.
        Fl::e_x = x;
        Fl::e_y = y;
        Fl::e_x_root = win->x() + x;
        Fl::e_y_root = win->y() + y;
        Fl::handle(FL_MOVE, win);
        // The push has to come before the drag and the release, since FLTK sends those two to the
        // widget that accepted the push.
        Fl::handle(FL_PUSH, win);
        Fl::e_x += 13;  // a drag, as across a tile's border
        Fl::handle(FL_DRAG, win);
        Fl::handle(FL_RELEASE, win);
      }
    // The key travels in a global as well, and must be set before the keyboard event.
    Fl::e_keysym = FL_Up;
    Fl::handle(FL_KEYBOARD, win);
    Fl::check();
  }
  settle();
  // Reaching this line is most of the test: nothing above may crash or hang, whatever the widgets
  // make of their values.
  EXPECT_TRUE(win->shown());
  win->hide();
  Fl::check();
}

TEST(MoreTagsShow, DraggingATilesBorderResizesItsChildren) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  auto gui = load(
      "<window w='220' h='120'>\n"
      "  <tile x='10' y='10' w='200' h='100'>\n"
      "    <widget id='left' w='100' h='100'/>\n"
      "    <widget id='right' x='100' w='100' h='100' color='2'/>\n"
      "  </tile>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Window* win = show(*gui);
  Fl_Widget* left = gui->find("left");
  Fl_Widget* right = gui->find("right");
  // Turns a point of the window into the screen position that xdotool's mousemove expects.
  auto at = [&](int x, int y) {
    return std::to_string(win->x_root() + x) + " " + std::to_string(win->y_root() + y);
  };
  // The border lies at x = 10 + 100 = 110 in the window. The pointer goes there, presses, and
  // moves 40 to the right in two steps so that the tile sees a drag under way before the release.
  ASSERT_TRUE(xdotool("mousemove " + at(110, 60) + " mousedown 1 mousemove " + at(130, 60) +
                      " mousemove " + at(150, 60) + " mouseup 1"));
  // 100 + 40 = 140. The tile moves both children in the same drag, so once the left one has its
  // width the right one can be read without waiting; 140 and 60 still add up to the tile's 200.
  EXPECT_TRUE(waitFor([&] { return left->w() == 140; })) << left->w();
  EXPECT_EQ(right->x(), 150);
  EXPECT_EQ(right->w(), 60);
  EXPECT_TRUE(closeWithEscape(win));
}

namespace {

// The number of pixels at which two screenshots of the same size differ.
int differingPixels(const lodra::test::Screenshot& a, const lodra::test::Screenshot& b, int w,
                    int h) {
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      lodra::test::Rgb p = a.at(x, y), q = b.at(x, y);
      // A pixel counts once however many of its channels differ, and there is no tolerance. The
      // caller must keep `w` and `h` within both pictures.
      differ += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  return differ;
}

}  // namespace

// Each new tag with its attributes draws what the same FLTK class, given the
// same values by hand, draws: pixel for pixel, before and after the wizard
// turns a page and the radio set changes its button.
TEST(MoreTagsShow, EachTagDrawsAsTheSameFltkClassBuiltByHand) {
  // Must match the size written in the description, as both the window built by hand and the area
  // compared use it.
  const int W = 420, H = 300;
  auto gui = load(
      "<window id='win' w='420' h='300'>\n"
      "  <group x='10' y='10' w='130' h='75'>\n"
      "    <roundButton id='r1' radio='1' value='1' w='130' h='25' label='one'/>\n"
      "    <roundButton id='r2' radio='1' y='25' w='130' h='25' label='two'/>\n"
      "    <lightButton radio='1' y='50' w='130' h='25' label='three'/>\n"
      "  </group>\n"
      "  <counter x='160' y='10' w='150' h='25' label='counter' minimum='0' maximum='10'\n"
      "           step='0.5' lstep='5' number='3.5' textsize='16' textcolor='1'/>\n"
      "  <simpleCounter x='160' y='60' w='100' h='25' number='-2' minimum='-3'/>\n"
      "  <spinner x='330' y='10' w='80' h='25' minimum='1' maximum='20' step='0.5'\n"
      "           number='2.5' textfont='courier'/>\n"
      "  <spinner x='330' y='60' w='80' h='25' float='1' step='0.25' number='7'/>\n"
      "  <progress x='10' y='110' w='200' h='25' label='fill' maximum='200' number='50'\n"
      "            selection_color='4'/>\n"
      "  <multiLineInput x='230' y='110' w='180' h='50' label='text'/>\n"
      "  <tile x='10' y='170' w='200' h='120'>\n"
      "    <button w='120' h='120' label='left'/>\n"
      "    <button x='120' w='80' h='60' label='top'/>\n"
      "    <button x='120' y='60' w='80' h='60' label='bottom'/>\n"
      "  </tile>\n"
      "  <wizard id='wiz' x='230' y='170' w='180' h='120' current='1'>\n"
      "    <group w='180' h='120'><button w='100' h='30' label='page 0'/></group>\n"
      "    <group w='180' h='120'><button y='40' w='100' h='30' label='page 1'/></group>\n"
      "    <group w='180' h='120'><button y='80' w='100' h='30' label='page 2'/></group>\n"
      "  </wizard>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);

  // From here until its end() the window collects the widgets created, and it deletes them with
  // itself, so the bare `new`s need no delete. Positions in the description count from the parent
  // group, those here from the window: r2 at y 25 in a group at y 10 becomes 35.
  Fl_Window direct(W, H);
  auto* group = new Fl_Group(10, 10, 130, 75);
  auto* r1 = new Fl_Round_Button(10, 10, 130, 25, "one");
  r1->type(FL_RADIO_BUTTON);
  r1->value(1);
  auto* r2 = new Fl_Round_Button(10, 35, 130, 25, "two");
  r2->type(FL_RADIO_BUTTON);
  (new Fl_Light_Button(10, 60, 130, 25, "three"))->type(FL_RADIO_BUTTON);
  // Without this the counter and all that follows would become children of the radio group.
  group->end();
  auto* counter = new Fl_Counter(160, 10, 150, 25, "counter");
  counter->minimum(0);
  counter->maximum(10);
  counter->step(0.5);
  counter->lstep(5);
  counter->value(3.5);
  counter->textsize(16);
  counter->textcolor(FL_RED);
  auto* simple = new Fl_Simple_Counter(160, 60, 100, 25);
  simple->value(-2);
  simple->minimum(-3);
  auto* spinner = new Fl_Spinner(330, 10, 80, 25);
  spinner->minimum(1);
  spinner->maximum(20);
  spinner->step(0.5);
  spinner->value(2.5);
  spinner->textfont(FL_COURIER);
  auto* decimals = new Fl_Spinner(330, 60, 80, 25);
  // Counterpart of float='1' in the description.
  decimals->type(FL_FLOAT_INPUT);
  decimals->step(0.25);
  decimals->value(7);
  auto* progress = new Fl_Progress(10, 110, 200, 25, "fill");
  progress->maximum(200);
  progress->value(50);
  progress->selection_color(FL_BLUE);
  new Fl_Multiline_Input(230, 110, 180, 50, "text");
  auto* tile = new Fl_Tile(10, 170, 200, 120);
  new Fl_Button(10, 170, 120, 120, "left");
  new Fl_Button(130, 170, 80, 60, "top");
  new Fl_Button(130, 230, 80, 60, "bottom");
  tile->end();
  auto* wizard = new Fl_Wizard(230, 170, 180, 120);
  for (int page = 0; page < 3; ++page) {
    auto* g = new Fl_Group(230, 170, 180, 120);
    static const char* labels[] = {"page 0", "page 1", "page 2"};
    // The buttons sit at y 170, 210 and 250, the description's 0, 40 and 80 plus the wizard's own
    // 170.
    new Fl_Button(230, 170 + 40 * page, 100, 30, labels[page]);
    g->end();
  }
  wizard->end();
  // Pages count from zero, so this is the middle one, as current='1' asks. It can be chosen only
  // after the pages have been added.
  wizard->value(wizard->child(1));
  direct.end();

  // No focus box on either: which widget has the focus depends on the order
  // the windows are shown in.
  int focus = Fl::visible_focus();
  Fl::visible_focus(0);
  auto* win = gui->root()->as_window();
  // Takes one picture of each window and hides it before the other's turn. The pictures are
  // written before they are compared, so both can be looked at when the count is not zero.
  auto compare = [&](const char* name) {
    lodra::test::Screenshot drawn(win);
    drawn.write(std::string("more-tags-lodra-") + name + ".ppm");
    win->hide();
    lodra::test::Screenshot byHand(&direct);
    byHand.write(std::string("more-tags-fltk-") + name + ".ppm");
    direct.hide();
    Fl::check();
    EXPECT_EQ(differingPixels(drawn, byHand, W, H), 0) << name;
  };
  compare("start");
  // The same changes go to both sides, otherwise the second comparison would mean nothing: the
  // wizard turns from page 1 to page 2, and setonly() switches r2 on and its radio siblings off.
  static_cast<Fl_Wizard*>(gui->find("wiz"))->next();
  wizard->next();
  static_cast<Fl_Button*>(gui->find("r2"))->setonly();
  r2->setonly();
  compare("turned");
  Fl::visible_focus(focus);
}

// Nice sliders and the boxes of buttons that are on, as FLTK's valuator and
// radio test windows set them, draw as the same FLTK widgets given the same
// values by hand.
TEST(MoreTagsShow, NiceSlidersAndDownBoxesDrawAsFltkDraws) {
  const int W = 300, H = 200;
  auto gui = load(
      "<window w='300' h='200'>\n"
      "  <slider x='10' y='10' w='16' h='150' nice='1' vertical='1' box='flat' color='10'\n"
      "          selection_color='1' number='0.3'/>\n"
      "  <valueSlider x='40' y='10' w='200' h='25' nice='1' horizontal='1' box='flat'\n"
      "               color='10' number='0.6'/>\n"
      "  <checkButton x='40' y='50' w='120' h='25' label='diamond' radio='1' value='1'\n"
      "               down_box='diamond_down' selection_color='1'/>\n"
      "  <lightButton x='40' y='80' w='120' h='25' label='round' value='1'\n"
      "               down_box='round_down'/>\n"
      "  <button x='40' y='110' w='120' h='25' label='pressed' value='1' down_box='flat'\n"
      "          selection_color='2'/>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);

  Fl_Window direct(W, H);
  auto* slider = new Fl_Slider(10, 10, 16, 150);
  // The description's `nice` and `vertical` together stand for this one FLTK type, and `nice` with
  // `horizontal` for the other slider's type.
  slider->type(FL_VERT_NICE_SLIDER);
  slider->box(FL_FLAT_BOX);
  slider->color(10);
  slider->selection_color(FL_RED);
  // Neither side sets a range, so 0.3 lies in the slider's default of 0 to 1.
  slider->value(0.3);
  auto* valueSlider = new Fl_Value_Slider(40, 10, 200, 25);
  valueSlider->type(FL_HOR_NICE_SLIDER);
  valueSlider->box(FL_FLAT_BOX);
  valueSlider->color(10);
  valueSlider->value(0.6);
  auto* check = new Fl_Check_Button(40, 50, 120, 25, "diamond");
  check->type(FL_RADIO_BUTTON);
  check->value(1);
  check->down_box(FL_DIAMOND_DOWN_BOX);
  check->selection_color(FL_RED);
  auto* light = new Fl_Light_Button(40, 80, 120, 25, "round");
  light->value(1);
  light->down_box(FL_ROUND_DOWN_BOX);
  auto* pressed = new Fl_Button(40, 110, 120, 25, "pressed");
  // The button has to be on: FLTK draws the down box and the selection colour of a plain button
  // just in that state.
  pressed->value(1);
  pressed->down_box(FL_FLAT_BOX);
  pressed->selection_color(FL_GREEN);
  direct.end();

  int focus = Fl::visible_focus();
  Fl::visible_focus(0);
  auto* win = gui->root()->as_window();
  lodra::test::Screenshot drawn(win);
  drawn.write("nice-down-lodra.ppm");
  // Hidden before the second picture, so the two windows are not on the screen together.
  win->hide();
  lodra::test::Screenshot byHand(&direct);
  byHand.write("nice-down-fltk.ppm");
  direct.hide();
  Fl::check();
  Fl::visible_focus(focus);
  EXPECT_EQ(differingPixels(drawn, byHand, W, H), 0);
}

// A subwindow is an X window inside its window: drawn as FLTK draws the same
// child window built by hand, and a click inside it reaches its button.
TEST(MoreTagsShow, ASubwindowDrawsAndTakesClicksInsideItsWindow) {
  // The button's position counts from the subwindow, while the subwindow's own counts from the
  // group: 20 + 10 and 30 + 10 put it at (30, 40) in the outer window.
  auto gui = load(
      "<window id='win' w='240' h='160'>\n"
      "  <group x='20' y='30' w='200' h='120'>\n"
      "    <subwindow id='sub' x='10' y='10' w='180' h='100' color='2'>\n"
      "      <toggleButton id='t' x='20' y='30' w='100' h='30' label='inside'/>\n"
      "    </subwindow>\n"
      "  </group>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Window direct(240, 160);
  auto* group = new Fl_Group(20, 30, 200, 120);
  auto* sub = new Fl_Window(30, 40, 180, 100);
  sub->color(FL_GREEN);
  // Kept at (20, 30), with no offset added: a child window starts its own coordinates, unlike a
  // group.
  new Fl_Toggle_Button(20, 30, 100, 30, "inside");
  sub->end();
  group->end();
  direct.end();

  int focus = Fl::visible_focus();
  Fl::visible_focus(0);
  auto* win = gui->root()->as_window();
  {
    // Unlike the other comparisons, this one leaves the window shown, because the X windows are
    // looked at afterwards.
    lodra::test::Screenshot drawn(win);
    drawn.write("more-tags-subwindow-lodra.ppm");
    lodra::test::Screenshot byHand(&direct);
    byHand.write("more-tags-subwindow-fltk.ppm");
    direct.hide();
    EXPECT_EQ(differingPixels(drawn, byHand, 240, 160), 0);
    // Five pixels inside the subwindow's corner and clear of the button, so this is the
    // subwindow's own background.
    EXPECT_TRUE(near(drawn.at(35, 45), 0, 255, 0));
  }
  Fl::visible_focus(focus);
  auto* s = gui->find("sub")->as_window();
  // Checked first because fl_xid() has a meaning only for a window that is shown.
  ASSERT_TRUE(s->shown());
  EXPECT_NE(fl_xid(s), fl_xid(win));

  // The skip comes this late so that the drawing is still compared where no pointer can be driven.
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  show(*gui);
  auto* t = static_cast<Fl_Button*>(gui->find("t"));
  // The click is given in the outer window's coordinates: the subwindow's origin, plus the
  // button's place in it, plus half of its 100 by 30 size, which makes (100, 85).
  ASSERT_TRUE(clickAt(win, 30 + 20 + 50, 40 + 30 + 15));
  EXPECT_TRUE(waitFor([&] { return t->value() == 1; }));
  EXPECT_TRUE(closeWithEscape(win));
}
