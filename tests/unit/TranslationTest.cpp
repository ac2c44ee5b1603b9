// Translated loads: every text a person reads goes through the translator
// with its element's context; the load's observer is told each text; a load
// without a translator is the load as it always was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Widget.H>

#include <lodra/Attributes.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/LoadOptions.h>
#include <lodra/Vocabulary.h>

#include "support/TestTags.h"

namespace {

// "<context|text>", the context "-" when none: shows what was asked.
std::string marked(const char* text, const char* context) {
  // A missing context and a given one must look different in the result: "Go" with "verb" gives
  // "<verb|Go>", without one "<-|Go>".
  return std::string("<") + (context ? context : "-") + "|" + text + ">";
}

std::unique_ptr<lodra::GUI> loadWith(const std::string& xml, const lodra::LoadOptions& options) {
  std::istringstream in(xml);
  return std::make_unique<lodra::GUI>(in, options);
}

// A null function is accepted too and gives options that behave as if no translator had been set.
lodra::LoadOptions translating(lodra::Translator::Function f) {
  lodra::LoadOptions options;
  options.translator = lodra::Translator(std::move(f));
  return options;
}

std::string entries(const Fl_Menu_* menu) {
  std::string out;
  // FLTK's menu array also counts the entries that close a submenu or the menu, and these have
  // null text. They are skipped, so a File submenu holding Quit gives "File;Quit;".
  for (int i = 0; i < menu->size(); ++i)
    if (const char* text = menu->menu()[i].text) out += std::string(text) + ";";
  return out;
}

std::string lines(Fl_Browser* browser) {
  std::string out;
  // Browser lines are numbered from 1, so the last one is size() itself.
  for (int i = 1; i <= browser->size(); ++i)
    out += std::string(browser->text(i)) + ";";
  return out;
}

// The line breaks and the exact spelling matter. The observer test expects these line numbers,
// such as 5 for Quit, and another test cuts attributes out of this text by searching for them
// literally.
const char kForm[] =
    "<window w='200' h='100' label='Title' id='win'>\n"
    "  <button id='b' label='Go' tooltip='Goes' context='verb'/>\n"
    "  <menuBar id='bar'>\n"
    "    <itemGroup label='File' context='menu'>\n"
    "      <item label='Quit' comment='leaves the program'/>\n"
    "    </itemGroup>\n"
    "  </menuBar>\n"
    "  <choice id='choice'><item label='One'/><item label='Two' context='n'/></choice>\n"
    "  <browser id='list'><itemGroup label='Group'><item label='Line'/></itemGroup></browser>\n"
    "</window>\n";

}  // namespace

TEST(Translation, EveryTextAPersonReadsIsTranslatedInItsContext) {
  auto gui = loadWith(kForm, translating(marked));
  ASSERT_TRUE(gui->errors().empty()) << lodra::test::errorText(*gui);
  EXPECT_STREQ(gui->find("win")->label(), "<-|Title>");
  EXPECT_STREQ(gui->find("b")->label(), "<verb|Go>");
  EXPECT_STREQ(gui->find("b")->tooltip(), "<verb|Goes>");
  // Quit is asked without a context although its group has "menu": a context does not pass down to
  // children. Nor does Quit's comment reach the translator.
  EXPECT_EQ(entries(static_cast<Fl_Menu_*>(gui->find("bar"))), "<menu|File>;<-|Quit>;");
  EXPECT_EQ(entries(static_cast<Fl_Menu_*>(gui->find("choice"))), "<-|One>;<n|Two>;");
  // The two spaces that indent a line under its group stand outside the brackets, so the
  // translator is given "Line" alone and its catalogue need not know the nesting.
  EXPECT_EQ(lines(static_cast<Fl_Browser*>(gui->find("list"))), "<-|Group>;  <-|Line>;");
}

TEST(Translation, WithoutATranslatorTextsAndWidgetsAreAsWritten) {
  // context and comment change nothing then: the tree is the one of the
  // same description without them.
  std::string plain = kForm;
  // Each of these strings must occur in the form, since erase throws when find comes back with
  // npos. Each occurs once, so erasing the first match is enough.
  for (const char* attribute :
       {" context='verb'", " context='menu'", " comment='leaves the program'", " context='n'"})
    plain.erase(plain.find(attribute), std::strlen(attribute));
  // Options left at their defaults and a translator made from a null function must both count as
  // having no translator.
  for (const lodra::LoadOptions& options : {lodra::LoadOptions(), translating(nullptr)}) {
    auto gui = loadWith(kForm, options);
    auto reference = lodra::test::load(plain);
    EXPECT_TRUE(gui->errors().empty());
    EXPECT_EQ(lodra::test::tree(gui->root()), lodra::test::tree(reference->root()));
    EXPECT_STREQ(gui->find("b")->tooltip(), "Goes");
    EXPECT_EQ(entries(static_cast<Fl_Menu_*>(gui->find("bar"))), "File;Quit;");
  }
}

