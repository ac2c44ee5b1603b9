// The kinds of attribute values and the kind each setter is declared with.
// Every check runs the conversion its setters run: fromString's scanners
// for numbers, the toolkit's finders for named objects.
#include <lodra/AttributeKind.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "attributes/CallbackAttributes.h"
#include "attributes/Extensions.h"
#include "attributes/Kinds.h"
#include "attributes/SchemaTypes.h"
#include "toolkit/Finders.h"
#include "toolkit/Forms.h"

namespace lodra {

namespace {

// The count stays 0 because the finders and whole-text parsers do not say how far they read;
// outcome() in FromString.cpp fills it in for the scanners.
ValueCheck found(bool yes) {
  return {yes ? ValueCheck::Converts : ValueCheck::Fails, 0};
}

ValueCheck checkSymbol(const char* text) {
  return found(toolkit::findSymbol(text, 1) != nullptr);
}

// Where only the standard fonts are to be had, an unfound name is NotHere rather than Fails, since
// the name alone may not be at fault.
ValueCheck checkFont(const char* text) {
  Fl_Font font;
  if (toolkit::findFont(text, font)) return {ValueCheck::Converts, 0};
  return {toolkit::onlyStandardFonts() ? ValueCheck::NotHere : ValueCheck::Fails, 0};
}

ValueCheck checkLabeltype(const char* text) {
  Fl_Labeltype type;
  return found(toolkit::findLabeltype(text, type));
}

// The extensions' parsers take a text whole or not at all.
template <class T, bool (*parse)(const char*, T&)>
ValueCheck whole(const char* text) {
  // Only there to satisfy the parser; the converted value is dropped.
  T value;
  return found(parse(text, value));
}

// The setters of these numbers leave the widget as it was beyond
// kMaxValuatorMagnitude, so such a number does not convert either.
ValueCheck checkDecimal(const char* text) {
  // Left unset when parsing fails, so the range test has to stay behind the &&.
  double value;
  return found(parseNumber(text, value) && std::fabs(value) <= toolkit::kMaxValuatorMagnitude);
}

// Looks at the widget instead of a text, since whether a file could be read is known only after
// its setter has run.
ValueCheck imageRead(const Fl_Widget* widget) {
  return found(!toolkit::imageFileUnreadable(widget));
}

// These fragments describe to a schema the ranges that the checks enforce, so a limit changed in
// one place has to change in the other.
const char kBool[] = LODRA_SCHEMA_INTEGER("0", "1");
// A float's range, FLT_MAX, as the double the scanner compares with.
const char kFloat[] = LODRA_SCHEMA_DECIMAL("3.4028234663852886e38");
// The bound has to match toolkit::kMaxValuatorMagnitude, which checkDecimal() compares with.
const char kDecimal[] = LODRA_SCHEMA_DECIMAL("1e15");
const char kInt[] = LODRA_SCHEMA_INTEGER("-2147483648", "2147483647");
// Takes an upper bound only: readUnsigned() refuses any minus sign, even in "-0".
const char kUnsigned[] = LODRA_SCHEMA_UNSIGNED("4294967295");
const char kLong[] = LODRA_SCHEMA_INTEGER("-9223372036854775808", "9223372036854775807");
const char kShort[] = LODRA_SCHEMA_INTEGER("-32768", "32767");

// Created at the first call, so declareKind() works even during the static initialisation of
// another file. std::less gives function pointers a total order, which a plain < does not promise.
std::map<AttributeSetter, const AttributeKind*, std::less<>>& declared() {
  static std::map<AttributeSetter, const AttributeKind*, std::less<>> kinds;
  return kinds;
}

}  // namespace

namespace kinds {
// The fields in order: name, description for people, check of a text, schema fragment, list of
// names, the character that joins several names (0 for none) and, where given, a check of the
// widget. A null means that the kind has no such thing. The maps below keep the addresses of
// kinds, so a kind must live as long as they are used.
const AttributeKind text{"text", "any text", nullptr, nullptr, nullptr, 0};
// "2" fails, while "1x" is PartlyRead with one character read, as the scanner stops at the first
// non-digit.
const AttributeKind boolean{"flag", "0 or 1", checkConversion<bool>, kBool, nullptr, 0};
const AttributeKind integer{"integer",
                            "a decimal integer from -2147483648 to 2147483647, such as 12 or -5",
                            checkConversion<int>,
                            kInt,
                            nullptr,
                            0};
// "-1" fails here instead of wrapping round to 4294967295.
const AttributeKind unsignedInteger{"unsigned",
                                    "a decimal integer from 0 to 4294967295",
                                    checkConversion<unsigned int>,
                                    kUnsigned,
                                    nullptr,
                                    0};
const AttributeKind longInteger{
    "long", "a decimal integer, such as 1700000000", checkConversion<long>, kLong, nullptr, 0};
const AttributeKind shortInteger{
    "short", "a decimal integer from -32768 to 32767", checkConversion<short>, kShort, nullptr, 0};
// "12.5pt" is PartlyRead after four characters: the setter would still get 12.5.
const AttributeKind size{"size",
                         "a decimal number, such as 12 or 12.5; 0 is the default",
                         checkConversion<float>,
                         kFloat,
                         nullptr,
                         0};
// Checked just like longInteger; only the name and the description differ.
const AttributeKind seconds{"seconds",
                            "seconds since the epoch, a decimal integer such as 1700000000",
                            checkConversion<long>,
                            kLong,
                            nullptr,
                            0};
// Hexadecimal does not work: the scanner reads "0xff" as 0 and stops at the x, so the check gives
// PartlyRead after one character.
const AttributeKind colour{
    "colour",
    "a decimal number: 0 to 255 picks from FLTK's colour map, larger numbers hold red, green "
    "and blue in their three high bytes (0xRRGGBB00 written in decimal: red is 4278190080)",
    checkConversion<unsigned int>,
    kUnsigned,
    nullptr,
    0};
// Has a list of names but no schema fragment, as the text is a name and not a number in a range.
const AttributeKind font{"font",
                         "helvetica, arial, sans, courier, mono, times, serif, symbol, screen, "
                         "dingbats or zapf dingbats, optionally followed by \" bold\", \" italic\" "
                         "or \" bold italic\"",
                         checkFont,
                         nullptr,
                         toolkit::fontNames,
                         0};
// style: with the styles, catalogue/Styles.cpp.
const AttributeKind symbol{"symbol",
                           "an FLTK symbol such as @-> or @circle, or a box type such as flat, "
                           "engraved or round_up",
                           checkSymbol,
                           nullptr,
                           toolkit::symbolNames,
                           0};
const AttributeKind labelType{"label type",
                              "normal, none, shadow, engraved, embossed or symbol",
                              checkLabeltype,
                              nullptr,
                              toolkit::labeltypeNames,
                              0};
// No check of the text: whether an id finds a widget depends on the container, not on how the id
// is written.
const AttributeKind widgetId{
    "id", "the id of a widget inside this container", nullptr, nullptr, nullptr, 0};
const AttributeKind callback{
    "callback", "the name of a callback the program provides", nullptr, nullptr, nullptr, 0};
// The '|' tells users of the name list that several names may be joined in one value, which
// parseAlign() accepts.
const AttributeKind alignment{"alignment",
                              "FLTK's alignment words joined with |: center, top, bottom, left, "
                              "right, inside, clip, wrap, top_left, ..., as in left|inside",
                              whole<Fl_Align, parseAlign>,
                              nullptr,
                              alignNames,
                              '|'};
const AttributeKind box{"box",
                        "a box type such as flat, up, down, engraved or round_up (also up_box)",
                        whole<Fl_Boxtype, parseBox>,
                        nullptr,
                        toolkit::boxNames,
                        0};
// The text check is null and imageRead stands in the last field, so this kind is judged by the
// widget once the setter has run.
const AttributeKind imageFile{"file",
                              "a PNG, JPEG, GIF, BMP or XPM file that can be read, named from "
                              "the description's folder",
                              nullptr,
                              nullptr,
                              nullptr,
                              0,
                              imageRead};
const AttributeKind decimal{
    "number",     "a decimal number of at most 1e15 in magnitude, such as 0, 2.5 or -1e3",
    checkDecimal, kDecimal,
    nullptr,      0};
// No list of names, since a key may be a single character as well as a word, with modifiers before
// it.
const AttributeKind key{"key",
                        "a key with its modifiers joined by +, such as Ctrl+Q, Alt+F4, "
                        "Shift+Ctrl+S, F1 or Escape, or none",
                        whole<int, parseShortcut>,
                        nullptr,
                        nullptr,
                        0};
// Differs from boolean in its parser: parseFlag() takes the text whole, so "1x" fails here where
// boolean calls it PartlyRead.
const AttributeKind wholeFlag{"flag", "0 or 1", whole<bool, parseFlag>, kBool, nullptr, 0};
const AttributeKind when{"when",
                         "FLTK's FL_WHEN_ words joined with |: never, changed, not_changed, "
                         "release, release_always, enter_key, enter_key_always, "
                         "enter_key_changed, as in enter_key|changed",
                         whole<int, parseWhen>,
                         nullptr,
                         whenNames,
                         '|'};
}  // namespace kinds

// A later declaration for the same setter replaces the earlier one.
void declareKind(AttributeSetter setter, const AttributeKind& kind) {
  declared()[setter] = &kind;
}

// Null for a setter that was never declared.
const AttributeKind* kindOf(AttributeSetter setter) {
  auto found = declared().find(setter);
  return found == declared().end() ? nullptr : found->second;
}

namespace {

// A level and one of its attribute names, compared by the name's text. The
// name points at text that lives as long as the program: a literal of the
// catalogue, or a copy kept for a name a program declares. Hashed, since
// the catalogue enters some four hundred of them at its first use.
using NamedKey = std::pair<const HierarhyWidgetFactory*, const char*>;
// Hashes the characters of the name and not its address, so that equal names held in different
// places land together, as NamedEqual demands.
struct NamedHash {
  std::size_t operator()(const NamedKey& key) const {
    std::size_t h = std::hash<const HierarhyWidgetFactory*>()(key.first);
    for (const char* c = key.second; *c; ++c)
      h = h * 131 + static_cast<unsigned char>(*c);
    return h;
  }
};
// Levels are the same only if they are the same object. strcmp needs real strings, so a null name
// must never become a key.
struct NamedEqual {
  bool operator()(const NamedKey& a, const NamedKey& b) const {
    return a.first == b.first && std::strcmp(a.second, b.second) == 0;
  }
};

std::unordered_map<NamedKey, const AttributeKind*, NamedHash, NamedEqual>& named() {
  // With 512 buckets and the standard load factor of 1, the catalogue's entries fit without
  // rehashing.
  static std::unordered_map<NamedKey, const AttributeKind*, NamedHash, NamedEqual> kinds(512);
  return kinds;
}

// The copies of the names programs declare, kept for the map's keys.
const char* keptName(const char* name) {
  // A deque does not move its strings when it grows at the end, so the pointers handed out stay
  // valid; in a vector, short strings would move with their characters.
  static std::deque<std::string> names;
  names.emplace_back(name);
  return names.back().c_str();
}

}  // namespace

void declareKind(const HierarhyWidgetFactory& level, const char* name, const AttributeKind& kind) {
  if (!name) return;
  // Looks with the caller's pointer first and copies the name only if it is new, so declaring a
  // name again replaces its kind without keeping another copy.
  auto found = named().find({&level, name});
  if (found != named().end())
    found->second = &kind;
  else
    named().emplace(NamedKey{&level, keptName(name)}, &kind);
}

// Stores the name's pointer as the key without copying it, so the text must last as long as the
// program, and it must not be null, as nothing here tests for that.
void declareLiteralKind(const HierarhyWidgetFactory& level, const char* name,
                        const AttributeKind& kind) {
  named()[{&level, name}] = &kind;
}

// A kind declared for the name on this level comes before the kind of the setter entered under it,
// so one setter can have a different kind in one place. Only the given level is searched.
const AttributeKind* kindOf(const HierarhyWidgetFactory& level, const char* name) {
  if (!name) return nullptr;
  auto found = named().find({&level, name});
  if (found != named().end()) return found->second;
  // The level's own table comes before its extensions, which may be null.
  for (const AttributeTable* table : {&level.attributes(), extensionAttributes(level)}) {
    if (!table) continue;
    auto entry = table->find(name);
    // The first table that holds the name decides, even when its setter has no declared kind and
    // the answer is null.
    if (entry != table->end()) return kindOf(entry->second);
  }
  return nullptr;
}

}  // namespace lodra
