// Tags and attributes that a program defines for its own widget classes, and
// loads that end when a setter or creator throws or makes no widget, or when
// a widget is not of the class its attributes need.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Widget.H>

#include <lodra/Attributes.h>
#include <lodra/Creators.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/Vocabulary.h>

#include "support/TestTags.h"

using lodra::defineAttribute;
using lodra::defineContainer;
using lodra::defineLeaf;
using lodra::Definition;
using lodra::WidgetCreator;
using lodra::test::errorText;
using lodra::test::load;
using lodra::test::VocabularyGuard;

namespace {

int ledsAlive = 0;

// A widget class of the program's own.
struct Led : Fl_Widget {
  Led(int x, int y, int w, int h, const char* l) : Fl_Widget(x, y, w, h, l) { ++ledsAlive; }
  ~Led() override { --ledsAlive; }
  void draw() override {}
  bool lit = false;
};

void setLit(Fl_Widget* w, const char* v, WidgetCreator*) {
  static_cast<Led*>(w)->lit = lodra::fromString<bool>(v);
}

// Appends the mark and the value to the label, to see which setters ran.
template <char Mark>
void append(Fl_Widget* w, const char* v, WidgetCreator*) {
  w->copy_label((std::string(w->label() ? w->label() : "") + Mark + v).c_str());
}

void throwRuntime(Fl_Widget*, const char*, WidgetCreator*) {
  throw std::runtime_error("no such colour");
}
void throwInt(Fl_Widget*, const char*, WidgetCreator*) {
  throw 42;
}

// A setter that resolves names, as a callback attribute would.
void setHandler(Fl_Widget* w, const char* v, WidgetCreator*) {
  if (std::string(v) == "onOk") {
    w->copy_label("handled");
    return;
  }
  lodra::reportProblem(("unknown handler \"" + std::string(v) + '"').c_str(), 5);
}

// A composite container: nested elements go to an inner group, and it
// counts how often it was told they are complete.
struct Frame : Fl_Group {
  Frame(int x, int y, int w, int h, const char* l) : Fl_Group(x, y, w, h, l) {
    inner = new Fl_Group(0, 0, 0, 0);
    inner->end();
    end();
  }
  Fl_Group* inner;
  int done = 0;
};

lodra::TagDefinition frame(const char* tag, void (*childrenDone)(Fl_Widget*)) {
  lodra::TagDefinition d;
  d.tag = tag;
  d.parent = "group";
  d.kind = lodra::TagKind::Container;
  d.make = lodra::makeWidget<Frame>;
  d.childGroup = [](Fl_Widget* w) -> Fl_Group* { return static_cast<Frame*>(w)->inner; };
  d.childrenDone = childrenDone;
  return d;
}

std::string vocabulary() {
  std::ostringstream out;
  lodra::writeVocabulary(out);
  return out.str();
}

}  // namespace

TEST(CustomTags, ALeafTagBuildsItsClassWithItsOwnAndInheritedAttributes) {
  VocabularyGuard guard;
  ASSERT_EQ(defineLeaf<Led>("tled", "widget", {{"lit", setLit}}, "Led"), Definition::Defined);
  auto gui = load(
      "<group w='100' h='100'>\n"
      "  <group x='10' y='10' w='50' h='50'>\n"
      "    <tled id='a' x='5' y='6' w='20' h='10' label='A' lit='1'>\n"
      "      <tled id='sibling'/>\n"
      "    </tled>\n"
      "    <tled id='b' tled.lit='1' lit='0' widget.color='1'/>\n"
      "  </group>\n"
      "</group>\n");
  EXPECT_EQ(errorText(*gui), "");
  auto* a = dynamic_cast<Led*>(gui->find("a"));
  auto* b = dynamic_cast<Led*>(gui->find("b"));
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->lit);
  EXPECT_FALSE(b->lit);   // the later of the two names wins
  EXPECT_EQ(a->x(), 15);  // relative to its container, as every widget
  EXPECT_EQ(a->y(), 16);
  EXPECT_EQ(a->w(), 20);
  EXPECT_STREQ(a->label(), "A");
  EXPECT_EQ(b->color(), 1u);
  EXPECT_EQ(gui->find("sibling")->parent(), a->parent());  // a leaf holds no children
  EXPECT_EQ(a->parent()->children(), 3);

  auto* factory = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory("tled"));
  ASSERT_NE(factory, nullptr);
  EXPECT_STREQ(factory->widgetClass(), "Led");
  EXPECT_NE(vocabulary().find("tled (parent widget): Led\n  lit tled.lit\n"), std::string::npos);
}

