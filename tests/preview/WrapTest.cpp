// The strip's lines: long findings broken to the window's width, and a
// strip that cannot hold them all saying how many are left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/Wrap.h"

namespace {

// One unit a character, as in a fixed-width font.
double characters(const char* text, int bytes) {
  int n = 0;
  for (int i = 0; i < bytes; ++i)
    n += (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80;
  return n;
}

using Lines = std::vector<std::string>;

TEST(PreviewWrap, BreaksLinesToTheWidth) {
  struct Case {
    const char* name;
    std::string text;
    double width;
    Lines want;
  } cases[] = {
      {"fits", "a.xml:1:2: error: x", 40, {"a.xml:1:2: error: x"}},
      {"at blanks",
       "a.xml:3:1: error: not well-formed (invalid token)",
       20,
       {"a.xml:3:1: error:", "  not well-formed", "  (invalid token)"}},
      {"each line of the text", "one two three\nfour", 8, {"one two", "  three", "four"}},
      {"a word longer than the width",
       "/very/long/path/ui.xml: error",
       10,
       {"/very/long", "  /path/ui", "  .xml:", "  error"}},
      {"a blank just past the width", "abcd ef", 4, {"abcd", "  ef"}},
      {"blanks in a row", "ab    cd", 4, {"ab", "  cd"}},
      {"characters, not bytes",
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       3,
       {"\xc3\xa9\xc3\xa9\xc3\xa9", "  \xc3\xa9"}},
      {"narrower than one character", "abc", 0.5, {"a", "  b", "  c"}},
      {"empty", "", 10, {""}},
  };
  for (const Case& c : cases) {
    lodra::preview::Wrapped got = lodra::preview::wrap(c.text, c.width, 100, characters);
    EXPECT_EQ(got.lines, c.want) << c.name;
    EXPECT_EQ(got.left, 0u) << c.name;
  }
}

TEST(PreviewWrap, SaysHowManyLinesAreLeftOut) {
  std::string text;
  for (int i = 1; i <= 1000; ++i)
    text += "f.xml:" + std::to_string(i) + ":1: error: 'a' has no attribute 'b'\n";
  text.pop_back();
  lodra::preview::Wrapped got = lodra::preview::wrap(text, 1000, 3, characters);
  EXPECT_EQ(got.lines, (Lines{"f.xml:1:1: error: 'a' has no attribute 'b'",
                              "f.xml:2:1: error: 'a' has no attribute 'b'",
                              "... and 998 more on standard error"}));
  EXPECT_EQ(got.left, 998u);
  // A line of the text shown only in part counts as left out.
  got = lodra::preview::wrap("aaa bbb\nccc ddd eee", 5, 4, characters);
  EXPECT_EQ(got.lines, (Lines{"aaa", "  bbb", "ccc", "... and 1 more on standard error"}));
  EXPECT_EQ(got.left, 1u);
}

}  // namespace
