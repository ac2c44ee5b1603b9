// The API used as a program should not, and as a build may: a load into (or
// a clear of) the document being loaded, a program's tag whose widget is not of the class of
// the tags above it, loads on two threads, and setters that share one
// function (as identical code folding makes them).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/LoadOptions.h>
#include <lodra/Vocabulary.h>

#include "attributes/CommonAttributes.h"
#include "catalogue/Extensions.h"
#include "factories/Extensions.h"
#include "support/TestTags.h"

using lodra::test::errorText;
using lodra::test::load;
using lodra::test::VocabularyGuard;

namespace {

const char kInner[] = "<group id='inner'><button id='innerButton'/></group>";

// A setter and a widget maker of the program's that load into the document
// being loaded, and one that loads into another document.
void reloadSetter(Fl_Widget*, const char*, lodra::WidgetCreator*) {
  std::istringstream in(kInner);
  in >> *lodra::loadingDocument();
}
Fl_Widget* reloadingMake() {
  std::istringstream in(kInner);
  in >> *lodra::loadingDocument();
  return new Fl_Box(0, 0, 0, 0, nullptr);
}
void clearingSetter(Fl_Widget*, const char*, lodra::WidgetCreator*) {
  lodra::loadingDocument()->clear();
}
lodra::GUI* otherDocument = nullptr;
void otherSetter(Fl_Widget*, const char*, lodra::WidgetCreator*) {
  std::istringstream in(kInner);
  in >> *otherDocument;
}

}  // namespace

// A load into the document whose load is in progress deleted the widgets
// that load was building (a use after free): it is refused with one line in
// the document's errors, on the line of the element that tried, and the
// document's own load goes on. A load into another document still runs.
TEST(MisuseLoading, ALoadIntoTheDocumentBeingLoadedIsRefused) {
  VocabularyGuard guard;
  ASSERT_EQ(lodra::defineLeaf<Fl_Box>("misuseReload", "widget", {{"reload", reloadSetter}}),
            lodra::Definition::Defined);
  lodra::TagDefinition making;
  making.tag = "misuseReloadMake";
  making.make = reloadingMake;
  ASSERT_EQ(lodra::defineTag(making), lodra::Definition::Defined);
  ASSERT_EQ(lodra::defineLeaf<Fl_Box>("misuseOther", "widget", {{"other", otherSetter}}),
            lodra::Definition::Defined);

  for (const char* element : {"<misuseReload reload='1'/>", "<misuseReloadMake/>"}) {
    auto gui = load(std::string("<group id='g'>\n  <button id='a'/>\n  ") + element +
                    "\n  <button id='b' label='after'/>\n</group>");
    EXPECT_EQ(errorText(*gui),
              "3: the document is loading already: it cannot be loaded again "
              "inside its load\n")
        << element;
    ASSERT_NE(gui->find("g"), nullptr);
    EXPECT_EQ(gui->root(), gui->find("g"));
    EXPECT_EQ(gui->find("g")->as_group()->children(), 3);
    ASSERT_NE(gui->find("b"), nullptr);
    EXPECT_STREQ(gui->find("b")->label(), "after");
    EXPECT_EQ(gui->find("inner"), nullptr);
    EXPECT_EQ(lodra::loadingDocument(), nullptr);
  }

  std::istringstream nothing("<group/>");
  lodra::GUI other(nothing);
  otherDocument = &other;
  auto gui = load("<group id='g'><misuseOther other='1'/><button id='b'/></group>");
  EXPECT_EQ(errorText(*gui), "");
  EXPECT_NE(gui->find("b"), nullptr);
  EXPECT_NE(other.find("innerButton"), nullptr);
  EXPECT_EQ(errorText(other), "");
  otherDocument = nullptr;
}

