// The item and text tags in real windows, driven as a person would with
// xdotool: a tree opened and closed by clicks, an editor typed into, a
// check browser's box clicked, an input choice's entry picked; drawn pixel
// for pixel as the same widgets built by hand with FLTK; and hostile
// contents shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <lodra/GUI.h>

#include "support/Driving.h"
#include "support/Screenshot.h"
#include "support/TestTags.h"
#include "toolkit/Flags.h"

using lodra::test::canDrive;
using lodra::test::clickAt;
using lodra::test::closeWithEscape;
using lodra::test::errorText;
using lodra::test::settle;
using lodra::test::waitFor;
using lodra::test::xdotool;

namespace {

// Shows the description's window and waits until it is drawn.
struct Shown {
  // A root that is not an Fl_Window leaves win null and shows nothing, so each test asserts win
  // before using it. Waiting for damage() to clear matters because FLTK's tree places its items
  // while drawing, and the tests click at those places.
  explicit Shown(const std::string& xml) {
    std::istringstream in(xml);
    gui = std::make_unique<lodra::GUI>(in);
    win = dynamic_cast<Fl_Window*>(gui->root());
    if (!win) return;
    win->show();
    waitFor([&] { return win->shown() && win->visible() && !win->damage(); });
    settle();
  }
  // The body runs before the members are destroyed, so gui still exists while the window is
  // hidden. This also runs when a failed ASSERT returns early from a test, so no window is left
  // over for the next one.
  ~Shown() {
    if (win) win->hide();
  }
  std::unique_ptr<lodra::GUI> gui;
  // Borrowed from gui's root and not deleted here; null when the root is no window.
  Fl_Window* win = nullptr;
};

// Where an item's open/close box is, found through the tree's own hit test.
bool collapseIcon(Fl_Tree* tree, Fl_Tree_Item* item, int& x, int& y) {
  // event_on_collapse_icon takes no position but reads FLTK's current event position, so each
  // candidate pixel is written into Fl::e_x and Fl::e_y first. The real values are put back before
  // returning, so later event handling does not see the probes.
  int savedX = Fl::e_x, savedY = Fl::e_y;
  bool found = false;
  y = item->y() + item->h() / 2;
  // Scans one row, at half the item's height, from the tree's left edge and stops at the first
  // column that hits.
  for (x = tree->x(); x < tree->x() + tree->w() && !found; ++x) {
    Fl::e_x = x;
    Fl::e_y = y;
    found = item->event_on_collapse_icon(tree->prefs());
  }
  // The loop steps x once more after the hit, before it tests found. With a hit at column 15, x
  // leaves the loop as 16 and comes back to 15 here. Without a hit x ends on the tree's last
  // column and the result is false.
  --x;
  Fl::e_x = savedX;
  Fl::e_y = savedY;
  return found;
}

// Holds what the last callback left, across all tests in the program, so a test clears it before
// the click whose callback it expects.
std::string ran;
void record(Fl_Widget* w, void* data) {
  // Label and data are joined so that one comparison tells who called: pear without data gives
  // "pear", while the tree labelled t with the data "+tree" gives "t+tree".
  ran = std::string(w->label() ? w->label() : "?") + (data ? static_cast<const char*>(data) : "");
}

}  // namespace

