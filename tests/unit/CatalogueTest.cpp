// Every tag of the format: the FLTK 1.3 class it builds, the attributes its
// chain accepts, and the class-specific attributes with their shadowing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Adjuster.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Fill_Dial.H>
#include <FL/Fl_Fill_Slider.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Line_Dial.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Radio_Light_Button.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Roller.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Toggle_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>

#include "catalogue/Extensions.h"
#include "support/TestTags.h"
#include "toolkit/Containers.h"
#include "toolkit/Flags.h"
#include "toolkit/Menus.h"
#include "toolkit/Valuators.h"

using lodra::findFactory;
using lodra::HierarhyWidgetFactory;
using lodra::test::errorText;
using lodra::test::load;

namespace {

template <class T>
bool isA(Fl_Widget* w) {
  return dynamic_cast<T*>(w) != nullptr;
}
// An input that is not an output ("input", "numericInput").
bool isPlainInput(Fl_Widget* w) {
  return isA<Fl_Input>(w) && !isA<Fl_Output>(w);
}
// "group" builds the plain group, no other container.
bool isPlainGroup(Fl_Widget* w) {
  return typeid(*w) == typeid(lodra::toolkit::Group);
}

struct Tag {
  const char* tag;
  bool (*builds)(Fl_Widget*);
  std::vector<const char*>
      chain;  // the tags above it, nearest first; "" is the untagged valuator level
};

// The catalogue as a user reads it: tag, FLTK 1.3 class, parents up to "widget".
const std::vector<Tag> kTags = {
    {"widget", isA<Fl_Box>, {}},
    {"button", isA<Fl_Button>, {"widget"}},
    {"checkButton", isA<Fl_Check_Button>, {"button", "widget"}},
    {"lightButton", isA<Fl_Light_Button>, {"checkButton", "button", "widget"}},
    {"radioLightButton",
     isA<Fl_Radio_Light_Button>,
     {"lightButton", "checkButton", "button", "widget"}},
    {"highlightButton", isA<Fl_Button>, {"button", "widget"}},
    {"repeatButton", isA<Fl_Repeat_Button>, {"button", "widget"}},
    {"returnButton", isA<Fl_Return_Button>, {"button", "widget"}},
    {"toggleButton", isA<Fl_Toggle_Button>, {"button", "widget"}},
    {"clockOutput", isA<Fl_Clock_Output>, {"widget"}},
    {"clock", isA<Fl_Clock>, {"clockOutput", "widget"}},
    {"divider", isA<lodra::toolkit::Divider>, {"widget"}},
    {"input", isPlainInput, {"widget"}},
    {"numericInput", isPlainInput, {"input", "widget"}},
    {"floatInput", isA<Fl_Float_Input>, {"numericInput", "input", "widget"}},
    {"intInput", isA<Fl_Int_Input>, {"floatInput", "numericInput", "input", "widget"}},
    {"output", isA<Fl_Output>, {"input", "widget"}},
    {"multiLineOutput", isA<Fl_Multiline_Output>, {"output", "input", "widget"}},
    {"wordwrapOutput", isA<Fl_Multiline_Output>, {"output", "input", "widget"}},
    {"invisibleBox", isA<Fl_Box>, {"widget"}},
    {"item", isA<lodra::toolkit::Item>, {"widget"}},
    {"adjuster", isA<Fl_Adjuster>, {"", "widget"}},
    {"dial", isA<Fl_Dial>, {"", "widget"}},
    {"fillDial", isA<Fl_Fill_Dial>, {"dial", "", "widget"}},
    {"lineDial", isA<Fl_Line_Dial>, {"dial", "", "widget"}},
    {"slider", isA<Fl_Slider>, {"", "widget"}},
    {"fillSlider", isA<Fl_Fill_Slider>, {"slider", "", "widget"}},
    {"scrollbar", isA<Fl_Scrollbar>, {"slider", "", "widget"}},
    {"valueSlider", isA<Fl_Value_Slider>, {"slider", "", "widget"}},
    {"thumbWheel", isA<Fl_Roller>, {"", "widget"}},
    {"valueInput", isA<Fl_Value_Input>, {"", "widget"}},
    {"valueOutput", isA<Fl_Value_Output>, {"", "widget"}},
    {"group", isPlainGroup, {"widget"}},
    {"menu", isA<Fl_Menu_>, {"group", "widget"}},
    {"browser", isA<Fl_Hold_Browser>, {"menu", "group", "widget"}},
    {"multiBrowser", isA<Fl_Multi_Browser>, {"browser", "menu", "group", "widget"}},
    {"choice", isA<Fl_Choice>, {"menu", "group", "widget"}},
    {"cycleButton", isA<Fl_Menu_>, {"menu", "group", "widget"}},
    {"itemGroup", isA<lodra::toolkit::ItemGroup>, {"menu", "group", "widget"}},
    {"menuBar", isA<Fl_Menu_Bar>, {"menu", "group", "widget"}},
    {"popupMenu", isA<Fl_Menu_Button>, {"menu", "group", "widget"}},
    {"packedGroup", isA<Fl_Pack>, {"group", "widget"}},
    {"scrollGroup", isA<Fl_Scroll>, {"group", "widget"}},
    {"tabGroup", isA<Fl_Tabs>, {"group", "widget"}},
    {"window", isA<Fl_Window>, {"group", "widget"}},
    {"shapedWindow", isA<Fl_Window>, {"window", "group", "widget"}},
};

// The qualified attributes of each level that registers any.
const std::vector<std::pair<const char*, std::vector<const char*>>> kOwn = {
    {"widget", {"rectangle.x", "widget.label", "widget.value", "widget.color"}},
    {"button", {"button.set", "button.value"}},
    {"clockOutput", {"clockOutput.value"}},
    {"adjuster", {"adjuster.soft"}},
    {"dial", {"dial.angle1", "dial.angle2"}},
    {"slider", {"slider.slider_size", "slider.tick_size"}},
    {"scrollbar", {"scrollbar.pagesize"}},
    {"group", {"group.resizable"}},
    {"packedGroup", {"packedGroup.spacing"}},
};

std::string shortName(const char* qualified) {
  return std::strchr(qualified, '.') + 1;
}

}  // namespace