TEST(CustomTags, ContainersTakeTheirChildrenWhereTheDefinitionSays) {
  VocabularyGuard guard;
  ASSERT_EQ(defineContainer<Fl_Group>("tpanel", "group"), Definition::Defined);
  ASSERT_EQ(lodra::defineTag(frame("tframe", [](Fl_Widget* w) { ++static_cast<Frame*>(w)->done; })),
            Definition::Defined);
  Fl_Group host(0, 0, 10, 10);
  host.end();
  Fl_Group::current(&host);
  {
    auto gui = load(
        "<tpanel id='p' resizable='k' w='100' h='100'>\n"
        "  <widget id='k'/>\n"
        "  <tframe id='f'>\n"
        "    <widget id='in'/>\n"
        "    <widget/>\n"
        "  </tframe>\n"
        "</tpanel>\n");
    EXPECT_EQ(errorText(*gui), "");
    auto* panel = dynamic_cast<Fl_Group*>(gui->find("p"));
    auto* f = dynamic_cast<Frame*>(gui->find("f"));
    ASSERT_TRUE(panel && f);
    EXPECT_EQ(panel->parent(), &host);
    EXPECT_EQ(panel->children(), 2);
    EXPECT_EQ(panel->resizable(), gui->find("k"));  // "group" attributes are inherited
    EXPECT_EQ(f->inner->children(), 2);
    EXPECT_EQ(gui->find("in")->parent(), f->inner);
    EXPECT_EQ(f->done, 1);
    EXPECT_EQ(Fl_Group::current(), &host);
  }
  Fl_Group::current(nullptr);
}

