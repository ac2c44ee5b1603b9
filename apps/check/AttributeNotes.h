// What each attribute of the vocabulary takes and does, for lodra-check
// --tags: the kind of its value (the listing shows the kind the library
// declares for the setter, this one where it declares none) and its meaning
// on FLTK 1.3. Keyed by the qualified name, which names exactly one setter; a
// test fails when the registry has an attribute that is not here.
#ifndef LODRA_APPS_ATTRIBUTENOTES_H
#define LODRA_APPS_ATTRIBUTENOTES_H

#include <cstring>

namespace lodra::apps {

// Two constant tables of short texts and the two searches that read them. attributeNote first
// decides whether a tag may own a dotted name and then looks the whole name up in kAttributeNotes,
// while tagNote looks a bare tag up in kTagNotes. Both scan from the top and stop at the first
// match. What they return points into the tables, so a caller frees nothing, and null means no
// match, so a caller tests the result before using it. Nothing here changes the tables, and the
// searches keep no state between calls.
struct AttributeNote {
  // The search key, compared whole and byte by byte, so case counts: "packedGroup.spacing" matches
  // and "packedgroup.spacing" does not. It must not be null, since the searches pass it to strcmp
  // without a test.
  const char* qualified;
  // Free text for display. Nothing in this header branches on it, so a row may bring in a new
  // wording such as "flex type" without a change to the searches.
  const char* kind;
  // Shown text, complete as it stands: the "(extension)" at the end of some rows is part of the
  // string, and no code here adds it.
  const char* meaning;
};

// The order of the rows and their groups serve the reader only, because the keys are distinct. A
// second row with the same key would never be reached, since the scan stops at the first. The same
// last name under another level is a row of its own: "widget.value", "button.value" and
// "clockOutput.value" are three keys with three kinds of text. As an inline variable the table is
// one object for the whole program, so a row has the same address in every source file that
// includes this header.
inline constexpr AttributeNote kAttributeNotes[] = {
    // Geometry, in pixels.
    {"rectangle.x", "integer", "position from the left of the enclosing container"},
    {"rectangle.y", "integer", "position from the top of the enclosing container"},
    {"rectangle.w", "integer", "width"},
    {"rectangle.h", "integer", "height"},
    // Texts.
    {"widget.label", "text", "the label; @ at the start draws an FLTK symbol (@@ for @)"},
    {"widget.tooltip", "text", "the tooltip shown when the pointer rests on the widget"},
    {"widget.context", "text",
     "the translation context of the element's texts (gettext's msgctxt)"},
    {"widget.comment", "text", "a note on the element's texts for translators"},
    // Flags.
    {"widget.activate", "flag", "0 makes the widget inactive: drawn greyed, takes no events"},
    {"widget.changed", "flag", "the changed flag that Fl_Widget::changed() reads"},
    {"widget.click_to_focus", "flag", "kept by lodra, not shown on FLTK 1.3"},
    {"widget.output", "flag", "1 makes the widget display only: it takes no events"},
    {"widget.selected", "flag",
     "an item: the chosen entry of its menu, a selected line of its browser"},
    {"widget.tab_to_focus", "flag", "0 keeps the keyboard focus from moving to the widget"},
    {"widget.value", "flag",
     "an item: a toggle entry, checked with 1; a button: its state; kept on other widgets"},
    {"widget.visible", "flag", "0 hides the widget"},
    {"widget.vertical", "flag",
     "1 makes a slider, scrollbar, thumb wheel or packed group vertical"},
    {"widget.horizontal", "flag",
     "1 makes a slider, scrollbar, thumb wheel or packed group horizontal"},
    // Colours: 0-255 from FLTK's colour map, above that 0xRRGGBB00; 0 is the default.
    {"widget.color", "colour", "the background"},
    {"widget.labelcolor", "colour", "the label"},
    {"widget.textcolor", "colour", "the text of inputs, outputs, browsers and menus"},
    {"widget.selection_color", "colour", "a pressed button, a selection, a slider's knob"},
    {"widget.selection_textcolor", "colour", "kept by lodra, not shown on FLTK 1.3"},
    {"widget.buttoncolor", "colour", "kept by lodra, not shown on FLTK 1.3"},
    {"widget.highlight_color", "colour", "a button under the pointer"},
    {"widget.highlight_textcolor", "colour", "a button's label under the pointer"},
    // Sizes and fonts.
    {"widget.labelsize", "size", "the label's font size in pixels; 0 is the default"},
    {"widget.textsize", "size", "the text's font size in pixels; 0 is the default"},
    {"widget.leading", "size", "kept by lodra, not shown on FLTK 1.3"},
    {"widget.scrollbar_width", "unsigned", "the width of the widget's scrollbars (low 8 bits)"},
    {"widget.labelfont", "font", "the label's font: a family, optionally bold and italic"},
    {"widget.textfont", "font", "the text's font: a family, optionally bold and italic"},
    {"widget.labeltype", "label type", "normal, none, shadow, engraved or embossed"},
    {"widget.style", "style", "the look of a new widget of that class"},
    {"widget.image", "symbol", "an FLTK symbol or box type drawn as the widget's image"},
    // Class attributes.
    {"button.set", "flag", "1 turns the button on (Fl_Button::set), 0 off: the same as value"},
    {"button.value", "flag", "1 on, 0 off (Fl_Button::value): the same as set and widget.value"},
    {"clockOutput.value", "seconds", "the time shown, in seconds since the epoch"},
    {"adjuster.soft", "integer", "nonzero (the default) lets a drag go past the range"},
    {"dial.angle1", "short", "degrees, clockwise from straight down, of the minimum (default 45)"},
    {"dial.angle2", "short", "degrees of the maximum (default 315)"},
    {"slider.slider_size", "integer", "the knob's length in pixels; 0 is FLTK's default"},
    {"slider.tick_size", "integer", "kept by lodra; FLTK 1.3 sliders draw no ticks"},
    {"scrollbar.pagesize", "integer",
     "how far Page Up, Page Down and a click in the trough move the value"},
    {"group.resizable", "id", "the widget with this id is resized with the container"},
    {"packedGroup.spacing", "integer", "pixels between the packed children (Fl_Pack::spacing)"},
    // Extensions: attributes lodra adds to the format (the README's "Extensions").
    {"widget.align", "alignment", "where the label and image go: left|inside, top, ..."},
    {"widget.box", "box", "the box type drawn behind the widget: flat, round_up, up_box, ..."},
    {"widget.image_file", "file",
     "an image file drawn as the widget's image, beside the description"},
    {"valuator.minimum", "number", "the smallest number of the range"},
    {"valuator.maximum", "number", "the largest number of the range"},
    {"valuator.step", "number", "what a drag or a key rounds the number to; 0 for none"},
    {"valuator.number", "number", "the number the valuator starts at, kept as written"},
    {"button.shortcut", "key", "the key that presses the button: Ctrl+Q, Alt+F4, F1, ..."},
    {"input.shortcut", "key", "the key that moves the keyboard focus into the field"},
    {"input.secret", "flag", "1 shows the text as dots"},
    {"valueInput.shortcut", "key", "the key that moves the keyboard focus into the field"},
    {"item.shortcut", "key", "the key that picks the entry, shown beside it"},
    {"itemGroup.shortcut", "key", "the key that opens the submenu"},
    {"widget.callback", "callback", "the program's callback of that name (lodra::Callbacks)"},
    {"widget.when", "when",
     "when the callback runs: changed, release, enter_key, ... joined with |"},
    // The radio flag of every button, and the attributes of the tags beyond the
    // format's (see kTagNotes), marked as extensions.
    {"button.radio", "flag", "1 makes the button one of a radio set with its radio siblings"},
    {"button.down_box", "box", "the box drawn while the button is on: round_down, ..."},
    {"choice.down_box", "box", "the box of the chosen entry in the open menu"},
    {"cycleButton.down_box", "box", "the box of the chosen entry in the open menu"},
    {"menuBar.down_box", "box", "the box of the chosen entry in an open menu"},
    {"popupMenu.down_box", "box", "the box of the chosen entry in the open menu"},
    {"slider.nice", "flag",
     "1 draws FLTK's nice slider, a knob in a groove; 0 the class's own look"},
    {"valueSlider.fill", "flag",
     "1 fills the track up to the number, as FLTK's fill slider; 0 the plain look"},
    {"item.toggle", "flag", "1 makes the entry a toggle entry, checked or not by its value"},
    {"item.radio", "flag",
     "1 makes the entry a radio entry: picking it clears the radio entries next to it"},
    {"counter.lstep", "number", "what the outer arrows add or take away (default 1) (extension)"},
    {"spinner.minimum", "number", "the smallest number of the range (default 1) (extension)"},
    {"spinner.maximum", "number", "the largest number of the range (default 100) (extension)"},
    {"spinner.step", "number", "what the arrows and Up and Down add or take away (extension)"},
    {"spinner.number", "number", "the number the spinner starts at, kept as written (extension)"},
    {"spinner.float", "flag",
     "1 takes decimals and shows the step's, 0 whole numbers; else as the step has (extension)"},
    {"progress.minimum", "number", "the number of an empty bar (default 0) (extension)"},
    {"progress.maximum", "number", "the number of a full bar (default 100) (extension)"},
    {"progress.number", "number", "the number shown, drawn within the range (extension)"},
    {"wizard.current", "child", "the child shown: its index from 0, or its id (extension)"},
    // Extension tags: text widgets, trees, input choices, check browsers.
    {"textDisplay.text", "text", "the text shown, in the buffer the widget owns (extension)"},
    {"textDisplay.wrap", "flag", "1 wraps lines at the widget's right edge (extension)"},
    {"tree.showroot", "flag", "0 hides the root item; its children show as top-level (extension)"},
    {"tree.showcollapse", "flag", "0 hides the open and close boxes (extension)"},
    {"tree.root_label", "text", "the root item's label (default ROOT) (extension)"},
    {"tree.connectorstyle", "connector style",
     "the lines between items: none, dotted or solid (extension)"},
    {"tree.selectmode", "selection mode",
     "what a click selects: none, single or multi (extension)"},
    {"tree.sortorder", "sort order",
     "the order of the items: none, ascending or descending (extension)"},
    {"treeItem.open", "flag", "0 shows the item closed, its items hidden (extension)"},
    {"inputChoice.text", "text", "the text in the input (extension)"},
    {"inputChoice.down_box", "box", "the box of the chosen entry in the open menu (extension)"},
    // Layouts (FLTK 1.4's Fl_Flex and Fl_Grid) and their children's places.
    {"flex.type", "flex type",
     "row or column (the default): the direction of the children (extension)"},
    {"flex.margin", "margin",
     "pixels inside the edges: one, or left, top, right, bottom (extension)"},
    {"flex.gap", "gap", "pixels between children (extension)"},
    {"grid.layout", "pair", "the number of rows and of columns (extension)"},
    {"grid.margin", "margin",
     "pixels inside the edges: one, or left, top, right, bottom (extension)"},
    {"grid.gap", "gap",
     "pixels between rows and columns: one, or the rows', the columns' (extension)"},
    {"grid.col_width", "list", "each column's least width (extension)"},
    {"grid.col_weight", "list", "each column's share of the extra width (default 50) (extension)"},
    {"grid.col_gap", "list", "the gap right of each column; -1 the grid's (extension)"},
    {"grid.row_height", "list", "each row's least height (extension)"},
    {"grid.row_weight", "list", "each row's share of the extra height (default 50) (extension)"},
    {"grid.row_gap", "list", "the gap below each row; -1 the grid's (extension)"},
    {"widget.fixed", "fixed size",
     "in a flex: the child's size along it in pixels, or auto for its label's"},
    {"widget.row", "cell", "in a grid: the child's row from 0"},
    {"widget.col", "cell", "in a grid: the child's column from 0"},
    {"widget.rowspan", "cell", "in a grid: the rows the child spans (default 1)"},
    {"widget.colspan", "cell", "in a grid: the columns the child spans (default 1)"},
    {"widget.cell_align", "cell alignment",
     "in a grid: the child's place in its cell: fill (default), center, top|left, ..."},
    {"window.modal", "flag", "1 makes the window modal: no other window takes events"},
    {"window.non_modal", "flag", "1 keeps the window above the others"},
    {"window.border", "flag", "0 shows the window without the window manager's frame"},
    {"window.xclass", "text", "the window's class for the window manager"},
    {"window.size_range", "size range",
     "least width and height, optionally the largest: FLTK's size_range"},
};

// What a listing says of a tag beyond the format's, after its class.
struct TagNote {
  // A bare tag without a dot, unlike the key of AttributeNote. It is compared whole and with case,
  // so "tree" does not match the row of "treeItem".
  const char* tag;
  // Carries no "(extension)" marker, unlike several attribute meanings.
  const char* meaning;
};

// Independent of kAttributeNotes: "slider" has attribute rows there and no row here, while
// "counter" is in both. A new tag with attributes of its own therefore needs its entry here and
// its rows there.
inline constexpr TagNote kTagNotes[] = {
    {"roundButton", "a button with a round light, on or off"},
    {"counter", "a number between arrows that step it, small and large steps"},
    {"simpleCounter", "a counter with the small steps' arrows only"},
    {"spinner", "a number field with up and down arrows"},
    {"progress", "a bar filled as far as its number lies in its range"},
    {"multiLineInput", "a text field of several lines"},
    {"tile", "children side by side whose borders the mouse drags"},
    {"wizard", "shows one of its children at a time"},
    {"subwindow", "a window inside the window it stands in; its children are placed in it"},
    {"textDisplay", "a text of several lines, shown from a buffer the widget owns"},
    {"textEditor", "a text display that the user edits"},
    {"tree", "items in a tree, opened and closed, from its nested elements"},
    {"treeItem", "an item of a tree that holds items of its own"},
    {"inputChoice", "a text field with a menu of choices from its nested items"},
    {"checkBrowser", "lines with check boxes, one per nested item"},
    {"flex", "children in a row or a column that share its size (FLTK 1.4's Fl_Flex)"},
    {"grid", "children in the cells of rows and columns (FLTK 1.4's Fl_Grid)"},
};

// The tag must not be null, as it goes straight to strcmp; attributeNote, in contrast, gives a
// null tag a meaning. The returned pointer stays valid for the whole run, because it refers to a
// table with static storage.
inline const TagNote* tagNote(const char* tag) {
  // The loop variable has to be a reference: its address is returned, and the address of a copy
  // would dangle as soon as the function ends.
  for (const TagNote& note : kTagNotes)
    if (std::strcmp(note.tag, tag) == 0) return &note;
  // Having no row is an ordinary answer: "button" ends here, for example, since the table lists no
  // such tag.
  return nullptr;
}

// The note of an attribute registered by the factory of `tag`, whose own
// names are "tag.name" (and "rectangle.name" for the geometry of "widget");
// null when there is none.
inline const AttributeNote* attributeNote(const char* tag, const char* qualified) {
  // Splits at the first dot, so what stands before it is the level that owns the name. For
  // "widget.color" the dot is at offset 6.
  const char* point = std::strchr(qualified, '.');
  // Every key in the table has a dot, so a name without one could not match. Leaving here also
  // keeps the null pointer out of the subtraction below.
  if (!point) return nullptr;
  // A level that no tag serves lists only its own names.
  if (!tag) {
    // With a null tag the ownership test is skipped and any row may match: "valuator.step" gives
    // its row here, but gives null when the tag is "slider". This branch has to come before strlen
    // and strcmp read the tag.
    for (const AttributeNote& note : kAttributeNotes)
      if (std::strcmp(note.qualified, qualified) == 0) return &note;
    // Reached when the dotted name has no row at all, as no tag narrowed the search.
    return nullptr;
  }
  // The length of the level without its dot: 11 for "packedGroup.spacing". The cast makes it the
  // unsigned type that strlen returns; the difference is not negative, because the dot lies inside
  // the string.
  std::size_t prefix = static_cast<std::size_t>(point - qualified);
  // Both halves are needed. The level is not terminated at its dot, so only its first characters
  // are compared, and that alone would let a longer tag through: "treeItem" agrees with
  // "tree.showroot" on four characters, but its length is 8, not 4.
  bool own = std::strlen(tag) == prefix && std::strncmp(tag, qualified, prefix) == 0;
  // The 10 is the length of "rectangle." with its dot, so a longer level that merely starts with
  // the same letters does not pass. This exception lets the tag "widget" answer for "rectangle.w",
  // although the two prefixes differ.
  bool geometry = std::strcmp(tag, "widget") == 0 && std::strncmp(qualified, "rectangle.", 10) == 0;
  // A name from another level is refused even when it has a row: the tag "button" with
  // "widget.label" gives null. A caller thus cannot tell from null alone whether the tag does not
  // own the name or the table lacks it.
  if (!own && !geometry) return nullptr;
  // Searches by the qualified name as passed, not by one built from the tag, which is why the
  // geometry rows are found under "rectangle." when the tag is "widget".
  for (const AttributeNote& note : kAttributeNotes)
    if (std::strcmp(note.qualified, qualified) == 0) return &note;
  // The tag owns the name but no row describes it.
  return nullptr;
}

}  // namespace lodra::apps

#endif
