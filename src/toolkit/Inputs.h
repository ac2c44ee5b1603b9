// Text fields, outputs and the invisible box.
#ifndef LODRA_TOOLKIT_INPUTS_H
#define LODRA_TOOLKIT_INPUTS_H

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>

#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

// Steps the number in `input` as FLTK 2.0's numeric input does for the Up
// (`direction` 1) and Down (-1) keys: the digit left of the cursor (or the
// last digit of the integer part) goes up or down by one, carrying into the
// digits before it. Text that holds no number becomes "0" first. True when
// the text changed.
bool stepNumber(Fl_Input_* input, int direction);

// An input whose number steps with the Up and Down keys and the mouse wheel.
template <class I>
class NumericAdapt : public Adapt<I> {
 public:
  using Adapt<I>::Adapt;

  int handle(int event) override {
    int direction = 0;
    if (event == FL_KEYBOARD && !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) {
      if (Fl::event_key() == FL_Up) direction = 1;
      if (Fl::event_key() == FL_Down) direction = -1;
    } else if (event == FL_MOUSEWHEEL && Fl::focus() == this && Fl::event_dy()) {
      direction = Fl::event_dy() < 0 ? 1 : -1;
    }
    if (direction && !this->readonly()) {
      if (stepNumber(this, direction)) {
        this->set_changed();
        if (this->when() & FL_WHEN_CHANGED) this->do_callback();
      }
      return 1;
    }
    return I::handle(event);
  }
};

using Input = Adapt<Fl_Input>;
using NumericInput = NumericAdapt<Fl_Input>;
using FloatInput = NumericAdapt<Fl_Float_Input>;
using IntInput = NumericAdapt<Fl_Int_Input>;
using Output = Adapt<Fl_Output>;
using MultiLineOutput = Adapt<Fl_Multiline_Output>;

// A multi-line output that wraps its text at word boundaries.
class WordwrapOutput : public Adapt<Fl_Multiline_Output> {
 public:
  WordwrapOutput(int x, int y, int w, int h, const char* label = nullptr)
      : Adapt<Fl_Multiline_Output>(x, y, w, h, label) {
    wrap(1);
  }
};

// Draws only its label: FLTK 1.3's box has no box by default.
using InvisibleBox = Adapt<Fl_Box>;

}  // namespace lodra::toolkit

#endif
