#include "toolkit/Finders.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>
#if !defined(_WIN32) && !defined(__APPLE__)
#include <FL/x.H>
#endif

#include "toolkit/Geometry.h"

namespace lodra::toolkit {

namespace {

// Only A to Z change; the bytes of UTF-8 sequences pass through untouched.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII case-insensitive equality, independent of the locale.
bool sameName(const char* a, const char* b) {
  // The loop ends at the first difference or when either string runs out. Both pointers must be
  // non-null.
  for (; *a && *b; ++a, ++b)
    if (lower(*a) != lower(*b)) return false;
  // Equal only if both strings ended together: "up" against "up_box" compares the terminator with
  // '_' and fails.
  return *a == *b;
}

// Lower case, and `suffix` removed from the end if it is there.
bool stripSuffix(std::string& s, const char* suffix) {
  // The comparison is exact, so `s` must be in lower case already, and `s` is left as it was when
  // the suffix is missing. The length test comes first because `s.size() - n` would wrap around
  // for a shorter string.
  size_t n = std::strlen(suffix);
  if (s.size() < n || s.compare(s.size() - n, n, suffix) != 0) return false;
  s.erase(s.size() - n);
  return true;
}

std::string lowered(const char* text) {
  std::string s(text);
  std::transform(s.begin(), s.end(), s.begin(), lower);
  return s;
}

// Symbols --------------------------------------------------------------------

// FLTK 1.3's built-in "@" symbols, as fl_draw_symbol names them.
const char* const symbols[] = {
    "->",      ">",        ">>",       ">|",         ">[]",         "|>",      "<-",
    "<",       "<<",       "|<",       "[]<",        "<|",          "<->",     "-->",
    "+",       "->|",      "||",       "arrow",      "returnarrow", "square",  "circle",
    "line",    "plus",     "menu",     "UpArrow",    "DnArrow",     "search",  "FLTK",
    "filenew", "fileopen", "filesave", "filesaveas", "fileprint",   "refresh", "reload",
    "undo",    "redo",
};

struct BoxEntry {
  // Written in lower case without "fl_" or "_box": the finders reduce the name they are given to
  // this form and then compare exactly.
  const char* name;
  Fl_Boxtype (*type)();
};

// The box types FLTK 1.3 draws through float vertices: the rounded family
// and the GTK family. Each draws its edges at fixed offsets from the sides of
// its box: up to 15 pixels inward and 3 outward, even for a box of no or
// negative size. A box whose vertices could pass X's coordinates is drawn
// with each side that passes them brought back 64 pixels inside (what a
// window shows of it is the same), and not at all when nothing of it is left
// there. FLTK defines these types when their macro is first evaluated, and
// again at every evaluation, so each lookup of one guards the whole list
// afresh.
constexpr int kVertexBoxes[] = {
    _FL_ROUNDED_BOX,      _FL_RSHADOW_BOX,       _FL_ROUNDED_FRAME,     _FL_RFLAT_BOX,
    _FL_GTK_UP_BOX,       _FL_GTK_DOWN_BOX,      _FL_GTK_UP_FRAME,      _FL_GTK_DOWN_FRAME,
    _FL_GTK_THIN_UP_BOX,  _FL_GTK_THIN_DOWN_BOX, _FL_GTK_THIN_UP_FRAME, _FL_GTK_THIN_DOWN_FRAME,
    _FL_GTK_ROUND_UP_BOX, _FL_GTK_ROUND_DOWN_BOX};
constexpr int kVertexBoxCount = sizeof kVertexBoxes / sizeof *kVertexBoxes;
Fl_Box_Draw_F* vertexDrawers[kVertexBoxCount];

// One side's [from, from + size) held to X's coordinates less the margin;
// a size of 0 when nothing of it is left there.
void clampSide(int& from, int& size) {
  constexpr long long kMargin = 64, low = kMinCoordinate + kMargin, high = kMaxCoordinate - kMargin;
  const long long a = std::clamp<long long>(from, low, high),
                  b = std::clamp<long long>(from + static_cast<long long>(size), low, high);
  from = static_cast<int>(a);
  size = static_cast<int>(std::max(0LL, b - a));
}

template <int I>
void clampedVertexBox(int x, int y, int w, int h, Fl_Color c) {
  if (!withinXCoordinates(x, y, w, h, 16)) {
    clampSide(x, w);
    clampSide(y, h);
    if (w <= 0 || h <= 0) return;
  }
  vertexDrawers[I](x, y, w, h, c);
}

template <int... I>
void guardVertexBoxes(std::integer_sequence<int, I...>) {
  static Fl_Box_Draw_F* const guards[] = {&clampedVertexBox<I>...};
  for (int i = 0; i < kVertexBoxCount; ++i) {
    const auto t = static_cast<Fl_Boxtype>(kVertexBoxes[i]);
    Fl_Box_Draw_F* drawer = Fl::get_boxtype(t);
    if (!drawer || drawer == guards[i]) continue;
    vertexDrawers[i] = drawer;
    Fl::set_boxtype(t, guards[i], Fl::box_dx(t), Fl::box_dy(t), Fl::box_dw(t), Fl::box_dh(t));
  }
}

Fl_Boxtype guarded(Fl_Boxtype box) {
  guardVertexBoxes(std::make_integer_sequence<int, kVertexBoxCount>());
  return box;
}

// The box types. The rarer ones are defined on first use by FLTK 1.3's
// macros, hence functions.
const BoxEntry boxes[] = {
    {"none", [] { return Fl_Boxtype(FL_NO_BOX); }},
    {"flat", [] { return Fl_Boxtype(FL_FLAT_BOX); }},
    {"up", [] { return Fl_Boxtype(FL_UP_BOX); }},
    {"down", [] { return Fl_Boxtype(FL_DOWN_BOX); }},
    {"up_frame", [] { return Fl_Boxtype(FL_UP_FRAME); }},
    {"down_frame", [] { return Fl_Boxtype(FL_DOWN_FRAME); }},
    {"thin_up", [] { return Fl_Boxtype(FL_THIN_UP_BOX); }},
    {"thin_down", [] { return Fl_Boxtype(FL_THIN_DOWN_BOX); }},
    {"thin_up_frame", [] { return Fl_Boxtype(FL_THIN_UP_FRAME); }},
    {"thin_down_frame", [] { return Fl_Boxtype(FL_THIN_DOWN_FRAME); }},
    {"engraved", [] { return Fl_Boxtype(FL_ENGRAVED_BOX); }},
    {"embossed", [] { return Fl_Boxtype(FL_EMBOSSED_BOX); }},
    {"engraved_frame", [] { return Fl_Boxtype(FL_ENGRAVED_FRAME); }},
    {"embossed_frame", [] { return Fl_Boxtype(FL_EMBOSSED_FRAME); }},
    {"border", [] { return Fl_Boxtype(FL_BORDER_BOX); }},
    {"border_frame", [] { return Fl_Boxtype(FL_BORDER_FRAME); }},
    {"shadow", [] { return Fl_Boxtype(FL_SHADOW_BOX); }},
    {"shadow_frame", [] { return Fl_Boxtype(FL_SHADOW_FRAME); }},
    {"rounded", [] { return guarded(FL_ROUNDED_BOX); }},
    {"rounded_frame", [] { return guarded(FL_ROUNDED_FRAME); }},
    {"rshadow", [] { return guarded(FL_RSHADOW_BOX); }},
    {"rflat", [] { return guarded(FL_RFLAT_BOX); }},
    {"round_up", [] { return Fl_Boxtype(FL_ROUND_UP_BOX); }},
    {"round_down", [] { return Fl_Boxtype(FL_ROUND_DOWN_BOX); }},
    {"diamond_up", [] { return Fl_Boxtype(FL_DIAMOND_UP_BOX); }},
    {"diamond_down", [] { return Fl_Boxtype(FL_DIAMOND_DOWN_BOX); }},
    {"oval", [] { return Fl_Boxtype(FL_OVAL_BOX); }},
    {"oshadow", [] { return Fl_Boxtype(FL_OSHADOW_BOX); }},
    {"oval_frame", [] { return Fl_Boxtype(FL_OVAL_FRAME); }},
    {"oflat", [] { return Fl_Boxtype(FL_OFLAT_BOX); }},
    {"plastic_up", [] { return Fl_Boxtype(FL_PLASTIC_UP_BOX); }},
    {"plastic_down", [] { return Fl_Boxtype(FL_PLASTIC_DOWN_BOX); }},
    {"plastic_up_frame", [] { return Fl_Boxtype(FL_PLASTIC_UP_FRAME); }},
    {"plastic_down_frame", [] { return Fl_Boxtype(FL_PLASTIC_DOWN_FRAME); }},
    {"plastic_thin_up", [] { return Fl_Boxtype(FL_PLASTIC_THIN_UP_BOX); }},
    {"plastic_thin_down", [] { return Fl_Boxtype(FL_PLASTIC_THIN_DOWN_BOX); }},
    {"plastic_round_up", [] { return Fl_Boxtype(FL_PLASTIC_ROUND_UP_BOX); }},
    {"plastic_round_down", [] { return Fl_Boxtype(FL_PLASTIC_ROUND_DOWN_BOX); }},
    {"gtk_up", [] { return guarded(FL_GTK_UP_BOX); }},
    {"gtk_down", [] { return guarded(FL_GTK_DOWN_BOX); }},
    {"gtk_up_frame", [] { return guarded(FL_GTK_UP_FRAME); }},
    {"gtk_down_frame", [] { return guarded(FL_GTK_DOWN_FRAME); }},
    {"gtk_thin_up", [] { return guarded(FL_GTK_THIN_UP_BOX); }},
    {"gtk_thin_down", [] { return guarded(FL_GTK_THIN_DOWN_BOX); }},
    {"gtk_round_up", [] { return guarded(FL_GTK_ROUND_UP_BOX); }},
    {"gtk_round_down", [] { return guarded(FL_GTK_ROUND_DOWN_BOX); }},
};

// A symbol image's side: at least a pixel, and small enough that drawing
// arithmetic cannot overflow.
int imageSide(int size) {
  // A size of 0 or less gives 1 and 5000 gives 1024. Clamping twice changes nothing, so callers
  // need not know whether a size was clamped before.
  return std::clamp(size, 1, 1024);
}

// Fonts ----------------------------------------------------------------------

struct FontEntry {
  // Has to be lower case, since findFont() lowers the requested name and compares exactly.
  const char* name;
  // The family's plain face; findFont() adds FL_BOLD and FL_ITALIC to it, which relies on FLTK
  // numbering the faces of a family consecutively.
  Fl_Font font;
  int variants;  // 4: bold, italic and both follow; 2: bold follows; 1: none
};

// Several names may share one family. The first match wins, and these names take precedence over
// fonts FLTK enumerates.
const FontEntry fonts[] = {
    {"helvetica", FL_HELVETICA, 4},
    {"arial", FL_HELVETICA, 4},
    {"sans", FL_HELVETICA, 4},
    {"courier", FL_COURIER, 4},
    {"mono", FL_COURIER, 4},
    {"times", FL_TIMES, 4},
    {"serif", FL_TIMES, 4},
    {"symbol", FL_SYMBOL, 1},
    {"screen", FL_SCREEN, 2},
    {"dingbats", FL_ZAPF_DINGBATS, 1},
    {"zapf dingbats", FL_ZAPF_DINGBATS, 1},
};

bool displayOpen() {
#if !defined(_WIN32) && !defined(__APPLE__)
  // On X11 the pointer stays null until FLTK has connected to the server; the other platforms have
  // no such connection to wait for.
  return fl_display != nullptr;
#else
  return true;
#endif
}

// Label types ----------------------------------------------------------------

struct LabeltypeEntry {
  const char* name;
  Fl_Labeltype type;
};

// In FLTK 1.3 FL_SYMBOL_LABEL is the same value as FL_NORMAL_LABEL, so "symbol" and "normal" give
// the same type.
const LabeltypeEntry labeltypes[] = {
    {"normal", FL_NORMAL_LABEL},      {"none", FL_NO_LABEL},
    {"shadow", _FL_SHADOW_LABEL},     {"engraved", _FL_ENGRAVED_LABEL},
    {"embossed", _FL_EMBOSSED_LABEL}, {"symbol", FL_SYMBOL_LABEL},
};

}  // namespace

namespace {

// One instance per symbol or box type and side, kept for the whole run.
SymbolImage* sharedImage(const char* symbol, Fl_Boxtype box, int side) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<SymbolImage>> made;
  // The first character keeps the two kinds apart: a symbol's key starts with "@", a box type's
  // with "#" and its number.
  std::string key = symbol ? std::string("@") + symbol : "#" + std::to_string(int(box));
  // Indexing inserts a null entry for a new key, which the next lines fill.
  auto& image = made[{key, side}];
  if (!image)
    image = symbol ? std::make_unique<SymbolImage>(symbol, side)
                   : std::make_unique<SymbolImage>(box, side);
  return image.get();
}

}  // namespace

