#include "toolkit/PlainLabel.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace lodra::toolkit {

namespace {

// One pass of the text: its offset and colour.
struct Pass {
  int dx, dy;
  Fl_Color color;
};

// FLTK 1.3's normal label, without symbols.
void drawNormal(const Fl_Label* o, int X, int Y, int W, int H, Fl_Align align) {
  fl_font(o->font, o->size);
  fl_color(o->color);
  fl_draw(o->value, X, Y, W, H, align, o->image, 0);
}

// FLTK 1.3's shadow, engraved and embossed labels, without symbols: the
// text once per offset, the last in the label's own colour, within the box
// when the alignment clips.
template <int N>
void drawPasses(const Fl_Label* o, int X, int Y, int W, int H, Fl_Align align,
                const Pass (&passes)[N]) {
  bool clip = align & FL_ALIGN_CLIP;
  if (clip) fl_push_clip(X, Y, W, H);
  Fl_Align a = static_cast<Fl_Align>(align & ~FL_ALIGN_CLIP);
  fl_font(o->font, o->size);
  for (int i = 0; i < N; ++i) {
    fl_color(i < N - 1 ? passes[i].color : o->color);
    fl_draw(o->value, X + passes[i].dx, Y + passes[i].dy, W, H, a, nullptr, 0);
  }
  if (clip) fl_pop_clip();
}

void drawShadow(const Fl_Label* o, int X, int Y, int W, int H, Fl_Align align) {
  static const Pass passes[] = {{2, 2, FL_DARK3}, {0, 0, 0}};
  drawPasses(o, X, Y, W, H, align, passes);
}

void drawEngraved(const Fl_Label* o, int X, int Y, int W, int H, Fl_Align align) {
  static const Pass passes[] = {{1, 0, FL_LIGHT3}, {1, 1, FL_LIGHT3},  {0, 1, FL_LIGHT3},
                                {-1, 0, FL_DARK3}, {-1, -1, FL_DARK3}, {0, -1, FL_DARK3},
                                {0, 0, 0}};
  drawPasses(o, X, Y, W, H, align, passes);
}

void drawEmbossed(const Fl_Label* o, int X, int Y, int W, int H, Fl_Align align) {
  static const Pass passes[] = {{-1, 0, FL_LIGHT3}, {-1, -1, FL_LIGHT3}, {0, -1, FL_LIGHT3},
                                {1, 0, FL_DARK3},   {1, 1, FL_DARK3},    {0, 1, FL_DARK3},
                                {0, 0, 0}};
  drawPasses(o, X, Y, W, H, align, passes);
}

void measure(const Fl_Label* o, int& W, int& H) {
  fl_font(o->font, o->size);
  fl_measure(o->value, W, H, 0);
  if (o->image) {
    if (o->image->w() > W) W = o->image->w();
    H += o->image->h();
  }
}

// The free label type numbers FLTK 1.3 leaves to programs, from the top down,
// so that a program counting up from FL_FREE_LABELTYPE meets them last.
constexpr int kPlainTypes = 4;
constexpr int kFirstPlain = 16 - kPlainTypes;

Fl_Labeltype registered(int index) {
  static const bool done = [] {
    Fl_Label_Draw_F* draws[kPlainTypes] = {drawNormal, drawShadow, drawEngraved, drawEmbossed};
    for (int i = 0; i < kPlainTypes; ++i)
      Fl::set_labeltype(static_cast<Fl_Labeltype>(kFirstPlain + i), draws[i], measure);
    return true;
  }();
  (void)done;
  return static_cast<Fl_Labeltype>(kFirstPlain + index);
}

}  // namespace

Fl_Labeltype plainLabeltype(Fl_Labeltype type) {
  switch (type) {
    case FL_NORMAL_LABEL:
      return registered(0);
    case _FL_SHADOW_LABEL:
      return registered(1);
    case _FL_ENGRAVED_LABEL:
      return registered(2);
    case _FL_EMBOSSED_LABEL:
      return registered(3);
    default:
      return type;
  }
}

}  // namespace lodra::toolkit