// A clear() of the document being loaded, from a setter of its own load,
// deleted the tree that load was building: it is refused the same way.
TEST(MisuseLoading, AClearOfTheDocumentBeingLoadedIsRefused) {
  VocabularyGuard guard;
  ASSERT_EQ(lodra::defineLeaf<Fl_Box>("misuseClear", "widget", {{"clear", clearingSetter}}),
            lodra::Definition::Defined);
  auto gui = load(
      "<group id='g'>\n  <button id='a'/>\n  <misuseClear clear='1'/>\n"
      "  <button id='b' label='after'/>\n</group>");
  EXPECT_EQ(errorText(*gui), "3: the document is loading: it cannot be cleared inside its load\n");
  ASSERT_NE(gui->find("g"), nullptr);
  EXPECT_EQ(gui->root(), gui->find("g"));
  EXPECT_EQ(gui->find("g")->as_group()->children(), 3);
  EXPECT_NE(gui->find("a"), nullptr);
  EXPECT_NE(gui->find("b"), nullptr);
  gui->clear();  // once the load has ended, clear() clears
  EXPECT_EQ(gui->root(), nullptr);
  EXPECT_EQ(gui->find("a"), nullptr);
}

// A program's tag below an extension tag, or below a level of the format
// whose extensions lodra added, with a widget of another class: the
// spinner's "minimum" wrote into an Fl_Box as into an Fl_Spinner. The class
// check holds for every level: the element is refused with one line naming
// the class and the attribute.
TEST(MisuseTags, AWidgetBelowAnExtensionTagIsCheckedForItsClass) {
  VocabularyGuard guard;
  struct Case {
    const char *parent, *attribute, *cls;
  };
  const Case refused[] = {
      {"spinner", "minimum='1'", "Fl_Spinner"},
      {"spinner", "spinner.float='1'", "Fl_Spinner"},
      {"progress", "number='1'", "Fl_Progress"},
      {"counter", "lstep='2'", "Fl_Counter"},
      {"simpleCounter", "lstep='2'", "Fl_Counter"},
      {"textDisplay", "text='x'", "Fl_Text_Display"},
      {"textEditor", "text='x'", "Fl_Text_Display"},
      {"tree", "showroot='0'", "Fl_Tree"},
      {"inputChoice", "text='x'", "Fl_Input_Choice"},
      // lodra's own additions to the format's levels.
      {"button", "radio='1'", "Fl_Button"},
      {"toggleButton", "down_box='down'", "Fl_Button"},
      {"slider", "nice='1'", "Fl_Slider"},
      {"counter", "minimum='1'", "Fl_Valuator"},
      {"group", "resizable='x'", "Fl_Group"},
  };
  int n = 0;
  for (const Case& c : refused) {
    std::string tag = "misuseBox" + std::to_string(n++);
    ASSERT_EQ(lodra::defineLeaf<Fl_Box>(tag.c_str(), c.parent), lodra::Definition::Defined);
    std::string attribute(c.attribute, std::strchr(c.attribute, '='));
    auto gui = load("<group>\n  <button id='b'/>\n  <" + tag + " label='x' " + c.attribute +
                    "/>\n</group>");
    EXPECT_EQ(errorText(*gui), "3: \"" + tag + "\" could not be built: its widget is not an " +
                                   c.cls + ", which \"" + attribute + "\" needs\n")
        << c.parent;
    ASSERT_NE(gui->find("b"), nullptr);
    EXPECT_EQ(gui->find("b")->parent()->children(), 1);
    // Without such attributes it loads.
    gui = load("<" + tag + " label='x' color='1'/>");
    EXPECT_EQ(errorText(*gui), "") << c.parent;
  }
  // A program's own tag: defineLeaf takes its class as the one its setters need.
  struct Gauge : Fl_Box {
    using Fl_Box::Fl_Box;
  };
  ASSERT_EQ(lodra::defineLeaf<Gauge>("misuseGauge", "widget", {{"level", lodra::setContext}}),
            lodra::Definition::Defined);
  ASSERT_EQ(lodra::defineLeaf<Fl_Box>("misuseNotGauge", "misuseGauge"), lodra::Definition::Defined);
  EXPECT_EQ(errorText(*load("<misuseNotGauge level='3'/>")),
            "1: \"misuseNotGauge\" could not be built: its widget is not a \"misuseGauge\" "
            "widget, which \"level\" needs\n");
  EXPECT_EQ(errorText(*load("<misuseGauge level='3'/>")), "");
}

