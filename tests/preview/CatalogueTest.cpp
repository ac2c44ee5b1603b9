// The catalogues lodra-preview reads itself: the files msgfmt writes, files
// that are no catalogue, the names gettext looks for, and a catalogue
// replaced while it is followed.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "preview/Catalogue.h"

namespace {

using lodra::preview::Catalogue;
using lodra::preview::Texts;

// Appends the four bytes of v, lowest first unless big is set. 0x950412de becomes de 12 04 95, or
// 95 04 12 de with big, whatever the byte order of the machine running the test.
void put(std::string& out, std::uint32_t v, bool big) {
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>(big ? v >> (24 - 8 * i) : v >> (8 * i));
}

// A catalogue file as msgfmt lays it out: the header, the two tables, then
// the texts, each followed by a NUL.
std::string mo(const std::vector<std::pair<std::string, std::string>>& entries, bool big = false) {
  // The header is seven words, 28 bytes, and each table takes 8 bytes per entry. Two entries put
  // the originals at 28, the translations at 44 and the first text at 60.
  std::uint32_t n = static_cast<std::uint32_t>(entries.size());
  std::uint32_t originals = 28, translations = originals + 8 * n, at = translations + 8 * n;
  std::string head, tables, texts;
  put(head, 0x950412de, big);
  put(head, 0, big);
  put(head, n, big);
  put(head, originals, big);
  put(head, translations, big);
  // A hash table of size 0, so its offset in the next word merely points at where the texts begin.
  put(head, 0, big);
  put(head, at, big);
  // The first pass writes the originals, the second the translations. Entries keep the order
  // given; nothing here sorts them.
  for (int table = 0; table < 2; ++table)
    for (const auto& entry : entries) {
      const std::string& text = table == 0 ? entry.first : entry.second;
      // The length leaves out the closing NUL, and the offset must be taken before the text is
      // appended, while texts.size() is still where it will start.
      put(tables, static_cast<std::uint32_t>(text.size()), big);
      put(tables, at + static_cast<std::uint32_t>(texts.size()), big);
      texts += text + '\0';
    }
  return head + tables + texts;
}

// The translation of the empty original, from which the reader learns the character set.
const char kHeader[] = "Content-Type: text/plain; charset=UTF-8\n";

// Tells a text that is not found from one found empty: the first gives "(none)", the second "".
std::string translated(const Texts& texts, const std::string& key) {
  const std::string* found = texts.find(key);
  return found ? *found : "(none)";
}

TEST(PreviewCatalogue, ReadsTheTextsOfACatalogue) {
  for (bool big : {false, true}) {
    Texts texts;
    std::string reason;
    // Plural forms are joined by a NUL, so those strings need their lengths (4 + 1 + 5 = 10) or
    // they would end at "file". The \004 parts a context from its text. Literals are split after
    // \x96 because the f that follows would be read as another hex digit.
    ASSERT_TRUE(texts.parse(mo({{"", kHeader},
                                {"Quit", "&Beenden"},
                                {"menu\004Open",
                                 "\xc3\x96"
                                 "ffnen"},
                                {std::string("file\0files", 10), std::string("Datei\0Dateien", 13)},
                                {"Untranslated", ""}},
                               big),
                            reason))
        << reason;
    EXPECT_EQ(translated(texts, "Quit"), "&Beenden");
    EXPECT_EQ(translated(texts, "menu\004Open"),
              "\xc3\x96"
              "ffnen");
    // The entry exists only under the context "menu", and a lookup without the context must not
    // reach it.
    EXPECT_EQ(translated(texts, "Open"), "(none)");
    EXPECT_EQ(translated(texts, "file"), "Datei");  // the first of the plural forms
    EXPECT_EQ(translated(texts, "Untranslated"), "(none)");
    EXPECT_EQ(translated(texts, ""), "(none)");  // the header is no text
  }
  // A catalogue in another character set gives UTF-8.
  Texts latin;
  std::string reason;
  // The single byte d6 must come out as the two bytes c3 96, converted by the charset that the
  // header entry names.
  ASSERT_TRUE(latin.parse(mo({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"},
                              {"Open",
                               "\xd6"
                               "ffnen"}}),
                          reason))
      << reason;
  EXPECT_EQ(translated(latin, "Open"),
            "\xc3\x96"
            "ffnen");
}

TEST(PreviewCatalogue, RefusesWhatIsNoCatalogue) {
  std::string good = mo({{"", kHeader}, {"Quit", "Beenden"}});
  // Gives a copy of the good file with the little-endian word at byte offset "at" replaced: offset
  // 4 is the revision, 8 the count.
  auto with = [&](std::size_t at, std::uint32_t v) {
    std::string bytes = good;
    std::string word;
    put(word, v, false);
    bytes.replace(at, 4, word);
    return bytes;
  };
  // Entries that all point at one text, far more often than the file could hold.
  const std::uint32_t count = 100;
  std::string many;
  put(many, 0x950412de, false);
  put(many, 0, false);
  put(many, count, false);
  put(many, 28, false);
  put(many, 28 + 8 * count, false);
  put(many, 0, false);
  put(many, 0, false);
  std::string text(1000, 'x');
  // Each entry alone is in range: the text starts at 28 + 1600 = 1628 and ends at 2628, exactly
  // the file's end. Together the 200 entries claim 200000 bytes, so only a check across entries
  // can refuse them.
  std::uint32_t at = 28 + 16 * count;
  for (int table = 0; table < 2; ++table)
    for (std::uint32_t i = 0; i < count; ++i) {
      put(many, 1000, false);
      put(many, at, false);
    }
  many += text;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "not a catalogue (too short)"},
      {"a description", "<window w=\"10\" h=\"10\"></window>\n",
       "not a catalogue (no catalogue's magic number)"},
      {"cut in its tables", good.substr(0, 40),
       "not a catalogue (its tables end past the end of the file)"},
      {"cut in its texts", good.substr(0, good.size() - 4),
       "not a catalogue (a text ends past the end of the file)"},
      {"a count past the file", with(8, 0xffffffff),
       "not a catalogue (its tables end past the end of the file)"},
      {"a revision to come", with(4, 2 << 16), "not a catalogue of a revision known here"},
      {"texts that overlap", many, "not a catalogue (its texts overlap)"},
      {"a character set unknown",
       mo({{"", "Content-Type: text/plain; charset=NO-SUCH-SET\n"}, {"a", "b"}}),
       "its texts do not convert from NO-SUCH-SET to UTF-8"},
  };
  // A count of 0xffffffff also tests for overflow: 28 + 8 * count wraps to 20 in 32 bits, which
  // would look like a table inside the file. A refused parse must leave no texts behind.
  for (const Case& c : cases) {
    Texts texts;
    std::string reason;
    EXPECT_FALSE(texts.parse(c.bytes, reason)) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
    EXPECT_EQ(texts.size(), 0u) << c.name;
  }
}

