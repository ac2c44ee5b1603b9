#include "toolkit/Label.h"

#include <FL/Fl_Window.H>

namespace lodra::toolkit {

void label(Fl_Widget* w, const char* text) {
  if (Fl_Window* window = w->as_window())
    window->copy_label(text);
  else
    w->copy_label(text);
}

void tooltip(Fl_Widget* w, const char* text) {
  w->copy_tooltip(text);
}

}  // namespace lodra::toolkit
