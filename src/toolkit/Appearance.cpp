#include "toolkit/Appearance.h"

#include <utility>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>

#include "toolkit/Finders.h"
#include "toolkit/Valuators.h"
#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

namespace {

// What a 0 brings back: the named style last applied, else the class's
// constructor defaults; null for a widget the layer did not build.
const Defaults* defaultsOf(const Fl_Widget* w) {
  const Extended* e = extended(w);
  if (!e) return nullptr;
  const State* s = e->peekState();
  return s && s->style ? s->style : &e->defaults();
}

// A tree's text is its items' labels: the font, size and colour that the
// items it makes take.
struct TreeText {
  Fl_Tree* tree;
  Fl_Font textfont() const { return tree->item_labelfont(); }
  void textfont(Fl_Font font) { tree->item_labelfont(font); }
  Fl_Fontsize textsize() const { return tree->item_labelsize(); }
  void textsize(Fl_Fontsize size) { tree->item_labelsize(size); }
  Fl_Color textcolor() const { return tree->item_labelfgcolor(); }
  void textcolor(Fl_Color c) { tree->item_labelfgcolor(c); }
};

// Calls `f` with the widget as the most-derived FLTK 1.3 class that has
// textfont/textsize/textcolor members (a tree as TreeText); false when it
// has none. The members
// are not virtual and Fl_Browser::textsize hides Fl_Browser_'s (it also
// recomputes the line heights), so the order matters.
template <class F>
bool withText(Fl_Widget* w, F&& f) {
  if (auto* t = dynamic_cast<Fl_Browser*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Browser_*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Input_*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Menu_*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Value_Input*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Value_Output*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Value_Slider*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Counter*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Spinner*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Text_Display*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Input_Choice*>(w)) return f(t), true;
  if (auto* t = dynamic_cast<Fl_Tree*>(w)) {
    TreeText text{t};
    return f(&text), true;
  }
  return false;
}

template <class F>
bool withText(const Fl_Widget* w, F&& f) {
  return withText(const_cast<Fl_Widget*>(w), std::forward<F>(f));
}

// The text size that `d` brings back. A style taken from a class without
// text (a button's, a group's) has none, 0, which FLTK 1.3 would draw as
// text of no size: the widget's own class default applies instead.
Fl_Fontsize textsizeOf(const Defaults& d, const Fl_Widget* w) {
  if (d.textsize) return d.textsize;
  const Extended* e = extended(w);
  return e && e->defaults().textsize ? e->defaults().textsize : FL_NORMAL_SIZE;
}

// The size FLTK 1.3 draws: the integer part, at most kMaxFontsize. Xft opens
// no font of 65536 pixels or more, and FLTK 1.3 then ends the process at the
// first draw; a float beyond int would not even convert. Well below that, a
// glyph of some thousand pixels is too big for one X request (BadLength) and
// costs hundreds of megabytes to draw, and several such fonts make FLTK end
// the process as well ("Unable to find fonts"). Text drawn costs the square
// of its size: together with the line limits of Label.cpp, 128 pixels keeps
// the worst label or browser line within a fraction of a second. 128 pixels
// is text over an inch tall.
constexpr int kMaxFontsize = 128;

// The size FLTK 1.3 is given for a size written: its integer part within
// [1, kMaxFontsize]. A size below 1 (a fraction, a negative one) would reach
// FLTK as 0 or less, and FLTK divides by the font's height (a text field's
// Page Down: SIGFPE).
int fontsize(float v) {
  if (v >= static_cast<float>(kMaxFontsize)) return kMaxFontsize;
  if (!(v >= 1.0f)) return 1;
  return static_cast<int>(v);
}

// A size of a style or of the class defaults: a style taken from a class
// without text members holds a text size of 0, which the widget's own class
// default replaces (FLTK's normal size when that is 0 too).
Fl_Fontsize styleSize(const Fl_Widget* w, Fl_Fontsize size, Fl_Fontsize Defaults::*field) {
  if (size > 0) return size > kMaxFontsize ? kMaxFontsize : size;
  const Extended* e = extended(w);
  Fl_Fontsize own = e ? e->defaults().*field : 0;
  return own > 0 ? own : FL_NORMAL_SIZE;
}

void mark(State* s, unsigned bit, bool on) {
  if (!s) return;
  if (on)
    s->set |= bit;
  else
    s->set &= ~bit;
}

// Keeps a value FLTK 1.3 has no home for. 0 is "not set": it clears the value
// and never allocates State.
template <class V>
void keep(Fl_Widget* w, V State::*field, unsigned bit, V v) {
  State* s = v ? makeState(w) : peekState(w);
  if (!s) return;
  s->*field = v;
  mark(s, bit, v != 0);
}

// Keeps a float size beside the integer FLTK 1.3 holds, where the integer
// loses something or the widget has State anyway.
void keepSize(Fl_Widget* w, float State::*field, unsigned bit, float v) {
  State* s = v != static_cast<float>(fontsize(v)) ? makeState(w) : peekState(w);
  if (!s) return;
  s->*field = v;
  mark(s, bit, v != 0);
}

template <class V>
V stored(const Fl_Widget* w, V State::*field, unsigned bit) {
  const State* s = peekState(w);
  return s && (s->set & bit) ? s->*field : V();
}

// Sets a colour FLTK 1.3 holds in the widget (through `set`); 0 puts back
// the class default (`field`), where the class has defaults.
template <void (Fl_Widget::*set)(Fl_Color), Fl_Color Defaults::*field, unsigned bit>
void setHeldColour(Fl_Widget* w, Fl_Color c) {
  const Defaults* d = c ? nullptr : defaultsOf(w);
  if (c || d) (w->*set)(c ? c : d->*field);
  mark(peekState(w), bit, c != 0);
}

}  // namespace