// Three clicks in sequence, each depending on the state before it: the closed item is opened,
// which makes its child clickable, then two items are selected, then the first item is closed
// again.
TEST(TreeShow, AClickOpensAndClosesAnItemAndSelectingCallsTheItemsCallback) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  Shown s(
      "<window w='300' h='200'>\n"
      "  <tree id='t' label='t' x='10' y='10' w='280' h='150' showroot='0'>\n"
      "    <treeItem id='fruit' label='fruit' open='0'>\n"
      "      <item id='pear' label='pear'/>\n"
      "    </treeItem>\n"
      "    <item id='plain' label='plain'/>\n"
      "  </tree>\n"
      "</window>\n");
  ASSERT_TRUE(s.gui->errors().empty()) << errorText(*s.gui);
  ASSERT_NE(s.win, nullptr);
  auto* tree = dynamic_cast<Fl_Tree*>(s.gui->find("t"));
  ASSERT_NE(tree, nullptr);
  // The root is not drawn but still exists, so the top items are its children in the order of the
  // XML: fruit is 0 and plain is 1.
  Fl_Tree_Item* fruit = tree->root()->child(0);
  ASSERT_TRUE(fruit->is_close());
  int x, y;
  ASSERT_TRUE(collapseIcon(tree, fruit, x, y)) << "no open box drawn";

  ASSERT_TRUE(clickAt(s.win, x, y));
  EXPECT_TRUE(waitFor([&] { return fruit->is_open(); })) << "a click did not open it";
  // The item's open flag can change before the tree is redrawn, and the child's position is only
  // meaningful after that drawing.
  settle();
  Fl_Tree_Item* pear = fruit->child(0);
  EXPECT_GT(pear->y(), fruit->y()) << "the opened item's child is not drawn below it";

  // Selecting: the item's own callback, else the tree's.
  static char treeData[] = "+tree";
  // The tree keeps only the pointer to its data. A static array outlives s, which an ordinary
  // local array declared here would not.
  tree->callback(record, treeData);
  // Only pear gets a callback of its own; plain gets none, so that its click has to end at the
  // tree's.
  s.gui->find("pear")->callback(record);
  ran.clear();
  // Five pixels into the label keeps the click off the open/close box, which would toggle an item
  // instead of selecting it.
  ASSERT_TRUE(clickAt(s.win, pear->label_x() + 5, pear->y() + pear->h() / 2));
  EXPECT_TRUE(waitFor([&] { return ran == "pear"; })) << ran;
  EXPECT_TRUE(pear->is_selected());
  Fl_Tree_Item* plain = tree->root()->child(1);
  ASSERT_TRUE(clickAt(s.win, plain->label_x() + 5, plain->y() + plain->h() / 2));
  EXPECT_TRUE(waitFor([&] { return ran == "t+tree"; })) << ran;

  ASSERT_TRUE(collapseIcon(tree, fruit, x, y));
  ASSERT_TRUE(clickAt(s.win, x, y));
  EXPECT_TRUE(waitFor([&] { return fruit->is_close(); })) << "a click did not close it";
}

// Covers both text widgets in one window: the editor through its buffer after real key events, the
// display through the line positions it computed for its width.
TEST(TextShow, TypingEditsTheBufferAndLongLinesWrapOnceShown) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  std::string longLine(400, 'w');
  // Puts a space at 5, 11, 17 and so on, giving words of five letters, so that wrapping finds
  // places to break between words.
  for (std::size_t i = 5; i < longLine.size(); i += 6)
    longLine[i] = ' ';
  Shown s(
      "<window w='300' h='260'>\n"
      "  <textEditor id='e' x='10' y='10' w='280' h='100' text='ab'/>\n"
      "  <textDisplay id='d' x='10' y='120' w='280' h='130' wrap='1' text='" +
      longLine + "'/>\n</window>\n");
  ASSERT_TRUE(s.gui->errors().empty()) << errorText(*s.gui);
  ASSERT_NE(s.win, nullptr);
  auto* e = dynamic_cast<Fl_Text_Editor*>(s.gui->find("e"));
  auto* d = dynamic_cast<Fl_Text_Display*>(s.gui->find("d"));
  ASSERT_TRUE(e && d);

  // A click right of the text puts the cursor at its end; keys type there.
  ASSERT_TRUE(clickAt(s.win, 250, 20));
  // FLTK hands keys to the widget with the focus, so typing must wait until the click has moved it
  // to the editor.
  EXPECT_TRUE(waitFor([&] { return Fl::focus() == e; }));
  // The X window id exists only once the window has been shown.
  std::string id = std::to_string(fl_xid(s.win));
  ASSERT_TRUE(xdotool("type --window " + id + " --delay 20 cd"));
  // text() returns a new C string that the caller must free, so it is copied into a std::string
  // first. The lambda runs on every poll, since the keys arrive one after the other.
  auto text = [&] {
    char* t = e->buffer()->text();
    std::string copy = t;
    free(t);
    return copy;
  };
  EXPECT_TRUE(waitFor([&] { return text() == "abcd"; })) << text();

  // The display laid itself out when shown: its one line wraps.
  EXPECT_GT(d->line_start(d->buffer()->length() - 1), 0) << "the long line did not wrap";

  // Escape still closes the window.
  EXPECT_TRUE(closeWithEscape(s.win));
}

