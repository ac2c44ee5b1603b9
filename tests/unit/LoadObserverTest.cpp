// The load observer: every element in document order with its depth, its
// line, its attributes as written and its widget; refused subtrees once.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <FL/Fl_Widget.H>

#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>

#include "loading/ParseDriver.h"
#include "support/TestTags.h"

namespace {

struct Recorder : lodra::LoadObserver {
  std::string events;
  std::vector<Fl_Widget*> widgets;
  void elementBuilt(const char* tag, const char** attributes, Fl_Widget* widget, int depth,
                    int line) override {
    events += "built " + std::string(tag) + " d" + std::to_string(depth) + " l" +
              std::to_string(line);
    for (; *attributes; attributes += 2) events += std::string(" ") + attributes[0] + "=" + attributes[1];
    events += '\n';
    widgets.push_back(widget);
  }
  void elementSkipped(const char* tag, int depth, int line) override {
    events += "skipped " + std::string(tag) + " d" + std::to_string(depth) + " l" +
              std::to_string(line) + '\n';
  }
};

}  // namespace

TEST(LoadObserver, SeesEveryElementInDocumentOrder) {
  std::istringstream in(
      "<tgroup id='g' label='top'>\n"
      "  <tbox x='1' id='a'/>\n"
      "  <nope>\n"
      "    <tbox id='hidden'/>\n"
      "  </nope>\n"
      "  <tbox>\n"
      "    <tbox label='after a leaf'/>\n"
      "  </tbox>\n"
      "</tgroup>\n");
  Recorder recorder;
  lodra::GUI gui(in, &recorder);
  EXPECT_EQ(recorder.events,
            "built tgroup d0 l1 id=g label=top\n"
            "built tbox d1 l2 x=1 id=a\n"
            "skipped nope d1 l3\n"
            "built tbox d1 l6\n"
            "built tbox d2 l7 label=after a leaf\n");
  ASSERT_EQ(recorder.widgets.size(), 4u);
  EXPECT_EQ(recorder.widgets[0], gui.root());
  EXPECT_EQ(recorder.widgets[1], gui.find("a"));
  EXPECT_EQ(lodra::test::errorText(gui), "3: \"nope\" is not valid widget name\n");
}

TEST(LoadObserver, TooDeepElementsAreSkippedWhereTheyStart) {
  std::string xml;
  for (int i = 0; i <= lodra::kMaxDepth; ++i) xml += "<tgroup>";
  xml += "<tbox/>";
  for (int i = 0; i <= lodra::kMaxDepth; ++i) xml += "</tgroup>";
  xml += "\n";
  std::istringstream in(xml);
  Recorder recorder;
  lodra::GUI gui(in, &recorder);
  std::string last = recorder.events.substr(recorder.events.rfind("built"));
  EXPECT_EQ(last, "built tgroup d999 l1\nskipped tgroup d1000 l1\n");
}

TEST(LoadObserver, LoadFunctionObservesAReload) {
  std::istringstream first("<tbox id='one'/>"), second("<tgroup id='two'/>");
  Recorder recorder;
  lodra::GUI gui(first);
  lodra::load(second, gui, &recorder);
  EXPECT_EQ(recorder.events, "built tgroup d0 l1 id=two\n");
  EXPECT_EQ(gui.find("one"), nullptr);
  EXPECT_EQ(gui.find("two"), gui.root());
}