TEST(Translation, ContextIsTheElementsOwnWhereverItIsWritten) {
  struct Case {
    const char* xml;
    const char* asked;  // what the translator was asked, in order
  };
  // The context applies wherever it stands among the attributes: in the first row it follows the
  // label, and the label is still asked as "<c|a>". Texts are asked in the order written, so the
  // last row gives the tooltip before the label.
  const Case cases[] = {
      {"<button label='a' context='c'/>", "<c|a>"},         // after the text
      {"<button widget.context='c' label='a'/>", "<c|a>"},  // qualified
      {"<button context='x' context2='y' widget.context='c' label='a'/>", "<c|a>"},  // last wins
      {"<button label='a' context=''/>", "<-|a>"},                                   // empty: none
      {"<button label='a' comment='c'/>", "<-|a>"},  // a comment is no context
      {"<group label='a' context='c'><button label='b'/></group>", "<c|a><-|b>"},  // not inherited
      {"<button label='' tooltip='t'/>", "<-|t>"},  // an empty text is not asked for
      {"<button tooltip='t' label='a' context='c'/>", "<c|t><c|a>"},
  };
  for (const Case& c : cases) {
    std::string asked;
    // Records each request and returns the text unchanged. It holds asked by reference, so asked
    // is declared before the load and outlives it.
    auto gui = loadWith(c.xml, translating([&](const char* text, const char* context) {
                          asked += marked(text, context);
                          return std::string(text);
                        }));
    EXPECT_EQ(asked, c.asked) << c.xml;
    EXPECT_TRUE(gui->errors().empty()) << c.xml;
  }
}

TEST(Translation, TheTranslatorsShortcutLetterCounts) {
  auto gui = loadWith(
      "<window w='100' h='100'>"
      "<button id='b' label='&amp;Quit'/>"
      "<menuBar id='bar'><item label='&amp;File'/></menuBar></window>",
      translating([](const char* text, const char*) {
        // The XML reader has already turned "&amp;" into "&" when the translator is called, so the
        // comparison is with "&Quit".
        return std::string(text) == "&Quit" ? "Be&enden" : "&Datei";
      }));
  // FLTK takes the character after "&" as the shortcut. "Be&enden" gives 'e', where the
  // untranslated text would have given 'Q'.
  EXPECT_EQ(Fl_Widget::label_shortcut(gui->find("b")->label()), static_cast<unsigned>('e'));
  // menu() points at the first entry, which is the sole item of this bar. It is asserted before
  // use because a menu without items has a null array.
  const Fl_Menu_Item* file = static_cast<Fl_Menu_*>(gui->find("bar"))->menu();
  ASSERT_TRUE(file && file->text);
  EXPECT_EQ(Fl_Widget::label_shortcut(file->text), static_cast<unsigned>('D'));
}

namespace {

struct TextRecorder : lodra::LoadObserver {
  std::vector<std::string> texts;
  // Has to be there for the observer to be complete, but these tests look at texts alone.
  void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override {}
  void textMet(const char* text, const char* context, const char* comment, int line) override {
    // Builds a string of its own from the pointers, so the record stays valid after the call. Null
    // context and comment become "-", as in "5 Quit [-] {leaves the program}".
    texts.push_back(std::to_string(line) + " " + text + " [" + (context ? context : "-") + "] {" +
                    (comment ? comment : "-") + "}");
  }
};

}  // namespace

