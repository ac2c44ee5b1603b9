// The tags beyond the format's 46: the FLTK 1.3 class each builds, its
// place in the chains, its geometry, and what its attributes do.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <FL/Fl_Button.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Radio_Light_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Simple_Counter.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tile.H>
#include <FL/Fl_Toggle_Button.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Wizard.H>

#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/Vocabulary.h>

#include "catalogue/Extensions.h"
#include "support/TestTags.h"

using lodra::findFactory;
using lodra::HierarhyWidgetFactory;
using lodra::test::errorText;
using lodra::test::load;

namespace {

template <class T>
bool isA(Fl_Widget* w) {
  return dynamic_cast<T*>(w) != nullptr;
}

struct Tag {
  const char* tag;
  const char* fltkClass;
  bool (*builds)(Fl_Widget*);
  const char* parent;  // "" for the untagged valuator level
  bool container;
  int innerX = 0;  // a container: where a child at x 0 lands, in window coordinates
};

const std::vector<Tag> kMoreTags = {
    {"roundButton", "Fl_Round_Button", isA<Fl_Round_Button>, "lightButton", false},
    {"counter", "Fl_Counter", isA<Fl_Counter>, "", false},
    {"simpleCounter", "Fl_Simple_Counter", isA<Fl_Simple_Counter>, "counter", false},
    {"spinner", "Fl_Spinner", isA<Fl_Spinner>, "widget", false},
    {"progress", "Fl_Progress", isA<Fl_Progress>, "widget", false},
    {"multiLineInput", "Fl_Multiline_Input", isA<Fl_Multiline_Input>, "input", false},
    {"tile", "Fl_Tile", isA<Fl_Tile>, "group", true, 15},
    {"wizard", "Fl_Wizard", isA<Fl_Wizard>, "group", true, 15},
    // A window of its own: its children's coordinates are relative to it.
    {"subwindow", "Fl_Window", isA<Fl_Window>, "window", true, 0},
};

// The item and text tags, extensions as well (ItemTagsTest.cpp tests them).
const char* const kItemTags[] = {"textDisplay", "textEditor",  "tree",
                                 "treeItem",    "inputChoice", "checkBrowser"};

}  // namespace

TEST(MoreTags, EachBuildsItsClassInTheChainItsClassHasAndIsPlacedInItsContainer) {
  for (const Tag& t : kMoreTags) {
    SCOPED_TRACE(t.tag);
    EXPECT_TRUE(lodra::extensionTags().count(t.tag));
    auto* factory = dynamic_cast<HierarhyWidgetFactory*>(findFactory(t.tag));
    ASSERT_NE(factory, nullptr);
    EXPECT_STREQ(factory->widgetClass(), t.fltkClass);
    // The valuator level is the slider's parent.
    const HierarhyWidgetFactory* parent =
        *t.parent ? dynamic_cast<HierarhyWidgetFactory*>(findFactory(t.parent))
                  : dynamic_cast<HierarhyWidgetFactory*>(findFactory("slider"))->parent();
    EXPECT_EQ(factory->parent(), parent);

    // x and y are relative to the container; without them the widget starts
    // at the container's corner. A container's nested elements are its
    // children, a leaf's its later siblings.
    std::string xml = std::string("<window w='300' h='300'><group x='10' y='20' w='200' h='200'>") +
                      "<" + t.tag + " id='a' x='5' y='6' w='120' h='30' label='L'>" +
                      "<widget id='in'/></" + t.tag + "><" + t.tag +
                      " id='b' w='50' h='40'/></group></window>";
    auto gui = load(xml);
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    Fl_Widget* a = gui->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(t.builds(a)) << typeid(*a).name();
    EXPECT_STREQ(a->label(), "L");
    EXPECT_EQ(a->x(), 15);
    EXPECT_EQ(a->y(), 26);
    EXPECT_EQ(a->w(), 120);
    EXPECT_EQ(a->h(), 30);
    Fl_Widget* b = gui->find("b");
    EXPECT_EQ(b->x(), 10);
    EXPECT_EQ(b->y(), 20);
    EXPECT_EQ(b->w(), 50);
    EXPECT_EQ(gui->find("in")->parent(), t.container ? a : a->parent());
    if (t.container) {
      EXPECT_EQ(gui->find("in")->x(), t.innerX);  // at the corner of its container
      EXPECT_EQ(a->as_group()->resizable(), nullptr);
    }
  }
}

