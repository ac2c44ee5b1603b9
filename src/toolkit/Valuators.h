// The valuators. Sliders, scrollbars and thumb wheels are horizontal unless
// made vertical, as in FLTK 2.0. Sizes FLTK 1.3 cannot hold are kept in the
// widget's state: a slider's knob size in pixels (FLTK 1.3 takes a fraction
// of the track), its tick spacing, a scrollbar's page size.
#ifndef LODRA_TOOLKIT_VALUATORS_H
#define LODRA_TOOLKIT_VALUATORS_H

#include <cmath>

#include <FL/Fl.H>
#include <FL/Fl_Adjuster.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Fill_Dial.H>
#include <FL/Fl_Fill_Slider.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Line_Dial.H>
#include <FL/Fl_Roller.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>

#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

// The knob size in pixels; 0 gives back the class's own knob.
void slider_size(Fl_Slider* slider, int pixels);
int slider_size(const Fl_Slider* slider);
// The spacing of tick marks, kept for the program (FLTK 1.3 draws none).
void tick_size(Fl_Slider* slider, int pixels);
int tick_size(const Fl_Slider* slider);
// How far Page Up and Page Down, and a click in the trough beside the knob,
// move the scrollbar; 0 keeps FLTK 1.3's step.
void pagesize(Fl_Scrollbar* scrollbar, int size);
int pagesize(const Fl_Scrollbar* scrollbar);

// The length in pixels of the track the knob moves along, as FLTK 1.3 draws
// it: inside the box, beside a value slider's number, between a scrollbar's
// arrows.
int sliderTrack(const Fl_Slider* slider);
// Turns a knob size in pixels into FLTK 1.3's fraction of the track, for the
// slider's current size and orientation.
void applySliderSize(Fl_Slider* slider);
// The same for any widget whose orientation, box or style just changed, which
// moves a slider's track without resizing it: nothing for other widgets.
void refitSliderSize(Fl_Widget* widget);

// A slider class, horizontal by default (`Horizontal` is its FLTK 1.3 type),
// that keeps its knob size in pixels as it is resized.
template <class S, int Horizontal>
class SliderAdapt : public Adapt<S> {
 public:
  SliderAdapt(int x, int y, int w, int h, const char* label = nullptr)
      : Adapt<S>(x, y, w, h, label) {
    this->type(Horizontal);
  }
  void resize(int x, int y, int w, int h) override {
    S::resize(x, y, w, h);
    follow();
  }
  int handle(int event) override {
    if (event != FL_PUSH && event != FL_DRAG) return S::handle(event);
    // FLTK 1.3's drag divides by the track less the knob, which a knob
    // raised to its least length can fill (0/0): the value it made NaN,
    // which FLTK later converts to int, is put back.
    const double before = Fl_Valuator::value();
    Fl_Widget_Tracker alive(this);
    const int handled = S::handle(event);
    if (alive.exists() && std::isnan(Fl_Valuator::value())) {
      Fl_Valuator::value(before);
      this->redraw();
    }
    return handled;
  }

 protected:
  void draw() override {
    follow();  // the orientation may have changed
    S::draw();
  }

 private:
  // Re-applies the pixel size when the track changed, and only then, so that
  // a fraction the program sets (Fl_Scrollbar::value(pos, size, ...)) stays.
  void follow() {
    // Only a knob size in pixels needs the track, and most sliders have none.
    State* s = this->peekState();
    if (!s || !(s->set & SetSliderSize)) return;
    int track = sliderTrack(this);
    if (track == s->sliderTrack) return;
    s->sliderTrack = track;
    applySliderSize(this);
  }
};

// A horizontal scrollbar whose Page Up and Page Down, and clicks in its
// trough beside the knob, move by its page size.
class Scrollbar : public SliderAdapt<Fl_Scrollbar, FL_HORIZONTAL> {
 public:
  using SliderAdapt::SliderAdapt;
  ~Scrollbar() override;

  int handle(int event) override;

 private:
  // -1 or 1 when the pointer is in the trough before or after the knob,
  // else 0 (the arrows, the knob, the middle button, which drags).
  int troughSide() const;
  void page(int direction);
  static void repeat(void* scrollbar);
  static void stopPaging();
};

