/*
 * Turns an XML description into a tree of FLTK widgets while expat is still reading it. The
 * constructor drives the parser, whose handlers forward to start() and end(); these share a stack
 * of open elements that supplies each new widget's origin, and they rely on FLTK's current group
 * to attach it to its parent. Ids go into a hash table that find() can search afterwards. Errors
 * in tags or attributes are collected and parsing goes on, while malformed XML stops it and leaves
 * whatever was built so far.
 */
#include "OnePass.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <expat.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

namespace onepass {

namespace {

constexpr int kPiece = 512;
constexpr std::size_t kChunk = 4096;

void XMLCALL startHandler(void* data, const char* name, const char** attributes) {
  static_cast<Load*>(data)->start(name, attributes);
}

void XMLCALL endHandler(void* data, const char*) {
  static_cast<Load*>(data)->end();
}

// A decimal integer with an optional sign, clamped to int's range; false
// when the text is not one.
bool toInt(const char* s, int& out) {
  bool negative = *s == '-';
  if (*s == '-' || *s == '+') ++s;
  if (*s < '0' || *s > '9') return false;
  long long v = 0;
  // Growth stops once v passes INT_MAX, so v stays below about 2.2e10 and cannot overflow, yet the
  // remaining digits are still consumed so that trailing junk is noticed.
  for (; *s >= '0' && *s <= '9'; ++s)
    if (v <= INT_MAX) v = v * 10 + (*s - '0');
  if (*s) return false;
  if (v > INT_MAX) v = INT_MAX;
  out = static_cast<int>(negative ? -v : v);
  return true;
}

// FNV-1a over the bytes, yielding the length from the same pass so that callers need no strlen.
std::uint32_t hashOf(const char* key, std::size_t& length) {
  std::uint32_t h = 2166136261u;
  const char* p = key;
  for (; *p; ++p)
    h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
  length = static_cast<std::size_t>(p - key);
  return h;
}

enum Tag { Window, Group, Button, Input, Slider, CheckButton, Unknown };

// The first letter leaves one candidate, so a name costs at most one strcmp.
Tag tagOf(const char* name) {
  switch (name[0]) {
    case 'b':
      return std::strcmp(name, "button") == 0 ? Button : Unknown;
    case 'c':
      return std::strcmp(name, "checkButton") == 0 ? CheckButton : Unknown;
    case 'g':
      return std::strcmp(name, "group") == 0 ? Group : Unknown;
    case 'i':
      return std::strcmp(name, "input") == 0 ? Input : Unknown;
    case 's':
      return std::strcmp(name, "slider") == 0 ? Slider : Unknown;
    case 'w':
      return std::strcmp(name, "window") == 0 ? Window : Unknown;
  }
  return Unknown;
}

}  // namespace

Load::Load(const char* file) {
  std::ifstream in(file, std::ios::in | std::ios::binary);
  XML_Parser parser = XML_ParserCreate(nullptr);
  parser_ = parser;
  Fl_Group* saved = Fl_Group::current();
  open_.reserve(16);
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, startHandler, endHandler);
  for (;;) {
    void* buffer = XML_GetBuffer(parser, kPiece);
    in.read(static_cast<char*>(buffer), kPiece);
    std::streamsize got = in.gcount();
    bool last = got <= 3;
    // A file that cannot be opened reads as 0 bytes, so expat gets an empty final piece and the
    // failure shows up as a parse error.
    if (XML_ParseBuffer(parser, static_cast<int>(got), last) == XML_STATUS_ERROR) {
      problem(XML_ErrorString(XML_GetErrorCode(parser)));
      break;
    }
    if (last) break;
  }
  XML_ParserFree(parser);
  parser_ = nullptr;
  // A parse error can leave groups open, so the caller's current group is put back explicitly.
  Fl_Group::current(saved);
}

Load::~Load() {
  // Deleting the window deletes its descendants too, so pointers obtained from find() die with
  // this object.
  delete root_;
  std::free(slots_);
  for (char* chunk : chunks_)
    std::free(chunk);
}

void Load::problem(const char* text) {
  int line = parser_ ? static_cast<int>(XML_GetCurrentLineNumber(static_cast<XML_Parser>(parser_)))
                     : (open_.empty() ? 1 : open_.back().line);
  problems_.push_back({line, text});
}