// No private shortcut: each new tag is served by the very kind of factory
// that a program's own tag gets from <lodra/Vocabulary.h>, and every
// extension tag is one of the table's.
TEST(MoreTags, AreDefinedAsAProgramDefinesItsTags) {
  lodra::test::VocabularyGuard guard;
  ASSERT_EQ(lodra::defineLeaf<Fl_Button>("tprogram", "button"), lodra::Definition::Defined);
  const lodra::WidgetFactory* program = findFactory("tprogram");
  ASSERT_NE(program, nullptr);
  std::set<std::string> tags(std::begin(kItemTags), std::end(kItemTags));
  for (const Tag& t : kMoreTags)
    tags.insert(t.tag);
  tags.insert({"flex", "grid"});  // the layouts
  for (const std::string& tag : tags) {
    const lodra::WidgetFactory* factory = findFactory(tag.c_str());
    ASSERT_NE(factory, nullptr) << tag;
    EXPECT_EQ(typeid(*factory), typeid(*program)) << tag;
  }
  EXPECT_EQ(tags, lodra::extensionTags());
  EXPECT_NE(typeid(*findFactory("window")), typeid(*program));
}

TEST(MoreTags, GalleryShowsEach) {
  std::ifstream file(LODRA_EXAMPLES "/gallery.xml");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const Tag& t : kMoreTags)
    EXPECT_NE(text.find(std::string("<") + t.tag + ' '), std::string::npos) << t.tag;
  for (const char* tag : kItemTags)
    EXPECT_NE(text.find(std::string("<") + tag + ' '), std::string::npos) << tag;
}

namespace {

struct Case {
  const char* xml;  // one element with id "it"
  std::function<void(Fl_Widget*)> check;
};

int type(Fl_Widget* w) {
  return w->type();
}
Fl_Spinner* spinner(Fl_Widget* w) {
  return static_cast<Fl_Spinner*>(w);
}
Fl_Progress* progress(Fl_Widget* w) {
  return static_cast<Fl_Progress*>(w);
}

}  // namespace

