// The extension tags of item and text widgets: the FLTK 1.3 class each
// builds, where it stands, what its attributes do, and the entries that
// trees, input choices and check browsers take from nested elements.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Tree.H>

#include <lodra/AttributeKind.h>
#include <lodra/Callbacks.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadOptions.h>

#include "support/TestTags.h"
#include "toolkit/Flags.h"
#include "toolkit/ItemWidgets.h"
#include "toolkit/TextWidgets.h"

using lodra::test::errorText;
using lodra::test::load;

namespace {

// The items of a tree, one per line, indented by depth, with their state.
std::string items(Fl_Tree* tree) {
  std::string out;
  // first() and next() walk the whole tree depth first, into closed items too, so every item
  // follows its parent and a closed branch still lists what it holds.
  for (Fl_Tree_Item* i = tree->first(); i; i = tree->next(i)) {
    // The root has depth 0, for which the indent below would be 2 * (0 - 1), a negative count
    // turned into a huge unsigned one. Top-level items have depth 1 and no indent; an item at
    // depth 3 gets four spaces.
    if (i == tree->root()) continue;
    out.append(2 * (i->depth() - 1), ' ');
    out += std::string("[") + (i->label() ? i->label() : "") + "]";
    // "closed" is printed only for an item with children, so a leaf given open='0', such as
    // "empty" in the nested-elements test, shows no state.
    if (i->has_children() && i->is_close()) out += " closed";
    if (i->is_selected()) out += " selected";
    if (!i->is_active()) out += " inactive";
    out += '\n';
  }
  return out;
}

// The lines of a check browser count from 1 up to and including nitems(), hence the loop bounds.
std::string lines(Fl_Check_Browser* b) {
  std::string out;
  for (int i = 1; i <= b->nitems(); ++i)
    out += std::string(b->text(i)) + (b->checked(i) ? " [x]" : "") + "\n";
  return out;
}

std::string ran;  // which callback ran last
// Stores the label of the widget the callback was given, which tells the tests not only that a
// callback ran but for which widget. "?" stands for a widget without a label.
void record(Fl_Widget* w, void*) {
  ran = w->label() ? w->label() : "?";
}

}  // namespace

