// Descriptions with values FLTK 1.3 or the X server cannot take, shown,
// drawn and given events: each used to end the process (a division by
// zero, a menu crash), hang a draw, take the X server down, or overflow.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <lodra/GUI.h>

#include "support/Driving.h"
#include "support/Screenshot.h"
#include "support/TestTags.h"

using lodra::test::errorText;
using lodra::test::failAfter;
using lodra::test::load;

namespace {

template <class F>
bool waitFor(F done, int seconds = 5) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Fl::wait(0.02);
  }
  return true;
}

// Shows the root (a window), draws it, and returns it.
Fl_Window* showAndDraw(lodra::GUI& gui) {
  auto* window = gui.root() ? gui.root()->as_window() : nullptr;
  if (!window) return nullptr;
  failAfter(20);
  window->show();
  waitFor([&] { return window->shown() && window->visible() && !window->damage(); }, 3);
  window->redraw();
  Fl::flush();
  Fl::check();
  alarm(0);
  return window;
}

void key(Fl_Window* window, int k) {
  Fl::e_keysym = k;
  Fl::e_text = const_cast<char*>("");
  Fl::e_length = 0;
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, window);
}

// A click in the middle of the widget, handed to FLTK without the display.
void sendClick(Fl_Window* window, Fl_Widget* w) {
  Fl::e_x = w->x() + w->w() / 2;
  Fl::e_y = w->y() + w->h() / 2;
  Fl::e_x_root = window->x() + Fl::e_x;
  Fl::e_y_root = window->y() + Fl::e_y;
  Fl::e_keysym = FL_Button + 1;
  Fl::e_state = FL_BUTTON1;
  Fl::handle(FL_PUSH, window);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, window);
}

// `text` as an attribute value.
std::string escaped(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p)
    out += *p == '<' ? "&lt;" : *p == '&' ? "&amp;" : std::string(1, *p);
  return out;
}

// An Fl::add_check callback: notes that a menu window holds the grab.
void noteMenu(void* seen) {
  if (dynamic_cast<Fl_Menu_Window*>(Fl::grab())) *static_cast<bool*>(seen) = true;
}

}  // namespace

TEST(HostileDraw, TextSizesFltkCannotDrawAreNeverGiven) {
  // A text size of 0 made Page Down in a text field divide by zero (SIGFPE):
  // a style of a class without text copies 0, and sizes below 1 became 0.
  const char* const sizes[] = {"style='group'",         "style='widget'", "textsize='0.5'",
                               "textsize='-0.5'",       "textsize='-3'",  "textsize='1'",
                               "textsize='-2147483648'"};
  for (const char* size : sizes) {
    for (const char* tag :
         {"multiLineOutput", "wordwrapOutput", "multiLineInput", "input", "output"}) {
      auto gui = load(std::string("<window w='200' h='100'><") + tag +
                      " id='t' x='10' y='10' w='150' h='60' value='a&#10;b&#10;c' " + size +
                      "/></window>");
      SCOPED_TRACE(std::string(tag) + " " + size);
      auto* text = dynamic_cast<Fl_Input_*>(gui->find("t"));
      if (!text) continue;  // not a tag of the catalogue
      EXPECT_GE(text->textsize(), 1);
      EXPECT_GE(text->labelsize(), 1);
      Fl_Window* window = showAndDraw(*gui);
      ASSERT_NE(window, nullptr);
      sendClick(window, text);
      key(window, FL_Page_Down);
      key(window, FL_Page_Up);
      window->redraw();
      Fl::flush();
      window->hide();
      Fl::check();
    }
  }
}

TEST(HostileDraw, SizesValuatorsCannotDrawAreGuarded) {
  // A thumb wheel one pixel wide inside its box drew forever (0/0 in
  // FLTK's roller), and so did one near 2^31 pixels.
  const char* const cases[] = {
      "<thumbWheel w='6' h='20'/>",
      "<thumbWheel w='20' h='6' vertical='1'/>",
      "<thumbWheel w='2147483647' h='20'/>",
      "<thumbWheel w='20' h='2147483647' vertical='1'/>",
      "<thumbWheel w='100' h='20' value='1e300'/>",
      "<dial w='1' h='1'/><slider y='5' w='1' h='1'/><scrollbar y='10' w='2' h='2'/>",
      "<valueSlider w='2147483647' h='2147483647'/><clock y='5' w='2' h='2'/>",
      "<tabGroup w='2147483647' h='2147483647'><group label='t' y='-2147483648'/></tabGroup>",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    auto gui = load(std::string("<window w='300' h='200'>") + c + "</window>");
    Fl_Window* window = showAndDraw(*gui);
    ASSERT_NE(window, nullptr);
    window->size(301, 201);  // and once more after a resize
    Fl::flush();
    window->hide();
    Fl::check();
  }
}

