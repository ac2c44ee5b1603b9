// Per-widget state that FLTK 1.3 widgets cannot hold, and the adapter that
// gives it to every widget class lodra builds.
#ifndef LODRA_TOOLKIT_WIDGETSTATE_H
#define LODRA_TOOLKIT_WIDGETSTATE_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <FL/Enumerations.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Widget.H>

namespace lodra::toolkit {

struct Defaults;

// Values of FLTK 2.0 that have no home in an FLTK 1.3 widget. Allocated only
// for widgets that are given one of them; a widget without State reads as
// all fields zero (FLTK 2.0's "not set"), all flags clear.
struct State {
  // Flags FLTK 1.3 lacks.
  bool selected = false;
  bool value = false;
  bool clickToFocus = false;
  bool vertical = false;
  // Bits of the attributes written (StateBit). The bits of values that FLTK
  // 1.3 holds itself (colour, label colour and font, label type, selection
  // colour, x, y) are recorded only on a widget that has State anyway; compare
  // with the defaults to learn whether such a value was changed.
  unsigned set = 0;
  // Sizes as written (FLTK 1.3 keeps integer sizes).
  float labelsize = 0;
  float textsize = 0;
  float leading = 0;
  // Colours and values without an FLTK 1.3 member.
  Fl_Color textcolor = 0;  // on classes with no text colour
  Fl_Font textfont = 0;    // on classes with no text font
  Fl_Color selectionTextcolor = 0;
  Fl_Color buttoncolor = 0;
  Fl_Color highlightColor = 0;
  Fl_Color highlightTextcolor = 0;
  unsigned char scrollbarWidth = 0;  // on classes with no scrollbar
  int sliderSize = 0;                // pixels
  int sliderTrack = -1;              // the track length sliderSize was applied to
  int tickSize = 0;
  int pagesize = 0;
  // The named style last applied, whose values a 0 brings back; null for the
  // class's constructor defaults.
  const Defaults* style = nullptr;
  // The label as written when the widget's label is its escaped form (a
  // symbol FLTK 1.3 misreads, Label.h); empty otherwise.
  std::string writtenLabel;
  // Extensions (toolkit/Forms.h): a menu item's shortcut key, and an image
  // read from a file, held for the widget's lifetime (FLTK widgets do not own
  // their images); `imageFileUnreadable` tells that the last file named
  // could not be read.
  int shortcut = 0;
  std::shared_ptr<Fl_Image> fileImage;
  bool imageFileUnreadable = false;
  // A menu item's entry kind: a toggle entry whatever its value, a radio
  // entry (Menus.h).
  bool menuToggle = false;
  bool menuRadio = false;
  // The constructor defaults of the widget's class (see Extended).
  const Defaults* classDefaults = nullptr;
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

// Takes a snapshot of the visual values of a freshly built widget, text
// values included where its class has them.
Defaults snapshotDefaults(Fl_Widget* widget);

// The mixin that every adapted widget carries; found with dynamic_cast (a
// cross-cast from the widget, which needs no virtual function here). It
// weighs one word: the class defaults until the widget has State, then the
// State, which holds the class defaults itself.
class Extended {
 public:
  Extended() = default;
  Extended(const Extended&) = delete;
  Extended& operator=(const Extended&) = delete;
  // Inline down to the test of the word: most widgets never have State.
  ~Extended() {
    if (State* s = peekState()) destroy(s);
  }
  // The widget's state, made on first use.
  State& state() {
    if (State* s = peekState()) return *s;
    auto* s = new State;
    s->classDefaults = static_cast<const Defaults*>(word_);
    // The State's address, one byte on: odd, since a State is word-aligned.
    word_ = reinterpret_cast<const char*>(s) + 1;
    return *s;
  }
  // Deletes a widget's State (out of line).
  static void destroy(State* state);
  // The state if any was ever written, or null.
  const State* peekState() const { return const_cast<Extended*>(this)->peekState(); }
  State* peekState() {
    if (!(reinterpret_cast<std::uintptr_t>(word_) & 1)) return nullptr;
    return reinterpret_cast<State*>(const_cast<char*>(static_cast<const char*>(word_) - 1));
  }
  // The constructor defaults of the widget's class (all zero until its
  // constructor has taken them).
  const Defaults& defaults() const {
    const State* s = peekState();
    const Defaults* d = s ? s->classDefaults : static_cast<const Defaults*>(word_);
    return d ? *d : noDefaults();
  }

 protected:
  // The defaults of class Self, snapshotted from `fresh` on the first call,
  // become this widget's. Call it at the end of Self's constructor, before
  // any attribute is applied.
  template <class Self>
  const Defaults& classDefaults(const Fl_Widget* fresh) {
    static const Defaults snapshot = snapshotDefaults(const_cast<Fl_Widget*>(fresh));
    if (State* s = peekState())
      s->classDefaults = &snapshot;
    else
      word_ = &snapshot;
    return snapshot;
  }

 private:
  static const Defaults& noDefaults() {
    static const Defaults none;
    return none;
  }
  // The class defaults (word-aligned), or the State's address plus one.
  const void* word_ = nullptr;
};

// An FLTK 1.3 widget class with the layer's state. Instances are real T
// objects that ordinary FLTK code can use. The class defaults are taken from
// the first instance as its constructor leaves it. A subclass that changes
// visual values in its own constructor re-snapshots:
//   Sub(...) : Adapt(...) { box(FL_UP_BOX); classDefaults<Sub>(this); }
template <class T>
class Adapt : public T, public Extended {
 public:
  template <class... A>
  explicit Adapt(A&&... args) : T(std::forward<A>(args)...) {
    classDefaults<Adapt>(this);
  }
};

// Whether a widget FLTK draws through float vertices (clocks, dials, the
// arrows of counters and spinners) stays within X's coordinates, by the rule
// of Geometry.h; one that passes them is not drawn.
bool withinXCoordinates(const Fl_Widget* widget);

template <class T>
class VertexSafe : public T {
 public:
  using T::T;

 protected:
  void draw() override {
    if (withinXCoordinates(this)) T::draw();
  }
};

// The layer's state of `widget`, or null for a widget the layer did not build.
inline Extended* extended(Fl_Widget* widget) {
  return dynamic_cast<Extended*>(widget);
}
inline const Extended* extended(const Fl_Widget* widget) {
  return dynamic_cast<const Extended*>(widget);
}
// The state of `widget` if it has any, or null.
inline const State* peekState(const Fl_Widget* widget) {
  const Extended* e = extended(widget);
  return e ? e->peekState() : nullptr;
}
inline State* peekState(Fl_Widget* widget) {
  Extended* e = extended(widget);
  return e ? e->peekState() : nullptr;
}
// The state of `widget`, made if needed; null for a widget the layer did not build.
inline State* makeState(Fl_Widget* widget) {
  Extended* e = extended(widget);
  return e ? &e->state() : nullptr;
}

}  // namespace lodra::toolkit

#endif