// The click must show up in three places: the browser's own check state, the item's callback and
// the value read through the item.
TEST(CheckBrowserShow, AClickChecksALineAndTheItemFollows) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  Shown s(
      "<window w='200' h='120'>\n"
      "  <checkBrowser id='b' x='10' y='10' w='180' h='100'>\n"
      "    <item id='a' label='a' value='1'/>\n"
      "    <item label='b'/>\n"
      "  </checkBrowser>\n"
      "</window>\n");
  ASSERT_TRUE(s.gui->errors().empty()) << errorText(*s.gui);
  ASSERT_NE(s.win, nullptr);
  auto* b = dynamic_cast<Fl_Check_Browser*>(s.gui->find("b"));
  ASSERT_NE(b, nullptr);
  s.gui->find("a")->callback(record);
  ran.clear();
  // Lines count from 1, so this is the item with value 1. It must start checked, or the click
  // would check it and the wait for 0 would prove nothing.
  ASSERT_EQ(b->checked(1), 1);
  // Ten pixels in from the left is on the check box; vertically, the box's border is skipped and
  // five more pixels land inside the first line.
  ASSERT_TRUE(clickAt(s.win, b->x() + 10, b->y() + Fl::box_dy(b->box()) + 5));
  EXPECT_TRUE(waitFor([&] { return b->checked(1) == 0; })) << "the click did not uncheck it";
  EXPECT_TRUE(waitFor([&] { return ran == "a"; })) << ran;
  EXPECT_FALSE(lodra::toolkit::value(s.gui->find("a")));
}

// The opening click makes FLTK enter the menu's loop, so the second click has to come from a
// timeout prepared beforehand; afterwards both the callback and the input's text are checked.
TEST(InputChoiceShow, PickingFromItsMenuFillsTheInputAndCallsTheItemsCallback) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  Shown s(
      "<window w='240' h='200'>\n"
      "  <inputChoice id='c' label='c' x='10' y='10' w='200' h='25' text='typed'>\n"
      "    <item id='one' label='one'/>\n"
      "    <item id='two' label='two'/>\n"
      "  </inputChoice>\n"
      "</window>\n");
  ASSERT_TRUE(s.gui->errors().empty()) << errorText(*s.gui);
  ASSERT_NE(s.win, nullptr);
  auto* c = dynamic_cast<Fl_Input_Choice*>(s.gui->find("c"));
  ASSERT_NE(c, nullptr);
  s.gui->find("two")->callback(record);
  ran.clear();
  // The menu runs its own event loop until it closes, which FLTK's timeouts
  // still reach: one of them clicks the second entry once the menu shows
  // (or, after a few seconds, closes it, so that the test fails instead of
  // hanging). Only clicks at places: keys would go to whatever window has
  // the focus, another test's maybe.
  struct Picker {
    // The window under test, which the search for the menu has to pass over.
    Fl_Window* win;
    // Counts the ticks without a menu; at 50 it also marks that the entry has been clicked and
    // only closing is left.
    int tries = 0;
    static void tick(void* data) {
      auto* self = static_cast<Picker*>(data);
      Fl_Window* menu = nullptr;
      // The menu is a top-level window of its own, so any other shown window is taken for it; with
      // several, the last one found wins.
      for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (w != self->win && w->shown()) menu = w;
      // At a tenth of a second each, 50 tries give the menu about five seconds to appear; after
      // that the timer is not renewed.
      if (!menu && ++self->tries < 50) {
        Fl::repeat_timeout(0.1, tick, data);
        return;
      }
      if (!menu) return;
      // Reached only when the menu is still open three seconds after the click.
      if (self->tries >= 50) {
        xdotool("key --window " + std::to_string(fl_xid(menu)) + " Escape");
        return;
      }
      self->tries = 50;  // the next tick closes what the click left open
      // The two entries share the menu's height, so the second covers its lower half and three
      // quarters down is that entry's middle.
      clickAt(menu, menu->w() / 2, menu->h() * 3 / 4);
      Fl::repeat_timeout(3.0, tick, data);
    }
  } picker{s.win};
  Fl_Widget* button = c->menubutton();
  ASSERT_TRUE(clickAt(s.win, button->x() + button->w() / 2, button->y() + button->h() / 2));
  // FLTK keeps the address of picker, a local. Between here and the removal only EXPECT is used,
  // because an ASSERT that returned early would leave a timeout pointing at a dead object.
  Fl::add_timeout(0.1, Picker::tick, &picker);
  EXPECT_TRUE(waitFor([&] { return ran == "two"; })) << ran << " / " << c->value();
  EXPECT_STREQ(c->value(), "two");
  // After a successful pick the three-second tick is usually still pending, and it would otherwise
  // fire in a later test.
  Fl::remove_timeout(Picker::tick, &picker);
}

