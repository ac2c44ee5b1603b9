#include "toolkit/Label.h"

#include <cstddef>
#include <cstring>
#include <string>

#include <FL/Fl_Window.H>

namespace lodra::toolkit {

namespace {

// Xlib sends a line of text in one request, and a line of a few hundred
// thousand glyphs is too long for one: drawing it aborts the program
// (BadLength). FLTK draws labels and tooltips line by line and expands a tab
// to up to eight blanks, so each line is kept to this many bytes (cut at a
// character boundary) and the rest of that line dropped.
constexpr std::size_t kMaxLineBytes = 4096;

// `text`, or a copy in `storage` with every line cut to kMaxLineBytes.
const char* drawable(const char* text, std::string& storage) {
  if (!text || std::strlen(text) <= kMaxLineBytes) return text;
  const char* p = text;
  for (;;) {
    const char* end = std::strchr(p, '\n');
    std::size_t length = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
    if (length > kMaxLineBytes) {
      std::size_t keep = kMaxLineBytes;
      while (keep > 0 && (static_cast<unsigned char>(p[keep]) & 0xC0) == 0x80)
        --keep;
      storage.append(p, keep);
    } else {
      storage.append(p, length);
    }
    if (!end) break;
    storage += '\n';
    p = end + 1;
  }
  return storage.c_str();
}

// FLTK copies a symbol into a buffer of this many bytes (with its end).
constexpr std::size_t kSymbolBytes = 255;

// Whether FLTK 1.3's symbol parser stays within the symbol text [p, end):
// '@', an optional '#', an optional size change ('+' or '-' and a digit
// 1-9), an optional rotation (a digit 1-9, or '0' and the four characters
// it reads), then a name of ASCII characters.
bool readsSafely(const char* p, const char* end) {
  if (end - p > static_cast<std::ptrdiff_t>(kSymbolBytes - 1)) end = p + kSymbolBytes - 1;
  ++p;  // '@'
  if (p < end && *p == '#') ++p;
  if (end - p >= 2 && (*p == '-' || *p == '+') && p[1] >= '1' && p[1] <= '9') p += 2;
  if (p < end && *p == '$') ++p;
  if (p < end && *p == '0') {
    if (end - p < 5) return false;
    p += 5;
  } else if (p < end && *p >= '1' && *p <= '9') {
    ++p;
  }
  for (; p < end; ++p)
    if (static_cast<unsigned char>(*p) > 127) return false;
  return true;
}

bool space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

const char* safeSymbols(const char* text, std::string& storage) {
  if (!text || !std::strchr(text, '@')) return text;
  const char* const textEnd = text + std::strlen(text);
  std::string out;
  const char* rest = text;  // where FLTK looks for the closing symbol
  if (text[0] == '@' && text[1] && text[1] != '@') {
    const char* end = text;
    while (*end && !space(*end)) ++end;
    if (readsSafely(text, end)) {
      rest = *end ? end + 1 : end;
    } else {
      out = "@";  // "@@": no leading symbol; the whole text is looked at again
    }
  }
  const char* at = std::strrchr(rest, '@');
  bool closing = at && at > rest + 1 && at[-1] != '@';
  if (closing && !readsSafely(at, textEnd)) {
    out.append(text, at);
    out += '@';
    out.append(at, textEnd);
  } else if (out.empty()) {
    return text;
  } else {
    out.append(text, textEnd);
  }
  storage = std::move(out);
  return storage.c_str();
}

void label(Fl_Widget* w, const char* text) {
  std::string storage;
  text = drawable(text, storage);
  if (Fl_Window* window = w->as_window()) {
    window->copy_label(text);  // a title: FLTK draws no symbols in it
  } else {
    std::string escaped;
    w->copy_label(safeSymbols(text, escaped));
  }
}

void tooltip(Fl_Widget* w, const char* text) {
  std::string storage, escaped;
  w->copy_tooltip(safeSymbols(drawable(text, storage), escaped));
}

}  // namespace lodra::toolkit
