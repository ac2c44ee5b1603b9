/*
 * Applies form settings to FLTK widgets. Valuator numbers pass one magnitude check before they
 * reach FLTK. Shortcuts go to the widget's own field where its class has one and otherwise to its
 * State, which also owns the image the widget merely points to.
 */
#include "toolkit/Forms.h"

#include <cmath>
#include <memory>

#include <FL/Fl_Button.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Value_Input.H>

#include "toolkit/Valuators.h"
#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

namespace {

// NaN fails the comparison and infinity exceeds the limit, so both are refused; exactly 1e15 of
// either sign passes.
bool representable(double value) {
  return std::fabs(value) <= kMaxValuatorMagnitude;
}

}  // namespace

void minimum(Fl_Valuator* v, double value) {
  if (!representable(value)) return;
  v->minimum(valuatorValue(v, value));
  refitScrollbarKnob(v);
  v->redraw();
}

void maximum(Fl_Valuator* v, double value) {
  if (!representable(value)) return;
  v->maximum(valuatorValue(v, value));
  refitScrollbarKnob(v);
  v->redraw();
}

void step(Fl_Valuator* v, double value) {
  if (!representable(value)) return;
  v->step(value);
  v->redraw();
}

void number(Fl_Valuator* v, double value) {
  // Needs no redraw() here: Fl_Valuator::value() marks the widget damaged when the number changes.
  if (representable(value)) v->value(valuatorValue(v, value));
}

void shortcut(Fl_Widget* w, int key) {
  if (auto* b = dynamic_cast<Fl_Button*>(w))
    b->shortcut(key);
  else if (auto* vi = dynamic_cast<Fl_Value_Input*>(w))
    vi->shortcut(key);
  else if (auto* i = dynamic_cast<Fl_Input_*>(w))
    i->shortcut(key);
  else if (State* s = makeState(w))
    s->shortcut = key;
}

// Tests the same classes as the setter, so a key is read from where it was stored.
int shortcut(const Fl_Widget* w) {
  if (auto* b = dynamic_cast<const Fl_Button*>(w)) return b->shortcut();
  if (auto* vi = dynamic_cast<const Fl_Value_Input*>(w)) return vi->shortcut();
  if (auto* i = dynamic_cast<const Fl_Input_*>(w)) return i->shortcut();
  const State* s = peekState(w);
  return s ? s->shortcut : 0;
}

void secret(Fl_Input_* input, bool on) {
  // The low bits of an input's type are its kind; the others say read-only
  // and wrapping.
  int kind = FL_NORMAL_INPUT;
  // The kind bits are overwritten, so turning secret off recovers the kind from the class.
  if (on)
    kind = FL_SECRET_INPUT;
  else if (dynamic_cast<Fl_Int_Input*>(input))
    kind = FL_INT_INPUT;
  else if (dynamic_cast<Fl_Float_Input*>(input))
    kind = FL_FLOAT_INPUT;
  else if (dynamic_cast<Fl_Multiline_Input*>(input) || dynamic_cast<Fl_Multiline_Output*>(input))
    kind = FL_MULTILINE_INPUT;
  // A read-only multi-line field has type 12 (8 | 4): secret makes it 13 (8 | 5), and turning that
  // off gives 12 again.
  input->type(static_cast<uchar>((input->type() & ~FL_INPUT_TYPE) | kind));
  input->redraw();
}

bool imageFile(Fl_Widget* w, const char* name, const ImageFileRules& rules) {
  // Held by the widget's state: a widget the layer did not build can hold none.
  State* s = makeState(w);
  if (!s) return false;
  std::shared_ptr<Fl_Image> image = readImageFile(name, rules);
  // The widget gets the new pointer before fileImage lets go of the old image, so it never points
  // to a freed one.
  w->image(image.get());
  // Must precede the move, which empties `image`.
  s->imageFileUnreadable = !image;
  s->fileImage = std::move(image);
  w->redraw();
  return !s->imageFileUnreadable;
}

bool imageFileUnreadable(const Fl_Widget* w) {
  const State* s = peekState(w);
  return s && s->imageFileUnreadable;
}

}  // namespace lodra::toolkit