// Tries symbols before box types and returns null when neither matches. Only a symbol may carry
// the leading "@"; a box name may end in "_box" but, unlike in findBoxtype(), not start with
// "fl_".
Fl_Image* findSymbol(const char* name, int size) {
  size = imageSide(size);
  const char* bare = *name == '@' ? name + 1 : name;
  // Passes on the table's spelling, not the caller's: "uparrow" matches "UpArrow", and both
  // requests then share one image.
  for (const char* symbol : symbols)
    if (sameName(symbol, bare)) return sharedImage(symbol, FL_NO_BOX, size);
  std::string box = lowered(name);
  stripSuffix(box, "_box");
  for (const BoxEntry& b : boxes)
    if (box == b.name) return sharedImage(nullptr, b.type(), size);
  return nullptr;
}

// Gives the widget the image whose side matches its label size, so it needs calling again after
// that size changes. Widgets with no image, or with an image of another class, are left alone.
void fitSymbolImage(Fl_Widget* widget) {
  auto* image = dynamic_cast<SymbolImage*>(widget->image());
  if (!image) return;
  int side = imageSide(widget->labelsize());
  if (image->w() == side && image->h() == side) return;
  // The image is swapped, not resized, because other widgets may be showing the same one.
  const std::string& symbol = image->symbol();
  // The stored symbol starts with "@", which sharedImage() adds itself, hence the + 1. An empty
  // symbol means the image draws a box type.
  widget->image(sharedImage(symbol.empty() ? nullptr : symbol.c_str() + 1, image->boxtype(), side));
}

