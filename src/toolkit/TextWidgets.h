// Multi-line text widgets with the text buffer they need. FLTK 1.3's text
// display and editor show a buffer they do not own; these own one for
// their whole life, so deleting the widget releases it and no buffer is
// left behind or dangling.
#ifndef LODRA_TOOLKIT_TEXTWIDGETS_H
#define LODRA_TOOLKIT_TEXTWIDGETS_H

#include <type_traits>

#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>

#include "toolkit/Containers.h"
#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

// Listed before the widget among the bases: built before the widget, which
// starts on it, and destroyed after it, once the widget has let go of it.
struct OwnedTextBuffer {
  Fl_Text_Buffer ownBuffer_;
};

// FLTK 1.3 measures text (which opens the display) whenever such a widget
// is resized, and on every change of its text once it wraps lines. So that a
// description loads without a display, the widget is laid out, and starts
// wrapping, only when it is first drawn or gets an event; until then it
// just keeps its geometry.
template <class T>
class TextWidget : private SaveCurrent, private OwnedTextBuffer, public Adapt<T> {
 public:
  TextWidget(int x, int y, int w, int h, const char* label = nullptr)
      : Adapt<T>(x, y, w, h, label) {
    Fl_Group::current(savedCurrent_);
    this->buffer(&ownBuffer_);
  }
  // The buffer the widget owns; buffer() is the one it shows, the same
  // unless the program gave it another.
  Fl_Text_Buffer* ownBuffer() { return &ownBuffer_; }
  // Wraps lines at the widget's right edge (at once when laid out already).
  void wrap(bool on) {
    wrap_ = on;
    if (laidOut_) applyWrap();
  }
  bool wrap() const { return wrap_; }
  void resize(int x, int y, int w, int h) override {
    if (laidOut_)
      T::resize(x, y, w, h);
    else
      Fl_Widget::resize(x, y, w, h);
  }
  int handle(int event) override {
    // Showing, hiding and (de)activating happen while loading, too.
    if (event != FL_SHOW && event != FL_HIDE && event != FL_ACTIVATE && event != FL_DEACTIVATE)
      layOut();
    if constexpr (std::is_base_of_v<Fl_Text_Editor, T>)
      if (event == FL_KEYBOARD && Fl::event_key() == FL_Page_Down && this->mNVisibleLines < 2)
        return pageDownOnOneLine(event);
    return T::handle(event);
  }

 protected:
  void draw() override {
    layOut();
    T::draw();
  }

 private:
  void applyWrap() {
    this->wrap_mode(wrap_ ? Fl_Text_Display::WRAP_AT_BOUNDS : Fl_Text_Display::WRAP_NONE, 0);
  }
  void layOut() {
    if (laidOut_) return;
    laidOut_ = true;
    if (wrap_) applyWrap();
    T::resize(this->x(), this->y(), this->w(), this->h());
  }

  // FLTK 1.3's Ctrl+Page Down (with Shift too) moves to the last line but
  // one that the line table holds: before the table when the editor shows
  // fewer than two lines (one 0 pixels high). There the only line is both
  // the first and the last, so the key does what Ctrl+Page Up does, when
  // both are FLTK's own.
  int pageDownOnOneLine(int event) {
    auto bound = [&](int key) {
      int state = Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
      auto f = this->bound_key_function(key, state, Fl_Text_Editor::global_key_bindings);
      return f ? f : this->bound_key_function(key, state);
    };
    auto f = bound(FL_Page_Down);
    if (f != Fl_Text_Editor::kf_ctrl_move && f != Fl_Text_Editor::kf_c_s_move)
      return T::handle(event);
    if (bound(FL_Page_Up) != f) return 1;  // nothing FLTK can do safely
    const int key = Fl::e_keysym;
    Fl::e_keysym = FL_Page_Up;
    int used = T::handle(event);
    Fl::e_keysym = key;
    return used;
  }

  bool wrap_ = false;
  bool laidOut_ = false;
};

using TextDisplay = TextWidget<Fl_Text_Display>;
using TextEditor = TextWidget<Fl_Text_Editor>;

}  // namespace lodra::toolkit

#endif
