/*
 * Turns the text of a .fl design into a tree of nodes in two layers. Reader cuts the text into
 * words, keeps the line count and undoes backslash codes; Parser pulls those words one at a time,
 * builds items, properties and nested child lists, and picks up the file's settings on the way.
 * The parser says with each request whether it expects a brace alone, since the same '{' otherwise
 * opens a braced word. Problems are gathered in the FlFile rather than thrown, so parseFl returns
 * whatever tree was read up to that point.
 */
#include "FlFile.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace lodra_import {

// Returns the first property of that name, so a later duplicate stays hidden, or nullptr when
// there is none. The pointer leads into `properties` and lasts no longer than that vector stays
// unchanged.
const Property* Node::find(const char* property) const {
  for (const Property& p : properties)
    if (p.name == property) return &p;
  return nullptr;
}

namespace {

// `braced` tells quoted text from structure: "{\}}" and a closing brace both give the text "}",
// and the parser ends a list on the unbraced one.
struct Word {
  std::string text;
  bool braced = false;  // the text stood between braces
  bool end = false;     // the end of the file
  int line = 0;
};

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  int line() const { return line_; }

  // The next word; a brace alone when `wantBrace`, as FLUID's read_word(1).
  Word next(bool wantBrace = false) {
    Word word;
    int c;
    for (;;) {
      c = get();
      if (c < 0) {
        word.end = true;
        word.line = line_;
        return word;
      }
      if (c == '#') {
        skipComment();
      } else if (c == '\n') {
        ++line_;
      } else if (!std::isspace(c)) {
        break;
      }
    }
    // Taken before the word is read: a braced word can run over many lines, and messages should
    // point at its beginning.
    word.line = line_;
    if (c == '{' && !wantBrace) {
      word.braced = true;
      // Counts the inner pairs: "{a {b} c}" gives the text "a {b} c", with the inner braces kept.
      // The closing brace met at nesting 0 ends the word.
      int nesting = 0;
      for (;;) {
        c = get();
        if (c < 0) {
          unclosed_ = true;
          break;
        }
        if (c == '#') {
          // Comments are cut out of braced text too, together with their newline; a '#' meant as
          // text needs a backslash before it.
          skipComment();
          continue;
        }
        if (c == '\n') {
          ++line_;
        } else if (c == '\\') {
          c = quoted();
          // A joined line adds nothing. A quoted brace does reach the text below, but not the
          // branches that count nesting.
          if (c < 0) continue;
        } else if (c == '{') {
          ++nesting;
        } else if (c == '}') {
          if (!nesting--) break;
        }
        word.text += static_cast<char>(c);
      }
      return word;
    }
    // A '}' comes here in either mode, a '{' only when the caller asked for a brace alone.
    if (c == '{' || c == '}') {
      word.text = static_cast<char>(c);
      return word;
    }
    for (;;) {
      if (c == '\\') {
        c = quoted();
        if (c >= 0) word.text += static_cast<char>(c);
      } else if (c < 0 || std::isspace(c) || c == '{' || c == '}' || c == '#') {
        break;
      } else {
        word.text += static_cast<char>(c);
      }
      c = get();
    }
    // The character that ended the word goes back: a brace is a word of its own, a '#' starts a
    // comment, and a newline still has to be counted by the next call.
    if (c >= 0) --pos_;
    return word;
  }

  // True once a braced word ran to the end of the file.
  bool unclosed() const { return unclosed_; }

