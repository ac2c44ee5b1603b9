// Callbacks named in descriptions: bound by the load or afterwards, unbound
// names reported, FLTK's conditions by name; typed lookup; and the tree
// deleted by others or handed over without a double free (AddressSanitizer
// and valgrind run these).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <memory>

#include <lodra/Callbacks.h>
#include <lodra/GUI.h>
#include <lodra/Vocabulary.h>

#include "support/TestTags.h"

using lodra::Callbacks;
using lodra::CallbackUse;
using lodra::GUI;
using lodra::test::errorText;
using lodra::test::load;

namespace {

std::string said;  // what the callbacks saw, in order

void plain(Fl_Widget* w, void* data) {
  said += std::string(w->label() ? w->label() : "?") + ":" + static_cast<const char*>(data) + " ";
}

std::unique_ptr<GUI> loadWith(const std::string& xml, const Callbacks& callbacks) {
  std::istringstream in(xml);
  return std::make_unique<GUI>(in, callbacks);
}

std::string uses(const std::vector<CallbackUse>& list) {
  std::string out;
  for (const CallbackUse& u : list)
    out += std::to_string(u.line) + " " + u.name + " " + u.tag + " #" + u.id + "\n";
  return out;
}

const char kForm[] =
    "<window w='200' h='200' label='form'>\n"
    "  <menuBar id='bar' w='200' h='25' label='bar'>\n"
    "    <itemGroup label='File'>\n"
    "      <item id='quit' label='Quit' callback='quit'/>\n"
    "    </itemGroup>\n"
    "  </menuBar>\n"
    "  <button id='ok' label='ok' callback='ok'/>\n"
    "  <input id='name' label='name' widget.callback='typed' when='enter_key|changed'/>\n"
    "  <button id='cancel' label='cancel'\n"
    "          callback='cancel'/>\n"
    "</window>\n";

}  // namespace

// Every kind of callable a set takes reaches its widget; an item's callback
// gets the item, whose menu's mvalue() is the entry picked.
TEST(Callbacks, TheLoadBindsEveryKindOfCallable) {
  static char okData[] = "ok-data";
  int token = 7;
  Callbacks callbacks;
  callbacks.add("ok", plain, okData)
      .add("typed", [](Fl_Widget* w) { said += std::string("typed ") + w->label() + " "; })
      .add("cancel", [] { said += "cancel "; })
      .add(
          "quit",
          [](Fl_Widget* w, void* data) {
            auto* menu = static_cast<Fl_Menu_*>(lodra::menuOf(w));
            said += std::string(menu->label()) + ">" + w->label() + "=" + menu->mvalue()->label() +
                    ":" + std::to_string(*static_cast<int*>(data)) + " ";
          },
          &token)
      .add("unused", plain);
  auto gui = loadWith(kForm, callbacks);
  ASSERT_EQ(errorText(*gui), "");
  said.clear();
  auto* ok = gui->find<Fl_Button>("ok");
  ASSERT_NE(ok, nullptr);
  ok->do_callback();
  EXPECT_EQ(ok->callback(), plain);  // an FLTK function is set as it is
  EXPECT_EQ(ok->user_data(), okData);
  gui->find("name")->do_callback();
  gui->find("cancel")->do_callback();
  auto* bar = gui->find<Fl_Menu_Bar>("bar");
  ASSERT_NE(bar, nullptr);
  const Fl_Menu_Item* quit = bar->find_item("File/Quit");
  ASSERT_NE(quit, nullptr);
  bar->picked(quit);
  EXPECT_EQ(said, "ok:ok-data typed name cancel bar>Quit=Quit:7 ");
  EXPECT_EQ(gui->find("name")->when(), FL_WHEN_ENTER_KEY | FL_WHEN_CHANGED);
}