void setColor(Fl_Widget* w, Fl_Color c) {
  setHeldColour<&Fl_Widget::color, &Defaults::color, SetColor>(w, c);
}

void setSelectionColor(Fl_Widget* w, Fl_Color c) {
  setHeldColour<&Fl_Widget::selection_color, &Defaults::selectionColor, SetSelectionColor>(w, c);
}

void setLabelcolor(Fl_Widget* w, Fl_Color c) {
  setHeldColour<&Fl_Widget::labelcolor, &Defaults::labelcolor, SetLabelcolor>(w, c);
}

void setTextcolor(Fl_Widget* w, Fl_Color c) {
  const Defaults* d = c ? nullptr : defaultsOf(w);
  if (!withText(w, [&](auto* t) {
        if (c || d) t->textcolor(c ? c : d->textcolor);
      }))
    keep(w, &State::textcolor, SetTextcolor, c);
}

void setSelectionTextcolor(Fl_Widget* w, Fl_Color c) {
  keep(w, &State::selectionTextcolor, SetSelectionTextcolor, c);
}

void setButtoncolor(Fl_Widget* w, Fl_Color c) {
  keep(w, &State::buttoncolor, SetButtoncolor, c);
}

void setHighlightColor(Fl_Widget* w, Fl_Color c) {
  keep(w, &State::highlightColor, SetHighlightColor, c);
}

void setHighlightTextcolor(Fl_Widget* w, Fl_Color c) {
  keep(w, &State::highlightTextcolor, SetHighlightTextcolor, c);
}

void setLabelsize(Fl_Widget* w, float v) {
  if (v != 0)
    w->labelsize(fontsize(v));
  else if (const Defaults* d = defaultsOf(w))
    w->labelsize(styleSize(w, d->labelsize, &Defaults::labelsize));
  keepSize(w, &State::labelsize, SetLabelsize, v);
  fitSymbolImage(w);
}

void setTextsize(Fl_Widget* w, float v) {
  const Defaults* d = v != 0 ? nullptr : defaultsOf(w);
  if (withText(w, [&](auto* t) {
        if (v != 0 || d) t->textsize(v != 0 ? fontsize(v) : textsizeOf(*d, w));
      }))
    keepSize(w, &State::textsize, SetTextsize, v);
  else
    keep(w, &State::textsize, SetTextsize, v);
}

void setLeading(Fl_Widget* w, float v) {
  keep(w, &State::leading, SetLeading, v);
}

void setLabelfont(Fl_Widget* w, Fl_Font font) {
  w->labelfont(font);
  mark(peekState(w), SetLabelfont, true);
}

void setTextfont(Fl_Widget* w, Fl_Font font) {
  if (withText(w, [&](auto* t) { t->textfont(font); })) return;
  // Font 0 is a real font (helvetica), so State is needed whatever the value.
  if (State* s = makeState(w)) {
    s->textfont = font;
    s->set |= SetTextfont;
  }
}

void setLabeltype(Fl_Widget* w, Fl_Labeltype type) {
  // The macros register the drawing functions of the label types FLTK 1.3
  // defines lazily; an unregistered type crashes when drawn.
  switch (type) {
    case FL_NORMAL_LABEL:
    case FL_NO_LABEL:
      break;
    case _FL_SHADOW_LABEL:
      type = FL_SHADOW_LABEL;
      break;
    case _FL_ENGRAVED_LABEL:
      type = FL_ENGRAVED_LABEL;
      break;
    case _FL_EMBOSSED_LABEL:
      type = FL_EMBOSSED_LABEL;
      break;
    default:
      // Multi-labels, icons and images read the label as something other
      // than text; free types may not be registered.
      resetLabeltype(w);
      return;
  }
  w->labeltype(type);
  mark(peekState(w), SetLabeltype, true);
}

void resetLabeltype(Fl_Widget* w) {
  const Defaults* d = defaultsOf(w);
  w->labeltype(d ? d->labeltype : FL_NORMAL_LABEL);
  mark(peekState(w), SetLabeltype, false);
}