 private:
  int get() {
    if (pos_ >= text_.size()) {
      ++pos_;  // so that a put-back after the end stays past it
      return -1;
    }
    // The cast keeps bytes above 127 positive; as negative values they would be taken for the end
    // of the file, and std::isspace could not accept them.
    return static_cast<unsigned char>(text_[pos_++]);
  }
  void skipComment() {
    int c;
    do
      c = get();
    while (c >= 0 && c != '\n');
    // The newline was taken by the loop above, so next() will not see it and it is counted here.
    ++line_;
  }
  // The character after a backslash: C's escapes, octal and hex codes; -1
  // for a backslash before a new line, which joins the lines.
  int quoted() {
    int c = get();
    switch (c) {
      case '\n':
        ++line_;
        return -1;
      case 'a':
        return '\a';
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'v':
        return '\v';
      case 'x': {
        int value = 0;
        // At most three hex digits are taken and the low byte is kept: \x41 is 'A', while \x414
        // gives 0x414 & 255 = 0x14. Using peek() leaves the first character that is no digit for
        // the next read.
        for (int i = 0; i < 3; ++i) {
          int d = digit(peek());
          if (d > 15) break;
          get();
          value = (value << 4) + d;
        }
        return value & 255;
      }
      default:
        if (c < '0' || c > '7') return c;  // the character itself (also -1 at the end)
        {
          int value = c - '0';
          // Up to two more octal digits: \101 goes 1, 8, 65, which is 'A'. \777 makes 511 and is
          // cut to 255.
          for (int i = 0; i < 2; ++i) {
            int d = digit(peek());
            if (d > 7) break;
            get();
            value = (value << 3) + d;
          }
          return value & 255;
        }
    }
  }
  int peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }
  static int digit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    // Too large for both the hex and the octal test, so the caller's loop stops. The -1 that
    // peek() gives at the end lands here as well.
    return 20;
  }

  // A reference, not a copy: the text has to outlive the reader.
  const std::string& text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool unclosed_ = false;
};

// Properties that FLUID reads without a value.
bool isFlag(const std::string& name) {
  static const char* const flags[] = {
      "private",   "protected",     "public",    "open",      "selected",
      "hide",      "deactivate",    "resizable", "hotspot",   "divider",
      "modal",     "non_modal",     "visible",   "noborder",  "position_relative",
      "C",         "local",         "global",    "in_source", "not_in_source",
      "in_header", "not_in_header", "override",  "set_xid"};
  for (const char* flag : flags)
    if (name == flag) return true;
  return false;
}

// Properties that FLUID 1.3 reads with a value.
bool takesValue(const std::string& name) {
  static const char* const named[] = {"label",
                                      "user_data",
                                      "user_data_type",
                                      "callback",
                                      "comment",
                                      "xywh",
                                      "tooltip",
                                      "image",
                                      "deimage",
                                      "type",
                                      "box",
                                      "down_box",
                                      "value",
                                      "color",
                                      "selection_color",
                                      "labeltype",
                                      "labelfont",
                                      "labelsize",
                                      "labelcolor",
                                      "align",
                                      "when",
                                      "minimum",
                                      "maximum",
                                      "step",
                                      "slider_size",
                                      "size",
                                      "textfont",
                                      "textsize",
                                      "textcolor",
                                      "class",
                                      "shortcut",
                                      "extra_code",
                                      "xclass",
                                      "size_range",
                                      "return_type",
                                      "after",
                                      "filename",
                                      ":"};
  for (const char* n : named)
    if (name == n) return true;
  // code0 ... code9: a widget's extra code lines
  return name.size() == 5 && name.compare(0, 4, "code") == 0 && std::isdigit(name[4]);
}

// Reads items of the form: type, name, '{' properties '}', then optionally '{' children '}'.
class Parser {
 public:
  Parser(const std::string& text, FlFile& file) : reader_(text), file_(file) {}