// Names the set does not hold are errors with the element's line, in
// document order among the others; the rest of the load is unchanged.
TEST(Callbacks, UnboundNamesAreErrorsOfTheLoad) {
  Callbacks callbacks;
  callbacks.add("ok", plain, nullptr);
  auto gui = loadWith(
      "<group>\n"
      "  <button callback='ok'/>\n"
      "  <button callback='save'/>\n"
      "  <nothing callback='skipped'/>\n"
      "  <menuBar><item id='i' callback='open'/></menuBar>\n"
      "  <input\n"
      "     callback='typed' id='in'/>\n"
      "  <button callback=''/>\n"
      "</group>\n",
      callbacks);
  EXPECT_EQ(errorText(*gui),
            "3: no callback named \"save\"\n"
            "4: \"nothing\" is not valid widget name\n"
            "5: no callback named \"open\"\n"
            "6: no callback named \"typed\"\n");
  EXPECT_EQ(gui->errors()[0]->code(), lodra::Error::UnboundCallback);
  EXPECT_EQ(gui->errors()[0]->code(), 8);
  EXPECT_EQ(uses(gui->callbacks()),
            "2 ok button #\n"
            "3 save button #\n"
            "5 open item #i\n"
            "6 typed input #in\n");
  EXPECT_NE(gui->find("in"), nullptr);
  // Without a set, nothing is bound and nothing reported; the uses are known.
  auto plainLoad = load(
      "<group>\n"
      "  <button callback='save'/>\n"
      "</group>\n");
  EXPECT_EQ(errorText(*plainLoad), "");
  EXPECT_EQ(uses(plainLoad->callbacks()), "2 save button #\n");
  EXPECT_EQ(plainLoad->root()->as_group()->child(0)->callback(), Fl_Widget::default_callback);
}

// Binding afterwards returns what it could not bind and leaves those widgets
// as they were; a later set replaces what an earlier one bound; a fallback
// binds every name and is told which use fired.
TEST(Callbacks, BindingAfterTheLoad) {
  auto gui = load(kForm);
  ASSERT_EQ(errorText(*gui), "");
  static char first[] = "first", second[] = "second";
  Callbacks some;
  some.add("ok", plain, first).add("cancel", plain, first);
  EXPECT_EQ(uses(gui->bind(some)),
            "4 quit item #quit\n"
            "8 typed input #name\n");
  EXPECT_EQ(gui->find("name")->callback(), Fl_Widget::default_callback);
  Callbacks again;
  again.add("ok", plain, second);
  std::vector<std::string> fired;
  again.fallback([&](Fl_Widget* w, const CallbackUse& use) {
    fired.push_back(use.name + " " + use.tag + " #" + use.id + " " + std::to_string(use.line) +
                    " " + w->label());
  });
  EXPECT_EQ(uses(gui->bind(again)), "");
  said.clear();
  gui->find("ok")->do_callback();
  gui->find("cancel")->do_callback();
  auto* bar = gui->find<Fl_Menu_Bar>("bar");
  bar->picked(bar->find_item("File/Quit"));
  EXPECT_EQ(said, "ok:second ");
  EXPECT_EQ(fired,
            (std::vector<std::string>{"cancel button #cancel 9 cancel", "quit item #quit 4 Quit"}));
}

TEST(Callbacks, WhenTakesFltkWordsJoinedWithBars) {
  struct Case {
    const char* value;
    int when;
  };
  const Case cases[] = {
      {"changed", FL_WHEN_CHANGED},
      {"never", FL_WHEN_NEVER},
      {"release|not_changed", FL_WHEN_RELEASE_ALWAYS},
      {" Enter_Key | FL_WHEN_CHANGED ", FL_WHEN_ENTER_KEY | FL_WHEN_CHANGED},
      {"enter_key_always", FL_WHEN_ENTER_KEY_ALWAYS},
      {"enter_key_changed", FL_WHEN_ENTER_KEY_CHANGED},
      {"release_always", FL_WHEN_RELEASE_ALWAYS},
      // Anything else changes nothing: a button's default is release.
      {"bogus", FL_WHEN_RELEASE},
      {"changed|", FL_WHEN_RELEASE},
      {"changed||release", FL_WHEN_RELEASE},
      {"", FL_WHEN_RELEASE},
      {"1", FL_WHEN_RELEASE},
  };
  for (const Case& c : cases) {
    auto gui = load(std::string("<button when='") + c.value + "'/>");
    ASSERT_NE(gui->root(), nullptr);
    EXPECT_EQ(gui->root()->when(), c.when) << c.value;
    EXPECT_EQ(errorText(*gui), "");
  }
}

