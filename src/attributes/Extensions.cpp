/*
 * Turns the texts of the extension attributes into values and puts them on widgets. The parsers
 * take a text whole or return false; most setters join a parser to a function that applies its
 * value through parsed(), so a text that does not convert never reaches the widget. Image files go
 * another way: the toolkit reads them under rules drawn from the load in progress, and the outcome
 * is told to that load.
 */
#include "attributes/Extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <FL/Fl_Input_.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_utf8.h>

#include "attributes/CurrentLoad.h"
#include "attributes/WordNames.h"
#include "toolkit/Finders.h"
#include "toolkit/Forms.h"
#include "toolkit/Valuators.h"

namespace lodra {

namespace {

// Narrower than isSpace() of FromString.cpp: a vertical tab or form feed is not skipped here and
// makes a number fail.
bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text without the blanks around it.
std::string trimmed(const char* begin, const char* end) {
  // Both loops stop where begin meets end, so a text of blanks alone gives an empty string.
  while (begin < end && blank(*begin))
    ++begin;
  while (end > begin && blank(end[-1]))
    --end;
  return std::string(begin, end);
}

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 character pass through
// intact.
std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Serves both parseAlign() and alignNames(), so a word added here is accepted and listed alike.
// The prefix "fl_align_" is given at those calls, not written in the entries.
const Word alignWords[] = {
    {"center", FL_ALIGN_CENTER},
    {"centre", FL_ALIGN_CENTER},
    {"top", FL_ALIGN_TOP},
    {"bottom", FL_ALIGN_BOTTOM},
    {"left", FL_ALIGN_LEFT},
    {"right", FL_ALIGN_RIGHT},
    {"inside", FL_ALIGN_INSIDE},
    {"clip", FL_ALIGN_CLIP},
    {"wrap", FL_ALIGN_WRAP},
    {"nowrap", FL_ALIGN_NOWRAP},
    {"top_left", FL_ALIGN_TOP_LEFT},
    {"top_right", FL_ALIGN_TOP_RIGHT},
    {"bottom_left", FL_ALIGN_BOTTOM_LEFT},
    {"bottom_right", FL_ALIGN_BOTTOM_RIGHT},
    {"left_top", FL_ALIGN_LEFT_TOP},
    {"right_top", FL_ALIGN_RIGHT_TOP},
    {"left_bottom", FL_ALIGN_LEFT_BOTTOM},
    {"right_bottom", FL_ALIGN_RIGHT_BOTTOM},
    {"text_over_image", FL_ALIGN_TEXT_OVER_IMAGE},
    {"image_over_text", FL_ALIGN_IMAGE_OVER_TEXT},
    {"text_next_to_image", FL_ALIGN_TEXT_NEXT_TO_IMAGE},
    {"image_next_to_text", FL_ALIGN_IMAGE_NEXT_TO_TEXT},
    {"image_backdrop", FL_ALIGN_IMAGE_BACKDROP},
};

const Word modifierWords[] = {
    {"ctrl", FL_CTRL}, {"control", FL_CTRL}, {"alt", FL_ALT},  {"shift", FL_SHIFT},
    {"meta", FL_META}, {"super", FL_META},   {"win", FL_META},
};

// "space" and "plus" give names to keys that are awkward to write as themselves: blanks are
// trimmed away, and "+" also joins modifiers.
const Word keyWords[] = {
    {"escape", FL_Escape},
    {"esc", FL_Escape},
    {"enter", FL_Enter},
    {"return", FL_Enter},
    {"tab", FL_Tab},
    {"space", ' '},
    {"backspace", FL_BackSpace},
    {"delete", FL_Delete},
    {"del", FL_Delete},
    {"insert", FL_Insert},
    {"ins", FL_Insert},
    {"home", FL_Home},
    {"end", FL_End},
    {"pageup", FL_Page_Up},
    {"page_up", FL_Page_Up},
    {"pgup", FL_Page_Up},
    {"pagedown", FL_Page_Down},
    {"page_down", FL_Page_Down},
    {"pgdn", FL_Page_Down},
    {"left", FL_Left},
    {"right", FL_Right},
    {"up", FL_Up},
    {"down", FL_Down},
    {"print", FL_Print},
    {"pause", FL_Pause},
    {"menu", FL_Menu},
    {"plus", '+'},
};

// Compares exactly, so callers pass a lowered name; `value` is left alone when nothing matches.
template <std::size_t N>
bool lookUp(const Word (&words)[N], const std::string& name, int& value) {
  for (const Word& w : words)
    if (name == w.name) {
      value = w.value;
      return true;
    }
  return false;
}

// The key after the modifiers: a named key, a function key, or one character.
bool parseKey(const std::string& written, int& key) {
  // "Ctrl+" ends up here with an empty key and fails.
  if (written.empty()) return false;
  std::string name = lowered(written);
  if (lookUp(keyWords, name, key)) return true;
  // F1 to F35.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
      name.find_first_not_of("0123456789", 1) == std::string::npos) {
    // At most two digits get here, so stoi cannot overflow. "f35" passes, "f0" and "f36" fail, and
    // a lone "f" is too short for this branch and is read as a character below.
    int n = std::stoi(name.substr(1));
    if (n < 1 || n > FL_F_Last - FL_F) return false;
    key = FL_F + n;
    return true;
  }
  // One character, ASCII or UTF-8; letters stand for their lower case.
  int length = 0;
  // `length` is the number of bytes the first character takes; if it is not the whole text, as
  // with "ab", there is more than one character and the key is refused.
  unsigned code = fl_utf8decode(written.data(), written.data() + written.size(), &length);
  // FLTK keeps a key in 16 bits; the bits above are the modifiers. From
  // 0xfe00 on, the 16 bits name its special keys (0xff08 is BackSpace), so a
  // character there would stand for one of them.
  if (length != static_cast<int>(written.size()) || code < 0x20 || code == 0x7f || code >= 0xfe00)
    return false;
  // A character beyond ASCII takes at least two bytes in UTF-8, so a single high byte is a stray
  // one that the decoder let through.
  if (length == 1 && static_cast<unsigned char>(written[0]) >= 0x80) return false;  // not UTF-8
  if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
  key = static_cast<int>(code);
  return true;
}

void align(Fl_Widget* w, Fl_Align a) {
  w->align(a);
}
void box(Fl_Widget* w, Fl_Boxtype b) {
  w->box(b);
  toolkit::refitSliderSize(w);  // a slider's track lies inside the box
}
void shortcut(Fl_Widget* w, int key) {
  toolkit::shortcut(w, key);
}
void secret(Fl_Input_* input, bool on) {
  toolkit::secret(input, on);
}

}  // namespace