TEST(Catalogue, EveryTagBuildsItsClassAndAcceptsExactlyTheAttributesOfItsChain) {
  ASSERT_EQ(kTags.size(), 46u);
  for (const Tag& t : kTags) {
    SCOPED_TRACE(t.tag);
    auto* factory = dynamic_cast<HierarhyWidgetFactory*>(findFactory(t.tag));
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(factory->widgetClass(), nullptr);
    EXPECT_EQ(std::strncmp(factory->widgetClass(), "Fl_", 3), 0) << factory->widgetClass();

    // The parent chain, link by link.
    std::vector<const char*> levels{t.tag};
    levels.insert(levels.end(), t.chain.begin(), t.chain.end());
    const HierarhyWidgetFactory* f = factory->parent();
    for (size_t i = 1; i < levels.size(); ++i, f = f->parent()) {
      ASSERT_NE(f, nullptr) << "level " << i;
      if (*levels[i]) {
        EXPECT_EQ(f, findFactory(levels[i])) << levels[i];
      } else {
        EXPECT_TRUE(f->attributes().empty());
        for (const auto& entry : lodra::tagRegistry())
          EXPECT_NE(entry.second, f) << entry.first;
      }
    }
    EXPECT_EQ(f, nullptr);

    // Every qualified name of a level in the chain is accepted, each of
    // another branch is not ("dial.angle1" on a slider).
    for (const auto& [owner, names] : kOwn) {
      bool inChain = std::find_if(levels.begin(), levels.end(), [&](const char* l) {
                       return std::strcmp(l, owner) == 0;
                     }) != levels.end();
      for (const char* name : names)
        EXPECT_EQ(factory->findSetter(name) != nullptr, inChain) << name;
    }

    // A short name reaches the nearest level that registers it.
    std::set<std::string> seen;
    for (const char* level : levels)
      for (const auto& [owner, names] : kOwn)
        if (std::strcmp(owner, level) == 0)
          for (const char* name : names)
            if (seen.insert(shortName(name)).second) {
              EXPECT_EQ(factory->findSetter(shortName(name).c_str()), factory->findSetter(name))
                  << name;
            }

    // Loading the element builds the FLTK 1.3 class, with common attributes.
    std::string xml = std::string("<") + t.tag + " id='it' label='L' w='40' h='30'/>";
    auto gui = load(xml);
    EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
    Fl_Widget* w = gui->find("it");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(t.builds(w)) << typeid(*w).name();
    EXPECT_STREQ(w->label(), "L");
    EXPECT_EQ(w->w(), 40);
    EXPECT_EQ(w->h(), 30);
  }
}