// Every attribute of every tag, given to a plain box defined below the tag:
// either the element loads or it is refused with the class line; no setter
// takes the box as a class it is not (the sanitizer build checks the casts).
TEST(MisuseTags, NoSetterOfAnyLevelReachesABoxOfAnotherClass) {
  VocabularyGuard guard;
  // The catalogue's tags, not the tests' own.
  const std::set<std::string> testTags = {"tbox", "tgroup", "twindow", "tbase", "tmid", "tleaf"};
  std::vector<std::string> tags;
  for (const auto& entry : lodra::tagRegistry())
    if (!testTags.count(entry.first)) tags.emplace_back(entry.first);
  int n = 0, loads = 0, refusals = 0;
  for (const std::string& parent : tags) {
    auto* level =
        dynamic_cast<const lodra::HierarhyWidgetFactory*>(lodra::findFactory(parent.c_str()));
    if (!level) continue;
    std::string tag = "misuseSweep" + std::to_string(n++);
    ASSERT_EQ(lodra::defineLeaf<Fl_Box>(tag.c_str(), parent.c_str()), lodra::Definition::Defined);
    std::set<std::string> names;
    for (const lodra::HierarhyWidgetFactory* f = level; f && f->parent(); f = f->parent()) {
      for (const lodra::AttributeTable* table : {&f->attributes(), lodra::extensionAttributes(*f)})
        if (table)
          for (const auto& attribute : *table)
            names.insert(attribute.first);
    }
    for (const std::string& name : names) {
      auto gui = load("<" + tag + " " + name + "='1'/>");
      std::string errors = errorText(*gui);
      bool refused = errors.find("its widget is not ") != std::string::npos;
      ++loads;
      refusals += refused;
      EXPECT_TRUE(errors.empty() || refused) << parent << ' ' << name << ": " << errors;
    }
  }
  EXPECT_GT(loads, 300);
  EXPECT_GT(refusals, 250);
}

namespace {

void sharedSetter(Fl_Widget*, const char*, lodra::WidgetCreator*) {}

}  // namespace

// Identical code folding (a linker's --icf=all) gives functions with the
// same body one address: two attributes then share one setter. A shared
// setter stays two attributes: "context" and "comment" are told apart by
// their names, and listings show each on its own line.
TEST(MisuseSetters, AttributesThatShareOneSetterStayApart) {
  VocabularyGuard guard;
  // The comment's names reach the context's setter, as when the two fold.
  auto* widget = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory("widget"));
  ASSERT_NE(widget, nullptr);
  lodra::AttributeTable extensions = *lodra::extensionAttributes(*widget);
  extensions["comment"] = extensions["widget.comment"] = lodra::setContext;
  lodra::setExtensionAttributes(*widget, extensions);

  std::string seenContext;
  lodra::LoadOptions options;
  options.translator = lodra::Translator([&seenContext](const char* text, const char* context) {
    seenContext = context ? context : "(none)";
    return std::string(text);
  });
  for (const char* element : {"<button label='Open' context='menu' comment='a note'/>",
                              "<button label='Open' comment='a note' widget.context='menu'/>"}) {
    std::istringstream in(element);
    lodra::GUI gui(in, options);
    EXPECT_EQ(errorText(gui), "");
    EXPECT_EQ(seenContext, "menu") << element;
  }

  // A program's tag whose two attributes share one setter: each keeps its
  // own line in listings and its own kind.
  ASSERT_EQ(lodra::defineLeaf<Fl_Box>("misuseShared", "widget",
                                      {{"first", sharedSetter, &lodra::kinds::integer},
                                       {"second", sharedSetter, &lodra::kinds::colour}}),
            lodra::Definition::Defined);
  auto* shared = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory("misuseShared"));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(lodra::kindOf(*shared, "first"), &lodra::kinds::integer);
  EXPECT_EQ(lodra::kindOf(*shared, "misuseShared.first"), &lodra::kinds::integer);
  EXPECT_EQ(lodra::kindOf(*shared, "second"), &lodra::kinds::colour);
  EXPECT_EQ(lodra::kindOf(*widget, "comment"), &lodra::kinds::text);
  EXPECT_EQ(lodra::kindOf(*widget, "rectangle.x"), &lodra::kinds::integer);
  EXPECT_EQ(lodra::kindOf(*widget, "nothing"), nullptr);
  // A load's observer is told the kind of each name.
  struct Kinds : lodra::LoadObserver {
    std::vector<std::string> seen;
    void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override {}
    void elementDetails(const lodra::ElementReport& element) override {
      for (int i = 0; i < element.attributeCount; ++i)
        seen.push_back(std::string(element.attributes[i].name) + ' ' +
                       (element.attributes[i].kind ? element.attributes[i].kind->name : "-"));
    }
  } kinds;
  std::istringstream text("<misuseShared first='1' second='2'/>");
  lodra::GUI observed(text, &kinds);
  EXPECT_EQ(kinds.seen, (std::vector<std::string>{"first integer", "second colour"}));
  std::ostringstream out;
  lodra::writeVocabulary(out);
  const std::string listing = out.str();
  for (const char* line : {"\n  context widget.context", "\n  comment widget.comment",
                           "\n  set button.set\n", "\n  value button.value\n",
                           "\n  first misuseShared.first\n", "\n  second misuseShared.second\n"})
    EXPECT_NE(listing.find(line), std::string::npos) << line << listing;
}

