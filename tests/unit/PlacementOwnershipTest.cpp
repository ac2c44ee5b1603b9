// Where widgets start when a description leaves out their position, what a
// document deletes when it goes, results that must not hang on the order of
// attributes, style names and empty menus.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <lodra/Factory.h>
#include <lodra/GUI.h>

#include "catalogue/Styles.h"
#include "support/TestTags.h"
#include "toolkit/Appearance.h"
#include "toolkit/Finders.h"

using lodra::test::errorText;
using lodra::test::load;

namespace {

// Window-relative position of the widget with id "w".
std::pair<int, int> placed(const std::string& xml) {
  auto gui = load(xml);
  EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Widget* w = gui->find("w");
  if (!w) {
    ADD_FAILURE() << "no widget w in " << xml;
    return {-1, -1};
  }
  return {w->x(), w->y()};
}

}  // namespace

// A position left out is the container's corner, whatever the container, and
// the same as writing 0.
TEST(Placement, LeftOutPositionIsTheContainersCorner) {
  struct Case {
    const char* xml;
    int x, y;
  } cases[] = {
      {"<window w='200' h='200'><group x='50' y='60' w='100' h='100'>"
       "<widget id='w' w='20' h='20'/></group></window>",
       50, 60},
      {"<window w='200' h='200'><group x='50' y='60' w='100' h='100'>"
       "<widget id='w' x='0' y='0' w='20' h='20'/></group></window>",
       50, 60},
      {"<window w='200' h='200'><group x='50' y='60' w='100' h='100'>"
       "<widget id='w' x='5' w='20' h='20'/></group></window>",
       55, 60},
      {"<window w='200' h='200'><group x='50' y='60' w='100' h='100'>"
       "<widget id='w' y='5' w='20' h='20'/></group></window>",
       50, 65},
      // Nested containers add up, each one placed in its own container.
      {"<window w='200' h='200'><group x='20' y='30' w='150' h='150'>"
       "<group w='100' h='100'><group x='10' w='50' h='50'><button id='w'/></group></group>"
       "</group></window>",
       30, 30},
      {"<window w='300' h='200'><tabGroup x='150' y='10' w='120' h='100'>"
       "<group id='w' y='25' w='120' h='75' label='page'/></tabGroup></window>",
       150, 35},
      {"<window w='300' h='200'><scrollGroup x='40' y='50' w='100' h='100'>"
       "<input id='w' w='50' h='20'/></scrollGroup></window>",
       40, 50},
      {"<window w='300' h='200'><group x='40' y='50' w='100' h='100'>"
       "<valueInput id='w' w='50' h='20'/></group></window>",
       40, 50},
      // Children of a leaf join the leaf's container.
      {"<window w='300' h='200'><group x='40' y='50' w='100' h='100'>"
       "<button x='3' y='4'><slider id='w' w='50' h='20'/></button></group></window>",
       40, 50},
      // A window's children start at its own corner, 0,0 in FLTK 1.3's terms,
      // also in a window nested in a container.
      {"<window w='200' h='200'><widget id='w' w='20' h='20'/></window>", 0, 0},
      {"<window w='200' h='200'><group x='50' y='60' w='100' h='100'>"
       "<window w='50' h='50'><widget id='w' w='20' h='20'/></window></group></window>",
       0, 0},
  };
  for (const Case& c : cases) {
    auto [x, y] = placed(c.xml);
    EXPECT_EQ(x, c.x) << c.xml;
    EXPECT_EQ(y, c.y) << c.xml;
  }
}