// Accepts any case, with or without the prefix and the suffix: "FL_UP_BOX" is lowered, loses "fl_"
// and then "_box", and matches "up". `type` is written only on success.
bool findBoxtype(const char* name, Fl_Boxtype& type) {
  std::string box = lowered(name);
  if (box.compare(0, 3, "fl_") == 0) box.erase(0, 3);
  stripSuffix(box, "_box");
  if (box == "no") box = "none";  // FL_NO_BOX
  for (const BoxEntry& b : boxes) {
    if (box != b.name) continue;
    // Calling the function, rather than reading a constant, lets FLTK register the drawing code of
    // the rarer types before the value is used.
    type = b.type();
    return true;
  }
  return false;
}

// Looks in the fixed table first, then among the fonts FLTK enumerates. `font` is left untouched
// when false is returned.
bool findFont(const char* name, Fl_Font& font) {
  std::string base = lowered(name);
  // The order fixes the accepted spelling: "Arial Bold Italic" loses " italic", then " bold", and
  // leaves "arial", whereas "arial italic bold" leaves "arial italic", which is not in the table.
  bool italic = stripSuffix(base, " italic");
  bool bold = stripSuffix(base, " bold");
  for (const FontEntry& f : fonts) {
    if (base != f.name) continue;
    // A variant the family lacks gives the family's plain font.
    int plus = 0;
    // With FL_BOLD 1 and FL_ITALIC 2, "times bold italic" becomes FL_TIMES + 3.
    if (f.variants == 4) plus = (bold ? FL_BOLD : 0) + (italic ? FL_ITALIC : 0);
    if (f.variants == 2 && bold) plus = FL_BOLD;
    font = f.font + plus;
    return true;
  }
  // FLTK 1.3 names the fonts it enumerates "family", "family bold", ... too.
  if (!displayOpen()) return false;
  // Enumerating is slow, so it happens once, at the first name missing from the table. Returning
  // above while no display is open leaves this uninitialised, so a later call can still enumerate.
  static const Fl_Font count = Fl::set_fonts(nullptr);
  // Fonts below FL_FREE_FONT are FLTK's predefined ones; the enumerated ones follow. The full name
  // is compared here, with any " bold" or " italic" still on it.
  for (Fl_Font i = FL_FREE_FONT; i < count; ++i) {
    const char* known = Fl::get_font_name(i);
    if (known && sameName(known, name)) {
      font = i;
      return true;
    }
  }
  return false;
}