TEST(ItemTags, EachTagBuildsItsClassWhereTheDescriptionPutsIt) {
  struct Case {
    const char* element;  // carries id='it' x='5' y='6' w='120' h='90'
    // Returns nothing so that the ASSERT macros can be used inside. They return from the function
    // they stand in, so a failed one ends this check alone and the loop goes on with the next
    // case.
    std::function<void(Fl_Widget*)> check;
  };
  const Case cases[] = {
      {"<textDisplay text='one&#10;two' wrap='1' textsize='17' textfont='courier'/>",
       [](Fl_Widget* w) {
         auto* d = dynamic_cast<Fl_Text_Display*>(w);
         ASSERT_NE(d, nullptr);
         // An editor is also an Fl_Text_Display, so the cast above would pass for one. This second
         // cast proves that the tag built the plain display.
         EXPECT_EQ(dynamic_cast<Fl_Text_Editor*>(w), nullptr);
         ASSERT_NE(d->buffer(), nullptr);
         char* text = d->buffer()->text();  // a copy, released with free()
         EXPECT_STREQ(text, "one\ntwo");
         free(text);
         EXPECT_TRUE(dynamic_cast<lodra::toolkit::TextDisplay*>(w)->wrap());
         EXPECT_EQ(d->textsize(), 17);
         EXPECT_EQ(d->textfont(), FL_COURIER);
       }},
      {"<textEditor text='edit' textDisplay.wrap='1'/>",
       [](Fl_Widget* w) {
         auto* e = dynamic_cast<Fl_Text_Editor*>(w);
         ASSERT_NE(e, nullptr);
         // The length of "edit". The case also sets wrap through the name with the textDisplay
         // prefix, which must reach the editor's own wrap.
         EXPECT_EQ(e->buffer()->length(), 4);
         EXPECT_TRUE(dynamic_cast<lodra::toolkit::TextEditor*>(w)->wrap());
       }},
      {"<tree showroot='0' showcollapse='0' root_label='top' connectorstyle='solid'"
       " selectmode='multi' sortorder='descending'/>",
       [](Fl_Widget* w) {
         auto* t = dynamic_cast<Fl_Tree*>(w);
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->showroot(), 0);
         EXPECT_EQ(t->showcollapse(), 0);
         EXPECT_STREQ(t->root()->label(), "top");
         EXPECT_EQ(t->connectorstyle(), FL_TREE_CONNECTOR_SOLID);
         EXPECT_EQ(t->selectmode(), FL_TREE_SELECT_MULTI);
         EXPECT_EQ(t->sortorder(), FL_TREE_SORT_DESCENDING);
       }},
      // The text attributes are the items' label style.
      {"<tree textsize='17' textfont='courier' textcolor='1'><item label='a'/>"
       "<item label='b' labelsize='9'/></tree>",
       [](Fl_Widget* w) {
         auto* t = dynamic_cast<Fl_Tree*>(w);
         ASSERT_NE(t, nullptr);
         ASSERT_EQ(t->root()->children(), 2);
         Fl_Tree_Item* a = t->root()->child(0);
         EXPECT_EQ(a->labelsize(), 17);
         EXPECT_EQ(a->labelfont(), FL_COURIER);
         EXPECT_EQ(a->labelfgcolor(), 1u);
         EXPECT_EQ(t->root()->child(1)->labelsize(), 9);  // the item's own wins
         EXPECT_EQ(t->item_labelsize(), 17);
       }},
      // Names ignore case; an unknown one leaves FLTK's default.
      {"<tree connectorstyle='NONE' selectmode='several' sortorder='up'/>",
       [](Fl_Widget* w) {
         auto* t = dynamic_cast<Fl_Tree*>(w);
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->showroot(), 1);
         EXPECT_STREQ(t->root()->label(), "ROOT");
         EXPECT_EQ(t->connectorstyle(), FL_TREE_CONNECTOR_NONE);
         EXPECT_EQ(t->selectmode(), FL_TREE_SELECT_SINGLE);
         EXPECT_EQ(t->sortorder(), FL_TREE_SORT_NONE);
       }},
      {"<inputChoice text='typed' textsize='15'/>",
       [](Fl_Widget* w) {
         auto* c = dynamic_cast<Fl_Input_Choice*>(w);
         ASSERT_NE(c, nullptr);
         EXPECT_STREQ(c->value(), "typed");
         EXPECT_EQ(c->textsize(), 15);
         // Its input and button follow its geometry.
         EXPECT_EQ(c->input()->x(), 15 + Fl::box_dx(c->box()));
         // The right edge of the button: 15 + 120 = 135, less the frame of the box. Together with
         // the check of the left edge it shows that the two parts span the whole widget.
         EXPECT_EQ(c->menubutton()->x() + c->menubutton()->w(), 15 + 120 - Fl::box_dx(c->box()));
         EXPECT_EQ(c->menubutton()->menu(), nullptr);  // no entries: no array
       }},
      {"<checkBrowser textcolor='1'/>",
       [](Fl_Widget* w) {
         auto* b = dynamic_cast<Fl_Check_Browser*>(w);
         ASSERT_NE(b, nullptr);
         EXPECT_EQ(b->nitems(), 0);
         EXPECT_EQ(b->textcolor(), 1u);
       }},
      // Outside a tree, a tree item is a group like an item group.
      {"<treeItem open='0'><button id='in'/></treeItem>",
       [](Fl_Widget* w) {
         auto* g = dynamic_cast<lodra::toolkit::TreeItem*>(w);
         ASSERT_NE(g, nullptr);
         EXPECT_FALSE(g->open());
         ASSERT_EQ(g->children(), 1);
       }},
  };
  for (const Case& c : cases) {
    std::string element = c.element;
    // Finds the end of the tag name, whether a space, a slash or a closing bracket follows. In
    // "<tree showroot='0'" that is position 5, so the common attributes go between the name and
    // showroot. Only the outer element gets them; nested elements keep their own.
    std::size_t end = element.find_first_of(" />", 1);
    element.insert(end, " id='it' x='5' y='6' w='120' h='90'");
    auto gui = load("<group x='10' y='20' w='300' h='300'>\n  " + element + "\n</group>\n");
    // On an error this leaves the whole test, unlike an ASSERT inside a check, so later cases do
    // not run.
    ASSERT_TRUE(gui->errors().empty()) << element << '\n' << errorText(*gui);
    Fl_Widget* w = gui->find("it");
    ASSERT_NE(w, nullptr) << element;
    EXPECT_EQ(w->parent(), gui->root()) << element;
    // Positions in the description count from the enclosing group, while FLTK counts a child's
    // from the window: 10 + 5 = 15 here and 20 + 6 = 26 below.
    EXPECT_EQ(w->x(), 15) << element;
    EXPECT_EQ(w->y(), 26) << element;
    EXPECT_EQ(w->w(), 120) << element;
    EXPECT_EQ(w->h(), 90) << element;
    // The checks do not name the element in their messages; the trace adds it to failures reported
    // from inside them.
    SCOPED_TRACE(element);
    c.check(w);
  }
}