TEST(CustomTags, DefinitionsThatCannotBeMadeAreRefusedAndEnterNothing) {
  VocabularyGuard guard;
  ASSERT_EQ(defineLeaf<Led>("tmine", "widget"), Definition::Defined);
  std::size_t tags = lodra::tagRegistry().size();
  lodra::TagDefinition noMaker;
  noMaker.tag = "tnomaker";
  struct Case {
    Definition got, want;
  };
  const Case cases[] = {
      {defineLeaf<Led>("button", "widget"), Definition::TagExists},
      {defineLeaf<Led>("tmine", "widget"), Definition::TagExists},
      {defineLeaf<Led>("tbad", "nothing"), Definition::UnknownParent},
      {defineLeaf<Led>("tbad", "Widget"), Definition::UnknownParent},
      {defineLeaf<Led>("tbad", nullptr), Definition::UnknownParent},
      {defineLeaf<Led>("tbad", "(nothing)"), Definition::UnknownParent},
      {defineLeaf<Led>("tbad", "(widget)"), Definition::UnknownParent},  // a tagged level
      {defineLeaf<Led>("(valuator)", "widget"), Definition::Invalid},
      {defineLeaf<Led>("", "widget"), Definition::Invalid},
      {defineLeaf<Led>(nullptr, "widget"), Definition::Invalid},
      // Names no description can write.
      {defineLeaf<Led>("t led", "widget"), Definition::Invalid},
      {defineLeaf<Led>("1led", "widget"), Definition::Invalid},
      {defineLeaf<Led>("<tled>", "widget"), Definition::Invalid},
      {defineLeaf<Led>("tbad", "widget", {{"a b", setLit}}), Definition::Invalid},
      {defineAttribute("button", "-lit", setLit), Definition::Invalid},
      {lodra::defineTag(noMaker), Definition::Invalid},
      {defineLeaf<Led>("tbad", "widget", {{"a.b", setLit}}), Definition::Invalid},
      {defineLeaf<Led>("tbad", "widget", {{"id", setLit}}), Definition::Invalid},
      {defineLeaf<Led>("tbad", "widget", {{"lit", nullptr}}), Definition::Invalid},
      {defineAttribute("nothing", "lit", setLit), Definition::UnknownTag},
      {defineAttribute("button", "value", setLit), Definition::AttributeExists},
      {defineAttribute("button", "button.value", setLit), Definition::Invalid},
      {defineAttribute("button", "", setLit), Definition::Invalid},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i << ": " << describe(cases[i].got);
  EXPECT_EQ(lodra::tagRegistry().size(), tags);
  EXPECT_EQ(lodra::findFactory("tbad"), nullptr);
  EXPECT_STREQ(describe(Definition::TagExists), "tag exists");
  // XML's other name characters are names as any.
  ASSERT_EQ(defineLeaf<Led>("t-led.x:\xc3\xa9", "widget", {{"l_i-t", setLit}}),
            Definition::Defined);
  auto named = load("<t-led.x:\xc3\xa9 l_i-t='1'/>");
  ASSERT_NE(dynamic_cast<Led*>(named->root()), nullptr) << errorText(*named);
  EXPECT_TRUE(static_cast<Led*>(named->root())->lit);
  EXPECT_STREQ(describe(Definition::UnknownParent), "unknown parent tag");
  // The button's own value setter is still the one that runs.
  auto gui = load("<button value='1'/>");
  EXPECT_EQ(errorText(*gui), "");
}

// Tags and attributes defined between loads reach the next load through
// every index, a nearer level shadowing a farther one, and no index keeps a
// pointer into what changed (AddressSanitizer runs this too).
TEST(CustomTags, DefinitionsBetweenLoadsReachTheNextLoad) {
  VocabularyGuard guard;
  auto label = [](const char* xml) {
    auto gui = load(xml);
    EXPECT_EQ(errorText(*gui), "") << xml;
    return std::string(gui->root() && gui->root()->label() ? gui->root()->label() : "");
  };
  ASSERT_EQ(defineLeaf<Led>("tbase2", "widget", {{"mark", append<'a'>}}), Definition::Defined);
  EXPECT_EQ(label("<tbase2 mark='1' late='2'/>"), "a1");
  ASSERT_EQ(defineLeaf<Led>("tkid", "tbase2"), Definition::Defined);
  EXPECT_EQ(label("<tkid mark='1' late='2' tbase2.mark='3'/>"), "a1a3");
  ASSERT_EQ(defineAttribute("tbase2", "late", append<'b'>), Definition::Defined);
  EXPECT_EQ(label("<tkid mark='1' late='2'/>"), "a1b2");
  ASSERT_EQ(defineAttribute("tkid", "mark", append<'c'>), Definition::Defined);
  EXPECT_EQ(label("<tkid mark='1' late='2' tbase2.mark='3'/>"), "c1b2a3");
  EXPECT_EQ(label("<tbase2 mark='1'/>"), "a1");
  // An attribute added to a tag of the format reaches every tag below it.
  ASSERT_EQ(defineAttribute("widget", "glow", append<'g'>), Definition::Defined);
  EXPECT_EQ(label("<tkid glow='4'/>"), "g4");
  EXPECT_EQ(label("<button widget.glow='5'/>"), "g5");
  EXPECT_EQ(label("<slider glow='6'/>"), "g6");
  // The valuator level, which no element names, takes attributes and parents.
  ASSERT_EQ(defineAttribute("(valuator)", "span", append<'v'>), Definition::Defined);
  ASSERT_EQ(defineLeaf<Led>("tcounter", "(valuator)"), Definition::Defined);
  EXPECT_EQ(label("<slider span='1'/>"), "v1");
  EXPECT_EQ(label("<dial valuator.span='2'/>"), "v2");
  EXPECT_EQ(label("<tcounter span='3' glow='4'/>"), "v3g4");
  EXPECT_EQ(label("<button span='5'/>"), "");
  EXPECT_EQ(defineAttribute("(valuator)", "span", append<'w'>), Definition::AttributeExists);
}

TEST(CustomTags, AThrowingSetterOrCreatorEndsTheLoadLikeAnXmlError) {
  VocabularyGuard guard;
  ASSERT_EQ(defineLeaf<Led>("tthrow", "widget", {{"boom", throwRuntime}, {"odd", throwInt}}),
            Definition::Defined);
  // A setter of containers through a leaf tag: its creator is not a group's.
  ASSERT_EQ(defineLeaf<Led>("tres", "widget", {{"resizable", lodra::setGroupResizable}}),
            Definition::Defined);
  ASSERT_EQ(lodra::defineTag(frame("tfail", [](Fl_Widget*) { throw std::logic_error("late"); })),
            Definition::Defined);
  ASSERT_EQ(defineContainer<Led>("tnogroup", "widget"), Definition::Defined);  // not an Fl_Group
  struct Case {
    const char* inner;
    const char* errors;
  };
  const Case cases[] = {
      {"    <tthrow label='x' boom='1'/>\n", "4: \"tthrow\" could not be built: no such colour\n"},
      {"    <tthrow odd=''/>\n", "4: \"tthrow\" could not be built: unknown exception\n"},
      {"    <tres resizable='before'/>\n", "4: \"tres\" could not be built: std::bad_cast\n"},
      {"    <tfail>\n"
       "      <widget/>\n"
       "    </tfail>\n",
       "6: \"tfail\" could not be finished: late\n"},
      {"    <tnogroup/>\n",
       "4: \"tnogroup\" could not be built: a container without a group for its children\n"},
  };
  Fl_Group host(0, 0, 10, 10);
  host.end();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inner);
    int leds = ledsAlive;
    Fl_Group::current(&host);
    auto gui = load(std::string("<tgroup id='outer'>\n"
                                "  <tbox id='before'/>\n"
                                "  <tgroup>\n") +
                    c.inner +
                    "    <tbox id='after'/>\n"
                    "  </tgroup>\n"
                    "</tgroup>\n");
    EXPECT_EQ(errorText(*gui), c.errors);
    ASSERT_EQ(gui->errors().size(), 1u);
    EXPECT_EQ(gui->errors()[0]->code(), lodra::Error::XmlError);
    EXPECT_NE(gui->find("before"), nullptr);  // what was built stays
    EXPECT_EQ(gui->find("after"), nullptr);   // nothing after the error is built
    EXPECT_EQ(gui->root(), gui->find("outer"));
    EXPECT_EQ(ledsAlive, leds);  // the half-built widget is gone
    EXPECT_EQ(Fl_Group::current(), &host);

    // The document takes the next description as if nothing had happened.
    std::istringstream next("<tgroup>\n  <tthrow id='fine'/>\n</tgroup>\n");
    next >> *gui;
    EXPECT_EQ(errorText(*gui), "");
    EXPECT_NE(gui->find("fine"), nullptr);
  }
  // A root that throws leaves no root; the last end tag of a document too
  // stops the load.
  Fl_Group::current(nullptr);
  auto gui = load("<tthrow boom='1'/>");
  EXPECT_EQ(errorText(*gui), "1: \"tthrow\" could not be built: no such colour\n");
  EXPECT_EQ(gui->root(), nullptr);
  gui = load("<tfail>\n</tfail>\n");
  EXPECT_EQ(errorText(*gui), "2: \"tfail\" could not be finished: late\n");
  EXPECT_NE(gui->root(), nullptr);
  EXPECT_EQ(Fl_Group::current(), nullptr);
}