// For " +2.5 " the blanks and the plus go and "2.5" is converted. The plus is skipped by hand
// because from_chars refuses one; the test after it keeps "++1" and "+-1" from passing as 1 and
// -1.
bool parseNumber(const char* text, double& number) {
  std::string s = trimmed(text, text + std::strlen(text));
  const char* begin = s.data();
  const char* end = begin + s.size();
  bool plus = begin < end && *begin == '+';
  if (plus) ++begin;
  if (begin == end || *begin == '+' || (plus && *begin == '-')) return false;
  // Only digits, points, exponents and signs: from_chars alone would also
  // read "inf" and "nan".
  for (const char* c = begin; c < end; ++c)
    if (!std::strchr("0123456789.eE+-", *c)) return false;
  double value = 0;
  auto [last, error] = std::from_chars(begin, end, value, std::chars_format::general);
  // `last` short of the end refuses texts such as "1.2.3" or "1e", and the error code refuses
  // "1e999"; `number` is written only after these tests.
  if (error != std::errc() || last != end || !std::isfinite(value)) return false;
  number = value;
  return true;
}

bool parseBox(const char* text, Fl_Boxtype& box) {
  return toolkit::findBoxtype(trimmed(text, text + std::strlen(text)).c_str(), box);
}

bool parseFlag(const char* text, bool& flag) {
  std::string s = trimmed(text, text + std::strlen(text));
  std::size_t i = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
  // Refuses an empty text and a lone sign, where no digit follows position i.
  if (i == s.size() || s.find_first_not_of("0123456789", i) != std::string::npos) return false;
  // Skips leading zeros: "+01" leaves "1" and is true, while "000" and "-0" leave nothing and are
  // false.
  std::size_t first = s.find_first_not_of('0', i);
  if (first == std::string::npos) {
    flag = false;
    return true;
  }
  // What remains must be exactly "1", so "10" and "2" fail, and so does "-1".
  if (s.compare(first, std::string::npos, "1") != 0 || s[0] == '-') return false;
  flag = true;
  return true;
}

bool parseAlign(const char* text, Fl_Align& align) {
  int value;
  if (!parseWords(alignWords, "fl_align_", text, value)) return false;
  align = static_cast<Fl_Align>(value);
  return true;
}

const char* const* alignNames() {
  // Built at the first call and kept, so the list stays valid for the rest of the program.
  static const WordNames names(alignWords, "fl_align_");
  return names.names();
}