// Ignores case but takes no prefix or suffix; `type` keeps its value when the name is unknown.
bool findLabeltype(const char* name, Fl_Labeltype& type) {
  for (const LabeltypeEntry& e : labeltypes) {
    if (sameName(e.name, name)) {
      type = e.type;
      return true;
    }
  }
  return false;
}

namespace {

// Spellings kept for the whole run, with the array of pointers to them.
class NameList {
 public:
  // Has to come before done(), which collects the pointers once.
  void add(std::string name) { texts_.push_back(std::move(name)); }
  // Returns a null-terminated array owned by this object. Call it once: a second call would append
  // the names again behind the terminator.
  const char* const* done() {
    for (const std::string& t : texts_)
      pointers_.push_back(t.c_str());
    pointers_.push_back(nullptr);
    return pointers_.data();
  }

 private:
  // A vector would move its strings as it grows; a deque's push_back leaves existing elements in
  // place, so the c_str() pointers hold even for short texts stored inside the string object.
  std::deque<std::string> texts_;  // stable addresses
  std::vector<const char*> pointers_;
};

}  // namespace

const char* const* symbolNames() {
  static const char* const* names = [] {
    static NameList list;
    for (const char* s : symbols) {
      // Each symbol is listed in both spellings findSymbol() takes, such as "undo" and "@undo".
      list.add(s);
      list.add(std::string("@") + s);
    }
    for (const BoxEntry& b : boxes) {
      list.add(b.name);
      list.add(std::string(b.name) + "_box");
    }
    return list.done();
  }();
  return names;
}