TEST(HostileDraw, DialsOutsideTheirRangeTurn) {
  // A push on a dial whose number lies outside an empty range (minimum and
  // maximum 1, number 0) never returned: FLTK 1.3 turns an infinite angle
  // towards the pointer's 360 degrees at a time. Far outside a narrow range
  // it takes ages. The push sets the number within the range.
  const char* const cases[] = {"minimum='1'", "maximum='1e-300'", "number='1e15'",
                               "minimum='5' maximum='5' number='-1e15'"};
  for (const char* range : cases) {
    for (const char* tag : {"dial", "fillDial", "lineDial"}) {
      SCOPED_TRACE(std::string(tag) + " " + range);
      auto gui = load(std::string("<window w='100' h='100'><") + tag +
                      " id='d' x='10' y='10' w='60' h='60' " + range + "/></window>");
      auto* dial = dynamic_cast<Fl_Dial*>(gui->find("d"));
      ASSERT_NE(dial, nullptr);
      Fl_Window* window = showAndDraw(*gui);
      ASSERT_NE(window, nullptr);
      failAfter(20);
      // Pushed and dragged off its centre (a push at the centre sets nothing).
      Fl::e_x = Fl::e_x_root = dial->x() + 5;
      Fl::e_y = Fl::e_y_root = dial->y() + 40;
      Fl::e_keysym = FL_Button + 1;
      Fl::e_state = FL_BUTTON1;
      Fl::handle(FL_PUSH, window);
      Fl::e_x = Fl::e_x_root = dial->x() + 50;
      Fl::handle(FL_DRAG, window);
      Fl::e_state = 0;
      Fl::handle(FL_RELEASE, window);
      alarm(0);
      EXPECT_GE(dial->value(), std::min(dial->minimum(), dial->maximum()));
      EXPECT_LE(dial->value(), std::max(dial->minimum(), dial->maximum()));
      window->hide();
      Fl::check();
    }
  }
}

