/*
 * Converts a parsed design into XML descriptions, one for each outermost widget, with warnings for
 * what could not be carried over and, on request, a C++ stub holding the callback code. importFl
 * runs a Writer: walk() goes through the code items and hands widgets to root(), element()
 * recurses through a widget's children, and open() translates one widget's properties with the
 * tables and helpers above it. Description names, generated ids and code callbacks are shared
 * across the whole file, so the stub is written after the walk. Warnings are sorted by line before
 * that.
 */
#include "Import.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace lodra_import {

namespace {

// What the import does with a FLUID class.
enum Kind {
  kWidget,    // a leaf widget with nothing of its own
  kButton,    // buttons: type Toggle/Radio, value, down_box, shortcut
  kValuator,  // minimum, maximum, step, value
  kSlider,    // a valuator with FLUID's six slider types
  kInput,     // text fields: type Multiline/Secret/Int/Float, shortcut
  kOutput,
  kGroup,
  kWindow,
  kMenu,  // a widget whose children are menu items
  kSubmenu,
  kItem,
  kSpinner,
  kBrowser,
  kText,  // text display and editor
};

// One row of the table below. `tag` is a first choice that open() and type_() may replace, as for
// a window inside a window or a Toggle button; `kind` decides which properties the class takes.
struct ClassInfo {
  const char* fluid;  // FLUID's class name
  const char* tag;    // lodra's tag
  Kind kind;
  const char* fltk;  // the FLTK class a callback's `o` is
  const char* note;  // what is left out, when lodra builds another class
};

// Some lookups in nearestBase() and open() are dereferenced without a test, so Fl_Group, Fl_Box
// and the bases named in nearestBase() have to stay in this table.
const ClassInfo kClasses[] = {
    {"Fl_Box", "invisibleBox", kWidget, "Fl_Box", nullptr},
    {"Fl_Button", "button", kButton, "Fl_Button", nullptr},
    {"Fl_Return_Button", "returnButton", kButton, "Fl_Return_Button", nullptr},
    {"Fl_Repeat_Button", "repeatButton", kButton, "Fl_Repeat_Button", nullptr},
    {"Fl_Light_Button", "lightButton", kButton, "Fl_Light_Button", nullptr},
    {"Fl_Check_Button", "checkButton", kButton, "Fl_Check_Button", nullptr},
    {"Fl_Round_Button", "roundButton", kButton, "Fl_Round_Button", nullptr},
    {"Fl_Toggle_Button", "toggleButton", kButton, "Fl_Toggle_Button", nullptr},
    {"Fl_Input", "input", kInput, "Fl_Input", nullptr},
    {"Fl_Float_Input", "floatInput", kInput, "Fl_Float_Input", nullptr},
    {"Fl_Int_Input", "intInput", kInput, "Fl_Int_Input", nullptr},
    {"Fl_Multiline_Input", "multiLineInput", kInput, "Fl_Multiline_Input", nullptr},
    {"Fl_Secret_Input", "input", kInput, "Fl_Input", nullptr},
    {"Fl_File_Input", "input", kInput, "Fl_Input", "an Fl_Input: the path buttons"},
    {"Fl_Output", "output", kOutput, "Fl_Output", nullptr},
    {"Fl_Multiline_Output", "multiLineOutput", kOutput, "Fl_Multiline_Output", nullptr},
    {"Fl_Value_Input", "valueInput", kValuator, "Fl_Value_Input", nullptr},
    {"Fl_Value_Output", "valueOutput", kValuator, "Fl_Value_Output", nullptr},
    {"Fl_Slider", "slider", kSlider, "Fl_Slider", nullptr},
    {"Fl_Value_Slider", "valueSlider", kSlider, "Fl_Value_Slider", nullptr},
    {"Fl_Scrollbar", "scrollbar", kSlider, "Fl_Scrollbar", nullptr},
    {"Fl_Adjuster", "adjuster", kValuator, "Fl_Adjuster", nullptr},
    {"Fl_Counter", "counter", kValuator, "Fl_Counter", nullptr},
    {"Fl_Dial", "dial", kValuator, "Fl_Dial", nullptr},
    {"Fl_Roller", "thumbWheel", kValuator, "Fl_Roller", nullptr},
    {"Fl_Spinner", "spinner", kSpinner, "Fl_Spinner", nullptr},
    {"Fl_Progress", "progress", kValuator, "Fl_Progress", nullptr},
    {"Fl_Clock", "clock", kWidget, "Fl_Clock", nullptr},
    {"Fl_Group", "group", kGroup, "Fl_Group", nullptr},
    {"Fl_Pack", "packedGroup", kGroup, "Fl_Pack", nullptr},
    {"Fl_Tabs", "tabGroup", kGroup, "Fl_Tabs", nullptr},
    {"Fl_Scroll", "scrollGroup", kGroup, "Fl_Scroll", nullptr},
    {"Fl_Tile", "tile", kGroup, "Fl_Tile", nullptr},
    {"Fl_Wizard", "wizard", kGroup, "Fl_Wizard", nullptr},
    {"Fl_Window", "window", kWindow, "Fl_Window", nullptr},
    {"Fl_Double_Window", "window", kWindow, "Fl_Window", nullptr},
    {"Fl_Menu_Bar", "menuBar", kMenu, "Fl_Menu_Bar", nullptr},
    {"Fl_Menu_Button", "popupMenu", kMenu, "Fl_Menu_Button", nullptr},
    {"Fl_Choice", "choice", kMenu, "Fl_Choice", nullptr},
    {"Fl_Input_Choice", "inputChoice", kMenu, "Fl_Input_Choice", nullptr},
    {"Submenu", "itemGroup", kSubmenu, "Fl_Menu_", nullptr},
    {"MenuItem", "item", kItem, "Fl_Menu_", nullptr},
    {"Fl_Browser", "browser", kBrowser, "Fl_Browser", nullptr},
    {"Fl_Hold_Browser", "browser", kBrowser, "Fl_Hold_Browser", nullptr},
    {"Fl_Select_Browser", "browser", kBrowser, "Fl_Hold_Browser",
     "an Fl_Hold_Browser: the selection that follows the mouse"},
    {"Fl_Multi_Browser", "multiBrowser", kBrowser, "Fl_Multi_Browser", nullptr},
    {"Fl_File_Browser", "browser", kBrowser, "Fl_Hold_Browser",
     "an Fl_Hold_Browser: the file list and its icons"},
    {"Fl_Check_Browser", "checkBrowser", kBrowser, "Fl_Check_Browser", nullptr},
    {"Fl_Text_Display", "textDisplay", kText, "Fl_Text_Display", nullptr},
    {"Fl_Text_Editor", "textEditor", kText, "Fl_Text_Editor", nullptr},
    {"Fl_Tree", "tree", kWidget, "Fl_Tree", nullptr},
    {"Fl_Help_View", "group", kGroup, "Fl_Group", "an Fl_Group: the help text and its scrollbars"},
    {"Fl_Table", "group", kGroup, "Fl_Group", "an Fl_Group: the table's cells"},
    {"Fl_Table_Row", "group", kGroup, "Fl_Group", "an Fl_Group: the table's rows"},
};

// Tries an exact match over the whole table, then one that ignores case. Returns nullptr for a
// class that is not in it.
const ClassInfo* findClass(const std::string& name) {
  for (const ClassInfo& c : kClasses)
    if (name == c.fluid) return &c;
  // FLUID takes its class names in any case.
  for (const ClassInfo& c : kClasses) {
    const char* a = c.fluid;
    const char* b = name.c_str();
    while (*a && *b &&
           std::tolower(static_cast<unsigned char>(*a)) ==
               std::tolower(static_cast<unsigned char>(*b))) {
      ++a;
      ++b;
    }
    // Both strings must have run out together: "fl_box" finds Fl_Box, "fl_boxes" and "fl_b" do
    // not.
    if (!*a && !*b) return &c;
  }
  return nullptr;
}

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The nearest base of a class the import does not know, from its name.
const ClassInfo& nearestBase(const std::string& name, bool hasChildren) {
  static const std::pair<const char*, const char*> byName[] = {{"Window", "Fl_Window"},
                                                               {"Menu_Bar", "Fl_Menu_Bar"},
                                                               {"Choice", "Fl_Choice"},
                                                               {"Menu", "Fl_Menu_Button"},
                                                               {"Tabs", "Fl_Tabs"},
                                                               {"Scroll", "Fl_Scroll"},
                                                               {"Tree", "Fl_Tree"},
                                                               {"Browser", "Fl_Browser"},
                                                               {"Value_Slider", "Fl_Value_Slider"},
                                                               {"Slider", "Fl_Slider"},
                                                               {"Scrollbar", "Fl_Scrollbar"},
                                                               {"Dial", "Fl_Dial"},
                                                               {"Roller", "Fl_Roller"},
                                                               {"Counter", "Fl_Counter"},
                                                               {"Spinner", "Fl_Spinner"},
                                                               {"Output", "Fl_Output"},
                                                               {"Input", "Fl_Input"},
                                                               {"Text_Editor", "Fl_Text_Editor"},
                                                               {"Text", "Fl_Text_Display"},
                                                               {"Check_Button", "Fl_Check_Button"},
                                                               {"Light_Button", "Fl_Light_Button"},
                                                               {"Round_Button", "Fl_Round_Button"},
                                                               {"Button", "Fl_Button"},
                                                               {"Progress", "Fl_Progress"},
                                                               {"Clock", "Fl_Clock"},
                                                               {"Pack", "Fl_Pack"},
                                                               {"Tile", "Fl_Tile"},
                                                               {"Wizard", "Fl_Wizard"},
                                                               {"Group", "Fl_Group"}};
  // The first part found wins, so the order matters: "My_Check_Button" has to meet Check_Button
  // before Button, and a name with Value_Slider has to meet that before Slider. The comparison
  // minds the case of letters.
  for (const auto& [part, base] : byName)
    if (contains(name, part)) return *findClass(base);
  // Without a telling name, children decide: a Fl_Box could not hold them.
  return *findClass(hasChildren ? "Fl_Group" : "Fl_Box");
}

bool isWidgetType(const std::string& type) {
  // Whatever is not one of these code types counts as a widget, so a class nobody knows still gets
  // an element. "widget_class" is listed too; callers that treat it as a widget test for it
  // separately.
  static const char* const code[] = {"Function", "code",    "codeblock", "decl",        "declblock",
                                     "data",     "comment", "class",     "widget_class"};
  for (const char* c : code)
    if (type == c) return false;
  return true;
}

// FLUID's test for a callback that names a function rather than holding code.
bool isName(const std::string& text) {
  if (text.empty()) return false;
  // Underscores and colons pass, so "quit_cb" and "App::quit" are names, while "quit();" fails on
  // its parenthesis and "a b" on its blank.
  for (unsigned char c : text)
    if ((std::ispunct(c) && c != '_' && c != ':') || std::isspace(c)) return false;
  return true;
}

bool isIdentifier(const std::string& text) {
  // Stricter than isName(): no colon and no leading digit, so that a text which passes can become
  // part of a C++ name.
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  for (unsigned char c : text)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

// Text for an XML attribute value: the five specials and the blanks that an
// attribute would fold; other control characters XML cannot hold at all.
// The length of the UTF-8 sequence at text[i], or 0 when it is none.
std::size_t utf8Length(const std::string& text, std::size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  // The leading bits give the length: 110 starts two bytes, 1110 three and 11110 four. A
  // continuation byte in front matches none of them and gives 0.
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  // 0xc0 and 0xc1 could only start an overlong form of an ASCII character, and a sequence must not
  // run past the end of the text.
  if (n == 0 || (n == 2 && c < 0xc2) || i + n > text.size()) return 0;
  // The bytes after the first must begin with the bits 10.
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return 0;
  return n;
}

std::string xmlText(const std::string& text, bool* dropped, bool* recoded = nullptr) {
  // `dropped` and `recoded` may be null. They are set to true but not reset, so a caller can
  // gather the result of several texts in one flag.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      std::size_t n = utf8Length(text, i);
      if (n) {
        out.append(text, i, n);
        // The loop's own ++i steps over the last byte of the sequence.
        i += n - 1;
      } else {
        // Not UTF-8: older designs were written in ISO-8859-1.
        out += static_cast<char>(0xc0 | (c >> 6));
        // The low six bits follow the high two: 0xe9 becomes 0xc3 0xa9.
        out += static_cast<char>(0x80 | (c & 0x3f));
        if (recoded) *recoded = true;
      }
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        // Tab, newline and carriage return were written as references above; the control
        // characters left have no form in XML 1.0, not even as a reference.
        if (c < 32) {
          if (dropped) *dropped = true;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

// A comment's text that XML can hold: no "--" and no "-" at its end.
// The text in UTF-8, bytes that are not read as ISO-8859-1.
std::string utf8(const std::string& raw) {
  std::string text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(raw[i]);
    // Here 0 means a byte that belongs to no UTF-8 sequence; it is recoded as in xmlText(), but
    // without a flag to tell the caller.
    std::size_t n = c < 0x80 ? 1 : utf8Length(raw, i);
    if (n) {
      text.append(raw, i, n);
      i += n - 1;
    } else {
      text += static_cast<char>(0xc0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return text;
}

std::string commentText(const std::string& raw) {
  // Recoding comes first, so the loop below deals with valid UTF-8 and can go byte by byte: '-'
  // and the control characters do not occur inside a longer sequence.
  std::string text = utf8(raw);
  std::string out;
  for (char c : text) {
    // Looks at what was written rather than at the input, so two dashes with a dropped control
    // character between them are parted as well. "---" becomes "- - -", and the line after the
    // loop adds a blank.
    if (c == '-' && !out.empty() && out.back() == '-') out += ' ';
    if (static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\t') continue;
    out += c;
  }
  if (!out.empty() && out.back() == '-') out += ' ';
  return out;
}

bool parseInt(const std::string& text, long long& value) {
  const char* s = text.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an earlier error would look like one
  // of this call.
  errno = 0;
  // Base 0 accepts hex and octal spellings as well as decimal: "0x40071" and "262257" give the
  // same number.
  value = std::strtoll(s, &end, 0);
  // No digits at all, or a number out of range. `value` has been written even then, so callers
  // have to look at the result first.
  if (end == s || errno) return false;
  while (*end && std::isspace(static_cast<unsigned char>(*end)))
    ++end;
  // Blanks may follow the number, other text may not: "12 " is read, "12 34" is refused.
  return !*end;
}

std::string fontName(long long font, bool& ok) {
  static const char* const families[] = {"helvetica", "courier", "times"};
  ok = true;
  // Three families of four styles each. Font 7 is 7 / 4 = 1, courier, with style 7 % 4 = 3, so
  // "courier bold italic".
  if (font >= 0 && font < 12) {
    std::string name = families[font / 4];
    if (font % 4 == 1 || font % 4 == 3) name += " bold";
    if (font % 4 >= 2) name += " italic";
    return name;
  }
  switch (font) {
    case 12:
      return "symbol";
    case 13:
      return "screen";
    case 14:
      return "screen bold";
    case 15:
      return "dingbats";
  }
  // The empty name goes with ok = false; callers have to test `ok`, not the text.
  ok = false;
  return {};
}

std::string alignWords(long long align) {
  if (align == 0) return "center";
  std::string out;
  auto add = [&](const char* word) {
    if (!out.empty()) out += '|';
    out += word;
  };
  static const std::pair<int, const char*> bits[] = {{1, "top"},   {2, "bottom"},  {4, "left"},
                                                     {8, "right"}, {16, "inside"}, {64, "clip"},
                                                     {128, "wrap"}};
  // Each set bit adds its word: 21 is 1 + 4 + 16 and gives "top|left|inside".
  for (const auto& [bit, word] : bits)
    if (align & bit) add(word);
  // The bits 0x20, 0x100 and 0x200 are read together, because 0x20 and 0x100 mean something else
  // combined than alone. With 0x200 set, none of the three comparisons matches and only the
  // backdrop is named.
  long long image = align & 0x320;
  if (image == 0x20) add("text_over_image");
  if (image == 0x100) add("image_next_to_text");
  if (image == 0x120) add("text_next_to_image");
  if (image & 0x200) add("image_backdrop");
  // Covers a number that is not 0 but has no bit known here.
  return out.empty() ? "center" : out;
}

std::string whenWords(long long when) {
  if (when == 0) return "never";
  // These sums have words of their own and must be caught before the bits are taken apart: 6 would
  // otherwise come out as "not_changed|release". Other sums are joined, as 5 to "changed|release".
  if (when == 6) return "release_always";
  if (when == 10) return "enter_key_always";
  if (when == 11) return "enter_key_changed";
  std::string out;
  auto add = [&](const char* word) {
    if (!out.empty()) out += '|';
    out += word;
  };
  if (when & 1) add("changed");
  if (when & 2) add("not_changed");
  if (when & 4) add("release");
  if (when & 8) add("enter_key");
  return out;
}

// An FLTK key code with its modifiers in lodra's spelling: Ctrl+Q, Alt+F4.
std::string keyName(long long code, bool& ok) {
  ok = true;
  if (code == 0) return "none";
  std::string out;
  if (code & 0x40000) out += "Ctrl+";
  if (code & 0x80000) out += "Alt+";
  if (code & 0x10000) out += "Shift+";
  if (code & 0x400000) out += "Meta+";
  long long key = code & 0xffff;
  // 0x4dffff is the key's 16 bits plus the four modifiers above. A further bit marks the code as
  // not expressible, though a name is still returned.
  if (code & ~0x4dffffLL) ok = false;
  static const std::pair<int, const char*> named[] = {
      {0xff1b, "Escape"}, {0xff0d, "Enter"},    {0xff09, "Tab"},   {0xff08, "BackSpace"},
      {0xffff, "Delete"}, {0xff63, "Insert"},   {0xff50, "Home"},  {0xff57, "End"},
      {0xff55, "PageUp"}, {0xff56, "PageDown"}, {0xff51, "Left"},  {0xff53, "Right"},
      {0xff52, "Up"},     {0xff54, "Down"},     {0xff61, "Print"}, {0xff13, "Pause"},
      {0xff67, "Menu"},   {' ', "Space"},       {0xff8d, "Enter"}};
  // Looked up before the ranges below. Space is in this list because the printable range starts
  // after it, and two codes share the name Enter.
  for (const auto& [value, name] : named)
    if (key == value) return out + name;
  // Function keys count up from 0xffbd: 0xffc1 is 4 above it, so 0x8ffc1 gives "Alt+F4". The range
  // ends with F35.
  if (key > 0xffbd && key <= 0xffbd + 35) return out + "F" + std::to_string(key - 0xffbd);
  if (key > ' ' && key < 127) {
    // '+' joins the modifiers to the key, so the key itself needs a word.
    if (key == '+') return out + "Plus";
    return out + static_cast<char>(key);
  }
  ok = false;
  return out;
}

std::string labelType(const std::string& fluid, bool& ok) {
  ok = true;
  if (fluid == "NORMAL_LABEL") return "normal";
  if (fluid == "NO_LABEL") return "none";
  if (fluid == "SHADOW_LABEL") return "shadow";
  if (fluid == "ENGRAVED_LABEL") return "engraved";
  if (fluid == "EMBOSSED_LABEL") return "embossed";
  // "image" ends here too; open() handles that type itself before it looks at `ok`.
  ok = false;
  return {};
}

// FLUID's box names, by FLTK's numbering, and which lodra knows.
bool knownBox(const std::string& lower) {
  // Expects a name already in lower case. Comparing the first five letters catches the whole gleam
  // family at once.
  return lower.compare(0, 5, "gleam") != 0 && lower != "gtk_thin_up_frame" &&
         lower != "gtk_thin_down_frame";
}

std::string lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The value is written between the quotes as it stands, so text has to go through xmlText() before
// it gets here.
struct Attribute {
  std::string name, value;
};

// What the stub needs for one callback given as code. `fltk` is the class that `o` is cast to,
// `what` names the widget in a comment, and `item` says that `o` is the menu rather than the
// widget.
struct CodeCallback {
  std::string name, body, fltk, what;
  bool item = false;
  int line = 0;
};

// Works through one design once. It keeps references to the file, the options and the result, so
// these must outlive it. Warnings and descriptions are handed pointers to the file's nodes and
// properties, which have to stay alive while those are used.
class Writer {
 public:
  Writer(const FlFile& file, const ImportOptions& options, Import& out)
      : file_(file), options_(options), out_(out) {}

  void run() {
    walk(file_.items, "");
    // Warnings arise out of line order, for instance when a callback is reported after the other
    // properties. The stable sort leaves those of the same line in the order in which they were
    // made.
    std::stable_sort(out_.warnings.begin(), out_.warnings.end(),
                     [](const Warning& a, const Warning& b) { return a.line < b.line; });
    if (options_.writeStub) writeStub();
  }

 private:
  // Code items outside the windows: what they hold besides widgets is left out.
  void walk(const std::vector<Node>& items, const std::string& function) {
    for (const Node& node : items) {
      if (node.type == "Function") {
        // Cuts the argument list: "make_window()" becomes "make_window", the name that root() can
        // fall back on. Without a parenthesis, find() gives npos and the whole name stays.
        std::string name = node.name.substr(0, node.name.find('('));
        if (!hasWidgets(node.children))
          warn(node.line,
               "function " + shown(node.name, "main()") +
                   " left out: lodra describes widgets, not code",
               &node);
        // Done even when the function has no widgets, so the code inside it still gets its own
        // warnings.
        walk(node.children, name);
      } else if (node.type == "class") {
        if (!hasWidgets(node.children))
          warn(node.line, "class " + node.name + " left out: lodra describes widgets, not code",
               &node);
        // The class name stands in for a function name until a Function item inside the class
        // replaces it.
        walk(node.children, node.name);
      } else if (node.type == "code") {
        warn(node.line,
             "code of " + shown(function, "the file") + " left out: " + firstLine(node.name),
             &node);
      } else if (node.type == "codeblock") {
        warn(node.line, "code block " + firstLine(node.name) + " left out", &node);
        // A block is dropped but the widgets in it are not; they still count as part of the
        // surrounding function.
        walk(node.children, function);
      } else if (node.type == "decl") {
        warn(node.line, "declaration left out: " + firstLine(node.name), &node);
      } else if (node.type == "declblock") {
        warn(node.line, "declaration block " + firstLine(node.name) + " left out", &node);
        walk(node.children, function);
      } else if (node.type == "data") {
        warn(node.line, "binary data " + node.name + " left out", &node);
      } else if (node.type == "comment") {
        warn(node.line, "comment left out: " + firstLine(node.name), &node);
      } else {
        // Both widgets and "widget_class" items end up here, each as a description of its own.
        root(node, function);
      }
    }
  }

  static bool hasWidgets(const std::vector<Node>& items) {
    // Searches at any depth, so a window within a code block inside a function counts.
    for (const Node& node : items)
      if (isWidgetType(node.type) || node.type == "widget_class" || hasWidgets(node.children))
        return true;
    return false;
  }

  static std::string shown(const std::string& text, const char* empty) {
    return text.empty() ? std::string(empty) : text;
  }
  // The first line of a text for a message: UTF-8, without control characters.
  static std::string firstLine(const std::string& raw) {
    std::string text;
    // Newlines stay for now, because they mark where the first line ends. Tabs are dropped with
    // the other control characters.
    for (char c : utf8(raw))
      if (static_cast<unsigned char>(c) >= 32 || c == '\n') text += c;
    std::size_t start = text.find_first_not_of(" \t\n");
    if (start == std::string::npos) return "(empty)";
    std::size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Counted in bytes: 57 and the three dots make 60.
    if (line.size() > 60) line = line.substr(0, 57) + "...";
    // The dots after a blank tell that more text followed: "a();\nb();" is shown as "a(); ...".
    return end == std::string::npos ? line : line + " ...";
  }

  void root(const Node& node, const std::string& function) {
    // Picks a name for the description: the widget's own if it is an identifier, else the
    // enclosing function or class, else the design's file name without its extension.
    std::string base = node.name;
    if (base.empty() || !isIdentifier(base)) base = function;
    if (base.empty()) base = options_.flName.substr(0, options_.flName.rfind('.'));
    // A function name may hold "::" and the like: "App::make" becomes "App__make".
    for (char& c : base)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') c = '_';
    std::string name = base;
    // Names are unique over the whole design. A second "main" becomes "main_2" and a third
    // "main_3".
    for (int n = 2; names_.count(name); ++n)
      name = base + "_" + std::to_string(n);
    names_.insert(name);

    // Each root starts a new document, while the sets of names and the gathered callbacks carry on
    // from one root to the next.
    xml_.clear();
    xml_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml_ += "<!-- Imported from " + commentText(options_.flName) + " by lodra-import";
    if (file_.i18nType == 1)
      xml_ += "; its texts are translated through gettext (" +
              commentText(shown(file_.i18nFunction, "gettext")) + ")";
    xml_ += ". -->\n";
    rootFunction_ = function;
    // The root has origin 0, 0 and depth 0, and is not inside a window, so a window here keeps the
    // tag "window".
    element(node, 0, 0, 0, false, true);
    out_.descriptions.push_back({name, xml_, &node});
  }

  std::string what(const Node& node) const {
    std::string label;
    if (const Property* p = node.find("label")) label = p->value;
    // The name comes first and the label stands in for it, so a message can still be matched to a
    // widget that has no name.
    if (!node.name.empty()) return node.type + " " + node.name;
    if (!label.empty()) return node.type + " \"" + firstLine(label) + "\"";
    return node.type;
  }

  // A warning; `node` or `property` is what it leaves out of the design, and
  // `built` the FLUID class built in place of the node's.
  void warn(int line, const std::string& message, const Node* node = nullptr,
            const Property* property = nullptr, const char* built = nullptr) {
    out_.warnings.push_back({line, message, node, property, built ? built : "", ""});
  }

  // What the children of an element that open() wrote need.
  struct Opened {
    bool written = false;  // false for an item that nests nothing (a comment, code)
    std::string tag;
    int cx = 0, cy = 0;  // the FLUID corner the children's coordinates count from
    bool childInWindow = false, divider = false;
    // One entry for each child, in the same order. An entry is empty when the parent chose no id
    // for that child.
    std::vector<std::string> childIds;
  };

  // Writes the element of a widget whose FLUID coordinates are relative to
  // (originX, originY), and its children. The recursion keeps only this small
  // frame on the stack for each level; the work of one element is open()'s.
  void element(const Node& node, int originX, int originY, int depth, bool inWindow, bool isRoot,
               const std::string& presetId = {}) {
    Opened opened = open(node, originX, originY, depth, inWindow, isRoot, presetId);
    // Nothing was opened, so there is nothing to close; children below such an item are not
    // visited either.
    if (!opened.written) return;
    std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    if (!node.children.empty()) {
      for (std::size_t i = 0; i < node.children.size(); ++i)
        element(node.children[i], opened.cx, opened.cy, depth + 1, opened.childInWindow, false,
                opened.childIds[i]);
      xml_ += indent + "</" + opened.tag + ">\n";
    }
    // The divider is an element of its own, next to the item that carried the mark and after its
    // closing tag.
    if (opened.divider) xml_ += indent + "<divider/>\n";
  }

  // Writes the start tag of a widget's element (the whole element when it
  // has no children), and warns of what it leaves out.
  [[gnu::noinline]] Opened open(const Node& node, int originX, int originY, int depth,
                                bool inWindow, bool isRoot, const std::string& presetId) {
    // Attributes are gathered in a list and written at the end, since a later property can change
    // the tag or an earlier attribute. Comments and warnings go out at once.
    Opened opened;
    std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    // A comment item inside a widget survives as an XML comment, whereas walk() leaves out those
    // that stand outside.
    if (node.type == "comment") {
      xml_ += indent + "<!-- " + commentText(node.name) + " -->\n";
      return opened;
    }
    if (!isWidgetType(node.type) && node.type != "widget_class") {
      warn(node.line, node.type + " " + firstLine(node.name) + " inside a widget left out", &node);
      return opened;
    }
    const std::string& type = node.type;
    ClassInfo info;
    bool widgetClass = type == "widget_class";
    if (widgetClass) {
      const Property* cls = node.find("class");
      // A widget class is described as the class it derives from: looked up by name, else guessed
      // from the name, else Fl_Group. The guess is told that there are children, so it falls back
      // to a group rather than a box.
      const ClassInfo* base = cls ? findClass(cls->value) : nullptr;
      info = base ? *base : *findClass("Fl_Group");
      if (cls && !base) info = nearestBase(cls->value, true);
    } else if (const ClassInfo* known = findClass(type)) {
      // A copy, so that a known `class` property can replace it below. From then on `info` speaks
      // for the class that is built, while `type` stays as the design has it.
      info = *known;
      // A widget of another FLTK class that FLUID draws as this one.
      if (const Property* cls = node.find("class"))
        if (const ClassInfo* real = findClass(cls->value)) info = *real;
      if (info.note)
        warn(node.line, what(node) + ": built as " + info.note + " left out", nullptr, nullptr,
             info.fluid);
    } else {
      // Nodes of unknown type with a child list become at least a group, even when that list is
      // empty.
      info = nearestBase(type, node.hasChildren);
      warn(node.line, what(node) + ": unknown class, built as its nearest base " + info.fluid,
           nullptr, nullptr, info.fluid);
    }
    std::string tag = info.tag;
    if (info.kind == kWindow && inWindow) tag = "subwindow";

    std::vector<Attribute> attributes;
    auto set = [&](const std::string& name, const std::string& value) {
      // Replacing an existing entry keeps a name from appearing twice in one tag, which XML
      // forbids, and lets a default set early be overruled later.
      for (Attribute& a : attributes)
        if (a.name == name) {
          a.value = value;
          return;
        }
      attributes.push_back({name, value});
    };
    // `presetId` comes from a parent that had to name this widget as its resizable child.
    std::string id = presetId.empty() ? node.name : presetId;
    if (!id.empty()) set("id", xmlText(id, nullptr));
    if (widgetClass)
      warn(node.line,
           "widget class " + node.name + ": its C++ class left out; described as " + tag);

    // Without an xywh the widget is taken to stand at its parent's corner, so its children count
    // from there.
    int ax = originX, ay = originY;  // this widget's corner in FLUID's terms
    bool isWindow = info.kind == kWindow || (widgetClass);
    bool itemLike = info.kind == kItem || info.kind == kSubmenu;
    bool divider = false;
    bool dropped = false, recoded = false;
    std::string label;
    bool hasLabel = false;
    std::string callbackCode;
    const Property* callbackProperty = nullptr;
    double sliderFraction = 0;
    const Property* sliderProperty = nullptr;

    // lodra's sliders and thumb wheels lie horizontal unless told; FLUID's
    // stand upright unless their type says otherwise.
    bool upright = info.kind == kSlider || std::strcmp(info.fluid, "Fl_Roller") == 0;
    // Set before the properties are read, so that type_() can overrule it with "0".
    if (upright) set("vertical", "1");

    for (const Property& p : node.properties) {
      const std::string& n = p.name;
      const std::string& v = p.value;
      auto leftOut = [&](const std::string& why) {
        warn(p.line, what(node) + ": " + why, nullptr, &p);
      };
      long long number = 0;
      if (n == "xywh") {
        int x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(v.c_str(), "%d %d %d %d", &x, &y, &w, &h) != 4) {
          leftOut("xywh {" + v + "} left out: not four numbers");
          continue;
        }
        // Tested after the parse, so a malformed xywh of a menu item is still reported.
        if (itemLike) continue;  // menu items have no place of their own
        // Kept for the root as well: the children of a root that is no window still count from its
        // corner.
        ax = x;
        ay = y;
        // FLUID's code leaves a window's place to the window system, and a
        // root that is no window has its place from the window around it.
        if (!isRoot) {
          set("x", std::to_string(x - originX));
          set("y", std::to_string(y - originY));
        }
        set("w", std::to_string(w));
        set("h", std::to_string(h));
      } else if (n == "label") {
        // The raw label is kept because a later labeltype "image" uses it as a file name. That
        // needs the label to come first in the file.
        label = v;
        hasLabel = true;
        set("label", xmlText(v, &dropped, &recoded));
      } else if (n == "tooltip") {
        set("tooltip", xmlText(v, &dropped, &recoded));
      } else if (n == "image") {
        set("image_file", xmlText(imagePath(v), &dropped, &recoded));
      } else if (n == "deimage") {
        leftOut("deimage " + v + " left out: lodra draws the inactive image from the image");
      } else if (n == "type") {
        type_(node, info, tag, v, set, leftOut);
      } else if (n == "box" || n == "down_box") {
        std::string box = lower(v);
        // A box given by number is refused like an unknown one, since the attribute takes names.
        // An empty name is left to the digit test, where box[0] is the terminating zero.
        if (!knownBox(box) || (std::isdigit(static_cast<unsigned char>(box[0])))) {
          leftOut(n + " " + v + " left out: lodra has no such box");
          continue;
        }
        if (n == "down_box" && info.kind != kButton && info.kind != kMenu) {
          leftOut("down_box left out on this class");
          continue;
        }
        set(n, box);
      } else if (n == "value") {
        if (info.kind == kButton) {
          set("value", parseInt(v, number) && number ? "1" : "0");
        } else if (info.kind == kValuator || info.kind == kSlider || info.kind == kSpinner) {
          set("number", v);
        } else if (info.kind == kItem) {
          set("value", parseInt(v, number) && number ? "1" : "0");
        } else {
          leftOut("value " + v + " left out on this class");
        }
      } else if (n == "minimum" || n == "maximum" || n == "step") {
        if (info.kind == kValuator || info.kind == kSlider || info.kind == kSpinner)
          set(n, v);
        else
          leftOut(n + " left out on this class");
      } else if (n == "color" || n == "selection_color" || n == "labelcolor" || n == "textcolor") {
        std::string value = v;
        if (n == "color") {
          long long first = 0, second = 0;
          if (std::sscanf(v.c_str(), "%lld %lld", &first, &second) == 2) {  // FLUID's old pair
            // The old form holds two numbers: "50 7" sets color to 50 and selection_color to 7. A
            // first number of 47 leaves color unset. With one number, sscanf gives 1 and the
            // common path below takes over.
            if (first != 47) set("color", std::to_string(first & 0xffffffffLL));
            set("selection_color", std::to_string(second & 0xffffffffLL));
            continue;
          }
        }
        if (!parseInt(value, number)) {
          leftOut(n + " " + v + " left out: not a colour");
          continue;
        }
        // Keeps the low 32 bits, which turns a colour written as a negative number into its
        // unsigned form: -256 becomes 4294967040.
        number &= 0xffffffffLL;
        if (number == 0 && (n == "color" || n == "selection_color")) {
          // lodra's 0 is the class's own colour; FLTK's entry 0 is the
          // foreground colour, black unless the program changes it.
          warn(p.line, what(node) + ": " + n + " 0 (the foreground colour) written as 56, black");
          number = 56;
        }
        set(n, std::to_string(number));
      } else if (n == "labelfont" || n == "textfont") {
        bool ok = false;
        // When the text is no number, fontName() is not called and `ok` stays false.
        std::string font = parseInt(v, number) ? fontName(number, ok) : std::string();
        if (!ok) {
          leftOut(n + " " + v + " left out: lodra names FLTK's 16 fonts only");
          continue;
        }
        set(n, font);
      } else if (n == "labelsize" || n == "textsize") {
        set(n, v);
      } else if (n == "labeltype") {
        bool ok = false;
        std::string value = labelType(v, ok);
        // The label is the image's file name here, so it moves to image_file and the visible label
        // is emptied.
        if (v == "image") {
          set("image_file", xmlText(imagePath(label), &dropped));
          set("label", "");
        } else if (!ok) {
          leftOut("labeltype " + v + " left out");
        } else {
          set("labeltype", value);
        }
      } else if (n == "align") {
        if (parseInt(v, number))
          set("align", alignWords(number));
        else
          leftOut("align " + v + " left out");
      } else if (n == "when") {
        if (parseInt(v, number))
          set("when", whenWords(number));
        else
          leftOut("when " + v + " left out");
      } else if (n == "shortcut") {
        bool ok = false;
        std::string key = parseInt(v, number) ? keyName(number, ok) : std::string();
        // A key without a name is reported before the class is looked at, so one shortcut gives
        // one warning.
        if (!ok) {
          leftOut("shortcut " + v + " left out: no key lodra names");
        } else if (info.kind == kButton || info.kind == kInput || info.kind == kItem ||
                   info.kind == kSubmenu || type == "Fl_Value_Input") {
          set("shortcut", key);
        } else {
          leftOut("shortcut " + key + " left out on this class");
        }
      } else if (n == "hide") {
        if (!(isRoot && isWindow)) set("visible", "0");  // a program shows its windows itself
      } else if (n == "deactivate") {
        set("activate", "0");
      } else if (n == "resizable") {
        // the parent names this widget; see children()
      } else if (n == "divider") {
        if (info.kind == kItem || info.kind == kSubmenu)
          divider = true;
        else
          leftOut("hotspot left out");
      } else if (n == "hotspot") {
        leftOut("hotspot left out");
      } else if (n == "callback") {
        if (isName(v)) {
          set("callback", v);
        } else {
          // Code is kept for after the loop, and the element gets a made-up name for it at once.
          // The stub registers the body under that same name.
          callbackCode = v;
          callbackProperty = &p;
          set("callback", callbackName(node, info));
        }
      } else if (n == "user_data") {
        leftOut("user_data " + firstLine(v) +
                " left out: a named callback gets its data from the program");
      } else if (n == "user_data_type" || n == "private" || n == "protected" || n == "public" ||
                 n == "open" || n == "selected" || n == "visible" || n == "position_relative") {
        // the C++ side and FLUID's own editing state
      } else if (n == "comment") {
        // Goes straight to the output and so lands before the widget's start tag, which is written
        // after the loop.
        xml_ += indent + "<!-- " + commentText(v) + " -->\n";
      } else if (n == "class") {
        // A known class was already used to choose `info`, and a widget class has its base from
        // here; only a name that had no effect is reported.
        if (!widgetClass && !findClass(v))
          leftOut("class " + v + " left out: built as " + std::string(info.fltk));
      } else if (n == "extra_code" || (n.size() == 5 && n.compare(0, 4, "code") == 0)) {
        leftOut("extra code left out: " + firstLine(v));
      } else if ((n == "slider_size" || n == "size") && info.kind == kSlider) {
        // Remembered for later: the size in pixels depends on w, h, box and direction, which may
        // follow in the file.
        sliderFraction = std::strtod(v.c_str(), nullptr);
        sliderProperty = &p;
      } else if (n == "modal" || n == "non_modal" || n == "noborder" || n == "xclass" ||
                 n == "size_range" || n == "override") {
        leftOut(n + (p.hasValue ? " " + v : std::string()) +
                " left out: the program sets it on the window");
      } else {
        leftOut("unknown property " + n + " left out");
      }
    }
    // lodra is told "horizontal" rather than "vertical" set to 0. This has to happen before
    // sliderSize(), which looks for "horizontal" to choose between width and height.
    for (Attribute& a : attributes)
      if (a.name == "vertical" && a.value == "0") a = {"horizontal", "1"};
    if (sliderProperty) sliderSize(node, attributes, sliderFraction, *sliderProperty, set);
    if (dropped) warn(node.line, what(node) + ": control characters of its texts left out");
    if (recoded) warn(node.line, what(node) + ": texts that are not UTF-8 read as ISO-8859-1");
    (void)hasLabel;
    if (!callbackCode.empty()) {
      // The name is read back from the attribute, so the stub and the description agree on it.
      std::string name;
      for (const Attribute& a : attributes)
        if (a.name == "callback") name = a.value;
      code_.push_back(
          {name, callbackCode, info.fltk, what(node), itemLike, callbackProperty->line});
      if (!options_.writeStub)
        warn(callbackProperty->line,
             what(node) + ": callback code left out, named " + name +
                 " (--callbacks writes it into a stub)",
             nullptr, callbackProperty);
    }

    // The resizable child, named by its id; one without a name gets one.
    std::vector<std::string> childIds(node.children.size());
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      const Node& child = node.children[i];
      // The mark stands on the child but is written on the parent. Should several children carry
      // it, the last one is named, because set() replaces the value.
      if (!child.find("resizable")) continue;
      std::string childId = child.name;
      if (childId.empty()) childId = "resizable" + std::to_string(++generatedIds_);
      // Handed down through element(), so the child writes the same id that the parent refers to.
      childIds[i] = childId;
      set("resizable", xmlText(childId, nullptr));
    }

    // A window that FLUID makes resizable resizes its children with it.
    if (isRoot && node.find("resizable")) {
      // With an empty id no attribute "id" was set above, so inserting one in front cannot double
      // it. Coming after the children's loop, the root's own id replaces a child's in "resizable".
      if (id.empty()) {
        id = "resizable" + std::to_string(++generatedIds_);
        attributes.insert(attributes.begin(), {"id", id});
      }
      set("resizable", xmlText(id, nullptr));
    }
    xml_ += indent + "<" + tag;
    for (const Attribute& a : attributes)
      xml_ += " " + a.name + "=\"" + a.value + "\"";
    xml_ += node.children.empty() ? "/>\n" : ">\n";
    opened.written = true;
    opened.tag = tag;
    // FLUID counts from the enclosing window, lodra from the parent. A window's children therefore
    // start at 0, while a group at 120, 80 passes on its corner and a button at 130, 90 inside it
    // is written as 10, 10.
    opened.cx = isWindow ? 0 : ax;
    opened.cy = isWindow ? 0 : ay;
    opened.childInWindow = inWindow || info.kind == kWindow || widgetClass;
    opened.divider = divider;
    opened.childIds = std::move(childIds);
    return opened;
  }

  // FLUID gives the knob as a fraction of the track, lodra in pixels: the
  // track is the slider's length inside its down box (less a value slider's
  // text), as FLTK 1.3 measures it, so the knob is drawn as long.
  template <class Set>
  void sliderSize(const Node& node, const std::vector<Attribute>& attributes, double fraction,
                  const Property& property, Set&& set) {
    auto get = [&](const char* name) -> std::string {
      for (const Attribute& a : attributes)
        if (a.name == name) return a.value;
      return {};
    };
    // Looks for a box other than the default and for scrollbars, whose track is not what the sum
    // below works out.
    if (!get("box").empty() || node.type == "Fl_Scrollbar") {
      warn(property.line,
           what(node) +
               ": slider_size left out: lodra measures the knob in pixels, "
               "and its track differs with this box",
           nullptr, &property);
      return;
    }
    bool horizontal = get("horizontal") == "1";
    // An upright slider 104 high has a track of 100, so a fraction of 0.25 gives a knob of 25
    // pixels.
    long long track = std::atoll(get(horizontal ? "w" : "h").c_str()) - 4;
    // An upright value slider 129 high comes to 129 - 4 - 25 = 100.
    if (node.type == "Fl_Value_Slider") track -= horizontal ? 35 : 25;
    // A missing width or height reads as 0 and makes the track negative, so no size is written
    // then.
    if (track <= 0 || fraction <= 0) return;
    set("slider_size", std::to_string(static_cast<long long>(fraction * double(track) + 0.5)));
  }

  template <class Set, class LeftOut>
  void type_(const Node& node, const ClassInfo& info, std::string& tag, const std::string& v,
             Set&& set, LeftOut&& leftOut) {
    const std::string& c = node.type;
    // "Normal" is the default of the other kinds and needs no attribute. A case below returns when
    // it has dealt with a type and breaks to reach the warning at the end.
    if (v == "Normal" && info.kind != kSlider) return;
    if (c == "widget_class" && (v == "Single" || v == "Double")) return;  // its window's kind
    switch (info.kind) {
      case kWindow:
        if (v == "Single" || v == "Double") return;  // the same pixels
        break;
      case kButton:
        if (v == "Toggle") {
          // Only the plain button changes its tag; the other button classes keep theirs.
          if (tag == "button") tag = "toggleButton";
          return;
        }
        if (v == "Radio") {
          set("radio", "1");
          return;
        }
        break;
      case kInput:
        if (v == "Multiline") {
          tag = "multiLineInput";
          return;
        }
        if (v == "Secret") {
          set("secret", "1");
          return;
        }
        if (v == "Int") {
          tag = "intInput";
          return;
        }
        if (v == "Float") {
          tag = "floatInput";
          return;
        }
        break;
      case kOutput:
        if (v == "Multiline") {
          tag = "multiLineOutput";
          return;
        }
        break;
      case kSlider: {
        bool horizontal = v == "Horizontal" || v == "Horz Fill" || v == "Horz Knob";
        bool fill = v == "Vert Fill" || v == "Horz Fill";
        bool knob = v == "Vert Knob" || v == "Horz Knob";
        // None of the six slider types, so it goes to the warning at the end.
        if (!horizontal && !fill && !knob && v != "Vertical") break;
        // The default set in open() is upright, so only the horizontal types have to change it. It
        // is done before the fill is looked at, and the direction survives even when the fill does
        // not.
        if (horizontal) set("vertical", "0");
        if (knob) set("nice", "1");
        if (fill) {
          if (c == "Fl_Slider") {
            tag = "fillSlider";
          } else if (c == "Fl_Value_Slider") {
            set("fill", "1");
          } else {
            leftOut("type " + v + " left out: lodra fills plain and value sliders only");
            // Relies on leftOut() having just appended its warning: back() is that one, and it
            // records which plain type remains.
            out_.warnings.back().kept = horizontal ? "Horizontal" : "Vertical";
          }
        }
        return;
      }
      case kValuator:
        if (c == "Fl_Roller" && (v == "Horizontal" || v == "Vertical")) {
          if (v == "Horizontal") set("vertical", "0");
          return;
        }
        if (c == "Fl_Dial" && (v == "Line" || v == "Fill" || v == "Dot")) {
          // "Dot" is what the plain dial tag stands for, so it changes nothing.
          if (v != "Dot") tag = v == "Line" ? "lineDial" : "fillDial";
          return;
        }
        if (c == "Fl_Counter" && v == "Simple") {
          tag = "simpleCounter";
          return;
        }
        break;
      case kSpinner:
        if (v == "Float" || v == "Integer") {
          set("float", v == "Float" ? "1" : "0");
          return;
        }
        break;
      case kGroup:
        if (c == "Fl_Pack" && (v == "HORIZONTAL" || v == "VERTICAL")) {
          // "VERTICAL" needs no attribute and is accepted without a warning.
          if (v == "HORIZONTAL") set("horizontal", "1");
          return;
        }
        break;
      case kBrowser:
        if (v == "Multi") {
          tag = "multiBrowser";
          return;
        }
        // Accepted as it is: the plain browser tag is also the one the table gives for
        // Fl_Hold_Browser.
        if (v == "Hold") return;
        break;
      case kItem:
        if (v == "Toggle") {
          set("value", "0");
          return;
        }
        if (v == "Radio") {
          set("value", "0");
          leftOut("type Radio left out: lodra's entry is a toggle");
          return;
        }
        break;
      default:
        break;
    }
    // Reached by each case that broke out, and by kinds without types of their own.
    leftOut("type " + v + " left out");
  }

  std::string callbackName(const Node& node, const ClassInfo& info) {
    // A widget named "ok" gives "cb_ok"; one without a usable name takes its class's tag, as in
    // "cb_button".
    std::string base = isIdentifier(node.name) ? "cb_" + node.name : std::string("cb_") + info.tag;
    std::string name = base;
    // Unique over the whole design rather than one window, because the stub registers the
    // callbacks of all its windows in one list: "cb_button", "cb_button2" and so on.
    for (int n = 2; callbackNames_.count(name); ++n)
      name = base + std::to_string(n);
    callbackNames_.insert(name);
    return name;
  }

  // An image named relative to the .fl file, named relative to the output.
  std::string imagePath(const std::string& name) const {
    namespace fs = std::filesystem;
    fs::path path(name);
    // An absolute path holds from anywhere, and an empty name must not turn into the path of the
    // folder.
    if (path.is_absolute() || name.empty()) return name;
    std::error_code error;
    fs::path image = fs::absolute(fs::path(options_.flFolder) / path, error);
    fs::path folder = fs::absolute(options_.outputFolder, error);
    // Works on the text of the paths, without asking whether the files exist. With the design in
    // "ui" and the output in "out" beside it, "img/a.png" becomes "../ui/img/a.png".
    fs::path relative = image.lexically_normal().lexically_relative(folder.lexically_normal());
    // No relative path exists between different roots, such as two drives; the full path is used
    // then.
    return relative.empty() ? image.string() : relative.string();
  }

  void writeStub() {
    std::string& s = out_.stub;
    out_.codeCallbacks = static_cast<int>(code_.size());
    // A set, so that each header is included once and in a steady order. Fl_Widget is there from
    // the start because the signature of the lambdas needs it.
    std::set<std::string> headers{"Fl_Widget"};
    for (const CodeCallback& c : code_)
      headers.insert(c.fltk);
    s += "// The callbacks that " + options_.flName +
         " gives as code, for a lodra::GUI to bind:\n"
         "// each body is FLUID's, run with `o` the widget (a menu item's menu) and `v` its\n"
         "// user data. Written by lodra-import; the code may need the program's declarations.\n";
    for (const std::string& h : headers)
      s += "#include <FL/" + h + ".H>\n";
    s += "#include <lodra/Callbacks.h>\n\n";
    std::string function = options_.flName.substr(0, options_.flName.rfind('.'));
    // The file name becomes a C++ function name: "main-ui.fl" gives main_ui_callbacks().
    for (char& c : function)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    s += "lodra::Callbacks " + function + "_callbacks() {\n  lodra::Callbacks callbacks;\n";
    for (const CodeCallback& c : code_) {
      s += "  // " + options_.flName + ":" + std::to_string(c.line) + ": " + c.what + "\n";
      s += "  callbacks.add(\"" + c.name + "\", [](Fl_Widget* widget, void* v) {\n";
      // A menu item's code expects its menu as `o`, which has to be looked up; for other widgets a
      // cast is enough.
      if (c.item)
        s += "    " + c.fltk + "* o = static_cast<" + c.fltk + "*>(lodra::menuOf(widget));\n";
      else
        s += "    " + c.fltk + "* o = static_cast<" + c.fltk + "*>(widget);\n";
      // A body need not use `o` or `v`; these lines keep the compiler from warning about it.
      s += "    (void)o;\n    (void)v;\n";
      std::string body = c.body;
      std::size_t start = 0;
      // Copies the body line by line to indent it. `<=` lets an empty rest through, and the search
      // for a newline ends the loop at the last line.
      while (start <= body.size()) {
        std::size_t end = body.find('\n', start);
        std::string line =
            body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        s += line.empty() ? "\n" : "    " + line + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
      }
      s += "  });\n";
    }
    s += "  return callbacks;\n}\n";
  }

  const FlFile& file_;
  const ImportOptions& options_;
  Import& out_;
  std::string xml_;
  std::string rootFunction_;
  // Both grow through the whole run and are what keeps description names and callback names from
  // repeating.
  std::set<std::string> names_, callbackNames_;
  std::vector<CodeCallback> code_;
  // Counts over all descriptions, so "resizable1", "resizable2" and so on are not given out twice.
  int generatedIds_ = 0;
};

}  // namespace

Import importFl(const FlFile& file, const ImportOptions& options) {
  Import out;
  // The Writer lives for this one statement; what it made stays in `out`.
  Writer(file, options, out).run();
  if (file.i18nType == 2) {
    Warning catgets;
    catgets.line = file.i18nLine;
    catgets.message =
        "catgets translation left out: lodra translates through gettext, and lodra-check "
        "--strings extracts the texts";
    // Inserted after the sort, so it stands first whatever its line, as it concerns the texts of
    // the whole design.
    out.warnings.insert(out.warnings.begin(), catgets);
  }
  return out;
}

}  // namespace lodra_import