// Loads a description, builds its twin in code, captures both and compares every pixel. A new
// attribute in the XML needs its counterpart below, and the other way round.
TEST(ItemTagsPixels, DrawnAsTheSameWidgetsBuiltWithFltk) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  const std::string text = "A text display: its lines wrap at the right edge, once it is drawn.";
  const std::string second = "Second paragraph.";
  std::istringstream in(
      "<window w='400' h='300'>\n"
      "  <tree x='10' y='10' w='180' h='200' connectorstyle='solid' root_label='top'>\n"
      "    <treeItem label='fruit'>\n"
      "      <item label='pear' selected='1'/>\n"
      "      <item label='lime' labelcolor='1' activate='0'/>\n"
      "    </treeItem>\n"
      "    <treeItem label='closed' open='0'>\n"
      "      <item label='hidden'/>\n"
      "    </treeItem>\n"
      "    <item label='leaf'/>\n"
      "  </tree>\n"
      "  <textDisplay x='200' y='10' w='190' h='120' wrap='1' textfont='courier' text='" +
      text + "&#10;" + second +
      "'/>\n"
      "  <checkBrowser x='200' y='140' w='190' h='70'>\n"
      "    <item label='checked' value='1'/>\n"
      "    <item label='not checked'/>\n"
      "  </checkBrowser>\n"
      "  <inputChoice x='10' y='230' w='180' h='25' text='typed'>\n"
      "    <item label='one'/>\n"
      "  </inputChoice>\n"
      "</window>\n");
  lodra::GUI gui(in);
  ASSERT_TRUE(gui.errors().empty()) << errorText(gui);
  auto* loaded = dynamic_cast<Fl_Window*>(gui.root());
  ASSERT_NE(loaded, nullptr);

  // The constructor makes this the current group, so each widget built until end() becomes its
  // child. As later locals are destroyed first, the children leave the window before it goes and
  // it never deletes them itself.
  Fl_Window byHand(400, 300);
  Fl_Tree tree(10, 10, 180, 200);
  tree.connectorstyle(FL_TREE_CONNECTOR_SOLID);
  tree.root_label("top");
  Fl_Tree_Item* fruit = tree.add(tree.root(), "fruit");
  tree.add(fruit, "pear")->select();
  Fl_Tree_Item* lime = tree.add(fruit, "lime");
  // The XML names colour 1 and FL_RED is index 88, but both are pure red in FLTK's default colour
  // map, so the pixels can agree.
  lime->labelfgcolor(FL_RED);
  lime->deactivate();
  Fl_Tree_Item* closed = tree.add(tree.root(), "closed");
  tree.add(closed, "hidden");
  closed->close();
  tree.add(tree.root(), "leaf");
  // Declared before the display so that it is destroyed after it; the display only refers to the
  // buffer.
  Fl_Text_Buffer buffer;
  // The newline here matches the character reference in the XML, where a plain line break inside
  // an attribute would be read as a space.
  buffer.text((text + "\n" + second).c_str());
  Fl_Text_Display display(200, 10, 190, 120);
  display.buffer(&buffer);
  display.textfont(FL_COURIER);
  display.wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
  Fl_Check_Browser checks(200, 140, 190, 70);
  checks.add("checked", 1);
  checks.add("not checked");
  Fl_Input_Choice choice(10, 230, 180, 25);
  choice.add("one");
  choice.value("typed");
  byHand.end();

  lodra::test::Screenshot ours(loaded);
  // Hidden before the second capture so that the two windows are not on screen together.
  loaded->hide();
  lodra::test::Screenshot theirs(&byHand);
  byHand.hide();
  // Written before comparing, so that both pictures exist to look at when the test fails.
  ours.write("item-tags-loaded.ppm");
  theirs.write("item-tags-by-hand.ppm");
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      lodra::test::Rgb a = ours.at(x, y), b = theirs.at(x, y);
      if (a.r != b.r || a.g != b.g || a.b != b.b) {
        // The counter is raised for every differing pixel, but the test on its old value holds
        // only for the first, whose place is kept for the message.
        if (!differing++) firstX = x, firstY = y;
      }
    }
  EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
  // Not two blank windows: the selection and the red label are there.
  std::set<unsigned> colours;
  for (int y = 10; y < 210; ++y)
    for (int x = 10; x < 190; ++x) {
      lodra::test::Rgb c = ours.at(x, y);
      // Packs the three channels into one number, so that pure red becomes 0xff0000 and the set
      // counts distinct colours.
      colours.insert(static_cast<unsigned>(c.r << 16 | c.g << 8 | c.b));
    }
  // An empty area would give a single colour; at least five are required.
  EXPECT_GT(colours.size(), 4u);
}

