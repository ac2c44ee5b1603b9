// FLTK 1.3 classes beyond the format's own set: round buttons, counters,
// spinners, progress bars, tiles, wizards, subwindows and multi-line inputs,
// as thin subclasses carrying the layer's state, with guards for the values
// FLTK 1.3 cannot take safely.
#ifndef LODRA_TOOLKIT_FLTK13WIDGETS_H
#define LODRA_TOOLKIT_FLTK13WIDGETS_H

#include <string>

#include <FL/Fl_Button.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Simple_Counter.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tile.H>
#include <FL/Fl_Wizard.H>

#include "toolkit/Buttons.h"
#include "toolkit/Containers.h"
#include "toolkit/Forms.h"
#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

// The largest magnitude of the numbers these classes take, as for the
// valuators: FLTK 1.3 formats them into fixed buffers, and a progress bar
// computes its width in float and int.
constexpr double kMaxNumberMagnitude = kMaxValuatorMagnitude;
// A spinner's step is compared with its int conversion by FLTK 1.3.
constexpr double kMaxSpinnerStep = 2147483647.0;

using RoundButton = ButtonAdapt<Fl_Round_Button>;
using MultiLineInput = Adapt<Fl_Multiline_Input>;
using Counter = VertexSafe<Adapt<Fl_Counter>>;
using SimpleCounter = VertexSafe<Adapt<Fl_Simple_Counter>>;
using Tile = Container<Fl_Tile>;
// A window inside the container that is current when it is made (FLTK's
// constructor from a position and a size): its children's positions are
// relative to it, and it is shown with the window it is in. Held by a group
// that stands in no window (a browser's or a menu's nested widgets) it is
// not shown: FLTK 1.3 would look for the window it stands in and read
// through a null pointer (the focus given to a widget inside it shows it).
class Subwindow : public Container<Fl_Window> {
 public:
  using Container::Container;
  void show() override {
    if (parent() && !window()) return;
    Container<Fl_Window>::show();
  }
};

// Makes `button` one of a radio set with its radio siblings (FLTK's
// FL_RADIO_BUTTON type), or gives it back the behaviour of its class: a
// toggle for the light, check, round and toggle buttons, a plain push
// button otherwise.
void radio(Fl_Button* button, bool on);

// Makes `slider` FLTK's nice slider (FL_VERT_NICE_SLIDER, FL_HOR_NICE_SLIDER:
// a knob in a thin groove), or gives it back its class's look (filled for a
// fill slider); its orientation stays. A scrollbar keeps its own look.
void niceSlider(Fl_Slider* slider, bool on);
// FLTK's fill look (FL_VERT_FILL_SLIDER, FL_HOR_FILL_SLIDER): the track
// filled up to the value, no knob; off, the plain look. The orientation
// stays; of this and the nice look, the one given last holds.
void fillSlider(Fl_Slider* slider, bool on);

// The box a button is drawn with while it is on, or the box of a menu's
// chosen entry (Fl_Button, Fl_Menu_ and Fl_Input_Choice's down_box); other
// widgets keep theirs.
void downBox(Fl_Widget* widget, Fl_Boxtype box);

// The large step of a counter's outer arrows; beyond kMaxNumberMagnitude (or
// not finite) nothing changes.
void largeStep(Fl_Counter* counter, double step);

// A spinner that keeps whether it was told to take decimal numbers or whole
// ones. FLTK 1.3's step() chooses the field's type from the step, but only
// type() also chooses how the number is written; a kind that was set is put
// back after every step, so the order of the two does not matter.
class Spinner : public VertexSafe<Adapt<Fl_Spinner>> {
 public:
  using VertexSafe::VertexSafe;
  ~Spinner() override;
  void decimals(bool on);
  void writtenStep(double step);

 private:
  enum class Kind { Unset, Whole, Decimal } kind_ = Kind::Unset;
};

// A spinner's range, step and number; a value beyond the limits above (or
// not finite) changes nothing. The number is kept as given, whatever the
// range, as FLTK 1.3 keeps it, so the order they are set in does not matter.
void minimum(Fl_Spinner* spinner, double value);
void maximum(Fl_Spinner* spinner, double value);
void step(Fl_Spinner* spinner, double value);
void number(Fl_Spinner* spinner, double value);
// Decimal numbers (FLTK's FL_FLOAT_INPUT spinner: typed decimals, the number
// written with as many decimals as the step has) or whole ones (FL_INT_INPUT,
// written without decimals).
void decimals(Fl_Spinner* spinner, bool on);

// A progress bar that keeps its range and number as written and hands FLTK
// the number brought into the range, so that the bar's width stays within
// the widget whatever order the three were set in.
class Progress : public Adapt<Fl_Progress> {
 public:
  Progress(int x, int y, int w, int h, const char* label = nullptr);
  // As written; beyond kMaxNumberMagnitude (or not finite) nothing changes.
  void writtenMinimum(double v);
  void writtenMaximum(double v);
  void writtenNumber(double v);
  double writtenNumber() const { return number_; }

 private:
  void apply();
  double minimum_, maximum_, number_;
};

// The same on any progress bar: through Progress when it is one, otherwise
// straight to FLTK with the number brought into the range.
void minimum(Fl_Progress* progress, double value);
void maximum(Fl_Progress* progress, double value);
void number(Fl_Progress* progress, double value);

// A wizard, showing one child at a time. The child to show may be named
// before the children exist: `choose` keeps the text (an index or a name its
// builder resolves) until they are built.
class Wizard : public Container<Fl_Wizard> {
 public:
  using Container::Container;
  void choose(const char* text) {
    choice_ = text ? text : "";
    fits_ = false;
  }
  const std::string& choice() const { return choice_; }
  // Once the children are built: whether the choice named one of them.
  void chosen(bool fits) { fits_ = fits; }
  bool choiceFits() const { return choice_.empty() || fits_; }

 private:
  std::string choice_;
  bool fits_ = false;
};

// Shows `child` of `wizard` alone, when it is one of its children; false
// (nothing changed) otherwise.
bool showChild(Fl_Wizard* wizard, Fl_Widget* child);
// Shows the first visible child of `wizard` alone (the last child when none
// is visible), as Fl_Wizard::value() does.
void showFirst(Fl_Wizard* wizard);

}  // namespace lodra::toolkit

#endif