TEST(MoreTags, AttributesReachTheirWidgets) {
  const std::vector<Case> cases = {
      // "radio" on every button kind, and 0 gives back the class's own kind.
      {"<roundButton id='it' radio='1'/>",
       [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_RADIO_BUTTON); }},
      {"<returnButton id='it' button.radio='1'/>",
       [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_RADIO_BUTTON); }},
      {"<toggleButton id='it' radio='0'/>",
       [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_TOGGLE_BUTTON); }},
      {"<radioLightButton id='it' radio='0'/>",
       [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_TOGGLE_BUTTON); }},
      {"<roundButton id='it'/>", [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_TOGGLE_BUTTON); }},
      {"<button id='it' radio='0'/>", [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_NORMAL_BUTTON); }},
      {"<radioLightButton id='it' radio='yes'/>",  // not a flag: unchanged
       [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_RADIO_BUTTON); }},
      {"<button id='it' radio='1' value='1'/>",
       [](Fl_Widget* w) { EXPECT_EQ(static_cast<Fl_Button*>(w)->value(), 1); }},
      // A simple counter is FLTK's simple type.
      {"<simpleCounter id='it'/>", [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_SIMPLE_COUNTER); }},
      {"<counter id='it'/>", [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_NORMAL_COUNTER); }},
      // A spinner's own range, step and number, in any order; FLTK's
      // defaults otherwise. Values FLTK cannot take change nothing.
      {"<spinner id='it'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(spinner(w)->minimum(), 1);
         EXPECT_EQ(spinner(w)->maximum(), 100);
         EXPECT_EQ(spinner(w)->step(), 1);
         EXPECT_EQ(spinner(w)->value(), 1);
       }},
      {"<spinner id='it' number='250' minimum='-5' maximum='500' step='0.5'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(spinner(w)->minimum(), -5);
         EXPECT_EQ(spinner(w)->maximum(), 500);
         EXPECT_EQ(spinner(w)->step(), 0.5);
         EXPECT_EQ(spinner(w)->value(), 250);
       }},
      {"<spinner id='it' spinner.number='7' maximum='3'/>",  // kept as written
       [](Fl_Widget* w) { EXPECT_EQ(spinner(w)->value(), 7); }},
      {"<spinner id='it' step='3e9' minimum='1e16' maximum='nan' number='12abc'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(spinner(w)->step(), 1);
         EXPECT_EQ(spinner(w)->minimum(), 1);
         EXPECT_EQ(spinner(w)->maximum(), 100);
         EXPECT_EQ(spinner(w)->value(), 1);
       }},
      // Decimals or whole numbers, whatever the order of "float" and "step";
      // without "float", FLTK's rule: as the step has.
      {"<spinner id='it' float='1' step='1' number='3'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(spinner(w)->type(), FL_FLOAT_INPUT);
         EXPECT_STREQ(spinner(w)->format(), "%.*f");
       }},
      {"<spinner id='it' step='0.5' float='0'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(spinner(w)->type(), FL_INT_INPUT);
         EXPECT_STREQ(spinner(w)->format(), "%.0f");
       }},
      {"<spinner id='it' float='0' step='0.5'/>",
       [](Fl_Widget* w) { EXPECT_EQ(spinner(w)->type(), FL_INT_INPUT); }},
      {"<spinner id='it' step='0.5' float='2'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(spinner(w)->type(), FL_FLOAT_INPUT);
         EXPECT_STREQ(spinner(w)->format(), "%g");
       }},
      // A progress bar shows its number within its range, whatever the order.
      {"<progress id='it'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(progress(w)->minimum(), 0);
         EXPECT_EQ(progress(w)->maximum(), 100);
         EXPECT_EQ(progress(w)->value(), 0);
       }},
      {"<progress id='it' number='150' maximum='200' minimum='100'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(progress(w)->minimum(), 100);
         EXPECT_EQ(progress(w)->maximum(), 200);
         EXPECT_EQ(progress(w)->value(), 150);
       }},
      {"<progress id='it' number='1e15' maximum='1'/>",
       [](Fl_Widget* w) { EXPECT_EQ(progress(w)->value(), 1); }},
      {"<progress id='it' minimum='10' maximum='0' number='-3'/>",  // reversed
       [](Fl_Widget* w) { EXPECT_EQ(progress(w)->value(), 0); }},
      {"<progress id='it' number='50' maximum='1e300'/>",
       [](Fl_Widget* w) { EXPECT_EQ(progress(w)->maximum(), 100); }},
      // Nice sliders, whatever the order of "nice" and the orientation; 0
      // gives back the class's look; a scrollbar keeps its own.
      {"<slider id='it' nice='1' vertical='1'/>",
       [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_VERT_NICE_SLIDER); }},
      {"<valueSlider id='it' horizontal='1' nice='1'/>",
       [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_HOR_NICE_SLIDER); }},
      {"<fillSlider id='it' nice='1' slider.nice='0' vertical='1'/>",
       [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_VERT_FILL_SLIDER); }},
      {"<slider id='it' nice='0'/>", [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_HOR_SLIDER); }},
      {"<slider id='it' nice='yes'/>", [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_HOR_SLIDER); }},
      {"<scrollbar id='it' nice='1'/>", [](Fl_Widget* w) { EXPECT_EQ(type(w), FL_HORIZONTAL); }},
      // The box of a button that is on, of a menu's chosen entry.
      {"<checkButton id='it' down_box='diamond_down' radio='1'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(static_cast<Fl_Button*>(w)->down_box(), FL_DIAMOND_DOWN_BOX);
         EXPECT_EQ(type(w), FL_RADIO_BUTTON);
       }},
      {"<roundButton id='it' button.down_box='FL_ROUND_DOWN_BOX'/>",
       [](Fl_Widget* w) { EXPECT_EQ(static_cast<Fl_Button*>(w)->down_box(), FL_ROUND_DOWN_BOX); }},
      {"<lightButton id='it' down_box='nobox'/>",  // not a box: unchanged
       [](Fl_Widget* w) { EXPECT_EQ(static_cast<Fl_Button*>(w)->down_box(), FL_NO_BOX); }},
      {"<choice id='it' down_box='flat'/>",
       [](Fl_Widget* w) { EXPECT_EQ(static_cast<Fl_Menu_*>(w)->down_box(), FL_FLAT_BOX); }},
      {"<menuBar id='it' down_box='down'/>",
       [](Fl_Widget* w) { EXPECT_EQ(static_cast<Fl_Menu_*>(w)->down_box(), FL_DOWN_BOX); }},
      {"<inputChoice id='it' down_box='border'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(static_cast<Fl_Input_Choice*>(w)->down_box(), FL_BORDER_BOX);
       }},
      // The multi-line input is FLTK's multi-line type.
      {"<multiLineInput id='it'/>",
       [](Fl_Widget* w) { EXPECT_EQ(type(w) & 7, FL_MULTILINE_INPUT); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    auto gui = load(c.xml);
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    ASSERT_NE(gui->find("it"), nullptr);
    c.check(gui->find("it"));
  }
}

