// The vocabulary table as its readers see it: the listing's notes, the
// style names and the look each row names.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include <FL/Fl_Box.H>

#include <lodra/Factory.h>
#include <lodra/Vocabulary.h>

#include "attributes/CommonAttributes.h"
#include "catalogue/Styles.h"
#include "support/TestTags.h"
#include "toolkit/WidgetState.h"

namespace {

std::string text(const char* note) {
  return note ? note : "(null)";
}

TEST(VocabularyTable, NotesSayTheKindAndMeaningOfEachLevelsOwnNames) {
  struct Case {
    const char *tag, *qualified, *note;
  };
  const Case cases[] = {
      {"widget", "widget.visible", "flag: 0 hides the widget"},
      {"widget", "rectangle.w", "integer: width"},
      {"dial", "dial.angle2", "short: degrees of the maximum (default 315)"},
      {nullptr, "valuator.step", "number: what a drag or a key rounds the number to; 0 for none"},
      {"window", "window.xclass", "text: the window's class for the window manager"},
      {"spinner", "spinner.step",
       "spinner step: what the arrows and Up and Down add or take away (extension)"},
      // Not the tag's own, or no name of lodra's.
      {"button", "widget.visible", "(null)"},
      {"button", "rectangle.w", "(null)"},
      {"widget", "visible", "(null)"},
      {"widget", "widget.nothing", "(null)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(lodra::attributeNote(c.tag, c.qualified)), c.note) << c.qualified;
  EXPECT_EQ(text(lodra::tagNote("counter")),
            "a number between arrows that step it, small and large steps (extension)");
  EXPECT_EQ(text(lodra::tagNote("button")), "(null)");
  EXPECT_EQ(text(lodra::tagNote("(valuator)")), "(null)");
}

TEST(VocabularyTable, AProgramsOwnNamesHaveNoNote) {
  lodra::test::VocabularyGuard guard;
  ASSERT_EQ(lodra::defineLeaf<Fl_Box>("tableLed", "widget", {{"lit", lodra::setContext}}),
            lodra::Definition::Defined);
  ASSERT_EQ(lodra::defineAttribute("button", "glow", lodra::setContext),
            lodra::Definition::Defined);
  EXPECT_EQ(lodra::tagNote("tableLed"), nullptr);
  EXPECT_EQ(lodra::attributeNote("tableLed", "tableLed.lit"), nullptr);
  EXPECT_EQ(lodra::attributeNote("button", "button.glow"), nullptr);
}

// Each format tag but the untagged level names a style, in the table's
// order; a tag defined at run time names the look of its widget, after them.
TEST(VocabularyTable, StylesAreTheFormatsTagsThenTheDefinedOnes) {
  std::set<std::string> names;
  const char* const* list = lodra::styleNames();
  for (const char* const* n = list; *n; ++n) {
    EXPECT_TRUE(names.insert(*n).second) << *n;
    EXPECT_NE(lodra::findStyle(*n), nullptr) << *n;
    EXPECT_NE(lodra::findFactory(*n), nullptr) << *n;
  }
  EXPECT_EQ(names.size(), 46u);
  EXPECT_STREQ(list[0], "widget");
  EXPECT_STREQ(list[1], "invisibleBox");
  EXPECT_STREQ(list[45], "shapedWindow");
  EXPECT_EQ(names.count("(valuator)"), 0u);
  EXPECT_EQ(lodra::findStyle("(valuator)"), nullptr);
  // The FLTK class of the style column, not the tag's widget class.
  EXPECT_EQ(lodra::findStyle("menu")->box, FL_UP_BOX);
  EXPECT_EQ(lodra::findStyle("counter")->box, FL_UP_BOX);
  EXPECT_EQ(lodra::findStyle("COUNTER"), lodra::findStyle("counter"));
}

}  // namespace
