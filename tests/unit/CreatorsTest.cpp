// Creators and attribute dispatch, through descriptions loaded by the loader.
#include <gtest/gtest.h>

#include <string>

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include <lodra/Creators.h>
#include <lodra/GUI.h>
#include <lodra/Vocabulary.h>

#include "support/TestTags.h"

using lodra::test::errorText;
using lodra::test::load;
using lodra::test::tree;

// Shows where the loader puts nested elements: in the group that contains them, or beside the
// element when that one can hold no children.
TEST(Creators, NestedGroupsKeepDocumentOrderAndLeafChildrenBecomeSiblings) {
  auto gui = load(
      "<tgroup label='top'>\n"
      "  <tbox label='a'>\n"
      "    <tbox label='inside-a'/>\n"
      "  </tbox>\n"
      "  <tgroup label='g'>\n"
      "    <tbox label='b'/>\n"
      "    <tgroup label='h'><tbox label='c'/></tgroup>\n"
      "  </tgroup>\n"
      "  <tbox label='d'/>\n"
      "</tgroup>");
  // "inside-a" is written within the leaf "a" but comes out at the same depth, directly after it
  // and before "g".
  EXPECT_EQ(tree(gui->root()),
            "top 0,0 0x0\n"
            "  a 0,0 0x0\n"
            "  inside-a 0,0 0x0\n"
            "  g 0,0 0x0\n"
            "    b 0,0 0x0\n"
            "    h 0,0 0x0\n"
            "      c 0,0 0x0\n"
            "  d 0,0 0x0\n");
  EXPECT_TRUE(gui->errors().empty());
}

TEST(Creators, ResizableIsResolvedByIdAtTheEndTag) {
  struct Case {
    const char* xml;
    const char* expected;  // id of the resizable child of "g", or null for none
  };
  // The id is looked up in the whole document as built so far, so "e" is found outside the group,
  // while "later" does not exist yet when the group ends. With both attribute names given, the one
  // written last decides.
  const Case cases[] = {
      {"<tgroup><tgroup id='g' resizable='c'><tbox id='c'/></tgroup></tgroup>", "c"},
      {"<tgroup><tbox id='e'/><tgroup id='g' resizable='e'/></tgroup>", "e"},
      {"<tgroup><tgroup id='g' resizable='later'/><tbox id='later'/></tgroup>", nullptr},
      {"<tgroup><tgroup id='g' resizable='nothing'/></tgroup>", nullptr},
      {"<tgroup><tgroup id='g' resizable='a' group.resizable='b'><tbox id='a'/><tbox id='b'/>"
       "</tgroup></tgroup>",
       "b"},
      {"<tgroup><tgroup id='g' group.resizable='b' resizable='a'><tbox id='a'/><tbox id='b'/>"
       "</tgroup></tgroup>",
       "a"},
      {"<tgroup><tgroup id='g'><tbox id='a'/></tgroup></tgroup>", nullptr},
  };
  for (const Case& c : cases) {
    auto gui = load(c.xml);
    auto* g = gui->find("g")->as_group();
    ASSERT_NE(g, nullptr) << c.xml;
    // An Fl_Group starts out as its own resizable, so null is a real result here and not just an
    // untouched field.
    EXPECT_EQ(g->resizable(), c.expected ? gui->find(c.expected) : nullptr) << c.xml;
  }
}

TEST(Creators, NestedWindowIsTopLevelAndLaterSiblingsStayInTheContainer) {
  Fl_Group::current(nullptr);
  // The counter is shared by all tests, so only the difference from this value means anything.
  int before = lodra::test::deletedWidgets;
  {
    auto gui = load(
        "<tgroup label='g'>\n"
        "  <tbox label='a'/>\n"
        "  <twindow id='w' label='w'>\n"
        "    <tbox label='in-w'/>\n"
        "    <twindow id='w2'><tbox/></twindow>\n"
        "    <tbox label='in-w-after'/>\n"
        "  </twindow>\n"
        "  <tbox label='b'/>\n"
        "</tgroup>");
    EXPECT_EQ(tree(gui->root()), "g 0,0 0x0\n  a 0,0 0x0\n  b 0,0 0x0\n");
    Fl_Widget* w = gui->find("w");
    ASSERT_NE(w->as_window(), nullptr);
    EXPECT_EQ(w->parent(), nullptr);
    // Only "in-w" and "in-w-after" count. The inner window is top level too, and building it must
    // not stop the box after it from joining "w".
    EXPECT_EQ(w->as_group()->children(), 2);
    EXPECT_EQ(gui->find("w2")->parent(), nullptr);
    EXPECT_EQ(Fl_Group::current(), nullptr);
  }
  // All five boxes are deleted with the document, those of the windows too.
  EXPECT_EQ(lodra::test::deletedWidgets - before, 5);
}

