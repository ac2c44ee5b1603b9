#include "toolkit/Label.h"

#include "toolkit/Geometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "support/Bytes.h"
#include "toolkit/Geometry.h"
#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

namespace {

// What the X server and Xft draw in a moment. Xlib sends a line of text in
// one request (a line of a few hundred thousand glyphs aborts the program
// with BadLength), the server composites a line's glyphs through a mask as
// big as the whole line, and glyphs beyond Xft's cache are rasterised again
// for every line drawn: a browser line of 4096 varied characters at 1024
// pixels killed Xvfb, one at 500 pixels took 10 s to draw. Together with the
// font size limit (128 pixels, Appearance.cpp), each line of a label or
// tooltip keeps at most kMaxLineBytes (cut at a character boundary; FLTK
// expands a tab to up to eight blanks) and a text at most kMaxLines lines.
constexpr std::size_t kMaxLineBytes = 1024;
constexpr std::size_t kMaxLines = 64;

}  // namespace

const char* drawable(const char* text, std::string& storage) {
  if (!text) return text;
  const std::size_t size = std::strlen(text);
  if (size <= kMaxLines && size <= kMaxLineBytes) return text;
  const char* p = text;
  for (std::size_t lines = 1;; ++lines) {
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
    if (!end || lines == kMaxLines) break;
    storage += '\n';
    p = end + 1;
  }
  return storage.size() == size ? text : storage.c_str();
}

namespace {

// FLTK copies a symbol into a buffer of this many bytes (with its end).
constexpr std::size_t kSymbolBytes = 255;

// Whether FLTK 1.3's symbol parser (fl_draw_symbol) stays within the symbol
// text [p, end), read in its order: '@', an optional '#', an optional size
// change ('+' or '-' and a digit 1-9), an optional '$' and an optional '%'
// (flips), an optional rotation (a digit 1-9, or '0' and the four
// characters it reads), then a name of ASCII characters.
bool readsSafely(const char* p, const char* end) {
  if (end - p > static_cast<std::ptrdiff_t>(kSymbolBytes - 1)) end = p + kSymbolBytes - 1;
  ++p;  // '@'
  if (p < end && *p == '#') ++p;
  if (end - p >= 2 && (*p == '-' || *p == '+') && p[1] >= '1' && p[1] <= '9') p += 2;
  if (p < end && *p == '$') ++p;
  if (p < end && *p == '%') ++p;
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
    // FLTK copies the leading symbol up to a blank or its buffer's size, and
    // looks for the closing one after the copy and one blank.
    const char* end = text;
    while (*end && !space(*end) && end - text < static_cast<std::ptrdiff_t>(kSymbolBytes - 1))
      ++end;
    if (readsSafely(text, end)) {
      rest = space(*end) ? end + 1 : end;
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

namespace {

// Whether every symbol fl_draw() would draw for `text` in the box stays
// within X's coordinates (withinXCoordinates). fl_draw() gives a symbol at
// the start or end of the text a square as tall as all the text's lines,
// and puts it at an edge of the box or beside the text and image, which may
// lie far outside a small box. What is bounded here: the lines, by one more
// than the spaces and newlines where fl_draw() may break them; the text
// beside the symbols, by its unbroken width and the image; a square, grown
// by up to 9 pixels and rotated, reaches less than three sides from the box.
bool symbolsFit(const char* text, const Fl_Image* image, int X, int Y, int W, int H) {
  if (!text || !std::strchr(text, '@')) return true;
  long long lines = 1;
  for (const char* p = text; *p; ++p)
    lines += *p == ' ' || *p == '\n';
  int textW = 0, textH = 0;
  fl_measure(text, textW, textH, 1);
  long long beside = textW;
  if (image) beside = std::max<long long>(beside, image->w()) + image->w();
  const long long side = std::max(lines * fl_height(), 10LL) + 2 * 9;
  return withinXCoordinates(X, Y, W, H, beside + 3 * side + 10);
}

// FLTK's normal label type (fl_normal_label), drawing no symbols where they
// would not fit.
void drawNormalLabel(const Fl_Label* o, int X, int Y, int W, int H, Fl_Align align) {
  fl_font(o->font, o->size);
  fl_color(o->color);
  fl_draw(o->value, X, Y, W, H, align, o->image, symbolsFit(o->value, o->image, X, Y, W, H));
}

void measureNormalLabel(const Fl_Label* o, int& W, int& H) {
  fl_font(o->font, o->size);
  fl_measure(o->value, W, H);
  if (o->image) {
    if (o->image->w() > W) W = o->image->w();
    H += o->image->h();
  }
}

// Installed once a label with an '@' is given: the labels of every other
// widget draw as before.
void guardSymbols() {
  static const bool done = [] {
    Fl::set_labeltype(FL_NORMAL_LABEL, drawNormalLabel, measureNormalLabel);
    return true;
  }();
  (void)done;
}

// Set once a label has been escaped anywhere: until then no widget holds a
// label as written, and label() need not look for the widget's state.
bool labelsEscaped = false;

void forgetWrittenLabel(Fl_Widget* w) {
  if (!labelsEscaped) return;
  if (State* s = peekState(w)) s->writtenLabel.clear();
}

// What copy_label() does with a text whose length is known: a copy of it,
// owned by the widget (marked by COPIED_LABEL, a flag only Fl_Widget's
// subclasses may set), without measuring the text again.
struct LabelCopy : Fl_Widget {
  static void set(Fl_Widget* w, const char* text, std::size_t size) {
    char* copy = static_cast<char*>(std::malloc(size + 1));
    if (!copy) throw std::bad_alloc();
    copyBytes(copy, text, size + 1);
    w->label(copy);  // frees the widget's earlier copy
    (w->*&LabelCopy::set_flag)(COPIED_LABEL);
  }
};

}  // namespace

void label(Fl_Widget* w, const char* text) {
  if (Fl_Window* window = w->as_window()) {
    std::string storage;
    window->copy_label(drawable(text, storage));  // a title: FLTK draws no symbols in it
    return;
  }
  // Most labels are short and have no '@': nothing to cut, nothing to escape.
  std::size_t size = text ? std::strlen(text) : 0;
  if (!text || (size <= kMaxLines && !std::memchr(text, '@', size))) {
    if (text)
      LabelCopy::set(w, text, size);
    else
      w->copy_label(nullptr);
    forgetWrittenLabel(w);
    return;
  }
  std::string storage, escaped;
  text = drawable(text, storage);
  const char* safe = safeSymbols(text, escaped);
  if (std::strchr(safe, '@')) guardSymbols();
  w->copy_label(safe);
  if (safe == text) {
    forgetWrittenLabel(w);
  } else if (State* s = makeState(w)) {
    s->writtenLabel = text;
    labelsEscaped = true;
  }
}

const char* writtenLabel(const Fl_Widget* w) {
  const char* label = w->label() ? w->label() : "";
  const State* s = peekState(w);
  if (!s || s->writtenLabel.empty()) return label;
  // The program may have set another label since.
  std::string escaped;
  const char* again = safeSymbols(s->writtenLabel.c_str(), escaped);
  return std::strcmp(again, label) == 0 ? s->writtenLabel.c_str() : label;
}

void tooltip(Fl_Widget* w, const char* text) {
  std::string storage, escaped;
  w->copy_tooltip(safeSymbols(drawable(text, storage), escaped));
}

}  // namespace lodra::toolkit
