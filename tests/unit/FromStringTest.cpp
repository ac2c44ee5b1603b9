// The syntax of attribute values, one table per type.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <lodra/AttributeKind.h>
#include <lodra/Attributes.h>

using lodra::fromString;

// The expected value has the converted type itself, and rows are filled from braces, so a constant
// that does not fit T is rejected by the compiler instead of being narrowed silently.
template <class T>
struct Row {
  const char* text;
  T expected;
};

// T cannot be deduced from nested braces, so each call names it. EXPECT_EQ lets the remaining rows
// run after a mismatch, and the quotes in the message make blanks in the text visible.
template <class T>
void check(std::initializer_list<Row<T>> rows) {
  for (const Row<T>& row : rows)
    EXPECT_EQ(fromString<T>(row.text), row.expected) << '"' << row.text << '"';
}

TEST(FromString, Int) {
  // Leading blanks and one sign are accepted, then decimal digits up to the first other character:
  // "010" is ten, not octal, and "0x1F" stops at the x with 0. A value out of range gives 0, not
  // the nearest limit. The smallest int is written as a subtraction because 2147483648 is not an
  // int literal.
  check<int>({{"42", 42},
              {"   42", 42},
              {"\t\n42", 42},
              {"42 43", 42},
              {"-5", -5},
              {"+7", 7},
              {"010", 10},
              {"0x1F", 0},
              {"12px", 12},
              {"10.7", 10},
              {"", 0},
              {"   ", 0},
              {"abc", 0},
              {"- 5", 0},
              {"+-5", 0},
              {"2147483647", 2147483647},
              {"-2147483648", -2147483647 - 1},
              {"2147483648", 0},
              {"-2147483649", 0},
              {"4278190080", 0},
              {"99999999999999999999999", 0}});
}

TEST(FromString, UnsignedInt) {
  // A minus gives zero, even in "-0". 4278190080, too large for int in the table above, converts
  // here, while its hexadecimal spelling yields only the 0 before the x.
  check<unsigned>({{"42", 42u},
                   {"  42 43", 42u},
                   {"+7", 7u},
                   {"-5", 0u},
                   {"-0", 0u},
                   {"4278190080", 4278190080u},
                   {"4294967295", 4294967295u},
                   {"4294967296", 0u},
                   {"0xFF000000", 0u},
                   {"", 0u}});
}

TEST(FromString, LongAndShort) {
  // The limits in these rows need a long of 64 bits.
  check<long>({{"-5", -5L},
               {"+7", 7L},
               {"1700000000", 1700000000L},
               {"9223372036854775807", 9223372036854775807L},
               {"-9223372036854775808", -9223372036854775807L - 1},
               {"9223372036854775808", 0L},
               {"", 0L}});
  // Out of range means 0, not a wrapped value: cutting 40000 down to 16 bits would give -25536.
  check<short>({{"-5", -5},
                {" 42", 42},
                {"+7", 7},
                {"32767", 32767},
                {"-32768", -32768},
                {"40000", 0},
                {"32768", 0},
                {"-32769", 0},
                {"", 0}});
}

TEST(FromString, Bool) {
  // The leading integer decides, and only 1 is true: "1.9" is read up to the point, while "2"
  // gives false because it does not convert. These rows cannot tell a converted "0" from a
  // failure; the check table at the end can.
  check<bool>({{"1", true},
               {"01", true},
               {"+1", true},
               {" 1", true},
               {"1.9", true},
               {"0", false},
               {"-0", false},
               {"2", false},
               {"-1", false},
               {"yes", false},
               {"true", false},
               {"", false}});
}

TEST(FromString, Float) {
  // An exponent without digits is left unread, so "1e" and "1e+" give 1. "1e39" would fit a double
  // but exceeds float, whose largest value is about 3.4e38, and gives 0. The comparison is exact,
  // so "2E-1" must produce the same float as the literal 0.2f.
  check<float>({{"12.5", 12.5f}, {"1e1", 10.f},     {".5", 0.5f},       {"3,", 3.f},
                {"5.", 5.f},     {"-2.25", -2.25f}, {"+2", 2.f},        {"  7", 7.f},
                {"1e", 1.f},     {"1e+", 1.f},      {"2E-1", 0.2f},     {"1.5.5", 1.5f},
                {".", 0.f},      {"", 0.f},         {"e5", 0.f},        {"inf", 0.f},
                {"nan", 0.f},    {"0x10", 0.f},     {"1e400", 0.f},     {"1e39", 0.f},
                {"-1e39", 0.f},  {"1e-400", 0.f},   {"3.4e38", 3.4e38f}});
}

// The integer types and bool against the standard extraction itself, over
// many texts: signs, blanks, leading zeros, values around every type's
// limits, long runs of digits and what may follow a number. The extraction's
// own answer counts except where it is known to differ: a value it cannot
// convert gives zero (or false), and an unsigned value never takes a minus.
template <class T>
T extracted(const std::string& text) {
  std::istringstream in(text);
  T value{};
  in >> value;
  // The value cannot be returned after a failure: on overflow the stream stores the nearest limit,
  // 2147483647 for an int read from "2147483648".
  if (in.fail()) return T();
  // The stream accepts a minus for unsigned types and wraps, turning "-5" into 4294967291 without
  // failing. is_unsigned holds for bool too, hence the second condition.
  if (std::is_unsigned<T>::value && !std::is_same<T, bool>::value) {
    size_t first = text.find_first_not_of(" \t\n\v\f\r");
    if (first != std::string::npos && text[first] == '-') return T();
  }
  return value;
}