// The inner input of a value input follows the default position too.
TEST(Placement, PartsOfAWidgetFollowItsDefaultPosition) {
  auto gui = load(
      "<window w='200' h='200'><group x='50' y='60' w='100' h='100'>"
      "<valueInput id='v' w='60' h='20'/></group></window>");
  auto* v = dynamic_cast<Fl_Value_Input*>(gui->find("v"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->input.x(), 50);
  EXPECT_EQ(v->input.y(), 60);
}

// A root loaded into a program's group: everything the document built goes
// when the document does, and nothing left behind points into it.
TEST(Ownership, DocumentDeletesWhatItPutIntoTheProgramsGroup) {
  const char* docs[] = {
      "<button id='a'><button id='b'/><group resizable='a'><button/></group></button>",
      "<button><window w='10' h='10'><button/></window><input/></button>",
      "<group resizable='x'><button id='x'/></group>",
  };
  for (const char* xml : docs) {
    Fl_Window host(300, 300);
    host.end();
    Fl_Group inner(10, 10, 200, 200);
    inner.end();
    host.add(inner);
    host.resizable(inner);
    Fl_Group::current(&inner);
    {
      auto gui = load(xml);
      ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
      EXPECT_EQ(Fl_Group::current(), &inner) << xml;
      ASSERT_GE(inner.children(), 1) << xml;
      // The program makes the document's root its group's resizable widget.
      inner.resizable(gui->root());
      std::istringstream again(xml);  // a reload deletes the first load's widgets
      again >> *gui;
      EXPECT_EQ(inner.resizable(), &inner) << xml;
      inner.resizable(gui->root());
    }
    Fl_Group::current(nullptr);
    EXPECT_EQ(inner.children(), 0) << xml;
    EXPECT_EQ(inner.resizable(), &inner) << xml;
    EXPECT_EQ(host.resizable(), &inner) << xml;
    // Resizing reads every child's and resizable's geometry: under ASan or
    // valgrind a pointer into the deleted document would show here.
    host.resize(0, 0, 400, 400);
  }
}

// Attributes that do not write the same thing give the same widget in
// either order, for every tag.
TEST(AttributeOrder, AttributesThatDoNotOverrideEachOtherCommute) {
  const std::vector<std::pair<const char*, const char*>> attributes = {
      {"x", "10"},
      {"y", "20"},
      {"w", "150"},
      {"h", "40"},
      {"labelsize", "30"},
      {"textsize", "25"},
      {"image", "@->"},
      {"image", "engraved"},
      {"labelfont", "courier bold"},
      {"textfont", "times"},
      {"labeltype", "shadow"},
      {"color", "4278190080"},
      {"selection_color", "2"},
      {"vertical", "1"},
      {"slider_size", "12"},
      {"label", "@circle"},
      {"spacing", "3"},
      {"scrollbar_width", "20"},
      {"activate", "0"},
      {"visible", "0"},
      {"labelcolor", "3"},
      {"textcolor", "4"},
      {"output", "1"},
      {"changed", "1"},
      {"value", "1"},
      {"selected", "1"},
      {"angle1", "30"},
      {"pagesize", "7"},
      {"tooltip", "tip"},
      {"leading", "3"},
      {"soft", "0"},
      {"set", "1"},
  };
  auto fingerprint = [](Fl_Widget* w) {
    std::ostringstream out;
    out << w->x() << ',' << w->y() << ' ' << w->w() << 'x' << w->h() << " box" << w->box() << " c"
        << w->color() << '/' << w->selection_color() << " l" << w->labelsize() << '/'
        << w->labelfont() << '/' << w->labeltype() << " t" << lodra::toolkit::textsize(w) << '/'
        << lodra::toolkit::textfont(w) << " f" << w->active() << w->visible() << " ty"
        << int(w->type()) << " o" << w->output() << w->changed() << " tc"
        << lodra::toolkit::textcolor(w) << " lc" << w->labelcolor();
    if (auto* b = dynamic_cast<Fl_Button*>(w)) out << " v" << int(b->value());
    if (auto* m = dynamic_cast<Fl_Menu_*>(w)) out << " m" << m->size() << '/' << m->value();
    if (Fl_Image* i = w->image()) out << " img" << i << ' ' << i->w() << 'x' << i->h();
    if (auto* s = dynamic_cast<Fl_Slider*>(w)) out << " ss" << s->slider_size();
    // (The scrollbars of browsers and scroll groups are laid out when drawn.)
    if (auto* v = dynamic_cast<Fl_Value_Input*>(w))
      out << " in" << v->input.x() << ',' << v->input.y() << ' ' << v->input.w() << 'x'
          << v->input.h();
    return out.str();
  };
  const char* skip[] = {"tbase", "tbox", "tgroup", "tleaf", "tmid", "twindow"};
  int compared = 0;
  for (const auto& entry : lodra::tagRegistry()) {
    std::string tag = entry.first;
    bool test = false;
    for (const char* s : skip)
      test = test || tag == s;
    if (test) continue;
    for (size_t i = 0; i < attributes.size(); ++i)
      for (size_t j = i + 1; j < attributes.size(); ++j) {
        const auto& a = attributes[i];
        const auto& b = attributes[j];
        if (std::strcmp(a.first, b.first) == 0) continue;  // the later one wins
        // A repeat button is released (its value and changed flag cleared)
        // whenever it is deactivated, as FLTK's own is.
        if (tag == "repeatButton" &&
            (std::strcmp(a.first, "activate") == 0 || std::strcmp(b.first, "activate") == 0))
          continue;
        auto one = [&](const auto& p, const auto& q) {
          std::string xml = "<window w='300' h='300'><group x='7' y='9' w='200' h='200'><" + tag +
                            " id='w' " + p.first + "='" + p.second + "' " + q.first + "='" +
                            q.second + "'/></group></window>";
          auto gui = load(xml);
          return fingerprint(gui->find("w"));
        };
        EXPECT_EQ(one(a, b), one(b, a)) << tag << ' ' << a.first << ' ' << b.first;
        ++compared;
      }
  }
  EXPECT_GT(compared, 0);
}

// A symbol image is as big as the label size, also the size a style gives.
TEST(AttributeOrder, SymbolImageFollowsTheLabelSize) {
  struct Case {
    const char* attributes;
    int side;
  } cases[] = {
      {"image='@->' labelsize='40'", 40},
      {"labelsize='40' image='@->'", 40},
      {"image='flat' labelsize='40'", 40},
      {"labelsize='40' image='@->' widget.labelsize='0'", 14},
      {"labelsize='40' image='@->' style='button'", 14},
  };
  for (const Case& c : cases) {
    auto gui = load(std::string("<button id='b' ") + c.attributes + "/>");
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    Fl_Image* image = gui->find("b")->image();
    ASSERT_NE(image, nullptr) << c.attributes;
    EXPECT_EQ(image->w(), c.side) << c.attributes;
    EXPECT_EQ(image->h(), c.side) << c.attributes;
  }
}

// Every tag names a style, the look of a new widget of that class.
TEST(Styles, EveryTagIsAStyleName) {
  const char* skip[] = {"tbase", "tbox", "tgroup", "tleaf", "tmid", "twindow"};
  for (const auto& entry : lodra::tagRegistry()) {
    std::string tag = entry.first;
    bool test = false;
    for (const char* s : skip)
      test = test || tag == s;
    if (!test) {
      EXPECT_NE(lodra::findStyle(tag.c_str()), nullptr) << tag;
    }
  }
  // An item's look on a button: no box, as an item has.
  auto gui = load("<button id='b' style='item'/>");
  EXPECT_EQ(gui->find("b")->box(), FL_NO_BOX);
}

// A menu without entries is empty as FLTK's own empty menus are.
TEST(Menu, WithoutEntriesIsEmptyToFltk) {
  for (const char* xml :
       {"<choice id='m'/>", "<menuBar id='m'/>", "<popupMenu id='m'/>", "<menu id='m'/>",
        "<cycleButton id='m'/>", "<choice id='m'><divider/></choice>"}) {
    auto gui = load(xml);
    auto* m = dynamic_cast<Fl_Menu_*>(gui->find("m"));
    ASSERT_NE(m, nullptr) << xml;
    EXPECT_EQ(m->size(), 0) << xml;
    EXPECT_EQ(m->value(), -1) << xml;
    EXPECT_EQ(m->mvalue(), nullptr) << xml;
    m->handle(FL_SHORTCUT);  // a resync keeps it empty
    EXPECT_EQ(m->mvalue(), nullptr) << xml;
    // The program may fill it.
    m->add("added");
    m->handle(FL_SHORTCUT);
    EXPECT_EQ(m->size(), 2) << xml;
    EXPECT_STREQ(m->menu()[0].text, "added") << xml;
  }
}

// FLTK 1.3 keeps a clock's time of day: the value given as seconds since the
// epoch reads back as the seconds since that day's local midnight.
TEST(Clock, ValueReadsBackAsSecondsSinceLocalMidnight) {
  auto gui = load("<clockOutput id='c' value='1700000000'/>");
  auto* c = dynamic_cast<Fl_Clock_Output*>(gui->find("c"));
  ASSERT_NE(c, nullptr);
  std::time_t t = 1700000000;
  std::tm* local = std::localtime(&t);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(c->value(),
            static_cast<unsigned long>((local->tm_hour * 60 + local->tm_min) * 60 + local->tm_sec));
  EXPECT_EQ(c->hour(), local->tm_hour);
}

// A tag's own style is the look the element has without one.
TEST(Styles, ATagsOwnStyleChangesNothing) {
  auto look = [](Fl_Widget* w) {
    std::ostringstream out;
    out << "box" << w->box() << " c" << w->color() << '/' << w->selection_color() << " l"
        << w->labelcolor() << '/' << w->labelfont() << '/' << w->labelsize() << '/'
        << w->labeltype() << " t" << lodra::toolkit::textsize(w) << '/'
        << lodra::toolkit::textfont(w) << '/' << lodra::toolkit::textcolor(w);
    return out.str();
  };
  const char* skip[] = {"tbase", "tbox", "tgroup", "tleaf", "tmid", "twindow"};
  for (const auto& entry : lodra::tagRegistry()) {
    std::string tag = entry.first;
    bool test = false;
    for (const char* s : skip)
      test = test || tag == s;
    if (test) continue;
    auto plain = load("<" + tag + " id='w'/>");
    auto styled = load("<" + tag + " id='w' style='" + tag + "'/>");
    EXPECT_EQ(look(plain->find("w")), look(styled->find("w"))) << tag;
  }
}