// A callback named by an element whose building fails goes with its widget:
// binding later must not reach the deleted widget.
TEST(Callbacks, AWidgetThatFailsToBuildTakesItsCallbackAlong) {
  lodra::test::VocabularyGuard guard;
  ASSERT_EQ(lodra::defineAttribute("widget", "tboom",
                                   [](Fl_Widget*, const char*, lodra::WidgetCreator*) {
                                     throw std::runtime_error("boom");
                                   }),
            lodra::Definition::Defined);
  auto gui = load(
      "<group>\n"
      "  <button callback='kept'/>\n"
      "  <button callback='gone' tboom='1'/>\n"
      "</group>\n");
  EXPECT_EQ(errorText(*gui), "3: \"button\" could not be built: boom\n");
  EXPECT_EQ(uses(gui->callbacks()), "2 kept button #\n");
  Callbacks all;
  all.fallback([](Fl_Widget*, const CallbackUse&) {});
  EXPECT_TRUE(gui->bind(all).empty());
}

// From an item, or anything nested in a menu or browser, to the menu.
TEST(Callbacks, MenuOfAnItem) {
  auto gui = load(
      "<group>\n"
      "  <menuBar id='bar'>\n"
      "    <itemGroup id='file'><itemGroup><item id='deep'/></itemGroup></itemGroup>\n"
      "    <button id='odd'/>\n"
      "  </menuBar>\n"
      "  <choice id='choice'><item id='small'/></choice>\n"
      "  <browser id='list'><itemGroup><item id='line'/></itemGroup></browser>\n"
      "  <button id='plain'/>\n"
      "</group>\n");
  ASSERT_EQ(errorText(*gui), "");
  struct Case {
    const char* item;
    const char* menu;  // null: none
  };
  const Case cases[] = {{"file", "bar"},  {"deep", "bar"},    {"odd", "bar"},  {"small", "choice"},
                        {"line", "list"}, {"plain", nullptr}, {"bar", nullptr}};
  for (const Case& c : cases)
    EXPECT_EQ(lodra::menuOf(gui->find(c.item)), c.menu ? gui->find(c.menu) : nullptr) << c.item;
  EXPECT_EQ(lodra::menuOf(nullptr), nullptr);
  EXPECT_EQ(lodra::menuOf(gui->root()), nullptr);
}

TEST(Callbacks, TypedFindIsNullForAnotherClass) {
  auto gui = load(kForm);
  EXPECT_NE(gui->find<Fl_Input>("name"), nullptr);
  EXPECT_EQ(gui->find<Fl_Input>("name"), gui->find("name"));
  EXPECT_EQ(gui->find<Fl_Button>("name"), nullptr);
  EXPECT_EQ(gui->find<Fl_Input>("missing"), nullptr);
  EXPECT_NE(gui->find<Fl_Widget>("quit"), nullptr);
  EXPECT_EQ(gui->find<Fl_Window>("bar"), nullptr);
}

// A program that wraps the root in a window of its own declared after the
// document: the window goes first and deletes the root; the document
// notices and deletes nothing twice. The same for a nested window the
// program deletes, and for the later siblings of a leaf root in the
// program's group.
TEST(Ownership, WidgetsDeletedByOthersAreNotDeletedAgain) {
  int deleted = lodra::test::deletedWidgets;
  {
    auto gui = load(
        "<group w='100' h='100'>\n"
        "  <window id='dialog' w='50' h='50'><tbox/></window>\n"
        "  <tbox/>\n"
        "</group>\n");
    ASSERT_NE(gui->root(), nullptr);
    delete gui->find("dialog");
    EXPECT_EQ(lodra::test::deletedWidgets, deleted + 1);
    Fl_Window window(100, 100);
    window.end();
    window.add(gui->root());
  }
  EXPECT_EQ(lodra::test::deletedWidgets, deleted + 2);
  {
    auto host = std::make_unique<Fl_Group>(0, 0, 10, 10);
    host->end();
    Fl_Group::current(host.get());
    auto gui = load("<tbox><tbox/><tbox/></tbox>");
    Fl_Group::current(nullptr);
    EXPECT_EQ(host->children(), 3);
    host.reset();
    EXPECT_EQ(gui->root(), nullptr);
  }
  EXPECT_EQ(lodra::test::deletedWidgets, deleted + 5);
}

