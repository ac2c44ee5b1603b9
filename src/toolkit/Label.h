// Label and tooltip texts, copied and owned by the widget.
#ifndef LODRA_TOOLKIT_LABEL_H
#define LODRA_TOOLKIT_LABEL_H

class Fl_Widget;

namespace lodra::toolkit {

// A copy of `text` as the label; for a window, its title (Fl_Window's own
// copy_label, which FLTK 1.3 does not reach through an Fl_Widget pointer).
void label(Fl_Widget* widget, const char* text);
// A copy of `text` as the tooltip, freed by the widget.
void tooltip(Fl_Widget* widget, const char* text);

}  // namespace lodra::toolkit

#endif