  // Appends items to `into` until the brace that closes a nested list, or the end of the file.
  // `openLine` is where the list was opened, for the message when its closing brace is missing.
  void readList(std::vector<Node>& into, bool nested, int openLine) {
    for (;;) {
      Word word = reader_.next();
    reuse:
      if (word.end) {
        if (nested) error(openLine, "missing '}'");
        return;
      }
      if (!word.braced && word.text == "}") {
        // At the top level this ends the reading: the items so far are kept and the text after the
        // brace is not looked at.
        if (!nested) error(word.line, "unexpected '}'");
        return;
      }
      // Settings are tried before items, as both start with a plain word. A braced word is not
      // taken for a setting.
      if (!word.braced && global(word)) continue;
      Node node;
      node.type = word.text;
      node.line = word.line;
      Word name = reader_.next();
      if (name.end) {
        error(word.line, "missing name after \"" + word.text + "\"");
        return;
      }
      node.name = name.text;
      Word brace = reader_.next(true);
      // In "class FL_EXPORT Name {" the third word is no brace, so the words shift by one:
      // FL_EXPORT becomes the prefix and Name the name.
      if (brace.text != "{" && node.type == "class" && !brace.end) {
        node.prefix = node.name;
        node.name = brace.text;
        brace = reader_.next(true);
      }
      if (brace.end || brace.text != "{") {
        error(word.line, "missing property list for " + node.type + " " + node.name);
        // The item is dropped, and the word found in place of its '{' is treated as the start of
        // the next one.
        word = brace;
        goto reuse;
      }
      readProperties(node);
      // A list of children follows when the next word is a brace.
      Word after = reader_.next(true);
      if (!after.end && after.text == "{") {
        node.hasChildren = true;
        // Stored before its children are read, so that the recursion fills the stored node
        // directly. `into` does not grow until the recursion returns, which keeps the reference to
        // `children` valid.
        into.push_back(std::move(node));
        if (depth_ == kMaxDepth) {
          // Deeper designs would only exhaust the stack of the reader and
          // the writer; FLUID's own reader recurses the same way.
          error(after.line, "items nested deeper than " + std::to_string(kMaxDepth) + " levels");
          // Makes the enclosing calls return one after another. The item stays in the tree with
          // `hasChildren` set and no children.
          stopped_ = true;
          return;
        }
        ++depth_;
        readList(into.back().children, true, after.line);
        --depth_;
        if (stopped_) return;
        continue;
      }
      into.push_back(std::move(node));
      // This word is already taken from the reader, so it goes round again as the next item's
      // type, the closing '}' or the end.
      word = after;
      goto reuse;
    }
  }

 private:
  void readProperties(Node& node) {
    for (;;) {
      Word word = reader_.next();
      if (word.end) {
        error(node.line, "missing '}' after the properties of " + node.type);
        return;
      }
      if (!word.braced && word.text == "}") return;
      Property property;
      property.name = word.text;
      property.line = word.line;
      // A word in neither list is stored without a value, so whatever follows it is read as the
      // next property.
      if (!isFlag(word.text) && takesValue(word.text)) {
        Word value = reader_.next();
        if (value.end) {
          error(word.line, "missing value of " + word.text);
          return;
        }
        property.value = value.text;
        property.hasValue = true;
      }
      node.properties.push_back(std::move(property));
    }
  }

  // The file's settings, which stand among its items.
  bool global(const Word& word) {
    const std::string& w = word.text;
    if (w == "do_not_include_H_from_C" || w == "use_FL_COMMAND") return true;
    static const char* const withValue[] = {
        "version",   "header_name",   "code_name", "snap",     "gridx",       "gridy",
        "i18n_type", "i18n_function", "i18n_file", "i18n_set", "i18n_include"};
    for (const char* name : withValue) {
      if (w != name) continue;
      // The value is consumed even for settings that are not kept; otherwise it would be read as
      // the type of an item.
      Word value = reader_.next();
      if (w == "i18n_type") {
        // Text that is no number gives 0, the same as no translation.
        file_.i18nType = std::atoi(value.text.c_str());
        file_.i18nLine = word.line;
      } else if (w == "i18n_function") {
        file_.i18nFunction = value.text;
      } else if (w == "i18n_include") {
        file_.i18nInclude = value.text;
      } else if (w == "i18n_file") {
        file_.i18nFile = value.text;
      } else if (w == "i18n_set") {
        file_.i18nSet = value.text;
      }
      return true;
    }
    return false;
  }

  void error(int line, const std::string& message) { file_.errors.push_back({line, message}); }

  static constexpr int kMaxDepth = 1000;
  Reader reader_;
  int depth_ = 0;
  bool stopped_ = false;
  FlFile& file_;
};

}  // namespace

FlFile parseFl(const std::string& text) {
  FlFile file;
  Parser parser(text, file);
  parser.readList(file.items, false, 1);
  return file;
}

}  // namespace lodra_import