// release() hands the root's tree over: the document deletes none of it and
// forgets its root, keeps its ids, and the callables bound to the tree run
// after the document is gone.
TEST(Ownership, ReleaseHandsTheTreeOver) {
  int runs = 0;
  Callbacks callbacks;
  callbacks.add("ok", [&runs] { ++runs; });
  Fl_Widget* root = nullptr;
  Fl_Widget* ok = nullptr;
  {
    auto gui = loadWith(kForm, callbacks);
    root = gui->release();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(gui->root(), nullptr);
    ok = gui->find("ok");
    EXPECT_EQ(gui->release(), nullptr);
  }
  ASSERT_NE(ok, nullptr);
  ok->do_callback();
  EXPECT_EQ(runs, 1);
  delete root;
  // The next load lets go of the callables of trees that are gone.
  auto next = load("<tbox/>");
  EXPECT_NE(next->root(), nullptr);
}

// A callable may delete the document that bound it, as a Quit that tears
// the window down does.
TEST(Ownership, ACallbackMayDeleteItsDocument) {
  std::unique_ptr<GUI> gui;
  Callbacks callbacks;
  callbacks.add("ok", [&gui](Fl_Widget*) { gui.reset(); });
  gui = loadWith(kForm, callbacks);
  Fl_Widget* ok = gui->find("ok");
  Callbacks all = callbacks;  // copies hold the same callables
  EXPECT_TRUE(all.contains("ok"));
  EXPECT_EQ(all.size(), 1u);
  ok->do_callback();
  EXPECT_EQ(gui, nullptr);
}

// Binding after others deleted part of the document reaches only what is
// left: the uses in a deleted tree are skipped (their widget is null in
// callbacks()), those in a released tree bound while it lives.
TEST(Ownership, BindingSkipsTreesThatAreGone) {
  const char xml[] =
      "<group w='100' h='100'>\n"
      "  <button id='a' callback='a'/>\n"
      "  <window id='dialog' w='50' h='50'>\n"
      "    <button id='b' callback='b'/>\n"
      "  </window>\n"
      "  <button id='c' callback='c'/>\n"
      "</group>\n";
  int runs = 0;
  Callbacks all;
  all.fallback([&runs](Fl_Widget*, const CallbackUse&) { ++runs; });
  auto widgets = [](const GUI& gui) {
    std::string out;
    for (const CallbackUse& use : gui.callbacks())
      out += use.name + (use.widget ? "+" : "-");
    return out;
  };
  {
    auto gui = load(xml);
    delete gui->find("dialog");
    EXPECT_EQ(widgets(*gui), "a+b-c+");
    EXPECT_TRUE(gui->bind(all).empty());
    gui->find("a")->do_callback();
    EXPECT_EQ(runs, 1);
    {
      Fl_Window window(100, 100);
      window.end();
      window.add(gui->root());
    }
    EXPECT_EQ(widgets(*gui), "a-b-c-");
    EXPECT_TRUE(gui->bind(all).empty());
  }
  {
    auto gui = load(xml);
    Fl_Widget* root = gui->release();
    Fl_Widget* a = gui->find("a");
    EXPECT_EQ(widgets(*gui), "a+b+c+");
    EXPECT_TRUE(gui->bind(all).empty());
    a->do_callback();
    EXPECT_EQ(runs, 2);
    delete root;
    EXPECT_EQ(widgets(*gui), "a-b+c-");
    EXPECT_TRUE(gui->bind(all).empty());
    gui->find("b")->do_callback();
    EXPECT_EQ(runs, 3);
  }
}

// However many windows a description nests, the program may delete any of
// them: the document neither binds into it nor deletes it again.
TEST(Ownership, AnyNestedWindowMayBeDeletedByOthers) {
  const int windows = 100;
  std::string xml = "<group w='100' h='100'>\n";
  for (int i = 0; i < windows; ++i)
    xml += "  <window id='w" + std::to_string(i) +
           "' w='50' h='50'><button callback='b'/><tbox/></window>\n";
  xml += "</group>\n";
  int runs = 0;
  Callbacks all;
  all.fallback([&runs](Fl_Widget*, const CallbackUse&) { ++runs; });
  int deleted = lodra::test::deletedWidgets;
  {
    auto gui = load(xml);
    delete gui->find("w89");
    EXPECT_EQ(lodra::test::deletedWidgets, deleted + 1);
    int alive = 0;
    for (const CallbackUse& use : gui->callbacks())
      alive += use.widget != nullptr;
    EXPECT_EQ(alive, windows - 1);
    EXPECT_TRUE(gui->bind(all).empty());
    gui->clear();
    EXPECT_EQ(lodra::test::deletedWidgets, deleted + windows);
    EXPECT_TRUE(gui->bind(all).empty());
  }
  EXPECT_EQ(lodra::test::deletedWidgets, deleted + windows);
  EXPECT_EQ(runs, 0);
}