TEST(Tree, ItemsComeFromNestedElementsInDocumentOrder) {
  auto gui = load(
      "<group id='g'>\n"
      "  <tree id='t' w='200' h='200'>\n"
      "    <treeItem id='fruit' label='fruit' open='0'>\n"
      "      <item id='pear' label='pear' selected='1'/>\n"
      "      <treeItem label='citrus'>\n"
      "        <item label='lime' labelcolor='1' labelsize='20'/>\n"
      "      </treeItem>\n"
      "    </treeItem>\n"
      "    <divider/>\n"
      "    <itemGroup label='veg'>\n"
      "      <item label='leek' activate='0'/>\n"
      "      <item label='gone' visible='0'/>\n"
      "    </itemGroup>\n"
      "    <item label='a/b\\c'/>\n"
      "    <item/>\n"
      "    <button label='other widget'/>\n"
      "    <treeItem label='empty' open='0'/>\n"
      "  </tree>\n"
      "  <button id='after'/>\n"
      "</group>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* t = dynamic_cast<Fl_Tree*>(gui->find("t"));
  ASSERT_NE(t, nullptr);
  // The divider and the invisible item make no entry, an itemGroup becomes a branch like a
  // treeItem, and a button becomes an entry with its label. An item without a label still has its
  // line. The slash and backslash stay part of one label and are not taken as a path to split into
  // levels.
  EXPECT_EQ(items(t),
            "[fruit] closed\n"
            "  [pear] selected\n"
            "  [citrus]\n"
            "    [lime]\n"
            "[veg]\n"
            "  [leek] inactive\n"
            "[a/b\\c]\n"
            "[]\n"
            "[other widget]\n"
            "[empty]\n");
  // Each item knows its widget, which stays findable; label styles that
  // differ from the item's own look reach the tree item.
  Fl_Tree_Item* pear = t->root()->child(0)->child(0);
  // The item's user data is the link back to the widget it was made from.
  EXPECT_EQ(pear->user_data(), gui->find("pear"));
  Fl_Tree_Item* lime = t->root()->child(0)->child(1)->child(0);
  EXPECT_EQ(lime->labelfgcolor(), 1u);
  EXPECT_EQ(lime->labelsize(), 20);
  // pear sets no size of its own, so it has the tree's default, in contrast to lime above.
  EXPECT_EQ(pear->labelsize(), t->item_labelsize());
  // The nested widgets live outside the widget tree: the tree's siblings are
  // the group's children, and the tree holds only its own scrollbars.
  auto* g = gui->find("g")->as_group();
  ASSERT_EQ(g->children(), 2);
  EXPECT_EQ(g->child(1), gui->find("after"));
  // The parent of fruit is a group that has no parent itself, so the nested widgets hang together
  // but are reached neither from the tree nor from the window.
  EXPECT_EQ(gui->find("fruit")->parent()->parent(), nullptr);
}

TEST(Tree, TheSortOrderAppliesToEveryLevel) {
  auto gui = load(
      "<tree id='t' sortorder='ascending' showroot='0'>\n"
      "  <item label='b'/>\n"
      "  <treeItem label='c'>\n"
      "    <item label='z'/>\n"
      "    <item label='y'/>\n"
      "  </treeItem>\n"
      "  <item label='a'/>\n"
      "</tree>\n");
  auto* t = dynamic_cast<Fl_Tree*>(gui->find("t"));
  ASSERT_NE(t, nullptr);
  // The document gives b, c, a at the top and z, y inside c. Both levels come out sorted, and y
  // and z stay under c.
  EXPECT_EQ(items(t), "[a]\n[b]\n[c]\n  [y]\n  [z]\n");
}

TEST(Tree, NestingAsDeepAsTheLoaderAllowsBuildsAndDeletes) {
  // Fl_Tree draws and deletes its items recursively; the loader's depth
  // limit keeps that within the stack (the show test draws such a tree).
  const int depth = 990;
  std::string xml = "<tree id='t'>";
  for (int i = 0; i < depth; ++i)
    xml += "<treeItem label='x'>";
  xml += "<item id='deepest' label='deepest'/>";
  for (int i = 0; i < depth; ++i)
    xml += "</treeItem>";
  xml += "</tree>";
  auto gui = load(xml);
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* t = dynamic_cast<Fl_Tree*>(gui->find("t"));
  ASSERT_NE(t, nullptr);
  // Each level has a single child, so the last item of the tree is also the innermost one.
  Fl_Tree_Item* last = t->last();
  ASSERT_NE(last, nullptr);
  // The root is at depth 0 and the nested tree items take depths 1 to 990, which puts the
  // innermost item at 991.
  EXPECT_EQ(last->depth(), depth + 1);
  EXPECT_EQ(last->user_data(), gui->find("deepest"));
}

TEST(InputChoice, EntriesComeFromNestedItemsAndAPickFillsTheInput) {
  auto gui = load(
      "<inputChoice id='c' label='c' w='150' h='25'>\n"
      "  <item label='one'/>\n"
      "  <item id='two' label='two' selected='1'/>\n"
      "  <divider/>\n"
      "  <itemGroup label='more'>\n"
      "    <item id='three' label='three'/>\n"
      "  </itemGroup>\n"
      "</inputChoice>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* c = dynamic_cast<Fl_Input_Choice*>(gui->find("c"));
  ASSERT_NE(c, nullptr);
  Fl_Menu_Button* menu = c->menubutton();
  // The array is flat: one, two, more, three, the terminator of the submenu and the terminator of
  // the menu make six. This is why "three" has index 3 below.
  ASSERT_EQ(menu->size(), 6);  // one, two, more { three }, and the terminator
  EXPECT_STREQ(menu->menu()[0].text, "one");
  // A divider takes no place in the array. It is a flag on the entry before it, so the submenu
  // comes right after "two".
  EXPECT_TRUE(menu->menu()[1].flags & FL_MENU_DIVIDER);
  EXPECT_TRUE(menu->menu()[2].flags & FL_SUBMENU);
  // The selected item is the starting text when no text is given.
  EXPECT_STREQ(c->value(), "two");
  EXPECT_EQ(menu->value(), 1);

  // A pick puts the entry's text in the input and calls the input choice's
  // callback, or the item's own callback when it has one.
  c->callback(record);
  ran.clear();
  // picked() does what a user's choice does: it makes the entry the current value and runs the
  // callback.
  menu->picked(&menu->menu()[0]);
  EXPECT_STREQ(c->value(), "one");
  // "c" is the label of the input choice, so the callback was given that widget and not the menu
  // button inside it.
  EXPECT_EQ(ran, "c");
  // Set after the load, with no rebuilding of the menu in between; the next pick must already run
  // it. The recorded label shows that it is called with the item.
  gui->find("three")->callback(record);
  menu->picked(&menu->menu()[3]);
  EXPECT_STREQ(c->value(), "three");
  EXPECT_EQ(ran, "three");

  // The text attribute wins over a selected item.
  auto given = load(
      "<inputChoice id='c' text='mine'>\n"
      "  <item label='one' selected='1'/>\n"
      "</inputChoice>\n");
  EXPECT_STREQ(dynamic_cast<Fl_Input_Choice*>(given->find("c"))->value(), "mine");
}

TEST(CheckBrowser, LinesAreTheNestedItemsCheckedByTheirValue) {
  auto gui = load(
      "<checkBrowser id='b' w='100' h='100'>\n"
      "  <item id='a' label='a' value='1'/>\n"
      "  <divider/>\n"
      "  <itemGroup label='group'>\n"
      "    <item label='@b inner' value='1'/>\n"
      "    <item label='hidden' visible='0'/>\n"
      "  </itemGroup>\n"
      "  <item label='a'/>\n"
      "</checkBrowser>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* b = dynamic_cast<lodra::toolkit::CheckBrowser*>(gui->find("b"));
  ASSERT_NE(b, nullptr);
  // The two spaces before "@b inner" are part of the line's text and show its level. The group has
  // an unchecked line of its own, while the divider and the hidden item have none. Both lines
  // reading "a" stay, each with its own check.
  EXPECT_EQ(lines(b),
            "a [x]\n"
            "group\n"
            "  @b inner [x]\n"
            "a\n");
  EXPECT_EQ(b->nchecked(), 2);
  EXPECT_EQ(b->itemOf(1), gui->find("a"));
  // Lines the program adds are its own: no line maps to an item any more.
  b->add("added");
  EXPECT_EQ(b->itemOf(1), nullptr);
}

TEST(TextWidgets, TheOwnBufferLivesAsLongAsTheWidgetAndAProgramsBufferStaysItsOwn) {
  // Declared outside the block so that it outlives the widgets showing it; destroyed earlier, it
  // would leave the editor with a pointer to a dead buffer.
  Fl_Text_Buffer mine;
  {
    auto gui = load(
        "<group>\n"
        "  <textEditor id='e' text='from the description'/>\n"
        "  <textDisplay id='d'/>\n"
        "</group>\n");
    auto* e = dynamic_cast<lodra::toolkit::TextEditor*>(gui->find("e"));
    auto* d = dynamic_cast<Fl_Text_Display*>(gui->find("d"));
    ASSERT_TRUE(e && d);
    EXPECT_EQ(e->buffer(), e->ownBuffer());
    // A display without a text attribute still has a buffer, an empty one, so a program can use
    // buffer() without a null check.
    EXPECT_EQ(d->buffer()->length(), 0);
    // A program may show its own buffer instead, and edit it before showing.
    e->buffer(&mine);
    mine.text("the program's");
    // "from the description" is 20 bytes long: replacing the shown buffer neither deleted nor
    // changed the widget's own.
    EXPECT_EQ(e->ownBuffer()->length(), 20);
  }
  // The widgets are gone and have let go of the program's buffer: changing
  // it reaches no deleted display.
  mine.append(" text");
  EXPECT_EQ(mine.length(), 18);
}

TEST(TextWidgets, AHugeTextLoads) {
  // 4 << 20 is 4194304 bytes, all passed as a single attribute value.
  std::string text(4 << 20, 'x');
  for (std::size_t i = 100; i < text.size(); i += 1000)
    text[i] = '\n';
  auto gui = load("<textDisplay id='d' wrap='1' text='" + text + "'/>");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* d = dynamic_cast<Fl_Text_Display*>(gui->find("d"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->buffer()->length(), static_cast<int>(text.size()));
}

TEST(ItemTags, ContentCutShortByAnXmlErrorKeepsWhatWasRead) {
  Fl_Group* before = Fl_Group::current();
  struct Case {
    const char* xml;
    std::function<std::string(Fl_Widget*)> content;
    const char* expected;
  };
  const Case cases[] = {
      {"<tree id='w' showroot='0'>\n<treeItem label='kept'>\n<item label='inner'/>\n<item "
       "label='x'\n",
       [](Fl_Widget* w) { return items(dynamic_cast<Fl_Tree*>(w)); }, "[kept]\n  [inner]\n"},
      {"<inputChoice id='w'>\n<item label='kept' selected='1'/>\n<item label='x'\n",
       [](Fl_Widget* w) { return std::string(dynamic_cast<Fl_Input_Choice*>(w)->value()); },
       "kept"},
      {"<checkBrowser id='w'>\n<item label='kept' value='1'/>\n<item label='x'\n",
       [](Fl_Widget* w) { return lines(dynamic_cast<Fl_Check_Browser*>(w)); }, "kept [x]\n"},
      {"<textEditor id='w' text='kept'>\n<item label='x'\n",
       [](Fl_Widget* w) {
         char* t = dynamic_cast<Fl_Text_Display*>(w)->buffer()->text();
         // The text is copied before its buffer is freed, since the returned string must not refer
         // to freed memory.
         std::string copy = t;
         free(t);
         return copy;
       },
       "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // The group put in front is never closed either, so both it and the widget under test are
    // still open when the text ends.
    auto gui = load(std::string("<group>\n") + c.xml);
    EXPECT_NE(errorText(*gui).find("unclosed token"), std::string::npos) << errorText(*gui);
    EXPECT_EQ(Fl_Group::current(), before);  // not a hidden collector group
    Fl_Widget* w = gui->find("w");
    ASSERT_NE(w, nullptr);
    // The end tag of the widget never came, yet the entries read so far must be in it. The element
    // cut off in the middle leaves no entry.
    EXPECT_EQ(c.content(w), c.expected);
  }
}

TEST(ItemTags, ATranslatedLoadTranslatesTheirTexts) {
  lodra::LoadOptions options;
  // Returns its arguments in a visible form: text 'Help' with context 'help' gives "<help|Help>".
  // The context is null where the element has none, shown as "-". An untranslated text would lack
  // the brackets, and one translated twice would have two pairs.
  options.translator = lodra::Translator([](const char* text, const char* context) {
    return std::string("<") + (context ? context : "-") + "|" + text + ">";
  });
  std::istringstream in(
      "<group>\n"
      "  <textDisplay id='d' text='Help' context='help'/>\n"
      "  <tree id='t' root_label='All' showroot='1'><item label='Leaf'/></tree>\n"
      "  <inputChoice id='c' text='Any'><item label='One'/></inputChoice>\n"
      "  <checkBrowser id='b'><item label='Line'/></checkBrowser>\n"
      "</group>\n");
  lodra::GUI gui(in, options);
  ASSERT_TRUE(gui.errors().empty()) << errorText(gui);
  char* text = dynamic_cast<Fl_Text_Display*>(gui.find("d"))->buffer()->text();
  EXPECT_STREQ(text, "<help|Help>");
  free(text);
  auto* t = dynamic_cast<Fl_Tree*>(gui.find("t"));
  EXPECT_STREQ(t->root()->label(), "<-|All>");
  EXPECT_STREQ(t->root()->child(0)->label(), "<-|Leaf>");
  auto* c = dynamic_cast<Fl_Input_Choice*>(gui.find("c"));
  EXPECT_STREQ(c->value(), "<-|Any>");
  EXPECT_STREQ(c->menubutton()->menu()[0].text, "<-|One>");
  EXPECT_EQ(lines(dynamic_cast<Fl_Check_Browser*>(gui.find("b"))), "<-|Line>\n");
}

TEST(Tree, ItsNamedValuesHaveKindsThatTellWhatConverts) {
  auto* tree = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory("tree"));
  ASSERT_NE(tree, nullptr);
  struct Case {
    const char* attribute;
    const char* names;  // as the kind lists them
    const char* good;
  };
  const Case cases[] = {{"connectorstyle", "none dotted solid", "SOLID"},
                        {"selectmode", "none single multi", "Multi"},
                        {"sortorder", "none ascending descending", "descending"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    // The kind is looked up through the setter, so this also shows that the factory knows the
    // attribute.
    const lodra::AttributeKind* kind = lodra::kindOf(tree->findSetter(c.attribute));
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(kind->names, nullptr);
    std::string names;
    // The list of names ends with a null pointer.
    for (const char* const* n = kind->names(); *n; ++n)
      names += std::string(names.empty() ? "" : " ") + *n;
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(kind->check(c.good).result, lodra::ValueCheck::Converts);
    EXPECT_EQ(kind->check("wavy").result, lodra::ValueCheck::Fails);
    // An empty value must fail like an unknown name and not pass for "none".
    EXPECT_EQ(kind->check("").result, lodra::ValueCheck::Fails);
  }
  // Compares addresses: the setter must refer to the shared boolean kind itself, not to an equal
  // one.
  EXPECT_EQ(lodra::kindOf(tree->findSetter("showroot")), &lodra::kinds::boolean);
}

TEST(ItemTags, AnItemsMenuIsTheWidgetItIsAnEntryOf) {
  auto gui = load(
      "<group>\n"
      "  <tree id='t'><treeItem id='branch'><item id='ti'/></treeItem></tree>\n"
      "  <inputChoice id='c'><itemGroup><item id='ci'/></itemGroup></inputChoice>\n"
      "  <checkBrowser id='b'><item id='bi'/></checkBrowser>\n"
      "</group>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  // Parents do not lead from a nested item to its tree, as their topmost group has none, so menuOf
  // must find the tree another way. The cases cover items directly inside and items one level
  // further down.
  EXPECT_EQ(lodra::menuOf(gui->find("ti")), gui->find("t"));
  EXPECT_EQ(lodra::menuOf(gui->find("branch")), gui->find("t"));
  EXPECT_EQ(lodra::menuOf(gui->find("ci")), gui->find("c"));
  EXPECT_EQ(lodra::menuOf(gui->find("bi")), gui->find("b"));
  // The tree is itself an entry of nothing, which gives null.
  EXPECT_EQ(lodra::menuOf(gui->find("t")), nullptr);
}