// FLTK 1.3's scrollbar takes its number as an int (Fl_Scrollbar::value())
// and adds to it, in int, a page of range * knob / (1 - knob) for a click
// in its trough or Page Up and Page Down. Its range and number are kept
// within this magnitude, and its knob within what makes a page of at most
// as much, so that no conversion or sum leaves int.
constexpr double kMaxScrollbarMagnitude = 1073741823;  // 2^30 - 1
// `value` as the valuator takes it: within kMaxScrollbarMagnitude for a
// scrollbar, as it is for the others.
double valuatorValue(const Fl_Valuator* valuator, double value);
// The largest knob (a fraction of the track) whose page fits for the
// scrollbar's range; 1 fills the track, where FLTK pages no more.
double largestKnob(const Fl_Scrollbar* scrollbar, double fraction);
// Fits a scrollbar's knob in pixels to its range again, once that changed;
// nothing for other valuators.
void refitScrollbarKnob(Fl_Valuator* valuator);

// Brings a dial's number into its range before a push or a drag, which set
// it from the pointer's angle anyway: FLTK 1.3 first turns the number into
// an angle and then adds or takes 360 degrees until the pointer's angle is
// within half a turn of it, which never ends for a number outside an empty
// range (an infinite angle) and takes ages far outside a narrow one.
void keepTurnable(Fl_Dial* dial);

// FLTK 1.3's dial draws its number at the angle a1 + (a2 - a1) * (number -
// minimum) / (maximum - minimum) and hands that to int and short
// conversions: an empty range makes it NaN, a number far outside a narrow
// range a huge angle. Such a dial is drawn as its number brought into the
// range shows it (an empty range as its minimum): false when the dial draws
// as it is, else true with what to put back after the draw in `saved`.
bool tameForDraw(Fl_Dial* dial, double saved[3]);
void untame(Fl_Dial* dial, const double saved[3]);

template <class D>
class DialAdapt : public Adapt<D> {
 public:
  using Adapt<D>::Adapt;

  int handle(int event) override {
    if (event == FL_PUSH || event == FL_DRAG) keepTurnable(this);
    return Adapt<D>::handle(event);
  }

 protected:
  void draw() override {
    if (!withinXCoordinates(this)) return;
    double saved[3];
    if (!tameForDraw(this, saved)) return D::draw();
    D::draw();
    untame(this, saved);
  }
};

using Adjuster = Adapt<Fl_Adjuster>;
using Dial = DialAdapt<Fl_Dial>;
using FillDial = DialAdapt<Fl_Fill_Dial>;
using LineDial = DialAdapt<Fl_Line_Dial>;
using Slider = SliderAdapt<Fl_Slider, FL_HOR_SLIDER>;
using FillSlider = SliderAdapt<Fl_Fill_Slider, FL_HOR_FILL_SLIDER>;
using ValueSlider = SliderAdapt<Fl_Value_Slider, FL_HOR_SLIDER>;

// A horizontal roller.
class ThumbWheel : public Adapt<Fl_Roller> {
 public:
  ThumbWheel(int x, int y, int w, int h, const char* label = nullptr)
      : Adapt<Fl_Roller>(x, y, w, h, label) {
    type(FL_HORIZONTAL);
  }

 protected:
  // FLTK 1.3's roller divides by half its inner length: one pixel inside
  // the box gives 0/0 and its ridge loop never ends, so such a wheel draws
  // its box only. The ridges' offset is value/step as an int, which a big
  // value overflows; only its fraction of a ridge shows, so the value is
  // brought near zero for the draw.
  void draw() override;
};

// Empties the current group while the bases after it are built, remembering
// what was current.
struct LeaveCurrent {
  Fl_Group* savedCurrent_ = Fl_Group::current();
  LeaveCurrent() { Fl_Group::current(nullptr); }
};

// Fl_Value_Input places its inner input in resize(), which the geometry
// attributes go through. Its constructor lets the inner input join the
// current group and takes it out again, which searches the group from its
// first child: n value inputs built into one group would take n^2 steps. So
// it is built outside any group and then appended to the current one.
class ValueInput : private LeaveCurrent, public Adapt<Fl_Value_Input> {
 public:
  ValueInput(int x, int y, int w, int h, const char* label = nullptr)
      : Adapt<Fl_Value_Input>(x, y, w, h, label) {
    Fl_Group::current(savedCurrent_);
    if (savedCurrent_) savedCurrent_->add(this);
  }
};
using ValueOutput = Adapt<Fl_Value_Output>;

}  // namespace lodra::toolkit

#endif