TEST(Catalogue, RegistryHoldsTheFormatsTagsAndMatchesThemExactly) {
  // The test binary registers tags of its own beside the catalogue, and the
  // extensions are tags beyond the format's.
  const std::set<std::string> testTags = {"tbox", "tgroup", "twindow", "tbase", "tmid", "tleaf"};
  std::set<std::string> expected;
  for (const Tag& t : kTags)
    expected.insert(t.tag);
  std::set<std::string> registered;
  for (const auto& entry : lodra::tagRegistry())
    if (!testTags.count(entry.first) && !lodra::extensionTags().count(entry.first))
      registered.insert(entry.first);
  EXPECT_EQ(registered, expected);
  EXPECT_EQ(registered.size(), 46u);
  // Each tag names the FLTK 1.3 class it builds, for listings.
  for (auto [tag, fltkClass] : {std::pair{"widget", "Fl_Box"},
                                {"browser", "Fl_Hold_Browser"},
                                {"thumbWheel", "Fl_Roller"},
                                {"shapedWindow", "Fl_Window"}})
    EXPECT_STREQ(dynamic_cast<HierarhyWidgetFactory*>(findFactory(tag))->widgetClass(), fltkClass);

  auto gui = load(
      "<group>\n"
      "  <Button/>\n"
      "  <valuator/>\n"
      "  <Group/>\n"
      "  <shapedwindow/>\n"
      "</group>\n");
  EXPECT_EQ(errorText(*gui),
            "2: \"Button\" is not valid widget name\n"
            "3: \"valuator\" is not valid widget name\n"
            "4: \"Group\" is not valid widget name\n"
            "5: \"shapedwindow\" is not valid widget name\n");
}

namespace {

struct AttributeCase {
  const char* xml;  // one element with id "it"
  std::function<void(Fl_Widget*)> check;
};

int buttonValue(Fl_Widget* w) {
  return static_cast<Fl_Button*>(w)->value();
}

}  // namespace