TEST(Creators, WindowRootIsTopLevelEvenWithAHostGroupCurrent) {
  Fl_Group host(0, 0, 10, 10);
  host.end();
  // Makes the host current on purpose: FLTK would add any new widget to it, and the load has to
  // prevent that for a window.
  Fl_Group::current(&host);
  auto gui = load("<twindow><tbox/></twindow>");
  EXPECT_EQ(gui->root()->parent(), nullptr);
  EXPECT_EQ(host.children(), 0);
  EXPECT_EQ(gui->root()->as_group()->children(), 1);
  EXPECT_EQ(Fl_Group::current(), &host);
  // The host is a local variable, so it must not remain the current group for whatever is built
  // next.
  Fl_Group::current(nullptr);
}

// With no current group and a leaf as root, "next" has no parent to delete it. The document must
// do so, which the count of 2 confirms.
TEST(Creators, TopLevelLeafOwnsWhatIsNestedInIt) {
  Fl_Group::current(nullptr);
  int before = lodra::test::deletedWidgets;
  {
    auto gui = load("<tbox label='root'><tbox label='next'/></tbox>");
    EXPECT_STREQ(gui->root()->label(), "root");
  }
  EXPECT_EQ(lodra::test::deletedWidgets - before, 2);
}

TEST(Dispatch, ChainOfFactoriesWithShadowingAndAnUntaggedParent) {
  struct Case {
    const char* xml;
    const char* label;
  };
  // Each setter appends its letter and the value to the label, so the label records which level
  // ran and in what order. In "B1L2" the qualified name reached the base's setter first, then the
  // leaf's own ran.
  const Case cases[] = {
      {"<tleaf mark='1'/>", "L1"},                   // own setter shadows the base's
      {"<tmid mark='1'/>", "B1"},                    // a level without the name asks its parent
      {"<tleaf tbase.mark='1' mark='2'/>", "B1L2"},  // qualified names are ordinary keys
      {"<tleaf deep='1'/>", "U1"},                   // an untagged factory serves as parent
      {"<tleaf only.base='' unknown='3'/>", "b"},    // empty value; unknown name ignored
      {"<tleaf mark='1' mark2='x' tmid.mark='y'/>", "L1"},
  };
  for (const Case& c : cases) {
    auto gui = load(c.xml);
    ASSERT_NE(gui->root(), nullptr) << c.xml;
    EXPECT_STREQ(gui->root()->label(), c.label) << c.xml;
    EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
  }
}

TEST(Dispatch, RegistryLookupIsExactAndUntaggedFactoriesAreNotRegistered) {
  EXPECT_NE(lodra::findFactory("tbox"), nullptr);
  EXPECT_EQ(lodra::findFactory("TBOX"), nullptr);
  EXPECT_EQ(lodra::findFactory("tbox "), nullptr);
  EXPECT_EQ(lodra::creatorFor("nothing", nullptr), nullptr);
  // Untagged factories have no tag to be keyed by, so a null key would mean that one had slipped
  // in.
  for (const auto& entry : lodra::tagRegistry())
    EXPECT_NE(entry.first, nullptr);
}