TEST(Translation, TheObserverIsToldEveryTextAsWritten) {
  const std::vector<std::string> expected = {"1 Title [-] {-}",
                                             "2 Go [verb] {-}",
                                             "2 Goes [verb] {-}",
                                             "4 File [menu] {-}",
                                             "5 Quit [-] {leaves the program}",
                                             "8 One [-] {-}",
                                             "8 Two [n] {-}",
                                             "9 Group [-] {-}",
                                             "9 Line [-] {-}"};
  // The expected list is the same both times: the observer is given the original text, not the
  // translator's answer.
  for (bool translate : {false, true}) {
    TextRecorder recorder;
    lodra::LoadOptions options = translate ? translating(marked) : lodra::LoadOptions();
    // The options hold a plain pointer, so the recorder is declared ahead of the options and the
    // GUI and outlives them.
    options.observer = &recorder;
    auto gui = loadWith(kForm, options);
    EXPECT_EQ(recorder.texts, expected) << "translating " << translate;
  }
}

TEST(Translation, GettextWithoutACatalogueShowsTheTextAsWritten) {
  lodra::Translator none = lodra::Translator::gettext("lodra-test-no-such-domain", "/nonexistent");
  // A missing catalogue still makes a usable translator, one that hands back its input. An empty
  // domain, below, makes none.
  ASSERT_TRUE(none);
  EXPECT_EQ(none("Quit", nullptr), "Quit");
  EXPECT_EQ(none("Quit", "menu"), "Quit");  // not gettext's "menu\4Quit" key
  EXPECT_FALSE(lodra::Translator::gettext(""));
  EXPECT_FALSE(lodra::Translator());
  // An empty translator may be called and returns the text, so callers need not test it first.
  EXPECT_EQ(lodra::Translator()("as written", "c"), "as written");
}

TEST(Translation, SettersOutsideALoadGetTheTextItself) {
  const char* text = "as written";
  // Compares the pointers, not the letters: outside a load there is no copy, and null stays null.
  EXPECT_EQ(lodra::translated(text), text);
  EXPECT_EQ(lodra::translated(nullptr), nullptr);
  // The notes are extensions every element accepts, beside the common table.
  auto* button = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory("button"));
  ASSERT_TRUE(button);
  for (const char* name : {"context", "widget.context", "comment", "widget.comment"})
    EXPECT_TRUE(button->findSetter(name)) << name;
  // Being found is not enough. If both names led to one setter, a comment would be taken as a
  // context.
  EXPECT_NE(button->findSetter("context"), button->findSetter("comment"));
}

TEST(Translation, EveryLoadWithOptionsTranslates) {
  const std::string path = testing::TempDir() + "lodra-translation-test.xml";
  const char xml[] = "<button label='a'/>";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // GUI opens the file.
  std::ofstream(path) << xml;
  lodra::LoadOptions options = translating(marked);
  // One stream for each load, since a load reads its stream to the end.
  std::istringstream in1(xml), in2(xml), in3(xml);
  lodra::GUI fromFile(path.c_str(), options), fromStream(in1, options),
      fromText(in2, path.c_str(), options), reloaded(path.c_str());
  // This GUI was first loaded without options and had the label "a"; loading into it again must
  // replace that with the translated text.
  lodra::load(in3, reloaded, options);
  for (const lodra::GUI* gui : {&fromFile, &fromStream, &fromText, &reloaded})
    EXPECT_STREQ(gui->root()->label(), "<-|a>");
  std::remove(path.c_str());
}

namespace {

// A program's own attribute of a shown text.
void setCaption(Fl_Widget* w, const char* value, lodra::WidgetCreator*) {
  // The label has to be copied because translated() may return the very pointer it was given, and
  // label() would keep that pointer without owning the text. The call also reports the text to the
  // observer.
  w->copy_label(lodra::translated(value));
}

}  // namespace

TEST(Translation, AProgramsOwnTextAttributeIsTranslatedAndToldThroughTranslated) {
  lodra::test::VocabularyGuard guard;
  ASSERT_EQ(lodra::defineLeaf<Fl_Box>("ttranslatedbox", "widget", {{"caption", setCaption}}),
            lodra::Definition::Defined);
  TextRecorder recorder;
  lodra::LoadOptions options = translating(marked);
  options.observer = &recorder;
  // The caption stands before the context here, so a program's own attribute gets the same
  // treatment as the built-in ones.
  auto gui = loadWith("<ttranslatedbox caption='Hello' context='greeting'/>", options);
  EXPECT_STREQ(gui->root()->label(), "<greeting|Hello>");
  EXPECT_EQ(recorder.texts, std::vector<std::string>{"1 Hello [greeting] {-}"});
  // Without a translator the same setter shows the text as written, so it needs no case of its own
  // for that.
  EXPECT_STREQ(lodra::test::load("<ttranslatedbox caption='Hello'/>")->root()->label(), "Hello");
}