TEST(PreviewCatalogue, LooksForTheNamesGettextLooksFor) {
  using V = std::vector<std::string>;
  EXPECT_EQ(lodra::preview::languageVariants("de"), V{"de"});
  EXPECT_EQ(lodra::preview::languageVariants("pt_BR"), (V{"pt_BR", "pt"}));
  // The modifier is given up last, the territory before it, and the codeset first: as written,
  // then normalised, then dropped. That makes 2 * 2 * 3 = 12 names.
  EXPECT_EQ(lodra::preview::languageVariants("de_DE.UTF-8@euro"),
            (V{"de_DE.UTF-8@euro", "de_DE.utf8@euro", "de_DE@euro", "de.UTF-8@euro", "de.utf8@euro",
               "de@euro", "de_DE.UTF-8", "de_DE.utf8", "de_DE", "de.UTF-8", "de.utf8", "de"}));
  // The codeset is already in its normalised form, so that name must not appear twice.
  EXPECT_EQ(lodra::preview::languageVariants("sr.utf8"), (V{"sr.utf8", "sr"}));
  // Normalising drops punctuation, and a codeset of digits alone gains "iso" in front.
  EXPECT_EQ(lodra::preview::languageVariants("el_GR.8859-7"),
            (V{"el_GR.8859-7", "el_GR.iso88597", "el_GR", "el.8859-7", "el.iso88597", "el"}));
  // Empty entries are skipped, while C or POSIX ends the list, as the untranslated text is then
  // what the user wants.
  EXPECT_EQ(lodra::preview::messageLanguages("de_AT:de::fr"), (V{"de_AT", "de", "fr"}));
  EXPECT_EQ(lodra::preview::messageLanguages("de:C:fr"), V{"de"});
  EXPECT_EQ(lodra::preview::messageLanguages("POSIX"), V{});
  // Each language is expanded into its variants before the next one starts, so de comes ahead of
  // fr.
  Catalogue catalogue("app", "po", {"de_AT", "fr"});
  EXPECT_EQ(catalogue.files(), (V{"po/de_AT/LC_MESSAGES/app.mo", "po/de/LC_MESSAGES/app.mo",
                                  "po/fr/LC_MESSAGES/app.mo"}));
}

