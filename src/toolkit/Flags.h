// The widget flags of FLTK 2.0 that FLTK 1.3 lacks, kept in the widget's
// State (set_ and clear_ as FLTK 2.0 names them). On a widget the layer did
// not build they change nothing and read as clear.
#ifndef LODRA_TOOLKIT_FLAGS_H
#define LODRA_TOOLKIT_FLAGS_H

class Fl_Button;
class Fl_Widget;

namespace lodra::toolkit {

void set_selected(Fl_Widget* widget);
void clear_selected(Fl_Widget* widget);
bool selected(const Fl_Widget* widget);

// On a button (any Fl_Button) the value is the button's own state,
// Fl_Button::value(), as the value flag is a button's state in FLTK 2.0.
void set_value(Fl_Widget* widget);
void clear_value(Fl_Widget* widget);
bool value(const Fl_Widget* widget);
// Fl_Button::value(on), keeping the changed flag as it was (FLTK 1.3's
// value() clears it; a value given in a description does not).
void setButtonValue(Fl_Button* button, bool on);

void set_click_to_focus(Fl_Widget* widget);
void clear_click_to_focus(Fl_Widget* widget);
bool click_to_focus(const Fl_Widget* widget);

// Keyboard navigation: FLTK 1.3's visible focus. Clearing it clears
// click-to-focus too, as FLTK 2.0 does.
void set_tab_to_focus(Fl_Widget* widget);
void clear_tab_to_focus(Fl_Widget* widget);
bool tab_to_focus(const Fl_Widget* widget);

// One flag seen from two sides. Sliders, scrollbars and rollers also get it
// as FLTK 1.3's orientation bit of type().
void set_vertical(Fl_Widget* widget);
void set_horizontal(Fl_Widget* widget);
bool vertical(const Fl_Widget* widget);

}  // namespace lodra::toolkit

#endif