namespace {

// Many elements, so that a load takes long enough to overlap another.
std::string manyButtons(const char* id) {
  std::string xml = std::string("<window id='") + id + "' w='300' h='200'>";
  for (int i = 0; i < 400; ++i)
    xml += "<group><button label='b' x='1' y='2' w='30' h='20'/><slider minimum='1'/></group>";
  return xml + "</window>";
}

// Two threads, each loading into its own document, started together: the
// exit status says whether both documents came out whole.
[[noreturn]] void loadOnTwoThreads() {
  std::atomic<int> ready{0};
  std::atomic<bool> whole[2] = {{false}, {false}};
  auto work = [&](int which) {
    const char* id = which == 0 ? "first" : "second";
    const std::string xml = manyButtons(id);
    ++ready;
    while (ready < 2) {
    }
    bool ok = true;
    for (int round = 0; round < 5 && ok; ++round) {
      std::istringstream in(xml);
      lodra::GUI gui(in);
      Fl_Widget* root = gui.find(id);
      ok = gui.errors().empty() && root && root == gui.root() && root->as_group() &&
           root->as_group()->children() == 400;
      for (int i = 0; ok && i < 400; ++i)
        ok = root->as_group()->child(i)->as_group()->children() == 2;
    }
    whole[which] = ok;
  };
  std::thread a(work, 0), b(work, 1);
  a.join();
  b.join();
  std::_Exit(whole[0] && whole[1] ? 0 : 1);
}

}  // namespace

// Loads on two threads built the shared indexes at once (a double free) and
// took each other's widgets: a load waits for another thread's to end. Run in
// a fresh process, where nothing is built yet but what static initialisation
// made.
TEST(MisuseThreads, TwoThreadsLoadingIntoTheirOwnDocuments) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(loadOnTwoThreads(), ::testing::ExitedWithCode(0), "");
}

// A program may declare the kind of a name held in its own buffer: the
// declaration keeps its own copy, and a later one for the same name replaces it.
TEST(MisuseTags, AKindDeclaredUnderATemporaryNameOutlivesTheName) {
  auto* widget = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory("widget"));
  ASSERT_NE(widget, nullptr);
  std::string name = "misuseDeclaredName";
  lodra::declareKind(*widget, name.c_str(), lodra::kinds::integer);
  name.assign(name.size(), 'x');
  EXPECT_EQ(lodra::kindOf(*widget, "misuseDeclaredName"), &lodra::kinds::integer);
  EXPECT_EQ(lodra::kindOf(*widget, name.c_str()), nullptr);
  std::string again = "misuseDeclaredName";
  lodra::declareKind(*widget, again.c_str(), lodra::kinds::colour);
  again.clear();
  EXPECT_EQ(lodra::kindOf(*widget, "misuseDeclaredName"), &lodra::kinds::colour);
}
