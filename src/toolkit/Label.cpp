#include "toolkit/Label.h"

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

}  // namespace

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

namespace {

void copyLabel(Fl_Widget* w, const char* text) {
  if (Fl_Window* window = w->as_window())
    window->copy_label(text);
  else
    w->copy_label(text);
}

}  // namespace

void label(Fl_Widget* w, const char* text) {
  if (text && std::strlen(text) > kMaxLineBytes) {
    std::string storage;
    copyLabel(w, drawable(text, storage));
  } else {
    copyLabel(w, text);
  }
}

void tooltip(Fl_Widget* w, const char* text) {
  std::string storage;
  w->copy_tooltip(drawable(text, storage));
}

}  // namespace lodra::toolkit