TEST(ClassAttributes, ReachTheirWidgetsAndShadowTheCommonOnes) {
  using namespace lodra::toolkit;
  const std::vector<AttributeCase> cases = {
      // "set" and "value" on buttons are one value; the later attribute decides.
      {"<button id='it' set='1'/>", [](Fl_Widget* w) { EXPECT_EQ(buttonValue(w), 1); }},
      {"<button id='it' value='1' set='0'/>", [](Fl_Widget* w) { EXPECT_EQ(buttonValue(w), 0); }},
      {"<toggleButton id='it' set='0' value='1'/>",
       [](Fl_Widget* w) { EXPECT_EQ(buttonValue(w), 1); }},
      {"<radioLightButton id='it' button.value='1'/>",
       [](Fl_Widget* w) { EXPECT_EQ(buttonValue(w), 1); }},
      // "widget.value" reaches the common flag, which on a button is its
      // state: one value under all three names, the changed flag left alone.
      {"<checkButton id='it' widget.value='1'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(buttonValue(w), 1);
         EXPECT_TRUE(value(w));
       }},
      {"<toggleButton id='it' set='1' changed='1' widget.value='0'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(buttonValue(w), 0);
         EXPECT_TRUE(w->changed());
       }},
      {"<lightButton id='it' widget.value='1' button.value='0'/>",
       [](Fl_Widget* w) { EXPECT_FALSE(value(w)); }},
      {"<checkButton id='it' value='1'/>", [](Fl_Widget* w) { EXPECT_TRUE(value(w)); }},
      // The clock's "value" is its time.
      {"<clock id='it' value='86399'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(static_cast<Fl_Clock_Output*>(w)->value(), 86399ul);
         EXPECT_FALSE(value(w));
       }},
      {"<clockOutput id='it' clockOutput.value='3600' widget.value='1'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(static_cast<Fl_Clock_Output*>(w)->value(), 3600ul);
         EXPECT_TRUE(value(w));
       }},
      // Elsewhere "value" is the common flag.
      {"<input id='it' value='1'/>", [](Fl_Widget* w) { EXPECT_TRUE(value(w)); }},
      // A cycle button is a menu: no "set", and "value" is the common one.
      {"<cycleButton id='it' set='1' value='1'/>", [](Fl_Widget* w) { EXPECT_TRUE(value(w)); }},
      {"<adjuster id='it' soft='0'/>",
       [](Fl_Widget* w) { EXPECT_EQ(static_cast<Fl_Adjuster*>(w)->soft(), 0); }},
      {"<dial id='it' soft='0' angle1='10' angle2='200'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(static_cast<Fl_Dial*>(w)->angle1(), 10);
         EXPECT_EQ(static_cast<Fl_Dial*>(w)->angle2(), 200);
       }},
      {"<fillDial id='it' dial.angle1='-30' dial.angle2='40000'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(static_cast<Fl_Dial*>(w)->angle1(), -30);
         EXPECT_EQ(static_cast<Fl_Dial*>(w)->angle2(), 0);  // out of range for short
       }},
      // The knob size is in pixels of the track (the box's border excluded).
      {"<slider id='it' w='210' h='20' slider_size='20' tick_size='5'/>",
       [](Fl_Widget* w) {
         auto* s = static_cast<Fl_Slider*>(w);
         EXPECT_EQ(slider_size(s), 20);
         EXPECT_FLOAT_EQ(s->slider_size(), 20.0f / (210 - Fl::box_dw(s->box())));
         EXPECT_EQ(tick_size(s), 5);
       }},
      {"<valueSlider id='it' slider.tick_size='7' pagesize='9'/>",
       [](Fl_Widget* w) {
         EXPECT_EQ(tick_size(static_cast<Fl_Slider*>(w)), 7);
         const State* s = peekState(w);  // "pagesize" is the scrollbar's only
         EXPECT_TRUE(s && !(s->set & SetPagesize));
       }},
      // A scrollbar's track lies between its arrows, a value slider's beside
      // its number.
      {"<scrollbar id='it' w='200' h='16' scrollbar.pagesize='30' slider_size='10'/>",
       [](Fl_Widget* w) {
         auto* s = static_cast<Fl_Scrollbar*>(w);
         EXPECT_EQ(pagesize(s), 30);
         EXPECT_EQ(slider_size(s), 10);
         int thick = 16 - Fl::box_dh(s->box());
         EXPECT_FLOAT_EQ(s->slider_size(), 10.0f / (200 - Fl::box_dw(s->box()) - 2 * thick));
       }},
      // Sizes near the limit of int, kept within what X shows: a scrollbar
      // less than three times as long as it is thick keeps its whole length
      // as the track.
      {"<scrollbar id='it' w='2147483647' h='800000000' slider_size='10'/>",
       [](Fl_Widget* w) {
         auto* s = static_cast<Fl_Scrollbar*>(w);
         EXPECT_EQ(s->w(), 32767);
         EXPECT_FLOAT_EQ(s->slider_size(), 10.0f / (s->w() - Fl::box_dw(s->box())));
       }},
      {"<valueSlider id='it' w='135' h='20' slider_size='10'/>",
       [](Fl_Widget* w) {
         auto* s = static_cast<Fl_Slider*>(w);
         EXPECT_FLOAT_EQ(s->slider_size(), 10.0f / (100 - Fl::box_dw(s->box())));
       }},
      {"<packedGroup id='it' spacing='4'/>",
       [](Fl_Widget* w) { EXPECT_EQ(static_cast<Fl_Pack*>(w)->spacing(), 4); }},
  };
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.xml);
    auto gui = load(c.xml);
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    ASSERT_NE(gui->find("it"), nullptr);
    c.check(gui->find("it"));
  }
}

