// What lodra-preview prints when a named callback fires: one line with the
// name, the element and the widget's value, for every kind of widget.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tree.H>

#include <lodra/GUI.h>

#include "preview/Calls.h"

namespace {

TEST(PreviewCalls, EachCallbackSaysItsNameElementAndValue) {
  std::string lines;
  lodra::Callbacks callbacks;
  callbacks.fallback([&](Fl_Widget* w, const lodra::CallbackUse& use) {
    lines += lodra::apps::callLine(w, use) + "\n";
  });
  std::istringstream in(
      "<group>\n"
      "  <input id='name' callback='typed'/>\n"
      "  <menuBar id='bar'><item label='Quit \"now\"' callback='quit'/></menuBar>\n"
      "  <choice id='size' callback='sized'><item label='S'/><item label='L'/></choice>\n"
      "  <slider id='amount' callback='slid'/>\n"
      "  <checkButton id='gift' callback='ticked' value='1'/>\n"
      "  <browser id='list' callback='listed'><item label='one'/><item label='two'/></browser>\n"
      "  <widget callback='plain'/>\n"
      "</group>\n");
  lodra::GUI gui(in, callbacks);
  ASSERT_TRUE(gui.errors().empty());
  gui.find<Fl_Input>("name")->value("Ada");
  gui.find("name")->do_callback();
  auto* bar = gui.find<Fl_Menu_Bar>("bar");
  bar->picked(bar->menu());  // the item's callback gets the item
  auto* size = gui.find<Fl_Choice>("size");
  size->value(1);
  size->do_callback();
  gui.find<Fl_Slider>("amount")->value(0.25);
  gui.find("amount")->do_callback();
  gui.find("gift")->do_callback();
  auto* list = gui.find<Fl_Browser>("list");
  list->value(2);
  list->do_callback();
  gui.root()->as_group()->child(gui.root()->as_group()->children() - 1)->do_callback();
  EXPECT_EQ(lines,
            "typed: input#name = \"Ada\"\n"
            "quit: item = \"Quit \\\"now\\\"\"\n"
            "sized: choice#size = \"L\"\n"
            "slid: slider#amount = 0.25\n"
            "ticked: checkButton#gift = 1\n"
            "listed: browser#list = 2 \"two\"\n"
            "plain: widget = -\n");
}

// The extension tags whose widgets are none of the classes above still say
// their value: the text, the number, the line and its box, the item.
TEST(PreviewCalls, ExtensionTagsSayTheirValueToo) {
  std::string lines;
  lodra::Callbacks callbacks;
  callbacks.fallback([&](Fl_Widget* w, const lodra::CallbackUse& use) {
    lines += lodra::apps::callLine(w, use) + "\n";
  });
  std::istringstream in(
      "<group>\n"
      "  <inputChoice id='city' callback='city'><item label='Oslo'/></inputChoice>\n"
      "  <spinner id='count' callback='counted'/>\n"
      "  <progress id='done' maximum='1' callback='progressed'/>\n"
      "  <checkBrowser id='opts' callback='checked'><item label='one'/><item label='two'/>"
      "</checkBrowser>\n"
      "  <tree id='files' callback='picked'><item label='a'/><item label='b'/></tree>\n"
      "</group>\n");
  lodra::GUI gui(in, callbacks);
  ASSERT_TRUE(gui.errors().empty());
  auto* city = gui.find<Fl_Input_Choice>("city");
  city->value("Bergen");
  city->do_callback();
  auto* count = gui.find<Fl_Spinner>("count");
  count->value(3);
  count->do_callback();
  auto* done = gui.find<Fl_Progress>("done");
  done->value(0.5f);
  done->do_callback();
  auto* opts = gui.find<Fl_Check_Browser>("opts");
  opts->do_callback();  // no line clicked yet (a click: tests/preview/reload.sh)
  auto* files = gui.find<Fl_Tree>("files");
  files->select("b");  // runs the tree's callback for the item
  EXPECT_EQ(lines,
            "city: inputChoice#city = \"Bergen\"\n"
            "counted: spinner#count = 3\n"
            "progressed: progress#done = 0.5\n"
            "checked: checkBrowser#opts = 0\n"
            "picked: tree#files = \"b\"\n");
}

}  // namespace