// Every family is listed with all four variants, even one that lacks them, because findFont()
// accepts those names and falls back to the plain font. Enumerated fonts are not included.
const char* const* fontNames() {
  static const char* const* names = [] {
    static NameList list;
    for (const FontEntry& f : fonts)
      for (const char* variant : {"", " bold", " italic", " bold italic"})
        list.add(std::string(f.name) + variant);
    return list.done();
  }();
  return names;
}

const char* const* labeltypeNames() {
  static const char* const* names = [] {
    static NameList list;
    for (const LabeltypeEntry& e : labeltypes)
      list.add(e.name);
    return list.done();
  }();
  return names;
}

const char* const* boxNames() {
  static const char* const* names = [] {
    static NameList list;
    for (const char* prefix : {"", "fl_"})
      for (const char* suffix : {"", "_box"})
        list.add(std::string(prefix) + "no" + suffix);
    for (const BoxEntry& b : boxes)
      for (const char* prefix : {"", "fl_"})
        for (const char* suffix : {"", "_box"})
          list.add(std::string(prefix) + b.name + suffix);
    return list.done();
  }();
  return names;
}

// True while findFont() can answer from its table alone. The answer can change once a display is
// opened, so it should not be cached.
bool onlyStandardFonts() {
  return !displayOpen();
}

// Depth 0 and no pixel data: the image is drawn by draw(). A non-empty `symbol_` is what marks it
// as a symbol.
SymbolImage::SymbolImage(const char* symbol, int size)
    : Fl_Image(size, size, 0), symbol_(std::string("@") + symbol) {}

// Leaves `symbol_` empty, which makes draw() and copy() use the box type.
SymbolImage::SymbolImage(Fl_Boxtype box, int size) : Fl_Image(size, size, 0), box_(box) {}

// Returns a new image that the caller owns, outside the shared ones.
Fl_Image* SymbolImage::copy(int w, int h) {
  SymbolImage* image = symbol_.empty() ? new SymbolImage(box_, imageSide(w))
                                       : new SymbolImage(symbol_.c_str() + 1, imageSide(w));
  // The constructors make a square of side `w`, so the height is set separately: copy(20, 10)
  // gives 20 by 10.
  image->w(imageSide(w));
  image->h(imageSide(h));
  return image;
}

void SymbolImage::draw(int x, int y, int w, int h, int cx, int cy) {
  // A symbol is drawn through float vertices: rotated, its diagonal reaches
  // past its square (see withinXCoordinates).
  const long long left = static_cast<long long>(x) - cx, top = static_cast<long long>(y) - cy;
  if (!withinXCoordinates(left, top, this->w(), this->h(), std::max(this->w(), this->h()) + 10))
    return;
  fl_push_clip(x, y, w, h);
  if (symbol_.empty())
    fl_draw_box(box_, x - cx, y - cy, this->w(), this->h(), fl_color());
  else
    fl_draw_symbol(symbol_.c_str(), x - cx, y - cy, this->w(), this->h(), fl_color());
  fl_pop_clip();
}

}  // namespace lodra::toolkit