// The knob's pixels hold whatever comes after them that changes the track:
// the orientation, the box, a style.
TEST(ClassAttributes, KnobSizeInPixelsFollowsLaterChangesOfTheTrack) {
  struct Case {
    const char* xml;  // one slider with id "it" and a knob of 20 pixels
    int track;        // the track the knob size counts against
  };
  const Case cases[] = {
      {"<slider id='it' slider_size='20' w='20' h='100' vertical='1'/>", 100 - 4},
      {"<slider id='it' slider_size='20' vertical='1' w='100' h='20' horizontal='1'/>", 100 - 4},
      {"<valueSlider id='it' slider_size='20' w='20' h='125' vertical='1'/>", 125 - 4 - 25},
      {"<scrollbar id='it' slider_size='20' w='16' h='100' vertical='1'/>", 100 - 2 * 16},
      {"<slider id='it' slider_size='20' w='100' h='20' box='flat'/>", 100},
      {"<slider id='it' slider_size='20' w='100' h='20' style='choice'/>", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    auto gui = load(c.xml);
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    auto* s = static_cast<Fl_Slider*>(gui->find("it"));
    EXPECT_EQ(lodra::toolkit::sliderTrack(s), c.track);
    EXPECT_FLOAT_EQ(s->slider_size(), 20.0f / c.track);
    // A fraction the program sets afterwards stays while the track does.
    s->slider_size(0.5);
    s->resize(s->x(), s->y(), s->w(), s->h());
    EXPECT_FLOAT_EQ(s->slider_size(), 0.5f);
  }
}

TEST(ClassAttributes, SlidersScrollbarsAndWheelsAreHorizontalUnlessVertical) {
  for (const char* tag : {"slider", "fillSlider", "scrollbar", "valueSlider", "thumbWheel"}) {
    SCOPED_TRACE(tag);
    auto gui = load(std::string("<group>\n  <") + tag + " id='h'/>\n  <" + tag +
                    " id='v' vertical='1'/>\n</group>");
    EXPECT_EQ(gui->find("h")->type() & FL_HORIZONTAL, FL_HORIZONTAL);
    EXPECT_EQ(gui->find("v")->type() & FL_HORIZONTAL, 0);
  }
}

// Every container takes "resizable". Where the element's widget is itself an
// FLTK group (the menus are not), that group shows the outcome: the widget
// named, and none for a name no widget has or for no "resizable" at all.
TEST(ClassAttributes, ResizableOnEveryContainerElement) {
  for (const char* tag :
       {"group", "menu", "browser", "multiBrowser", "choice", "cycleButton", "itemGroup", "menuBar",
        "popupMenu", "packedGroup", "scrollGroup", "tabGroup", "window", "shapedWindow"}) {
    SCOPED_TRACE(tag);
    for (const char* name : {"in", "nothing", ""}) {
      std::string resizable = *name ? std::string(" resizable='") + name + "'" : "";
      auto gui = load(std::string("<") + tag + " id='c'" + resizable + ">\n  <item id='in'/>\n</" +
                      tag + ">");
      ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
      Fl_Widget* c = gui->find("c");
      ASSERT_NE(c, nullptr);
      if (!c->as_group()) continue;
      EXPECT_EQ(c->as_group()->resizable(), std::string(name) == "in" ? gui->find("in") : nullptr)
          << "resizable '" << name << "'";
    }
  }
}

TEST(Catalogue, GalleryUsesEveryTagAndLoadsWithoutADisplay) {
  std::ifstream file(LODRA_EXAMPLES "/gallery.xml");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::set<std::string> used;
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    size_t end = at + 1;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
      ++end;
    used.insert(text.substr(at + 1, end - at - 1));
  }
  for (const Tag& t : kTags)
    EXPECT_TRUE(used.count(t.tag)) << t.tag;

  lodra::GUI gui(LODRA_EXAMPLES "/gallery.xml");
  EXPECT_EQ(errorText(gui), "");
  EXPECT_NE(dynamic_cast<Fl_Window*>(gui.root()), nullptr);
}

// Every attribute of the format's tags and of lodra's own, extensions
// included, says how its value converts, so that a checker can tell a value
// that does not convert: a new attribute without a kind fails here.
TEST(Catalogue, EveryAttributeDeclaresTheKindOfItsValue) {
  std::vector<std::string> missing;
  std::vector<std::string> tags(lodra::extensionTags().begin(), lodra::extensionTags().end());
  for (const Tag& t : kTags)
    tags.emplace_back(t.tag);
  for (const std::string& tag : tags) {
    auto* factory = dynamic_cast<HierarhyWidgetFactory*>(findFactory(tag.c_str()));
    ASSERT_NE(factory, nullptr) << tag;
    for (const HierarhyWidgetFactory* f = factory; f; f = f->parent()) {
      const lodra::AttributeTable* tables[] = {&f->attributes(), lodra::extensionAttributes(*f)};
      for (const lodra::AttributeTable* table : tables)
        for (const auto& attribute : table ? *table : lodra::AttributeTable{})
          if (!lodra::kindOf(attribute.second)) missing.push_back(tag + " " + attribute.first);
    }
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " without a kind, the first: " << missing[0];
  // The kinds that checks rely on.
  auto* group = dynamic_cast<HierarhyWidgetFactory*>(findFactory("group"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(lodra::kindOf(group->findSetter("resizable")), &lodra::kinds::widgetId);
  EXPECT_EQ(lodra::kindOf(group->findSetter("color")), &lodra::kinds::colour);
}
