// What lodra-preview does when a callback named in the description fires:
// it says so on standard output, so that a designer sees what each control
// will tell the program.
#ifndef LODRA_APPS_PREVIEW_CALLS_H
#define LODRA_APPS_PREVIEW_CALLS_H

#include <string>

#include <lodra/Callbacks.h>

class Fl_Widget;

namespace lodra::apps {

// The widget's value as a line shows it: an input's text and a menu's
// picked entry quoted, a valuator's number, a button's 0 or 1, a browser's
// line number and text (a check browser's with its box's 0 or 1), an input
// choice's text, a spinner's or progress bar's number, a tree's item (an
// item's are its menu's, browser's or tree's); "-" for a widget without one.
std::string valueText(Fl_Widget* widget);

// "NAME: TAG#ID = VALUE" (no "#ID" without an id).
std::string callLine(Fl_Widget* widget, const CallbackUse& use);

// A set that binds every name to writing its call line on standard output;
// a window's callback then closes the window as FLTK's own does.
Callbacks printingCallbacks();

}  // namespace lodra::apps

#endif
