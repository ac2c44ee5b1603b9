// The button classes. Every button highlights while the mouse is over it and
// it is active when a highlight colour is set, as FLTK 2.0 buttons do; the
// highlight button always does, with a lighter shade of its colour by default.
#ifndef LODRA_TOOLKIT_BUTTONS_H
#define LODRA_TOOLKIT_BUTTONS_H

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Radio_Light_Button.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Toggle_Button.H>

#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

// Draws `button` with its highlight colours while `hovered`; `always`
// highlights even when no highlight colour was set.
void drawHighlighted(Fl_Button* button, bool hovered, bool always, void (*draw)(Fl_Button*));

template <class B, bool AlwaysLit = false>
class ButtonAdapt : public Adapt<B> {
 public:
  using Adapt<B>::Adapt;
  // True while the mouse is over the button.
  bool hovered() const { return (this->flags() & kHovered) != 0; }

 public:
  int handle(int event) override {
    // Lit while the pointer is over it and it can be pressed. FLTK 1.3 sends
    // an inactive widget FL_ENTER too (and only FL_MOVE once it is active),
    // and a widget hidden or deactivated under the pointer gets no FL_LEAVE.
    if (event == FL_ENTER || event == FL_MOVE || event == FL_LEAVE || event == FL_HIDE ||
        event == FL_DEACTIVATE) {
      bool over = (event == FL_ENTER || event == FL_MOVE) && this->active_r();
      if (over != hovered()) {
        if (over)
          this->set_flag(kHovered);
        else
          this->clear_flag(kHovered);
        this->redraw();
      }
    }
    int used = B::handle(event);
    // FLTK 1.3 sends FL_LEAVE only to a widget that took FL_ENTER.
    return event == FL_ENTER ? 1 : used;
  }

 protected:
  void draw() override {
    drawHighlighted(this, hovered(), AlwaysLit,
                    [](Fl_Button* b) { static_cast<ButtonAdapt*>(b)->B::draw(); });
  }

 private:
  // Kept in a flag FLTK leaves to extensions rather than in a member of its
  // own, which would make every button a heap block larger.
  static constexpr unsigned kHovered = Fl_Widget::USERFLAG1;
};

using Button = ButtonAdapt<Fl_Button>;
using CheckButton = ButtonAdapt<Fl_Check_Button>;
using LightButton = ButtonAdapt<Fl_Light_Button>;
using RadioLightButton = ButtonAdapt<Fl_Radio_Light_Button>;
using HighlightButton = ButtonAdapt<Fl_Button, true>;
// FLTK 1.3.8's repeat button keeps calling back from a timeout while it is
// held, and leaves the timeout set when it is deleted (by a callback that
// deletes its document): this one removes it as it goes.
class RepeatButton : public ButtonAdapt<Fl_Repeat_Button> {
 public:
  using ButtonAdapt::ButtonAdapt;
  ~RepeatButton() override;
};
using ReturnButton = ButtonAdapt<Fl_Return_Button>;
using ToggleButton = ButtonAdapt<Fl_Toggle_Button>;

}  // namespace lodra::toolkit

#endif