TEST(MoreTags, WizardShowsTheChildThatCurrentNames) {
  struct WizardCase {
    const char* attribute;
    const char* shown;  // the id of the one visible child
  } cases[] = {
      {"", "p0"},
      {"current='1'", "p1"},
      {"current=' 2 '", "p2"},
      {"current='p2'", "p2"},
      {"wizard.current='p1'", "p1"},
      // Nothing that fits a child: the first is shown.
      {"current='3'", "p0"},
      {"current='-1'", "p0"},
      {"current='x'", "p0"},
      {"current='99999999999'", "p0"},
      {"current=''", "p0"},
      {"current='inner'", "p0"},  // an id, but not of a child
  };
  for (const WizardCase& c : cases) {
    SCOPED_TRACE(c.attribute);
    auto gui = load(std::string("<wizard id='w' w='100' h='100' ") + c.attribute +
                    ">\n"
                    "  <group id='p0' w='100' h='100'><widget id='inner'/></group>\n"
                    "  <group id='p1' w='100' h='100'/>\n"
                    "  <group id='p2' w='100' h='100'/>\n"
                    "</wizard>\n");
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    auto* wizard = dynamic_cast<Fl_Wizard*>(gui->find("w"));
    ASSERT_NE(wizard, nullptr);
    for (const char* id : {"p0", "p1", "p2"})
      EXPECT_EQ(gui->find(id)->visible() != 0, std::strcmp(id, c.shown) == 0) << id;
    EXPECT_EQ(wizard->value(), gui->find(c.shown));
  }
  // With the first child hidden, the first visible one is shown; "next"
  // moves on as FLTK's wizard does.
  auto gui =
      load("<wizard id='w'><group id='a' visible='0'/><group id='b'/><group id='c'/></wizard>");
  auto* wizard = static_cast<Fl_Wizard*>(gui->find("w"));
  EXPECT_EQ(wizard->value(), gui->find("b"));
  wizard->next();
  EXPECT_EQ(wizard->value(), gui->find("c"));
}

TEST(MoreTags, TileTakesItsResizableChildById) {
  auto gui = load(
      "<tile id='t' w='200' h='100' resizable='r'>\n"
      "  <widget w='100' h='100'/>\n"
      "  <widget id='r' x='100' w='100' h='100'/>\n"
      "</tile>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  EXPECT_EQ(gui->find("t")->as_group()->resizable(), gui->find("r"));
}

TEST(MoreTags, ASubwindowIsAChildWindowWhereverItStands) {
  auto gui = load(
      "<window id='top' w='300' h='200'>\n"
      "  <group id='g' x='20' y='30' w='260' h='160'>\n"
      "    <subwindow id='s' x='10' y='10' w='200' h='100' resizable='b' label='sub'>\n"
      "      <button id='b' x='5' y='6' w='100' h='30'/>\n"
      "      <subwindow id='s2' y='50' w='50' h='40'><widget id='deep' x='1' y='2'/></subwindow>\n"
      "      <group id='inner' x='60' y='50'><widget id='leaf' x='1' y='2'/></group>\n"
      "    </subwindow>\n"
      "    <subwindow id='plain' w='10' h='10'/>\n"
      "  </group>\n"
      "  <button id='after' x='1' y='2'/>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto at = [&](const char* id) {
    Fl_Widget* w = gui->find(id);
    return std::to_string(w->x()) + "," + std::to_string(w->y());
  };
  Fl_Widget* s = gui->find("s");
  EXPECT_EQ(s->parent(), gui->find("g"));
  EXPECT_EQ(s->as_window()->window(), gui->find("top"));
  EXPECT_EQ(s->as_group()->resizable(), gui->find("b"));
  EXPECT_STREQ(s->label(), "sub");
  // Positions: a subwindow's in the window it is in, its children's in it.
  EXPECT_EQ(at("s"), "30,40");
  EXPECT_EQ(at("b"), "5,6");
  EXPECT_EQ(at("s2"), "0,50");
  EXPECT_EQ(gui->find("s2")->parent(), s);
  EXPECT_EQ(at("deep"), "1,2");
  EXPECT_EQ(at("leaf"), "61,52");
  EXPECT_EQ(at("plain"), "20,30");  // the corner of its group
  // The containers end as they began: what follows is in the top window.
  EXPECT_EQ(gui->find("after")->parent(), gui->find("top"));
  EXPECT_EQ(at("after"), "1,2");
  EXPECT_EQ(Fl_Group::current(), nullptr);

  // As the root, with no container around it, it is a window of its own.
  auto root =
      load("<subwindow id='s' x='5' y='6' w='70' h='80'><button id='b' x='1'/></subwindow>");
  ASSERT_TRUE(root->errors().empty()) << errorText(*root);
  EXPECT_EQ(root->root()->parent(), nullptr);
  EXPECT_EQ(root->root()->x(), 5);
  EXPECT_EQ(root->find("b")->parent(), root->root());
  EXPECT_EQ(root->find("b")->x(), 1);
}