// A widget the program takes out of the document into a group of its own
// keeps its bound callable while the document holds the use, and loses it
// (its callback then does nothing) once the document lets go of the uses:
// cleared, reloaded, destroyed, or released and its tree deleted. An FLTK
// callback given as it is stays the widget's own.
TEST(Ownership, AWidgetTakenOutLosesItsCallableWithTheDocument) {
  enum class Way { Clear, Reload, Destroy, ReleaseAndDelete };
  for (Way way : {Way::Clear, Way::Reload, Way::Destroy, Way::ReleaseAndDelete}) {
    SCOPED_TRACE(static_cast<int>(way));
    int runs = 0;
    int fallbacks = 0;
    static char data[] = "kept";
    Callbacks callbacks;
    callbacks.add("ok", [&runs] { ++runs; }).add("cancel", plain, data);
    callbacks.fallback([&fallbacks](Fl_Widget*, const CallbackUse&) { ++fallbacks; });
    auto gui = loadWith(kForm, callbacks);
    Fl_Group mine(0, 0, 10, 10);
    mine.end();
    Fl_Widget* ok = gui->find("ok");
    Fl_Widget* cancel = gui->find("cancel");
    Fl_Widget* name = gui->find("name");
    for (Fl_Widget* w : {ok, cancel, name})
      mine.add(w);
    ok->do_callback();
    name->do_callback();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(fallbacks, 1);
    switch (way) {
      case Way::Clear:
        gui->clear();
        break;
      case Way::Reload: {
        std::istringstream in("<tbox/>");
        in >> *gui;
        break;
      }
      case Way::Destroy:
        gui.reset();
        break;
      case Way::ReleaseAndDelete:
        delete gui->release();
        gui->clear();
        load("<tbox/>");  // lets go of the uses of released trees that are gone
        break;
    }
    ok->do_callback();
    name->do_callback();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(fallbacks, 1);
    said.clear();
    cancel->do_callback();
    EXPECT_EQ(said, "cancel:kept ");
  }
}

// Binding after the program deleted widgets of the document (a button, a
// menu's item) reaches only the widgets left; callbacks() gives null for the
// deleted ones, as for those in a deleted tree.
TEST(Ownership, BindingSkipsWidgetsDeletedByOthers) {
  auto gui = load(kForm);
  ASSERT_EQ(errorText(*gui), "");
  auto widgets = [&gui] {
    std::string out;
    for (const CallbackUse& use : gui->callbacks())
      out += use.name + (use.widget ? "+" : "-");
    return out;
  };
  delete gui->find("ok");
  delete gui->find("quit");
  EXPECT_EQ(widgets(), "quit-ok-typed+cancel+");
  std::vector<std::string> fired;
  Callbacks all;
  all.fallback([&fired](Fl_Widget*, const CallbackUse& use) { fired.push_back(use.name); });
  EXPECT_TRUE(gui->bind(all).empty());
  gui->find("cancel")->do_callback();
  gui->find("name")->do_callback();
  EXPECT_EQ(fired, (std::vector<std::string>{"cancel", "typed"}));
  // An item of a menu's submenu, and the whole submenu.
  gui = load(kForm);
  auto* bar = gui->find<Fl_Menu_Bar>("bar");
  ASSERT_NE(bar, nullptr);
  delete gui->find("quit")->parent();
  EXPECT_EQ(widgets(), "quit-ok+typed+cancel+");
  EXPECT_TRUE(gui->bind(all).empty());
}

