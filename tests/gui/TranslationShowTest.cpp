// The callbacks example in German through gettext: examples/po/de.po,
// compiled by msgfmt at build time, chosen by LANGUAGE as a user would.
// The translated window draws exactly as a description written in German
// does; without a translator the same file shows its English texts.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <lodra/GUI.h>

#include "support/Screenshot.h"

namespace {

// Loads one example description with and without a gettext translator and compares the outcomes:
// the texts the widgets hold, the pixels drawn, and whether a key press reaches a button. Each
// test creates a German object before it loads any GUI and keeps it to the end, since environment
// and locale belong to the whole process. loadExample then gives German or English depending only
// on the options passed, inGerman() or the defaults.
const std::string kExample = LODRA_EXAMPLES "/callbacks.xml";

// The user's language is German for the life of the object: LANGUAGE picks
// the catalogue once LC_MESSAGES is a locale other than "C" (C.UTF-8 is one
// on every Debian system).
class German {
 public:
  German() {
    save("LANGUAGE");
    save("LC_ALL");
    setenv("LANGUAGE", "de", 1);
    // LC_ALL outranks LC_MESSAGES and LANG, so the settings of whoever runs the tests cannot
    // decide the locale.
    setenv("LC_ALL", "C.UTF-8", 1);
    // Copied into a string because a later setlocale call may overwrite the text returned.
    previous_ = std::setlocale(LC_MESSAGES, nullptr);
    // The empty name reads the environment, so this must follow the setenv calls. Null means the
    // locale is not installed, which the tests check through ok().
    ok_ = std::setlocale(LC_MESSAGES, "") != nullptr;
  }
  ~German() {
    // A variable that was unset is removed again, not left behind as an empty one.
    for (const auto& [name, value] : saved_)
      if (value.first)
        setenv(name.c_str(), value.second.c_str(), 1);
      else
        unsetenv(name.c_str());
    std::setlocale(LC_MESSAGES, previous_.c_str());
  }
  bool ok() const { return ok_; }

 private:
  void save(const char* name) {
    const char* value = std::getenv(name);
    // The value is copied because setenv may invalidate getenv's pointer; the flag tells unset
    // from set but empty.
    saved_.push_back({name, {value != nullptr, value ? value : ""}});
  }
  std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
  std::string previous_;
  bool ok_ = false;
};

std::unique_ptr<lodra::GUI> loadExample(const lodra::LoadOptions& options) {
  return std::make_unique<lodra::GUI>(kExample.c_str(), options);
}

lodra::LoadOptions inGerman() {
  lodra::LoadOptions options;
  options.translator = lodra::Translator::gettext("lodra-callbacks", LODRA_LOCALE);
  return options;
}

// Joins the texts of FLTK's flat menu array. The entries that end a submenu have a null text and
// are skipped, so File holding Clear and Quit gives "File;Clear;Quit;". The cast is unchecked: the
// widget must be an Fl_Menu_.
std::string entries(Fl_Widget* menu) {
  std::string out;
  const Fl_Menu_* m = static_cast<Fl_Menu_*>(menu);
  for (int i = 0; i < m->size(); ++i)
    if (const char* text = m->menu()[i].text) out += std::string(text) + ";";
  return out;
}

// The window's pixels once shown and drawn, written to the artifacts.
lodra::test::Screenshot screenshot(Fl_Window* win, const char* name) {
  auto shot = lodra::test::Screenshot::thenHidden(win);
  shot.write(name);
  return shot;
}

}  // namespace

