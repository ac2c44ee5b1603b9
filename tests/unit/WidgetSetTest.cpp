// Behaviour of the widget classes that differs from plain FLTK 1.3: packed
// and scroll groups, numeric inputs, valuators and buttons.
#include <gtest/gtest.h>

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Widget.H>

#include <lodra/GUI.h>

#include "support/TestTags.h"
#include "toolkit/Buttons.h"
#include "toolkit/Containers.h"
#include "toolkit/Inputs.h"

using lodra::test::errorText;
using lodra::test::load;
using lodra::test::tree;

// Children take the full width of the group, whatever x, y and w they ask for, and keep their
// height. A hidden child takes neither room nor spacing.
TEST(PackedGroup, StacksChildrenAndShrinksToFitWithoutAResizableChild) {
  auto gui = load(
      "<window w='300' h='300'>\n"
      "  <packedGroup id='p' x='10' y='10' w='100' h='200' spacing='5'>\n"
      "    <widget label='a' x='50' y='50' w='7' h='20'/>\n"
      "    <widget label='b' h='30'/>\n"
      "    <widget label='hidden' h='99' visible='0'/>\n"
      "    <widget label='c' h='10'/>\n"
      "  </packedGroup>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* p = dynamic_cast<lodra::toolkit::PackedGroup*>(gui->find("p"));
  ASSERT_NE(p, nullptr);
  // The tops are 10, then 10+20+5 = 35, then 35+30+5 = 70. The height becomes 20+5+30+5+10 = 70 in
  // place of the 200 asked for. The hidden widget is not moved or widened.
  EXPECT_EQ(tree(p),
            "- 10,10 100x70\n"
            "  a 10,10 100x20\n"
            "  b 10,35 100x30\n"
            "  hidden 10,10 0x99\n"
            "  c 10,70 100x10\n");
  EXPECT_FALSE(p->layout());  // stable: drawing changes nothing again
}

// Children before the resizable one take their strips from the top and left in order. Those after
// it take theirs from the far edges, last one first, and the resizable child gets the rest.
TEST(PackedGroup, ResizableFillsWhatTheStackedChildrenLeave) {
  auto gui = load(
      "<window w='300' h='300'>\n"
      "  <packedGroup id='p' x='10' y='20' w='200' h='100' spacing='2' resizable='fill'>\n"
      "    <widget label='top' h='10'/>\n"
      "    <widget label='left' w='30' vertical='1'/>\n"
      "    <widget id='fill' label='fill'/>\n"
      "    <widget label='right' w='20' vertical='1'/>\n"
      "    <widget label='bottom' h='15'/>\n"
      "  </packedGroup>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* p = gui->find("p")->as_group();
  // After top and left, the free area starts at 42,32. Bottom comes next, at 120-15 = 105 and 168
  // wide. Right then stands at 210-20 = 190 and ends 2 above bottom, so it is 105-2-32 = 71 high.
  // Fill gets 190-2-42 = 146 by 71.
  EXPECT_EQ(tree(p),
            "- 10,20 200x100\n"
            "  top 10,20 200x10\n"
            "  left 10,32 30x88\n"
            "  fill 42,32 146x71\n"
            "  right 190,32 20x71\n"
            "  bottom 42,105 168x15\n");
  // A resize keeps the rule; FLTK 1.3's proportional resizing never runs.
  p->resize(0, 0, 300, 200);
  // The strips keep their thickness and only fill absorbs the change: 280-2-32 = 246 wide and
  // 185-2-12 = 171 high. Positions move with the group, since FLTK's coordinates are those of the
  // window.
  EXPECT_EQ(tree(p),
            "- 0,0 300x200\n"
            "  top 0,0 300x10\n"
            "  left 0,12 30x188\n"
            "  fill 32,12 246x171\n"
            "  right 280,12 20x171\n"
            "  bottom 32,185 268x15\n");
}

// Fl_Scroll holds its two scrollbars as children of its own, so children() counts them too. Code
// that walks a description's widgets must use contentChildren() and contentChild(), which leave
// them out.
TEST(ScrollGroup, ItsScrollbarsAreNotTheDescriptionsChildren) {
  auto gui = load(
      "<scrollGroup id='s' w='100' h='100'>\n"
      "  <widget id='a' w='300' h='20'/>\n"
      "  <widget id='b' y='30' w='20' h='300'/>\n"
      "</scrollGroup>\n");
  auto* s = dynamic_cast<Fl_Scroll*>(gui->find("s"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->child(0), gui->find("a"));
  EXPECT_EQ(s->child(1), gui->find("b"));
  EXPECT_EQ(lodra::toolkit::contentChildren(s), 2);
  EXPECT_EQ(lodra::toolkit::contentChild(s, 1), gui->find("b"));
  EXPECT_TRUE(lodra::toolkit::isBuiltIn(&s->scrollbar));
  EXPECT_FALSE(lodra::toolkit::isBuiltIn(gui->find("a")));
  // Emptying it keeps its scrollbars (deleting the document is checked by the
  // sanitizer runs).
  s->clear();
  // The two that remain are the scrollbars; that the number equals the content count above is a
  // coincidence of this description.
  EXPECT_EQ(s->children(), 2);
}

// The digit left of the cursor sets the step. In "12" with the cursor at 1 that is the tens digit,
// giving 22; in "1.25" at 3 it is the tenths, and one step down gives 1.15. With no digit there,
// at the start or just after the point, the step is 1. Empty text and "abc" count as 0.
TEST(NumericInput, UpAndDownStepTheDigitLeftOfTheCursor) {
  struct Case {
    const char* text;
    int cursor;
    int direction;
    const char* result;
  } cases[] = {
      {"12", 2, 1, "13"},     {"12", 1, 1, "22"},      {"12", 0, 1, "13"},     {"99", 2, 1, "100"},
      {"1.25", 4, 1, "1.26"}, {"1.25", 3, -1, "1.15"}, {"1.25", 2, 1, "2.25"}, {"0", 1, -1, "-1"},
      {"-0.5", 4, 1, "-0.4"}, {"-0.5", 2, 1, "0.5"},   {"", 0, 1, "1"},        {"abc", 1, -1, "-1"},
  };
  // The input is a local object and must not become the child of a group that an earlier test left
  // open.
  Fl_Group::current(nullptr);
  lodra::toolkit::NumericInput input(0, 0, 50, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.cursor));
    input.value(c.text);
    // Must follow value(), which moves the cursor itself.
    input.position(c.cursor);
    EXPECT_TRUE(lodra::toolkit::stepNumber(&input, c.direction));
    EXPECT_STREQ(input.value(), c.result);
  }
}

TEST(NumericInput, NumericElementsStepWithTheArrowKeysAndPlainInputsDoNot) {
  auto gui = load(
      "<group>\n"
      "  <numericInput id='n' w='50' h='20'/>\n"
      "  <floatInput id='f' w='50' h='20'/>\n"
      "  <intInput id='i' w='50' h='20'/>\n"
      "  <input id='plain' w='50' h='20'/>\n"
      "</group>\n");
  for (const char* id : {"n", "f", "i", "plain"}) {
    SCOPED_TRACE(id);
    auto* in = dynamic_cast<Fl_Input*>(gui->find(id));
    ASSERT_NE(in, nullptr);
    in->value("41");
    // Behind the last digit, so that one step is 1 and 41 becomes 42.
    in->position(2);
    // The handler reads the key from these FLTK globals, so setting them stands in for a real key
    // press and no window has to be shown. The state is cleared so that no modifier key seems to
    // be held.
    Fl::e_keysym = FL_Up;
    Fl::e_state = 0;
    in->handle(FL_KEYBOARD);
    EXPECT_STREQ(in->value(), std::string(id) == "plain" ? "41" : "42");
  }
}

TEST(WidgetSet, OutputsValueInputScrollbarAndButtonsBehaveAsInFltk2) {
  auto gui = load(
      "<window w='300' h='300'>\n"
      "  <wordwrapOutput id='wrap'/>\n"
      "  <multiLineOutput id='multi'/>\n"
      "  <group x='10' y='10' w='200' h='200'>\n"
      "    <valueInput id='vi' x='5' y='6' w='100' h='25'/>\n"
      "  </group>\n"
      "  <scrollbar id='sb' w='200' h='16' pagesize='30'/>\n"
      "  <highlightButton id='hb'/>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  // Both elements are the same FLTK class, and only the wrap flag tells them apart.
  EXPECT_TRUE(static_cast<Fl_Multiline_Output*>(gui->find("wrap"))->wrap());
  EXPECT_FALSE(static_cast<Fl_Multiline_Output*>(gui->find("multi"))->wrap());

  // The inner input of a value input is placed with it.
  auto* vi = dynamic_cast<Fl_Value_Input*>(gui->find("vi"));
  ASSERT_NE(vi, nullptr);
  // The description places widgets relative to their group, FLTK relative to the window: 10+5 = 15
  // and 10+6 = 16. The inner input is a widget with a position of its own, so moving only the
  // outer one would leave it behind.
  EXPECT_EQ(vi->input.x(), 15);
  EXPECT_EQ(vi->input.y(), 16);
  EXPECT_EQ(vi->input.w(), 100);

  // Page Down and Page Up move by the page size.
  auto* sb = dynamic_cast<Fl_Scrollbar*>(gui->find("sb"));
  ASSERT_NE(sb, nullptr);
  // Position 0, 10 visible of 100 from 0 on, which gives a range of 0 to 90. The visible part is
  // 10 and pagesize 30, so the 30 expected below can only come from pagesize.
  sb->value(0, 10, 0, 100);
  Fl::e_keysym = FL_Page_Down;
  EXPECT_EQ(sb->handle(FL_KEYBOARD), 1);
  EXPECT_EQ(sb->value(), 30);
  Fl::e_keysym = FL_Page_Up;
  sb->handle(FL_KEYBOARD);
  // The first Page Up goes from 30 back to 0; this second one must stop at the minimum and not go
  // to -30.
  sb->handle(FL_KEYBOARD);
  EXPECT_EQ(sb->value(), 0);

  // FLTK 1.3 only sends FL_LEAVE to a widget that took FL_ENTER.
  auto* hb = dynamic_cast<lodra::toolkit::HighlightButton*>(gui->find("hb"));
  ASSERT_NE(hb, nullptr);
  EXPECT_EQ(hb->handle(FL_ENTER), 1);
  EXPECT_TRUE(hb->hovered());
  hb->handle(FL_LEAVE);
  EXPECT_FALSE(hb->hovered());
}

// Without a resizable child a packed group shrinks to what it stacks, in the
// direction it stacks them; children stacked both ways (across the top and
// along the side) keep its size, since each kind spans one of its sides.
TEST(PackedGroup, APackedGroupStackingBothWaysKeepsItsSize) {
  struct Case {
    const char* children;
    const char* expected;
  };
  // Stacked both ways, v starts at 10+25+5 = 40 and is 310-40 = 270 high, and c gets 210-45 = 165
  // of the width. Side by side, the width shrinks to 30+5+20 = 55 and the height stays 300. One
  // above the other, the height shrinks to 25+5+20 = 50 and the width stays 200.
  const Case cases[] = {
      {"<widget label='a' h='25'/><widget label='v' w='30' vertical='1'/><widget label='c' "
       "h='25'/>",
       "- 10,10 200x300\n  a 10,10 200x25\n  v 10,40 30x270\n  c 45,40 165x25\n"},
      {"<widget label='v' w='30' vertical='1'/><widget label='u' w='20' vertical='1'/>",
       "- 10,10 55x300\n  v 10,10 30x300\n  u 45,10 20x300\n"},
      {"<widget label='a' h='25'/><widget label='b' h='20'/>",
       "- 10,10 200x50\n  a 10,10 200x25\n  b 10,40 200x20\n"},
  };
  for (const Case& c : cases) {
    auto gui = load(std::string("<window w='300' h='400'><packedGroup id='p' x='10' y='10' "
                                "w='200' h='300' spacing='5'>") +
                    c.children + "</packedGroup></window>");
    Fl_Widget* p = gui->find("p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(lodra::test::tree(p), c.expected) << c.children;
  }
}