// The document notices trees that others delete (a window of the program's
// that holds the root, a nested window the program deletes), but find() and
// ids() still gave their widgets, freed: find<W>() then cast freed memory.
// An id in a tree known to be deleted names no widget.
TEST(Ownership, IdsInTreesOthersDeletedNameNoWidget) {
  auto widgets = [](const lodra::GUI& gui) {
    std::string out;
    for (const lodra::IdEntry& e : gui.ids())
      out += std::string(e.key) + (e.widget ? "+" : "-");
    return out;
  };
  {
    auto gui = load(
        "<group id='root' w='100' h='100'>\n"
        "  <window id='dialog' w='50' h='50'><button id='ok'/><input id='twice'/></window>\n"
        "  <button id='twice'/>\n"
        "  <window id='other' w='50' h='50'><button id='cancel'/></window>\n"
        "</group>\n");
    ASSERT_NE(gui->find("ok"), nullptr);
    delete gui->find("dialog");
    EXPECT_EQ(gui->find("dialog"), nullptr);
    EXPECT_EQ(gui->find("ok"), nullptr);
    EXPECT_EQ(gui->find<Fl_Button>("ok"), nullptr);
    EXPECT_NE(gui->find("twice"), nullptr);  // the last one, in the root's tree
    EXPECT_NE(gui->find("cancel"), nullptr);
    EXPECT_EQ(widgets(*gui), "root+dialog-ok-twice+other+cancel+");
    {
      Fl_Group host(0, 0, 100, 100);
      host.end();
      host.add(gui->root());
    }
    EXPECT_EQ(gui->find("root"), nullptr);
    EXPECT_EQ(gui->find("twice"), nullptr);
    EXPECT_NE(gui->find("cancel"), nullptr);
    EXPECT_EQ(widgets(*gui), "root-dialog-ok-twice-other+cancel+");
  }
  {
    // A released tree is found while it lives, with or without callbacks.
    auto gui = load("<group id='root'><button id='b'/></group>");
    Fl_Widget* root = gui->release();
    EXPECT_EQ(gui->find("b"), root->as_group()->child(0));
    delete root;
    EXPECT_EQ(gui->find("b"), nullptr);
    EXPECT_EQ(widgets(*gui), "root-b-");
  }
  {
    // What follows a leaf root in the program's group goes with the group.
    auto host = std::make_unique<Fl_Group>(0, 0, 10, 10);
    host->end();
    Fl_Group::current(host.get());
    auto gui = load("<tbox id='leaf'><tgroup id='next'><tbox id='inside'/></tgroup></tbox>");
    Fl_Group::current(nullptr);
    ASSERT_NE(gui->find("inside"), nullptr);
    host.reset();
    EXPECT_EQ(gui->find("leaf"), nullptr);
    EXPECT_EQ(gui->find("inside"), nullptr);
  }
}

// An empty std::function or a null function of a callable kind was bound
// and threw std::bad_function_call (or called null) when the widget called
// back. They add nothing, as a null FLTK callback does: the name is unbound.
TEST(Callbacks, EmptyCallablesAddNothing) {
  std::function<void(Fl_Widget*)> emptyOfWidget;
  std::function<void()> emptyOfNothing;
  void (*nullOfNothing)() = nullptr;
  lodra::Callbacks callbacks;
  callbacks.add("a", emptyOfWidget)
      .add("b", emptyOfNothing)
      .add("c", nullOfNothing)
      .add("d", static_cast<lodra::Callbacks::Function>(nullptr));
  EXPECT_EQ(callbacks.size(), 0u);
  std::istringstream in(
      "<group>\n  <button id='a' callback='a'/>\n  <button id='b' callback='b'/>\n"
      "  <button id='c' callback='c'/>\n  <button id='d' callback='d'/>\n</group>");
  lodra::GUI gui(in, callbacks);
  EXPECT_EQ(errorText(gui),
            "2: no callback named \"a\"\n3: no callback named \"b\"\n"
            "4: no callback named \"c\"\n5: no callback named \"d\"\n");
  for (const char* id : {"a", "b", "c", "d"}) {
    EXPECT_EQ(gui.find(id)->callback(), Fl_Widget::default_callback) << id;
    EXPECT_NO_THROW(gui.find(id)->do_callback()) << id;
  }
  // A callable that is there is still added.
  int runs = 0;
  emptyOfNothing = [&runs] { ++runs; };
  callbacks.add("b", emptyOfNothing);
  EXPECT_TRUE(gui.bind(callbacks).size() == 3u);
  gui.find("b")->do_callback();
  EXPECT_EQ(runs, 1);
}