TEST(CustomTags, SettersReportProblemsAndTheLoadGoesOn) {
  VocabularyGuard guard;
  ASSERT_EQ(defineAttribute("widget", "handler", setHandler), Definition::Defined);
  auto gui = load(
      "<group>\n"
      "  <button id='a' handler='onOk'/>\n"
      "  <button handler='onOops'/>\n"
      "  <nothing/>\n"
      "  <input id='b'\n"
      "         handler='onCancel'/>\n"
      "</group>\n");
  EXPECT_EQ(errorText(*gui),
            "3: unknown handler \"onOops\"\n"
            "4: \"nothing\" is not valid widget name\n"
            "5: unknown handler \"onCancel\"\n");
  EXPECT_EQ(gui->errors()[0]->code(), 5);
  EXPECT_STREQ(gui->find("a")->label(), "handled");
  EXPECT_NE(gui->find("b"), nullptr);
  EXPECT_FALSE(lodra::reportProblem("outside a load", 5));
  EXPECT_EQ(gui->errors().size(), 3u);
}

namespace {

// What a setter saw of the document being loaded.
lodra::GUI* seenDocument = nullptr;
bool sawEarlierId = false;
void setSeen(Fl_Widget*, const char*, WidgetCreator*) {
  seenDocument = lodra::loadingDocument();
  sawEarlierId = seenDocument && seenDocument->find("earlier");
}

struct Boxed : Fl_Widget {
  Boxed(int x, int y, int w, int h, const char* l) : Fl_Widget(x, y, w, h, l) {
    box(FL_ROUND_UP_BOX);
  }
  void draw() override {}
};

}  // namespace

