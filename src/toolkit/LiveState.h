// What a reload inside a running program needs to know of widget classes:
// what a person changed in a widget (text typed, values, choices, scroll
// positions, a window's place), taken from one widget and given to another
// of its kind, and which of the values that a description sets differ
// between two widgets built from two texts, given to a third.
#ifndef LODRA_TOOLKIT_LIVESTATE_H
#define LODRA_TOOLKIT_LIVESTATE_H

#include <string>
#include <vector>

class Fl_Widget;

namespace lodra::toolkit {

// The widgets nested in `widget` as a description nests them, in order, in
// `nested` (emptied first): a menu's, browser's or tree's entries, a group's
// children less its built-in scrollbars; none for other widgets.
void nestedWidgets(Fl_Widget* widget, std::vector<Fl_Widget*>& nested);

// What a person may have changed in one widget.
struct Kept {
  enum Kind {
    Nothing,
    Text,       // an input or text editor: `text`, `position` and `mark`
    Number,     // a valuator or spinner: `number`
    Pressed,    // a button: `index` is its value
    Lines,      // a browser: `lines` selected (or checked), `index` the top line
    TreeItems,  // a tree: `paths` of the selected items, `index` its scroll position
    Page,       // a tab group or wizard: `index` of the chosen child
    Scrolled,   // a scroll group: `x`, `y`
    Entry,      // a choice or cycle button: `index` of the chosen entry
    Place       // a top-level window: `x`, `y`, `w`, `h`, `index` 1 when shown
  };
  Kind kind = Nothing;
  std::string text;
  int position = 0;
  int mark = 0;
  double number = 0;
  int index = 0;
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<int> lines;
  std::vector<std::string> paths;
};

// What a person may have changed in `widget` (kind Nothing when its class
// keeps nothing of the kind).
Kept keep(Fl_Widget* widget);
// Gives `widget` what `kept` holds, when it is of a class that holds it; a
// value outside the widget's range is brought into it, a line or page that
// is not there is left alone. A window is moved and sized but not shown.
void restore(Fl_Widget* widget, const Kept& kept);

// False when `before` and `after` (two widgets of one class built from two
// texts) differ in what a built widget cannot be given: an image, the
// values the layer keeps beside FLTK's (Extended's State), a layout's
// margins, gap and cells, the entries of a menu that are not made from
// nested widgets.
bool applicable(Fl_Widget* before, Fl_Widget* after);
// Gives `live` (of the same class) each value that differs between `before`
// and `after`: label and tooltip, label type, font, size and colour,
// alignment, box, colours, type, "when", active and visible (not the pages
// a tab group or wizard hides), a shortcut, a widget's geometry (not a
// top-level window's, which is the person's), a valuator's range and step
// (a progress bar's value too), a slider's size, the text font, size and
// colour of inputs, browsers, menus and text widgets. What a person changes
// (values, text, choices) is left as it is. True when anything differed.
bool applyChanges(Fl_Widget* live, Fl_Widget* before, Fl_Widget* after);

// True for a container whose entries are made from its nested widgets (a
// menu's, a browser's lines, a tree's items): entriesChanged() makes them
// again.
bool makesEntries(Fl_Widget* container);
// Tells `container`, whose nested entries were changed, to make its entries
// again (a menu's, a browser's lines, a tree's items), keeping what a person
// changed in it.
void entriesChanged(Fl_Widget* container);

}  // namespace lodra::toolkit

#endif