TEST(TranslatedExample, ShowsTheCatalogueTextsAndTheSameFileIsEnglishWithout) {
  German german;
  ASSERT_TRUE(german.ok()) << "the locale C.UTF-8 is missing";
  auto de = loadExample(inGerman());
  ASSERT_TRUE(de->errors().empty());
  EXPECT_STREQ(de->root()->label(), "lodra-Rückrufe");
  EXPECT_STREQ(de->find("greet")->label(), "&Grüßen");
  EXPECT_STREQ(de->find("name")->tooltip(), "Zum Grüßen die Eingabetaste drücken");
  EXPECT_STREQ(de->find("message")->label(), "Antwort:");
  Fl_Widget* bar = de->root()->as_group()->child(0);
  EXPECT_EQ(entries(bar), "&Datei;Leeren;&Beenden;");
  EXPECT_EQ(Fl_Widget::label_shortcut(de->find("greet")->label()), static_cast<unsigned>('G'));

  // The German environment is still in force here, so the English texts come from the missing
  // translator alone.
  auto en = loadExample(lodra::LoadOptions());
  EXPECT_STREQ(en->root()->label(), "lodra callbacks");
  EXPECT_STREQ(en->find("greet")->label(), "Greet");
  EXPECT_STREQ(en->find("name")->tooltip(), "Press Enter to greet");
  EXPECT_EQ(entries(en->root()->as_group()->child(0)), "File;Clear;Quit;");
}

TEST(TranslatedExample, DrawsAsTheSameDescriptionWrittenInGerman) {
  German german;
  ASSERT_TRUE(german.ok()) << "the locale C.UTF-8 is missing";
  std::ifstream file(kExample);
  std::stringstream text;
  text << file.rdbuf();
  std::string written = text.str();
  for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"\"lodra callbacks\"", "\"lodra-Rückrufe\""},
           {"\"File\"", "\"&amp;Datei\""},
           {"\"Clear\"", "\"Leeren\""},
           {"\"Quit\"", "\"&amp;Beenden\""},
           {"\"Greet\"", "\"&amp;Grüßen\""},
           {"\"Reply:\"", "\"Antwort:\""}}) {
    // The quotes in the search text make it match a whole attribute value, and only the first
    // match is replaced. The tooltip stays English, as it is not drawn in the window.
    std::size_t at = written.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    written.replace(at, from.size(), to);
  }
  std::istringstream in(written);
  // Loaded without a translator, so its German comes from the edited text alone.
  lodra::GUI reference(in);
  ASSERT_TRUE(reference.errors().empty());

  auto de = loadExample(inGerman());
  auto en = loadExample(lodra::LoadOptions());
  auto translated = screenshot(de->root()->as_window(), "translated-de.ppm");
  auto expected = screenshot(reference.root()->as_window(), "translated-reference.ppm");
  auto english = screenshot(en->root()->as_window(), "translated-en.ppm");
  ASSERT_EQ(translated.size(), expected.size());
  EXPECT_TRUE(translated == expected) << "the translated window draws differently";
  // Blank screenshots would pass the comparison above but fail this one.
  EXPECT_FALSE(translated == english) << "the translation does not show";
}

TEST(TranslatedExample, TheTranslatorsShortcutPressesTheButton) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool";
  German german;
  ASSERT_TRUE(german.ok()) << "the locale C.UTF-8 is missing";
  int pressed = 0;
  auto count = [](Fl_Widget*, void* n) { ++*static_cast<int*>(n); };
  for (bool translate : {false, true}) {
    auto gui = loadExample(translate ? inGerman() : lodra::LoadOptions());
    Fl_Window* win = gui->root()->as_window();
    gui->find("greet")->callback(count, &pressed);
    win->show();
    // At most 100 turns of 0.05 s, about five seconds, until the window is shown and has nothing
    // left to draw.
    for (int i = 0; i < 100 && !(win->shown() && win->visible() && !win->damage()); ++i)
      Fl::wait(0.05);
    for (int i = 0; i < 15; ++i)
      Fl::wait(0.02);
    // Reset last, so that only the key sent below is counted.
    pressed = 0;
    // "Greet" has no shortcut; its translation "&Grüßen" makes Alt+G one.
    std::string id = std::to_string(fl_xid(win));
    // The window must be shown by now, as it has no X id before. The key waits in the event queue
    // until the loop below runs.
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + id + " key alt+g").c_str()), 0);
    // Untranslated, the loop must run its full 500 ms to show that no press comes; translated, it
    // ends at the first press.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(translate ? 3000 : 500);
    while (pressed == 0 && std::chrono::steady_clock::now() < end)
      Fl::wait(0.02);
    EXPECT_EQ(pressed, translate ? 1 : 0) << (translate ? "translated" : "as written");
    win->hide();
    Fl::wait(0.02);
  }
}