namespace {

// Classes with a label constructor and no default one, as a program may have.
struct LabelOnlyBox : Fl_Box {
  explicit LabelOnlyBox(const char* label) : Fl_Box(0, 0, 0, 0, label) {}
};
struct LabelOnlyGroup : Fl_Group {
  // The Fl_Group constructor makes the new group current. Without end(), widgets built afterwards
  // would land in it.
  explicit LabelOnlyGroup(const char* label) : Fl_Group(0, 0, 0, 0, label) { end(); }
};

template <class Creator>
struct FactoryOf : lodra::HierarhyWidgetFactory {
  // The parent is looked up at construction, so its tag has to be registered by then. Otherwise
  // the cast gives null and the chain ends at this factory.
  FactoryOf(const char* tag, const char* parent)
      : HierarhyWidgetFactory(tag,
                              dynamic_cast<HierarhyWidgetFactory*>(lodra::findFactory(parent))) {}
  lodra::WidgetCreator* makeCreator(lodra::GUI* gui) override { return new Creator(gui, this); }
};

}  // namespace

TEST(Creators, LabelOnlyKindsBuildClassesWithOnlyALabelConstructor) {
  // Declared first and therefore destroyed last, after the document and both factories.
  lodra::test::VocabularyGuard guard;
  FactoryOf<lodra::GroupWidgetCreator0<LabelOnlyGroup>> group("tlabelgroup", "group");
  FactoryOf<lodra::HierarhyWidgetCreator0<LabelOnlyBox>> box("tlabelbox", "widget");
  auto gui = load(
      "<tlabelgroup id='g' resizable='b'>\n"
      "  <tlabelbox id='a'/>\n"
      "  <tlabelbox id='b' label='B' w='5'/>\n"
      "</tlabelgroup>");
  EXPECT_EQ(errorText(*gui), "");
  auto* g = dynamic_cast<LabelOnlyGroup*>(gui->find("g"));
  ASSERT_NE(g, nullptr);
  // Without a label attribute the constructor is given null, not an empty string.
  EXPECT_EQ(g->label(), nullptr);
  EXPECT_EQ(g->children(), 2);
  EXPECT_EQ(g->resizable(), gui->find("b"));
  EXPECT_EQ(dynamic_cast<LabelOnlyBox*>(gui->find("a"))->label(), nullptr);
  EXPECT_STREQ(gui->find("b")->label(), "B");
  EXPECT_EQ(gui->find("b")->w(), 5);
}

// FLTK 1.3's groups make themselves current when built: as a leaf, such a
// class still holds none of the elements after it or nested in it.
TEST(Creators, ALeafOfAnFltkGroupClassTakesNoLaterElements) {
  lodra::test::VocabularyGuard guard;
  // Two ways to the same kind of leaf: a factory object around the creator template, and a
  // definition made through defineLeaf.
  FactoryOf<lodra::HierarhyWidgetCreator<Fl_Tabs>> tabs("trawtabs", "widget");
  ASSERT_EQ(lodra::defineLeaf<Fl_Group>("tgroupleaf", "widget"), lodra::Definition::Defined);
  for (const char* tag : {"trawtabs", "tgroupleaf"}) {
    SCOPED_TRACE(tag);
    Fl_Group host(0, 0, 10, 10);
    host.end();
    Fl_Group::current(&host);
    {
      auto gui = load(std::string("<tgroup id='g'>\n  <") + tag +
                      " id='leaf'>\n    <tbox id='in'/>\n  </" + tag +
                      ">\n  <tbox id='after'/>\n</tgroup>");
      EXPECT_EQ(errorText(*gui), "");
      Fl_Widget* g = gui->find("g");
      // All three must be siblings in "g". Had the leaf stayed current after its construction,
      // "in" or "after" would have ended up inside it.
      EXPECT_EQ(gui->find("leaf")->parent(), g);
      EXPECT_EQ(gui->find("in")->parent(), g);
      EXPECT_EQ(gui->find("after")->parent(), g);
      EXPECT_EQ(gui->find("leaf")->as_group()->children(), 0);
      EXPECT_EQ(Fl_Group::current(), &host);
    }
    // A leaf root: what follows it joins the program's group, not the leaf.
    {
      auto gui = load(std::string("<") + tag + " id='leaf'><tbox id='in'/></" + tag + ">");
      EXPECT_EQ(gui->find("in")->parent(), &host);
      EXPECT_EQ(Fl_Group::current(), &host);
    }
    // Deleting an FLTK widget takes it out of its parent, so once both documents are gone the host
    // must be empty again.
    EXPECT_EQ(host.children(), 0);
    Fl_Group::current(nullptr);
  }
}