void setScrollbarWidth(Fl_Widget* w, unsigned char width) {
  if (auto* b = dynamic_cast<Fl_Browser_*>(w))
    b->scrollbar_size(width);
  else if (auto* s = dynamic_cast<Fl_Scroll*>(w))
    s->scrollbar_size(width);
  else
    keep(w, &State::scrollbarWidth, SetScrollbarWidth, width);
}

// FLTK 1.3 containers make themselves current, so the current group is
// restored.
Defaults styleOf(Fl_Widget* (*make)()) {
  Fl_Group* saved = Fl_Group::current();
  Fl_Group::current(nullptr);
  Fl_Widget* w = make();
  Fl_Group::current(saved);
  Defaults d = snapshotDefaults(w);
  delete w;
  return d;
}

void applyStyle(Fl_Widget* w, const Defaults& style) {
  w->box(style.box);
  w->color(style.color);
  w->selection_color(style.selectionColor);
  w->labelcolor(style.labelcolor);
  w->labelfont(style.labelfont);
  w->labelsize(styleSize(w, style.labelsize, &Defaults::labelsize));
  w->labeltype(style.labeltype);
  withText(w, [&](auto* t) {
    t->textfont(style.textfont);
    t->textsize(textsizeOf(style, w));
    t->textcolor(style.textcolor);
  });
  if (auto* b = dynamic_cast<Fl_Browser_*>(w)) b->scrollbar_size(0);
  if (auto* s = dynamic_cast<Fl_Scroll*>(w)) s->scrollbar_size(0);
  if (State* s = makeState(w)) {
    const unsigned styleBits = SetLabelsize | SetTextsize | SetLeading | SetTextcolor |
                               SetTextfont | SetSelectionTextcolor | SetButtoncolor |
                               SetHighlightColor | SetHighlightTextcolor | SetScrollbarWidth |
                               SetColor | SetLabelcolor | SetLabelfont | SetLabeltype |
                               SetSelectionColor;
    s->set &= ~styleBits;
    s->labelsize = s->textsize = s->leading = 0;
    s->textcolor = s->selectionTextcolor = s->buttoncolor = 0;
    s->highlightColor = s->highlightTextcolor = 0;
    s->textfont = 0;
    s->scrollbarWidth = 0;
    s->style = &style;
  }
  fitSymbolImage(w);
  refitSliderSize(w);  // the box may have another border
}

float labelsize(const Fl_Widget* w) {
  const State* s = peekState(w);
  return s && (s->set & SetLabelsize) ? s->labelsize : static_cast<float>(w->labelsize());
}

float textsize(const Fl_Widget* w) {
  const State* s = peekState(w);
  if (s && (s->set & SetTextsize)) return s->textsize;
  float size = 0;
  withText(w, [&](auto* t) { size = static_cast<float>(t->textsize()); });
  return size;
}

float leading(const Fl_Widget* w) {
  return stored(w, &State::leading, SetLeading);
}

Fl_Font textfont(const Fl_Widget* w) {
  Fl_Font font = stored(w, &State::textfont, SetTextfont);
  withText(w, [&](auto* t) { font = t->textfont(); });
  return font;
}

Fl_Color textcolor(const Fl_Widget* w) {
  Fl_Color c = stored(w, &State::textcolor, SetTextcolor);
  withText(w, [&](auto* t) { c = t->textcolor(); });
  return c;
}

Fl_Color selectionTextcolor(const Fl_Widget* w) {
  return stored(w, &State::selectionTextcolor, SetSelectionTextcolor);
}

Fl_Color buttoncolor(const Fl_Widget* w) {
  return stored(w, &State::buttoncolor, SetButtoncolor);
}

Fl_Color highlightColor(const Fl_Widget* w) {
  return stored(w, &State::highlightColor, SetHighlightColor);
}

Fl_Color highlightTextcolor(const Fl_Widget* w) {
  return stored(w, &State::highlightTextcolor, SetHighlightTextcolor);
}

unsigned char scrollbarWidth(const Fl_Widget* w) {
  if (auto* b = dynamic_cast<const Fl_Browser_*>(w))
    return static_cast<unsigned char>(b->scrollbar_size());
  if (auto* s = dynamic_cast<const Fl_Scroll*>(w))
    return static_cast<unsigned char>(s->scrollbar_size());
  return stored(w, &State::scrollbarWidth, SetScrollbarWidth);
}

bool hasTextAttributes(const Fl_Widget* w) {
  return withText(w, [](auto*) {});
}

void readTextAttributes(Fl_Widget* w, Defaults& d) {
  withText(w, [&](auto* t) {
    d.textfont = t->textfont();
    d.textsize = t->textsize();
    d.textcolor = t->textcolor();
  });
}

}  // namespace lodra::toolkit