TEST(HostileDraw, DialsDrawTheirNumberAsFltkCanConvertIt) {
  // FLTK 1.3 draws a dial's number as an angle it converts to int and short:
  // NaN for an empty range, huge for a number far outside a narrow one. Such
  // a dial draws as its number brought into the range (an empty range as its
  // minimum), pixel for pixel, and keeps its values.
  struct Case {
    const char* hostile;
    const char* twin;
  };
  const Case cases[] = {
      {"minimum='1' maximum='1' number='1'", "minimum='1' maximum='2' number='1'"},
      {"minimum='3' maximum='3' number='-7'", "minimum='3' maximum='4' number='3'"},
      {"maximum='1e-300' number='1'", "maximum='1' number='1'"},
      {"minimum='1e-300' maximum='0' number='-1e15'", "minimum='1' maximum='0' number='0'"},
  };
  // One row per case: each tag's hostile dial, then its twin, 40 pixels each.
  const char* const tags[] = {"dial", "fillDial", "lineDial"};
  const int rows = sizeof cases / sizeof cases[0];
  std::string xml = "<window w='240' h='" + std::to_string(40 * rows) + "'>";
  for (int r = 0; r < rows; ++r)
    for (int t = 0; t < 3; ++t) {
      auto at = [&](int column) {
        return " x='" + std::to_string(80 * t + 40 * column) + "' y='" + std::to_string(40 * r) +
               "' w='40' h='40' ";
      };
      xml += std::string("<") + tags[t] + " id='d" + std::to_string(r) + tags[t] + "'" + at(0) +
             cases[r].hostile + "/><" + tags[t] + at(1) + cases[r].twin + "/>";
    }
  auto gui = load(xml + "</window>");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  std::vector<std::array<double, 3>> before;
  for (int r = 0; r < rows; ++r)
    for (const char* tag : tags) {
      auto* dial = dynamic_cast<Fl_Dial*>(gui->find(("d" + std::to_string(r) + tag).c_str()));
      before.push_back({dial->minimum(), dial->maximum(), dial->value()});
    }
  lodra::test::Screenshot shot(gui->root()->as_window());
  for (int r = 0; r < rows; ++r)
    for (int t = 0; t < 3; ++t) {
      SCOPED_TRACE(std::string(tags[t]) + " " + cases[r].hostile);
      int differing = 0;
      for (int y = 40 * r; y < 40 * r + 40; ++y)
        for (int x = 80 * t; x < 80 * t + 40; ++x) {
          lodra::test::Rgb a = shot.at(x, y), b = shot.at(x + 40, y);
          differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
      EXPECT_EQ(differing, 0);
      auto* dial = dynamic_cast<Fl_Dial*>(gui->find(("d" + std::to_string(r) + tags[t]).c_str()));
      const std::array<double, 3> after{dial->minimum(), dial->maximum(), dial->value()};
      EXPECT_EQ(after, before[static_cast<size_t>(3 * r + t)]);
    }
  gui->root()->hide();
  Fl::check();
}

TEST(HostileDraw, ScrollbarsKeepWhatFltkTakesAsAnInt) {
  // FLTK 1.3's scrollbar reads its number as an int and adds a page of
  // range * knob / (1 - knob) to it in int: a number of 1e15, or a wide
  // range with a big knob, overflowed on a key or a click in the trough.
  const char* const cases[] = {
      "number='1e15'",
      "number='-1e15'",
      "minimum='-1e15' maximum='1e15' slider_size='90'",
      "maximum='2147483647' slider_size='150' number='2147483647'",
      "minimum='1e15' maximum='-1e15' slider_size='50' number='3e9'",
  };
  const double limit = 1073741823;  // a number plus a page stays an int
  for (const char* c : cases) {
    for (const char* look : {"", " vertical='1'"}) {
      SCOPED_TRACE(std::string(c) + look);
      auto gui =
          load(std::string("<window w='200' h='200'><scrollbar id='s' x='0' y='0' ") +
               (*look ? "w='20' h='200'" : "w='200' h='20'") + look + " " + c + "/></window>");
      ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
      auto* scrollbar = dynamic_cast<Fl_Scrollbar*>(gui->find("s"));
      ASSERT_NE(scrollbar, nullptr);
      auto check = [&] {
        const double range = std::fabs(scrollbar->maximum() - scrollbar->minimum());
        const double knob = scrollbar->slider_size();
        EXPECT_LE(std::fabs(scrollbar->minimum()), limit);
        EXPECT_LE(std::fabs(scrollbar->maximum()), limit);
        EXPECT_LE(std::fabs(static_cast<Fl_Slider*>(scrollbar)->value()), limit);
        if (knob < 1) {
          EXPECT_LE(range * knob / (1 - knob), limit);
        }
      };
      check();
      Fl_Window* window = showAndDraw(*gui);
      ASSERT_NE(window, nullptr);
      Fl::focus(scrollbar);
      for (int k : {FL_Page_Down, FL_End, FL_Page_Up, FL_Home, FL_Page_Down})
        key(window, k);
      sendClick(window, scrollbar);
      check();
      window->hide();
      Fl::check();
    }
  }
  // A sane scrollbar keeps its values and its knob as written.
  auto gui = load(
      "<window w='200' h='200'><scrollbar id='s' w='200' h='20' minimum='-1000' "
      "maximum='1000000' number='5000' slider_size='100'/></window>");
  auto* scrollbar = dynamic_cast<Fl_Scrollbar*>(gui->find("s"));
  EXPECT_EQ(scrollbar->minimum(), -1000);
  EXPECT_EQ(scrollbar->maximum(), 1000000);
  EXPECT_EQ(scrollbar->value(), 5000);
  EXPECT_FLOAT_EQ(scrollbar->slider_size(), 100.0f / (200 - 2 * 20));
}

TEST(HostileDraw, MenuKeysFltkMishandlesAreDroppedWhileAMenuIsUp) {
  // FLTK 1.3.8: open a choice, move the pointer off the menu, press
  // BackSpace (or Shift+Tab): a crash in its menu code. Real X input.
  if (!std::getenv("DISPLAY") || std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs a display and xdotool";
  struct Case {
    const char* tag;
    bool fromKeyboard;  // focused with Tab from the text field and popped up with Space
  };
  const Case cases[] = {{"choice", false}, {"menuBar", false},     {"popupMenu", false},
                        {"menu", false},   {"inputChoice", false}, {"inputChoice", true}};
  for (const Case& c : cases) {
    const char* tag = c.tag;
    SCOPED_TRACE(std::string(tag) + (c.fromKeyboard ? " from the keyboard" : ""));
    auto gui = load(std::string("<window w='300' h='200'><") + tag +
                    " id='m' x='20' y='20' w='120' h='25' label='m'><item label='one'/>" +
                    "<item label='two'/><itemGroup label='sub'><item label='three'/></itemGroup>" +
                    "</" + tag + "></window>");
    auto* window = gui->root()->as_window();
    auto* menu = gui->find("m");
    ASSERT_NE(menu, nullptr);
    window->position(0, 0);
    window->show();
    ASSERT_TRUE(waitFor([&] { return window->shown() && window->visible() && !window->damage(); }));
    bool opened = false;
    // One file per process: test runs of other checkouts may share the folder.
    const std::string done =
        std::string(::testing::TempDir()) + "/lodra-menu-keys-done-" + std::to_string(getpid());
    std::remove(done.c_str());
    // An input choice pops its menu up from the button at its right end.
    int dx = std::string(tag) == "inputChoice" && !c.fromKeyboard ? menu->w() - 8 : 10;
    int x = window->x_root() + menu->x() + dx, y = window->y_root() + menu->y() + 10;
    std::string keys = "mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1 ";
    if (c.fromKeyboard) {
      // Tab from the text field to the menu button; Space only once it has
      // the focus. The first click and Tab on a loaded machine sometimes
      // leave the focus elsewhere; they are sent again then.
      Fl_Widget* button = static_cast<Fl_Input_Choice*>(menu)->menubutton();
      bool focused = false;
      for (int attempt = 0; attempt < 3 && !focused; ++attempt) {
        ASSERT_EQ(std::system(("xdotool " + keys + "sleep 0.3 key Tab >/dev/null 2>&1").c_str()),
                  0);
        focused = waitFor([&] { return Fl::focus() == button; }, 5);
      }
      ASSERT_TRUE(focused) << "Tab gave the button no focus; the focus is "
                           << (Fl::focus() == static_cast<Fl_Input_Choice*>(menu)->input()
                                   ? "the text field"
                               : Fl::focus() ? "another widget"
                                             : "nowhere");
      keys = "key space ";
    }
    // Open, move well off the menu, BackSpace, Shift+Tab, then close.
    keys += std::string("sleep 0.4 mousemove 900 700 sleep 0.3 key BackSpace sleep 0.2 ") +
            "key shift+Tab sleep 0.2 mousemove " + std::to_string(x) + " " +
            std::to_string(y + 40) + " sleep 0.2 key BackSpace sleep 0.2 key Escape";
    Fl::add_check(noteMenu, &opened);
    ASSERT_EQ(
        std::system(("(xdotool " + keys + "; touch '" + done + "') >/dev/null 2>&1 &").c_str()), 0);
    EXPECT_TRUE(waitFor([&] { return access(done.c_str(), F_OK) == 0; }, 15));
    waitFor([] { return !Fl::grab(); }, 2);
    Fl::remove_check(noteMenu, &opened);
    EXPECT_TRUE(opened) << "the menu did not pop up";
    EXPECT_EQ(Fl::grab(), nullptr);
    std::remove(done.c_str());
    window->hide();
    Fl::check();
  }
}

TEST(HostileDraw, LongLinesAtLargeSizesKeepTheXServerUp) {
  // A browser line of 4096 varied characters at 1024 pixels killed Xvfb,
  // and with it every client of the display.
  // Printable ASCII in a scrambled order (every font has these glyphs), and
  // CJK glyphs, which a font may lack.
  std::string ascii, cjk;
  for (unsigned i = 0, r = 1; i < 4096; ++i) {
    r = r * 1103515245u + 12345u;
    char c = static_cast<char>('0' + (r >> 16) % 75);  // '0'..'z'
    ascii += c == '<' || c == '&' || c == '\'' ? 'x' : c;
    int k = 0x4e00 + static_cast<int>(i);
    cjk += static_cast<char>(0xE0 | k >> 12);
    cjk += static_cast<char>(0x80 | (k >> 6 & 0x3F));
    cjk += static_cast<char>(0x80 | (k & 0x3F));
  }
  auto gui = load("<window w='600' h='400'><browser w='600' h='300' textsize='1024'><item label='" +
                  ascii + "'/><item label='" + cjk + "'/></browser><button y='300' w='600' " +
                  "h='100' labelsize='1024' label='" + ascii + "'/></window>");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Window* window = showAndDraw(*gui);
  ASSERT_NE(window, nullptr);
  window->redraw();
  Fl::flush();
  // The server answers: a round trip that would end the process if it had gone.
  unsigned char rgb[3];
  window->make_current();
  ASSERT_NE(fl_read_image(rgb, 0, 0, 1, 1), nullptr);
  EXPECT_TRUE(window->shown());
  window->hide();
  Fl::check();
}

TEST(HostileDraw, SymbolsFltkWouldMisreadReachItEscaped) {
  // FLTK's symbol parser read outside labels such as "@é" (a byte above 127
  // indexes its table negatively) and "@0" (skips past the end). Valid
  // symbols are kept; menu entries and browser lines, which draw no symbols,
  // show the text as written.
  struct Case {
    std::string label;
    std::string drawn;
  };
  // FLTK copies a leading symbol up to 254 bytes and looks for the closing
  // one after that.
  const std::string longWord(299, 'x');
  const Case cases[] = {
      {"@\xc3\xa9", "@@\xc3\xa9"},
      {"@0", "@@0"},
      {"@0123", "@@0123"},
      {"@#-9\xc2\x80", "@@#-9\xc2\x80"},
      {"text @\xc3\xa9", "text @@\xc3\xa9"},
      {"@\xc3\xa9 then @0", "@@\xc3\xa9 then @@0"},
      {"@-> arrow @0", "@-> arrow @@0"},
      {"@->", "@->"},
      {"@+9circle", "@+9circle"},
      {"@#-3> text @<-", "@#-3> text @<-"},
      {"@01230circle", "@01230circle"},
      {"@@\xc3\xa9", "@@\xc3\xa9"},
      {"a@@0", "a@@0"},
      {"mail@\xc3\xa9x", "mail@@\xc3\xa9x"},
      {"plain", "plain"},
      // FLTK skips a '%' (a flip) after the '$' and before the rotation.
      {"@%0", "@@%0"},
      {"@$%0", "@@$%0"},
      {"@#%0", "@@#%0"},
      {"@+2%0", "@@+2%0"},
      {"@#+2$%0", "@@#+2$%0"},
      {"a @%0", "a @@%0"},
      {"@%->", "@%->"},
      {"@#-2$%01230circle", "@#-2$%01230circle"},
      {"@" + longWord + "@0", "@" + longWord + "@@0"},
      {"@" + longWord + "@->", "@" + longWord + "@->"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto gui =
        load(std::string("<window w='300' h='100'><button id='b' w='100' h='30' label='") +
             escaped(c.label.c_str()) + "' tooltip='" + escaped(c.label.c_str()) +
             "'/><choice id='c' y='40' w='100' " + "h='25'><item label='" +
             escaped(c.label.c_str()) + "'/></choice><browser id='l' y='70' w='100' h='30'>" +
             "<item label='" + escaped(c.label.c_str()) + "'/></browser></window>");
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    EXPECT_EQ(gui->find("b")->label(), c.drawn);
    EXPECT_EQ(gui->find("b")->tooltip(), c.drawn);
    auto* choice = dynamic_cast<Fl_Menu_*>(gui->find("c"));
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(choice->menu(), nullptr);
    EXPECT_EQ(choice->menu()->text, c.label);
    auto* browser = dynamic_cast<Fl_Browser*>(gui->find("l"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->text(1), c.label);
    Fl_Window* window = showAndDraw(*gui);
    ASSERT_NE(window, nullptr);
    window->hide();
    Fl::check();
  }
}

TEST(HostileDraw, GeometryIsKeptWithinWhatXShows) {
  // X refuses a window of 65536 pixels or more (it never showed); sums of
  // coordinates near 2^31 overflowed (nested origins, the packed layout).
  auto gui = load(
      "<window id='w' x='100000' y='-100000' w='70000' h='65536'>"
      "<group id='g' x='2147483647' y='2147483647' w='2147483647' h='100'>"
      "<button id='b' x='10' y='-2147483648' w='-2147483648' h='20'/></group>"
      "<packedGroup id='p' w='300' h='300' spacing='2147483647'>"
      "<button id='p1' w='2147483647' h='2147483647'/><button id='p2' h='2147483647'/>"
      "<button id='p3' h='10' vertical='1' w='2147483647'/></packedGroup></window>");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Widget* w = gui->find("w");
  EXPECT_EQ(w->x(), 32767);
  EXPECT_EQ(w->y(), -32768);
  EXPECT_EQ(w->w(), 32767);
  EXPECT_EQ(w->h(), 32767);
  EXPECT_EQ(gui->find("g")->x(), 32767);
  EXPECT_EQ(gui->find("g")->w(), 32767);
  EXPECT_EQ(gui->find("b")->x(), 32767);  // not wrapped around to a negative one
  EXPECT_EQ(gui->find("b")->y(), 32767 - 32768);
  EXPECT_EQ(gui->find("b")->w(), -32768);
  auto* window = w->as_window();
  window->position(0, 0);
  window->size(400, 300);  // the window itself at its largest is tested below
  Fl_Window* shown = showAndDraw(*gui);
  ASSERT_NE(shown, nullptr);
  // The packed children never move back: no sum wrapped around.
  EXPECT_LE(gui->find("p1")->y(), gui->find("p2")->y());
  window->hide();
  Fl::check();

  auto big = load("<window w='65536' h='100000'><button w='100' h='30' label='b'/></window>");
  auto* bigWindow = big->root()->as_window();
  EXPECT_EQ(bigWindow->w(), 32767);
  bigWindow->show();
  EXPECT_TRUE(waitFor([&] { return bigWindow->shown() && bigWindow->visible(); }));
  bigWindow->hide();
  Fl::check();
}

TEST(HostileDraw, BoxesPastXCoordinatesShowWhatTheWindowWouldShow) {
  // A GTK or rounded box reaching past X's coordinates is drawn brought back
  // within them: the part the window shows is the part a smaller box of the
  // same near edges shows.
  for (const char* box : {"rflat", "rshadow", "rounded_frame", "gtk_up", "gtk_down_frame"}) {
    SCOPED_TRACE(box);
    auto make = [&](const char* geometry) {
      return load(std::string("<window w='200' h='100'><invisibleBox ") + geometry + " box='" +
                  box + "' color='4278190080'/></window>");
    };
    auto huge = make("x='10' y='10' w='40000' h='50000'");
    auto small = make("x='10' y='10' w='400' h='300'");
    ASSERT_TRUE(huge->errors().empty() && small->errors().empty()) << errorText(*huge);
    lodra::test::Screenshot a(huge->root()->as_window());
    lodra::test::Screenshot b(small->root()->as_window());
    int differing = 0, red = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        lodra::test::Rgb p = a.at(x, y), q = b.at(x, y);
        differing += p.r != q.r || p.g != q.g || p.b != q.b;
        red += p.r > 200 && p.g < 80;
      }
    EXPECT_EQ(differing, 0);
    if (std::string(box).find("frame") == std::string::npos) {
      EXPECT_GT(red, 1000);
    }
    huge->root()->hide();
    small->root()->hide();
    Fl::check();
  }
}

TEST(HostileDraw, SymbolLabelsPastXCoordinatesAreDrawnWithoutSymbols) {
  // FLTK 1.3 turns a symbol's (and a GTK box's) vertices into X's 16-bit
  // coordinates without a bound: past them they wrapped around (into the window, drawn as stray
  // polygons) or were undefined. Such labels draw no symbols: the window
  // shows what it shows without them.
  const char* const labels[] = {"@+9->", "@2->", "@#circle", "text @+9square", "@-> and @&lt;-"};
  const char* const places[] = {"x='32767' y='0' w='32767' h='32767'",
                                "x='0' y='32767' w='32767' h='32767'",
                                "x='32700' y='10' w='60' h='60' align='right'",
                                "x='10' y='32760' w='60' h='60' align='bottom'"};
  std::string xml = "<window w='200' h='100'>";
  for (const char* label : labels)
    for (const char* place : places)
      xml += std::string("<invisibleBox ") + place + " label='" + label + "'/>";
  // Beside an image 32767 pixels wide, a symbol of a label in the window is
  // past them too.
  for (const char* label : labels)
    for (const char* x : {"210"})
      xml += std::string("<invisibleBox x='") + x +
             "' y='10' w='20' h='20' align='right' image_file='" + LODRA_TEST_DATA +
             "/images/wide.png' label='" + label + "'/>";
  // GTK and rounded boxes, also drawn through vertices, past them.
  for (const char* box : {"gtk_down_frame", "gtk_up", "gtk_round_down", "gtk_thin_up", "rounded",
                          "rounded_frame", "rshadow", "rflat"})
    for (const char* place : places)
      xml += std::string("<invisibleBox ") + place + " box='" + box + "'/>";
  auto gui = load(xml + "</window>");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto blank = load("<window w='200' h='100'/>");
  lodra::test::Screenshot shot(gui->root()->as_window());
  lodra::test::Screenshot plain(blank->root()->as_window());
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      lodra::test::Rgb a = shot.at(x, y), b = plain.at(x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(differing, 0);
  gui->root()->hide();
  blank->root()->hide();
  Fl::check();
}
