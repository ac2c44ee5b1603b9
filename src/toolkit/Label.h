// Label and tooltip texts, copied and owned by the widget. Lines longer than
// 1024 bytes are cut there and texts to 64 lines: what the X server and Xft
// draw in a moment at every font size lodra gives (at most 128 pixels).
#ifndef LODRA_TOOLKIT_LABEL_H
#define LODRA_TOOLKIT_LABEL_H

#include <string>

class Fl_Widget;

namespace lodra::toolkit {

// A copy of `text` as the label; for a window, its title (Fl_Window's own
// copy_label, which FLTK 1.3 does not reach through an Fl_Widget pointer).
void label(Fl_Widget* widget, const char* text);
// A copy of `text` as the tooltip, freed by the widget.
void tooltip(Fl_Widget* widget, const char* text);
// `text` when no line of it is too long to draw, else a copy in `storage`
// with each line cut, for texts that other widgets' parts draw as labels.
const char* drawable(const char* text, std::string& storage);

// FLTK 1.3 draws a label's first word as a symbol when it starts with '@'
// (but not "@@"), and the label's end from its last '@' on; its symbol
// parser reads outside the text for some of them ("@0" without its four
// rotation digits, a name with a byte above 127). `text`, or a copy in
// `storage` in which each such symbol is escaped by a second '@' so that
// FLTK draws it as text. Valid symbols and other texts are left as they are.
const char* safeSymbols(const char* text, std::string& storage);
// FLTK's normal label type, drawn so that no symbol past X's coordinates is
// drawn (withinXCoordinates). Installed before the first load and again by a
// label with an '@', so that the symbols FLTK's own classes give their parts
// (a spinner's arrows, in a program's own Fl_Spinner too) are guarded as well.
void guardSymbols();
// The widget's label as written, for what shows labels without symbols (menu
// entries, browser lines): the text label() was given when it escaped it and
// the label is still that escaped form, else the label itself ("" for none).
const char* writtenLabel(const Fl_Widget* widget);

}  // namespace lodra::toolkit

#endif
