// Per-widget state that FLTK 1.3 widgets cannot hold, and the adapter that
// gives it to every widget class lodra builds.
#ifndef LODRA_TOOLKIT_EXT_H
#define LODRA_TOOLKIT_EXT_H

#include <memory>

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

namespace lodra::toolkit {

// Values of FLTK 2.0 that have no home in an FLTK 1.3 widget. Allocated only
// for widgets that are given one of them.
struct State {
  // Flags FLTK 1.3 lacks.
  bool selected = false;
  bool value = false;
  bool clickToFocus = false;
  bool vertical = false;
  // Bits of the attributes written, for the values below and for "0 = not set".
  unsigned set = 0;
  // Sizes as written (FLTK 1.3 keeps integer sizes).
  float labelsize = 0;
  float textsize = 0;
  float leading = 0;
  // Colours and values without an FLTK 1.3 member.
  Fl_Color textcolor = 0;          // on classes with no text colour
  Fl_Font textfont = 0;            // on classes with no text font
  Fl_Color selectionTextcolor = 0;
  Fl_Color buttoncolor = 0;
  Fl_Color highlightColor = 0;
  Fl_Color highlightTextcolor = 0;
  unsigned char scrollbarWidth = 0;  // on classes with no scrollbar
  int sliderSize = 0;                // pixels
  int tickSize = 0;
  int pagesize = 0;
  // Geometry as the description gave it, relative to the enclosing container.
  int x = 0;
  int y = 0;
};

// Bits of State::set.
enum StateBit : unsigned {
  SetLabelsize = 1u << 0,
  SetTextsize = 1u << 1,
  SetLeading = 1u << 2,
  SetTextcolor = 1u << 3,
  SetTextfont = 1u << 4,
  SetSelectionTextcolor = 1u << 5,
  SetButtoncolor = 1u << 6,
  SetHighlightColor = 1u << 7,
  SetHighlightTextcolor = 1u << 8,
  SetScrollbarWidth = 1u << 9,
  SetSliderSize = 1u << 10,
  SetTickSize = 1u << 11,
  SetPagesize = 1u << 12,
  SetX = 1u << 13,
  SetY = 1u << 14,
  SetColor = 1u << 15,
  SetLabelcolor = 1u << 16,
  SetLabelfont = 1u << 17,
  SetLabeltype = 1u << 18,
  SetSelectionColor = 1u << 19,
};

// The visual values a class's constructor gives, to bring back for a 0.
struct Defaults {
  Fl_Boxtype box = FL_NO_BOX;
  Fl_Color color = 0;
  Fl_Color selectionColor = 0;
  Fl_Color labelcolor = 0;
  Fl_Font labelfont = 0;
  Fl_Fontsize labelsize = 0;
  Fl_Labeltype labeltype = FL_NORMAL_LABEL;
  Fl_Font textfont = 0;
  Fl_Fontsize textsize = 0;
  Fl_Color textcolor = 0;
};

// The mixin that every adapted widget carries; found with dynamic_cast.
class Extended {
public:
  virtual ~Extended() = default;
  // The widget's state, made on first use.
  State& state() {
    if (!state_) state_ = std::make_unique<State>();
    return *state_;
  }
  // The state if any was ever written, or null.
  const State* peekState() const { return state_.get(); }
  // The constructor defaults of the widget's class.
  virtual const Defaults& defaults() const = 0;

private:
  std::unique_ptr<State> state_;
};

// Takes a snapshot of the visual values of a freshly built widget.
Defaults snapshotDefaults(Fl_Widget* widget);

// An FLTK 1.3 widget class with the layer's state. Instances are real T
// objects that ordinary FLTK code can use.
template <class T>
class Adapt : public T, public Extended {
public:
  using T::T;
  const Defaults& defaults() const override {
    // Snapshot of the first instance: every instance of a class starts alike.
    static const Defaults snapshot = snapshotDefaults(const_cast<Adapt*>(this));
    return snapshot;
  }
};

// The layer's state of `widget`, or null for a widget the layer did not build.
inline Extended* extended(Fl_Widget* widget) { return dynamic_cast<Extended*>(widget); }
inline const Extended* extended(const Fl_Widget* widget) {
  return dynamic_cast<const Extended*>(widget);
}
// The state of `widget` if it has any, or null.
inline const State* peekState(const Fl_Widget* widget) {
  const Extended* e = extended(widget);
  return e ? e->peekState() : nullptr;
}

}  // namespace lodra::toolkit

#endif