// Nesting strains recursion and the long texts strain measuring and line counting. Most of the
// proof is that the program gets through both drawings; the checks at the end only confirm the
// result.
TEST(ItemTagsHostileShow, DeepTreesAndHugeTextsDraw) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  const int depth = 990;  // with the window and the tree, just inside the loader's limit
  std::string oneLine(1 << 20, 'x');  // a megabyte on one line
  std::string xml = "<window w='400' h='330'>\n<inputChoice x='0' y='300' w='400' h='30' text='" +
                    oneLine + "'/>\n<tree id='t' x='0' y='0' w='200' h='300' root_label='" +
                    oneLine + "'>";
  // Opens the levels and the loop below closes equally many, with one item in the innermost; an
  // unequal count would make the XML malformed.
  for (int i = 0; i < depth; ++i)
    xml += "<treeItem label='level'>";
  xml += "<item label='deepest'/>";
  for (int i = 0; i < depth; ++i)
    xml += "</treeItem>";
  std::string manyLines;
  // Each round adds four letters and a newline, 500,000 characters in the loaded text.
  for (int i = 0; i < 100000; ++i)
    manyLines += "line&#10;";
  xml += "</tree>\n<textDisplay id='d' x='200' y='0' w='200' h='150' text='" + oneLine +
         "'/>\n<textEditor id='e' x='200' y='150' w='200' h='150' wrap='1' text='" + manyLines +
         "'/>\n</window>\n";
  Shown s(xml);
  ASSERT_TRUE(s.gui->errors().empty()) << errorText(*s.gui);
  ASSERT_NE(s.win, nullptr);
  auto* tree = dynamic_cast<Fl_Tree*>(s.gui->find("t"));
  auto* d = dynamic_cast<Fl_Text_Display*>(s.gui->find("d"));
  auto* e = dynamic_cast<Fl_Text_Editor*>(s.gui->find("e"));
  ASSERT_TRUE(tree && d && e);
  // Scrolled to the far ends, and drawn again.
  tree->show_item_bottom(tree->last());
  d->insert_position(d->buffer()->length());
  d->show_insert_position();
  e->insert_position(e->buffer()->length());
  e->show_insert_position();
  s.win->redraw();
  settle();
  EXPECT_TRUE(s.win->shown());
  // Each level is indented further than its parent, so an item that was placed lies to the right
  // of the root.
  EXPECT_GT(tree->last()->x(), tree->root()->x()) << "the deepest item was not drawn";
}