// "Shift+Ctrl+S" splits at its last "+" into the key "S" and the modifiers "Shift+Ctrl", and
// yields FL_SHIFT | FL_CTRL | 's'. `key` is written only once every part has been understood.
bool parseShortcut(const char* text, int& key) {
  std::string s = trimmed(text, text + std::strlen(text));
  if (lowered(s) == "none") {
    key = 0;
    return true;
  }
  if (s.empty()) return false;
  // The key follows the last "+"; a "+" at the end that stands alone or
  // follows another "+" is the key itself ("+", "Ctrl++").
  std::string keyText, modifiers;
  bool joined = true;
  // "Ctrl++" gives the key "+" and the modifiers "Ctrl", dropping both plus signs; "+" alone has
  // no modifiers.
  if (s.back() == '+' && (s.size() == 1 || s[s.size() - 2] == '+')) {
    keyText = "+";
    joined = s.size() > 1;
    if (joined) modifiers = s.substr(0, s.size() - 2);
  } else {
    std::size_t plus = s.rfind('+');
    joined = plus != std::string::npos;
    keyText = joined ? trimmed(s.data() + plus + 1, s.data() + s.size()) : s;
    if (joined) modifiers = s.substr(0, plus);
  }
  int result = 0;
  if (joined) {
    const char* begin = modifiers.data();
    const char* end = begin + modifiers.size();
    // Each piece between plus signs must be a known modifier. An empty piece is none, so "++" and
    // "Ctrl++S" fail; a repeated modifier changes nothing, since the bits are combined with OR.
    for (;;) {
      const char* plus = std::find(begin, end, '+');
      int modifier;
      if (!lookUp(modifierWords, lowered(trimmed(begin, plus)), modifier)) return false;
      result |= modifier;
      if (plus == end) break;
      begin = plus + 1;
    }
  }
  int k;
  if (!parseKey(keyText, k)) return false;
  // The bits do not collide: parseKey() keeps keys within 16 bits and the modifiers lie above
  // them.
  key = result | k;
  return true;
}

void setAlign(Fl_Widget* w, const char* text, WidgetCreator* c) {
  parsed<Fl_Widget, Fl_Align, parseAlign, align>(w, text, c);
}
void setBox(Fl_Widget* w, const char* text, WidgetCreator* c) {
  parsed<Fl_Widget, Fl_Boxtype, parseBox, box>(w, text, c);
}
void setShortcut(Fl_Widget* w, const char* text, WidgetCreator* c) {
  parsed<Fl_Widget, int, parseShortcut, shortcut>(w, text, c);
}
// parsed() casts the widget without a check, so this setter may be entered only for widgets that
// are an Fl_Input_. The setters below need an Fl_Valuator in the same way.
void setSecret(Fl_Widget* w, const char* text, WidgetCreator* c) {
  parsed<Fl_Input_, bool, parseFlag, secret>(w, text, c);
}
void setMinimum(Fl_Widget* w, const char* text, WidgetCreator* c) {
  parsed<Fl_Valuator, double, parseNumber, toolkit::minimum>(w, text, c);
}
void setMaximum(Fl_Widget* w, const char* text, WidgetCreator* c) {
  parsed<Fl_Valuator, double, parseNumber, toolkit::maximum>(w, text, c);
}
void setStep(Fl_Widget* w, const char* text, WidgetCreator* c) {
  parsed<Fl_Valuator, double, parseNumber, toolkit::step>(w, text, c);
}
void setNumber(Fl_Widget* w, const char* text, WidgetCreator* c) {
  parsed<Fl_Valuator, double, parseNumber, toolkit::number>(w, text, c);
}

// A relative name is read from the description's folder (the working
// directory for a description read from a stream), within the rules of the
// load.
void setImageFile(Fl_Widget* w, const char* text, WidgetCreator*) {
  CurrentLoad* load = currentLoad;
  toolkit::ImageFileRules rules;
  // Points into the load's own string, which folder() returns by reference, so it outlives this
  // call.
  rules.folder = load ? load->folder().c_str() : "";
  rules.confined = load && load->confineImageFiles;
  // Passed by address, so that one pixel count can serve all the images of a load; null outside a
  // load, where there is no such count.
  rules.pixelsLeft = load ? &load->imagePixelsLeft : nullptr;
  // No parser can tell how a file fared, so the result is reported here, with the text exactly as
  // it was received.
  noteApplied(text, toolkit::imageFile(w, text, rules));
}

}  // namespace lodra
