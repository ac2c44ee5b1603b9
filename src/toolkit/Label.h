// Label and tooltip texts, copied and owned by the widget. Lines longer than
// 4096 bytes are cut there: the X server cannot draw a much longer line.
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

}  // namespace lodra::toolkit

#endif