// Gives each test a temporary folder with the directories of two languages but no catalogue in
// them, so a test decides which files exist and when.
class PreviewCatalogueFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, since mkdtemp writes the chosen name over the X's.
    char name[] = "/tmp/lodra-catalogue-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    for (const char* language : {"de_AT", "de"}) {
      mkdir((dir_ + '/' + language).c_str(), 0700);
      mkdir((dir_ + '/' + language + "/LC_MESSAGES").c_str(), 0700);
    }
  }
  void TearDown() override {
    // rmdir removes only empty directories, so the order runs from the file outwards. A test that
    // wrote no file just makes unlink fail, which is ignored.
    for (const char* language : {"de_AT", "de"}) {
      unlink(file(language).c_str());
      rmdir((dir_ + '/' + language + "/LC_MESSAGES").c_str());
      rmdir((dir_ + '/' + language).c_str());
    }
    rmdir(dir_.c_str());
  }
  std::string file(const char* language) const {
    return dir_ + '/' + language + "/LC_MESSAGES/app.mo";
  }
  // Rewrites the file in place, as cp and msgfmt -o do.
  void write(const char* language, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next refresh.
    std::ofstream(file(language), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string dir_;
};

TEST_F(PreviewCatalogueFiles, FollowsTheFileAsItChanges) {
  Catalogue catalogue("app", dir_, {"de_AT"});
  // Taken once, before any catalogue exists; the later checks need this same translator to give
  // the texts of the latest refresh.
  lodra::Translator translate = catalogue.translator();
  std::string problem;
  // True although no file is there: the first call counts as a change, and a missing catalogue is
  // no problem to report.
  EXPECT_TRUE(catalogue.refresh(problem));  // the first read
  EXPECT_EQ(problem, "");
  EXPECT_EQ(catalogue.file(), "");
  EXPECT_EQ(translate("Quit", nullptr), "Quit");

  write("de", mo({{"", kHeader}, {"Quit", "Beenden"}, {"menu\004Quit", "Ende"}}));
  EXPECT_TRUE(catalogue.refresh(problem));
  EXPECT_EQ(catalogue.file(), file("de"));
  EXPECT_EQ(translate("Quit", nullptr), "Beenden");
  EXPECT_EQ(translate("Quit", "menu"), "Ende");
  EXPECT_FALSE(catalogue.refresh(problem));  // nothing changed

  // Rewritten in place with other texts, then half-written: the half is
  // refused and the texts read before stay.
  std::string next = mo({{"", kHeader},
                         {"Quit",
                          "Schlie\xc3\x9f"
                          "en"}});
  write("de", next);
  EXPECT_TRUE(catalogue.refresh(problem));
  EXPECT_EQ(translate("Quit", nullptr),
            "Schlie\xc3\x9f"
            "en");
  // The new file has no "menu" entry: the old "Ende" must be gone, and the text without a context
  // must not stand in for it.
  EXPECT_EQ(translate("Quit", "menu"), "Quit");
  // Two entries make header and tables exactly 60 bytes, so the tables are whole and every text is
  // missing, hence the complaint about a text.
  write("de", next.substr(0, 60));
  EXPECT_FALSE(catalogue.refresh(problem));
  EXPECT_EQ(problem, file("de") + ": not a catalogue (a text ends past the end of the file)");
  EXPECT_EQ(translate("Quit", nullptr),
            "Schlie\xc3\x9f"
            "en");

  // A catalogue of the more specific name comes first; with none, nothing
  // is translated.
  write("de_AT", mo({{"", kHeader}, {"Quit", "Beenden (AT)"}}));
  // The half-written de file is still there, but de_AT is found first, so the problem is cleared
  // as well.
  EXPECT_TRUE(catalogue.refresh(problem));
  EXPECT_EQ(problem, "");
  EXPECT_EQ(translate("Quit", nullptr), "Beenden (AT)");
  // Both must go: with de_AT alone removed, the broken de file would be next in line.
  unlink(file("de_AT").c_str());
  unlink(file("de").c_str());
  EXPECT_TRUE(catalogue.refresh(problem));
  EXPECT_EQ(catalogue.file(), "");
  EXPECT_EQ(translate("Quit", nullptr), "Quit");
}

}  // namespace