// Menu entries of each kind and label type, and value sliders of FLTK's fill
// look, drawn as FLTK draws the same entries (Fl_Menu_Item arrays) and
// sliders: an engraved or embossed entry's text in FLTK's seven passes, a
// toggle entry that starts unchecked, radio entries, a filled value slider.
TEST(ItemTagsPixels, MenuEntriesAndFillSlidersDrawAsFltksOwn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  const int W = 420, H = 220;
  std::istringstream in(
      "<window w='420' h='220'>\n"
      "  <menuBar x='0' y='0' w='420' h='30' textsize='18'>\n"
      "    <item label='Engraved' labeltype='engraved'/>\n"
      "    <item label='Embossed' labeltype='embossed' labelcolor='1'/>\n"
      "    <item label='Shadow' labeltype='shadow'/>\n"
      "  </menuBar>\n"
      "  <menuBar x='0' y='40' w='420' h='30'>\n"
      "    <item label='unchecked' toggle='1'/>\n"
      "    <item label='checked' toggle='1' value='1'/>\n"
      "    <item label='on' radio='1' value='1'/>\n"
      "    <item label='off' radio='1'/>\n"
      "  </menuBar>\n"
      "  <valueSlider x='10' y='90' w='300' h='25' fill='1' number='0.4'/>\n"
      "  <valueSlider x='330' y='90' w='30' h='120' vertical='1' fill='1' number='0.7'/>\n"
      "  <valueSlider x='10' y='130' w='300' h='25' nice='1' fill='1' number='0.2'/>\n"
      "  <valueSlider x='10' y='170' w='300' h='25' fill='1' nice='1' number='0.6'/>\n"
      "</window>\n");
  lodra::GUI gui(in);
  ASSERT_TRUE(gui.errors().empty()) << errorText(gui);
  auto* loaded = dynamic_cast<Fl_Window*>(gui.root());
  ASSERT_NE(loaded, nullptr);

  Fl_Window byHand(W, H);
  Fl_Menu_Bar looks(0, 0, 420, 30);
  looks.textsize(18);
  // The braces zero every field not set here. FLTK reads a zero size, font or colour as the menu
  // bar's own, which is how textsize(18) reaches these entries. A null text makes the entry that
  // ends an array.
  auto entry = [](const char* text, int flags, Fl_Labeltype type = FL_NORMAL_LABEL,
                  Fl_Color color = 0) {
    Fl_Menu_Item e{};
    e.text = text;
    e.flags = flags;
    e.labeltype_ = type;
    e.labelcolor_ = color;
    return e;
  };
  const Fl_Menu_Item lookItems[] = {entry("Engraved", 0, FL_ENGRAVED_LABEL),
                                    entry("Embossed", 0, FL_EMBOSSED_LABEL, FL_RED),
                                    entry("Shadow", 0, FL_SHADOW_LABEL), entry(nullptr, 0)};
  // menu() keeps a pointer to the array and copies nothing, so lookItems must live until the
  // window has been captured.
  looks.menu(lookItems);
  Fl_Menu_Bar kinds(0, 40, 420, 30);
  const Fl_Menu_Item kindItems[] = {
      entry("unchecked", FL_MENU_TOGGLE), entry("checked", FL_MENU_TOGGLE | FL_MENU_VALUE),
      entry("on", FL_MENU_RADIO | FL_MENU_VALUE), entry("off", FL_MENU_RADIO), entry(nullptr, 0)};
  kinds.menu(kindItems);
  // The sliders keep FLTK's default range of 0 to 1, so 0.4 fills two fifths of the track.
  Fl_Value_Slider horizontal(10, 90, 300, 25);
  horizontal.type(FL_HOR_FILL_SLIDER);
  horizontal.value(0.4);
  Fl_Value_Slider vertical(330, 90, 30, 120);
  vertical.type(FL_VERT_FILL_SLIDER);
  vertical.value(0.7);
  Fl_Value_Slider later(10, 130, 300, 25);  // nice, then fill: filled
  later.type(FL_HOR_FILL_SLIDER);
  later.value(0.2);
  Fl_Value_Slider nice(10, 170, 300, 25);  // fill, then nice: nice
  nice.type(FL_HOR_NICE_SLIDER);
  nice.value(0.6);
  byHand.end();

  lodra::test::Screenshot ours(loaded);
  loaded->hide();
  lodra::test::Screenshot theirs(&byHand);
  byHand.hide();
  ours.write("menu-entries-loaded.ppm");
  theirs.write("menu-entries-by-hand.ppm");
  // Counted per band: the label types, the entry kinds, the sliders.
  const struct {
    const char* what;
    int top, bottom;
  } bands[] = {{"engraved, embossed and shadow entries", 0, 30},
               {"toggle and radio entries", 40, 70},
               {"fill sliders", 80, H}};
  // Bands include top and leave out bottom, so rows 30 to 39 and 70 to 79, between the widgets,
  // are not compared. Counting per band lets a failure name the group of widgets it belongs to.
  for (const auto& band : bands) {
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = band.top; y < band.bottom; ++y)
      for (int x = 0; x < W; ++x) {
        lodra::test::Rgb a = ours.at(x, y), b = theirs.at(x, y);
        // Only when the colours differ does the right side of && run and count the pixel; the
        // assignment then happens just for the band's first.
        if ((a.r != b.r || a.g != b.g || a.b != b.b) && !differing++) firstX = x, firstY = y;
      }
    EXPECT_EQ(differing, 0) << band.what << ": first at " << firstX << "," << firstY;
  }
  // Not two blank windows: the embossed entry's red text is there.
  int red = 0;
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < 30; ++y) {
      lodra::test::Rgb c = ours.at(x, y);
      // Adds 1 for a pixel that is nearly pure red, with some tolerance for the smoothed edges of
      // letters.
      red += c.r > 200 && c.g < 60 && c.b < 60;
    }
  EXPECT_GT(red, 20);
}