void Load::start(const char* name, const char** attributes) {
  // Inside a refused element only depth is counted: a refused tag with one child goes 1, 2, 1, 0,
  // and its contents add no further problems.
  if (skipping_) {
    ++skipping_;
    return;
  }
  Tag tag = tagOf(name);
  // The window must be the outermost element and nothing else may be.
  if (tag == Unknown || (tag == Window) != open_.empty()) {
    problem(tag == Unknown ? "unknown tag" : "misplaced tag");
    skipping_ = 1;
    return;
  }
  int x = 0, y = 0, w = 0, h = 0;
  bool placed = false;
  const char *label = nullptr, *id = nullptr;
  for (const char** a = attributes; *a; a += 2) {
    const char *key = a[0], *value = a[1];
    int* target = nullptr;
    if (key[1] == '\0') {
      switch (key[0]) {
        case 'x':
          target = &x;
          placed = true;
          break;
        case 'y':
          target = &y;
          placed = true;
          break;
        case 'w':
          target = &w;
          break;
        case 'h':
          target = &h;
          break;
      }
    } else if (std::strcmp(key, "label") == 0) {
      label = value;
      continue;
    } else if (std::strcmp(key, "id") == 0) {
      id = value;
      continue;
    }
    if (!target)
      problem("unknown attribute");
    else if (!toInt(value, *target))
      problem("not an integer");
  }
  int line = static_cast<int>(XML_GetCurrentLineNumber(static_cast<XML_Parser>(parser_)));
  int ox = open_.empty() ? 0 : open_.back().x, oy = open_.empty() ? 0 : open_.back().y;
  Fl_Widget* widget;
  switch (tag) {
    case Window:
      widget = placed ? new Fl_Window(x, y, w, h) : new Fl_Window(w, h);
      root_ = widget;
      // FLTK measures children from their window but not from their group, so a window resets the
      // origin while groups add to it: a button at x=5 in a group at 10 inside a group at 20 is
      // created at 35.
      ox = oy = 0;
      break;
    case Group:
      widget = new Fl_Group(ox + x, oy + y, w, h);
      ox += x;
      oy += y;
      break;
    case Button:
      widget = new Fl_Button(ox + x, oy + y, w, h);
      break;
    case Input:
      widget = new Fl_Input(ox + x, oy + y, w, h);
      break;
    case Slider:
      widget = new Fl_Slider(ox + x, oy + y, w, h);
      break;
    default:
      widget = new Fl_Check_Button(ox + x, oy + y, w, h);
      break;
  }
  if (label) widget->copy_label(label);
  if (id) enter(id, widget);
  open_.push_back({widget, ox, oy, line});
}

void Load::end() {
  if (skipping_) {
    --skipping_;
    return;
  }
  // Every start either pushed an element or raised skipping_, so the stack cannot be empty here.
  // Closing a group makes its parent current again for the siblings that follow.
  Fl_Group* group = open_.back().widget->as_group();
  open_.pop_back();
  if (group) group->end();
}

// Copies the key with its terminator, since expat's attribute strings last only for the handler
// call. Chunks never move, so the returned pointer holds until the destructor.
const char* Load::keep(const char* key, std::size_t length) {
  if (length + 1 > left_) {
    std::size_t size = length + 1 > kChunk ? length + 1 : kChunk;
    free_ = static_cast<char*>(std::malloc(size));
    chunks_.push_back(free_);
    left_ = size;
  }
  char* copy = free_;
  std::memcpy(copy, key, length + 1);
  free_ += length + 1;
  left_ -= length + 1;
  return copy;
}

// Open addressing with linear probing, at most three quarters full; the
// last widget to carry an id keeps it.
void Load::grow() {
  std::uint32_t size = mask_ ? 2 * (mask_ + 1) : 256;
  auto* slots = static_cast<std::uint64_t*>(std::calloc(size, sizeof(std::uint64_t)));
  for (std::uint32_t i = 0; mask_ && i <= mask_; ++i) {
    if (!slots_[i]) continue;
    // The stored hash gives the new position without rereading any key, and entries are already
    // distinct, so the first empty slot will do.
    std::uint32_t j = static_cast<std::uint32_t>(slots_[i] >> 32) & (size - 1);
    while (slots[j])
      j = (j + 1) & (size - 1);
    slots[j] = slots_[i];
  }
  std::free(slots_);
  slots_ = slots;
  mask_ = size - 1;
}

void Load::enter(const char* key, Fl_Widget* w) {
  // Checked before the lookup, so a repeated id can also trigger growth. With 256 slots, 192 ids
  // fit and the next call doubles the table; the empty slots left over are what end every probe.
  if (4 * (used_ + 1) > 3 * (mask_ + 1)) grow();
  std::size_t length;
  std::uint32_t hash = hashOf(key, length);
  for (std::uint32_t i = hash & mask_;; i = (i + 1) & mask_) {
    std::uint64_t slot = slots_[i];
    if (!slot) {
      entries_.push_back({keep(key, length), length, w});
      // The entry was just appended, so the incremented count is its index + 1; being nonzero, it
      // keeps the slot distinct from an empty one even if the hash is 0.
      slots_[i] = static_cast<std::uint64_t>(hash) << 32 | ++used_;
      return;
    }
    Entry& e = entries_[static_cast<std::uint32_t>(slot) - 1];
    if (slot >> 32 == hash && e.length == length && std::memcmp(e.key, key, length) == 0) {
      e.widget = w;
      return;
    }
  }
}

Fl_Widget* Load::find(const char* key) const {
  // Before the first id there is no table to probe.
  if (!slots_) return nullptr;
  std::size_t length;
  std::uint32_t hash = hashOf(key, length);
  for (std::uint32_t i = hash & mask_; slots_[i]; i = (i + 1) & mask_) {
    const Entry& e = entries_[static_cast<std::uint32_t>(slots_[i]) - 1];
    if (slots_[i] >> 32 == hash && e.length == length && std::memcmp(e.key, key, length) == 0)
      return e.widget;
  }
  return nullptr;
}

}  // namespace onepass