// Combines 424 numbers (24 fixed, 400 random) with 3 blanks, 5 signs and 6 tails, 38160 texts, and
// adds 7 single words.
std::vector<std::string> integerTexts() {
  std::vector<std::string> numbers = {"0",
                                      "1",
                                      "2",
                                      "9",
                                      "10",
                                      "42",
                                      "007",
                                      "32767",
                                      "32768",
                                      "65535",
                                      "2147483647",
                                      "2147483648",
                                      "4294967295",
                                      "4294967296",
                                      "9223372036854775807",
                                      "9223372036854775808",
                                      "18446744073709551615",
                                      "18446744073709551616",
                                      "99999999999999999999999",
                                      "000000000000000000000000001",
                                      "0000000000000000002147483648",
                                      "999999999999999999",
                                      "1000000000000000000",
                                      ""};
  // The fixed seed, with plain remainders instead of a library distribution, produces the same
  // texts on every run, so a failure can be repeated.
  std::mt19937 random(20);
  for (int i = 0; i < 400; ++i) {
    std::string digits;
    // Lengths run from 1 to 24 digits, past the 20 digits of the largest 64-bit value.
    int length = 1 + static_cast<int>(random() % 24);
    // Two times in three the first digit is drawn from 1 to 9, so that long runs really are large;
    // otherwise it may be 0, which keeps some leading zeros.
    for (int d = 0; d < length; ++d)
      digits +=
          static_cast<char>('0' + (d == 0 && random() % 3 ? 1 + random() % 9 : random() % 10));
    numbers.push_back(digits);
  }
  const char* const blanks[] = {"", " ", "\t\n "};
  const char* const signs[] = {"", "+", "-", "+-", "- "};
  const char* const tails[] = {"", " 7", "px", ".9", "e3", "x1"};
  std::vector<std::string> texts;
  // The brackets around sign + number matter: blank + sign alone would add two pointers.
  for (const std::string& number : numbers)
    for (const char* blank : blanks)
      for (const char* sign : signs)
        for (const char* tail : tails)
          texts.push_back(blank + (sign + number) + tail);
  for (const char* word : {"abc", "true", "0x1F", " ", "+", "-", "\v"})
    texts.push_back(word);
  return texts;
}

TEST(FromString, IntegersAsTheStandardExtraction) {
  // Each text goes through all five types, since a limit of one is an ordinary value of another:
  // "32768" overflows short but fits int.
  for (const std::string& text : integerTexts()) {
    const char* t = text.c_str();
    EXPECT_EQ(fromString<int>(t), extracted<int>(text)) << '"' << text << '"';
    EXPECT_EQ(fromString<unsigned>(t), extracted<unsigned>(text)) << '"' << text << '"';
    EXPECT_EQ(fromString<long>(t), extracted<long>(text)) << '"' << text << '"';
    EXPECT_EQ(fromString<short>(t), extracted<short>(text)) << '"' << text << '"';
    EXPECT_EQ(fromString<bool>(t), extracted<bool>(text)) << '"' << text << '"';
  }
}

// The same scanners told as a check: converted whole, in part (with the
// length read), or not at all. White space after a value is no text.
TEST(FromString, ChecksTellHowMuchOfTheTextConverts) {
  using lodra::checkConversion;
  using lodra::ValueCheck;
  // A function pointer per row lets one table mix the types.
  struct Case {
    ValueCheck (*check)(const char*);
    const char* text;
    ValueCheck::Result result;
    // Counted from the start of the text, leading blanks included and trailing ones not: " 42 \t"
    // gives 3.
    std::size_t read;
  };
  // An overflow is Fails, not PartlyRead, although its digits are well formed. In "42 43" the
  // second number makes the result PartlyRead, whereas blanks alone after a value still count as
  // Converts.
  const Case cases[] = {
      {checkConversion<int>, "42", ValueCheck::Converts, 2},
      {checkConversion<int>, " 42 \t", ValueCheck::Converts, 3},
      {checkConversion<int>, "42 43", ValueCheck::PartlyRead, 2},
      {checkConversion<int>, "12px", ValueCheck::PartlyRead, 2},
      {checkConversion<int>, "0x1F", ValueCheck::PartlyRead, 1},
      {checkConversion<int>, "abc", ValueCheck::Fails, 0},
      {checkConversion<int>, "", ValueCheck::Fails, 0},
      {checkConversion<int>, "2147483648", ValueCheck::Fails, 0},
      {checkConversion<unsigned int>, "-1", ValueCheck::Fails, 0},
      {checkConversion<unsigned int>, "4278190080", ValueCheck::Converts, 10},
      {checkConversion<short>, "40000", ValueCheck::Fails, 0},
      {checkConversion<long>, "-7", ValueCheck::Converts, 2},
      {checkConversion<bool>, "1", ValueCheck::Converts, 1},
      {checkConversion<bool>, "1.9", ValueCheck::PartlyRead, 1},
      {checkConversion<bool>, "2", ValueCheck::Fails, 0},
      {checkConversion<bool>, "true", ValueCheck::Fails, 0},
      {checkConversion<float>, "12.5", ValueCheck::Converts, 4},
      {checkConversion<float>, "1e", ValueCheck::PartlyRead, 1},
      {checkConversion<float>, "3,", ValueCheck::PartlyRead, 1},
      {checkConversion<float>, "1e999", ValueCheck::Fails, 0},
      {checkConversion<float>, "nan", ValueCheck::Fails, 0},
  };
  for (const Case& c : cases) {
    ValueCheck got = c.check(c.text);
    EXPECT_EQ(got.result, c.result) << '"' << c.text << '"';
    // The length is compared only where something converted; the 0 in the Fails rows is a filler.
    if (c.result != ValueCheck::Fails) {
      EXPECT_EQ(got.read, c.read) << '"' << c.text << '"';
    }
  }
}