// A program's tag is a style name like the format's; an attribute added to a
// level of the format is an extension beside its table; setters see the
// document being loaded; listings say what a tag is.
TEST(CustomTags, TagsNameStylesAttributesOfTheFormatAreExtensionsSettersSeeTheDocument) {
  VocabularyGuard guard;
  ASSERT_EQ(defineLeaf<Boxed>("tboxed", "widget", {{"seen", setSeen}}), Definition::Defined);
  auto gui = load(
      "<group><widget id='earlier'/><button id='b' style='tboxed'/><tboxed seen='1'/></group>");
  EXPECT_EQ(errorText(*gui), "");
  EXPECT_EQ(gui->find("b")->box(), FL_ROUND_UP_BOX);
  EXPECT_EQ(seenDocument, gui.get());
  EXPECT_TRUE(sawEarlierId);
  EXPECT_EQ(lodra::loadingDocument(), nullptr);

  auto* button = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory("button"));
  const std::size_t own = button->attributes().size();
  ASSERT_EQ(defineAttribute("button", "tflash", append<'f'>), Definition::Defined);
  EXPECT_EQ(button->attributes().size(), own);  // the format's table as it was
  ASSERT_NE(lodra::extensionAttributes(*button), nullptr);
  EXPECT_EQ(lodra::extensionAttributes(*button)->count("button.tflash"), 1u);
  EXPECT_EQ(defineAttribute("button", "tflash", append<'g'>), Definition::AttributeExists);
  EXPECT_EQ(defineAttribute("(valuator)", "minimum", append<'g'>), Definition::AttributeExists);
  auto flashed = load("<toggleButton tflash='1'/>");
  EXPECT_STREQ(flashed->root()->label(), "f1");

  std::ostringstream out;
  lodra::writeVocabulary(out, nullptr, [](const char* tag) -> const char* {
    return std::string(tag) == "tboxed" ? "a boxed thing" : nullptr;
  });
  EXPECT_NE(out.str().find("tboxed (parent widget)  a boxed thing\n  seen tboxed.seen\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("  tflash button.tflash  (extension)\n"), std::string::npos);
}

namespace {

void noop(Fl_Widget*, const char*, lodra::WidgetCreator*) {}
Fl_Widget* makeNothing() {
  return nullptr;
}

}  // namespace

// lodra's own extensions are names the level registers: a program's attribute
// of the same name used to be entered before them, shadowing them unseen and
// listed twice.
TEST(CustomTags, AttributesOfLodrasExtensionsAreNamesTheLevelHasAlready) {
  lodra::test::VocabularyGuard guard;
  for (auto [tag, name] : {std::pair{"widget", "align"},
                           {"widget", "image_file"},
                           {"(valuator)", "minimum"},
                           {"button", "shortcut"},
                           {"input", "secret"}})
    EXPECT_EQ(lodra::defineAttribute(tag, name, noop), lodra::Definition::AttributeExists)
        << tag << " " << name;
  // A level below may still shadow them for its own elements.
  EXPECT_EQ(lodra::defineAttribute("slider", "minimum", noop), lodra::Definition::Defined);
  std::ostringstream listing;
  lodra::writeVocabulary(listing);
  std::string text = listing.str();
  auto count = [&](const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("\n  align widget.align"), 1u);
  EXPECT_EQ(count("\n  minimum valuator.minimum"), 1u);
  auto gui = load("<widget align='left|inside'/>");
  EXPECT_EQ(gui->root()->align(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
}

// A program's function that returns no widget used to crash the load; it ends
// it as a throwing one does, and the document takes the next load.
TEST(CustomTags, AMakerThatMakesNoWidgetEndsTheLoadWithOneError) {
  lodra::test::VocabularyGuard guard;
  for (lodra::TagKind kind : {lodra::TagKind::Leaf, lodra::TagKind::Container}) {
    lodra::TagDefinition d;
    d.tag = kind == lodra::TagKind::Leaf ? "probeNothing" : "probeNothingGroup";
    d.kind = kind;
    d.make = makeNothing;
    ASSERT_EQ(lodra::defineTag(d), lodra::Definition::Defined);
    Fl_Group* current = Fl_Group::current();
    std::istringstream in(std::string("<group id='g'>\n  <button id='b'/>\n  <") + d.tag +
                          "/>\n  <button id='after'/>\n</group>");
    lodra::GUI gui(in);
    EXPECT_EQ(errorText(gui),
              "3: \"" + std::string(d.tag) + "\" could not be built: its widget was not made\n");
    ASSERT_EQ(gui.errors().size(), 1u);
    EXPECT_EQ(gui.errors()[0]->code(), 7);
    ASSERT_NE(gui.find("b"), nullptr);
    EXPECT_EQ(gui.find("after"), nullptr);
    EXPECT_EQ(Fl_Group::current(), current);
    std::istringstream again("<button id='x'/>");
    again >> gui;
    EXPECT_TRUE(gui.errors().empty());
    EXPECT_NE(gui.find("x"), nullptr);
  }
}

namespace {

// A creator of a program's own that breaks its promise of a widget.
struct NoWidgetCreator : lodra::WidgetCreator {
  Fl_Widget* create(const char**) override { return nullptr; }
  void end() override { ++ended; }
  static int ended;
};
int NoWidgetCreator::ended = 0;

struct NoWidgetFactory : lodra::WidgetFactory {
  NoWidgetFactory() : WidgetFactory("probeNoWidget") {}
  lodra::WidgetCreator* makeCreator(lodra::GUI*) override { return new NoWidgetCreator; }
};

}  // namespace

// The same from a creator that returns null past the root: the load read
// the missing widget's parent and crashed.
TEST(CustomTags, ACreatorThatReturnsNoWidgetEndsTheLoadWithOneError) {
  lodra::test::VocabularyGuard guard;
  NoWidgetFactory factory;
  for (const char* xml : {"<group id='g'>\n  <button id='b'/>\n  <probeNoWidget id='n'/>\n"
                          "  <button id='after'/>\n</group>",
                          "<group id='g'>\n  <button id='b'/>\n  <probeNoWidget id='n'>"
                          "<button/></probeNoWidget>\n</group>"}) {
    Fl_Group* current = Fl_Group::current();
    NoWidgetCreator::ended = 0;
    auto gui = load(xml);
    EXPECT_EQ(errorText(*gui),
              "3: \"probeNoWidget\" could not be built: its widget was not made\n");
    EXPECT_EQ(gui->errors()[0]->code(), 7);
    EXPECT_NE(gui->find("b"), nullptr);
    EXPECT_EQ(gui->find("n"), nullptr);
    EXPECT_EQ(gui->find("after"), nullptr);
    EXPECT_EQ(NoWidgetCreator::ended, 0);
    EXPECT_EQ(Fl_Group::current(), current);
  }
}

namespace {

struct Knob : Fl_Slider {
  Knob(int x, int y, int w, int h, const char* l) : Fl_Slider(x, y, w, h, l) {}
};

}  // namespace

// The setters a tag inherits treat its widget as their class: a plain box
// under "button" took `value` as a button's and wrote past its object. An
// element whose widget is not of the class an attribute needs ends the load
// with one error naming both; without such attributes it loads, and a widget
// of the class takes every inherited attribute.
TEST(CustomTags, AWidgetNotOfTheClassItsAttributesNeedIsRefused) {
  lodra::test::VocabularyGuard guard;
  ASSERT_EQ(lodra::defineLeaf<Fl_Box>("probeBoxButton", "button"), lodra::Definition::Defined);
  ASSERT_EQ(lodra::defineContainer<Fl_Group>("probeGroupInput", "input"),
            lodra::Definition::Defined);
  ASSERT_EQ(lodra::defineLeaf<Knob>("probeKnob", "(valuator)"), lodra::Definition::Defined);
  ASSERT_EQ(lodra::defineLeaf<Knob>("probeFineKnob", "probeKnob"), lodra::Definition::Defined);
  struct Case {
    const char *tag, *attributes, *cls, *attribute;
  };
  const Case cases[] = {
      {"probeBoxButton", "label='x' value='1'", "Fl_Button", "value"},
      {"probeBoxButton", "button.shortcut='Ctrl+Q'", "Fl_Button", "button.shortcut"},
      {"probeGroupInput", "secret='1'", "Fl_Input_", "secret"},
  };
  for (const Case& c : cases) {
    Fl_Group* current = Fl_Group::current();
    auto gui = load(std::string("<group>\n  <button id='b'/>\n  <") + c.tag + " " + c.attributes +
                    "/>\n</group>");
    EXPECT_EQ(errorText(*gui), "3: \"" + std::string(c.tag) +
                                   "\" could not be built: its widget is not an " + c.cls +
                                   ", which \"" + c.attribute + "\" needs\n");
    ASSERT_NE(gui->find("b"), nullptr);
    EXPECT_EQ(gui->find("b")->parent()->children(), 1);
    EXPECT_EQ(Fl_Group::current(), current);
  }
  // Attributes of other levels, and the program's own, need no class.
  ASSERT_EQ(lodra::defineAttribute("button", "probeMark", noop), lodra::Definition::Defined);
  auto gui = load("<probeBoxButton label='plain' color='1' probeMark='1' button.probeMark='2'/>");
  EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
  gui = load("<probeFineKnob maximum='10' number='4' slider_size='3'/>");
  EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* knob = dynamic_cast<Knob*>(gui->root());
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->maximum(), 10);
  EXPECT_EQ(knob->value(), 4);
}
