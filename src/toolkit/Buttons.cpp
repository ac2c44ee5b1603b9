#include "toolkit/Buttons.h"

namespace lodra::toolkit {

void drawHighlighted(Fl_Button* button, bool hovered, bool always, void (*draw)(Fl_Button*)) {
  const State* s = peekState(button);
  bool colour = s && (s->set & SetHighlightColor) && s->highlightColor;
  bool text = s && (s->set & SetHighlightTextcolor) && s->highlightTextcolor;
  if (!hovered || !(always || colour || text)) {
    draw(button);
    return;
  }
  // Swap the colours in for this one draw only, so that a colour the program
  // sets meanwhile is never overwritten.
  Fl_Color color = button->color();
  Fl_Color label = button->labelcolor();
  button->color(colour ? s->highlightColor : fl_lighter(color));
  if (text) button->labelcolor(s->highlightTextcolor);
  draw(button);
  button->color(color);
  button->labelcolor(label);
}

RepeatButton::~RepeatButton() {
  // Fl_Repeat_Button's deactivate() is the one way FLTK 1.3 gives to remove
  // the timeout, whose callback is private. Marked inactive first, the
  // button is spared the rest of deactivating (redraws, an event, moving
  // the focus).
  set_flag(INACTIVE);
  deactivate();
}

}  // namespace lodra::toolkit
