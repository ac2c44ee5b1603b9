// The findings that the preview shows for broken saves, written out in full:
// the line and column of the XML error or of the refused start tag.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <lodra/GUI.h>
#include <lodra/LoadOptions.h>

#include "common/Checker.h"
#include "common/Findings.h"

namespace {

// Loads the text with a checker as observer and returns everything written about it, each finding
// under the made-up file name ui.xml. A description without faults gives an empty string.
std::string findings(const std::string& text) {
  check::Findings findings;
  check::Checker checker(findings, nullptr);
  lodra::LoadOptions options;
  // The options hold only a pointer, so the checker, and the findings it fills, are declared
  // before the GUI and outlive it.
  options.observer = &checker;
  std::istringstream in(text);
  {
    lodra::GUI gui(in, options);
    // Runs while the GUI still exists, because it has to be told whether the load left a root; the
    // findings are written only after the GUI is gone.
    checker.finish(gui.root() != nullptr);
  }
  std::ostringstream out;
  findings.write(out, "ui.xml");
  return out.str();
}

TEST(PreviewFindings, BrokenDescriptionsAreLocated) {
  std::string deep;
  for (int i = 0; i < 1001; ++i)
    deep += "<group>\n";
  deep += "<widget/>";
  for (int i = 0; i < 1001; ++i)
    deep += "</group>";
  struct Case {
    const char* name;
    std::string text;
    // The whole output, so an extra finding fails too. Columns count from 1 and point at a tag's
    // name: in "  <nope/>" the bracket is column 3 and the name column 4.
    const char* want;
  } cases[] = {
      {"clean", "<window w=\"10\" h=\"10\">\n  <button/>\n</window>\n", ""},
      {"mismatched tag",
       "<window w=\"10\" h=\"10\">\n"
       "  <group>\n"
       "  </window>\n",
       "ui.xml:3:5: error: mismatched tag: '</window>' found where 'group' opened on line 2 is not "
       "closed\n"},
      {"half-typed attribute",
       "<window>\n"
       "  <button label=\"Ok\n"
       "</window>\n",
       "ui.xml:3:1: error: not well-formed (invalid token)\n"},
      {"ends inside an element",
       "<window>\n"
       "  <button>",
       "ui.xml:2:11: error: no element found: 'button' opened on line 2 is not closed\n"},
      {"empty", "",
       "ui.xml:1:1: error: no element found\nui.xml:1:1: error: no root widget found\n"},
      {"junk after the root",
       "<widget/>\n"
       "<widget/>\n",
       "ui.xml:2:1: error: junk after document element\n"},
      {"characters count, not bytes", "<window label=\"\xc3\xa9\xc3\xa9\"></group>",
       "ui.xml:1:22: error: mismatched tag: '</group>' found where 'window' opened on line 1 is "
       "not closed\n"},
      {"the same unknown tag twice on a line",
       "<group>\n"
       "  <nope/> <button/> <nope/>\n"
       "</group>\n",
       "ui.xml:2:4: error: \"nope\" is not valid widget name\n"
       "ui.xml:2:22: error: \"nope\" is not valid widget name\n"},
      {"unknown root",
       "<!-- nothing here -->\n"
       "  <nothing/>\n",
       "ui.xml:2:4: error: \"nothing\" is not valid widget name\n"
       "ui.xml:2:4: error: no root widget found\n"},
      {"nested too deep", deep,
       "ui.xml:1001:2: error: \"group\" is nested deeper than 1000 levels\n"},
      {"an external entity",
       "<!DOCTYPE window [<!ENTITY e SYSTEM \"x.xml\">]>\n"
       "<window>\n"
       "  &e;\n"
       "</window>\n",
       "ui.xml:3:3: error: error in processing external entity reference\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findings(c.text), c.want) << c.name;
}

}  // namespace
