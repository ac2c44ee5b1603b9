// The setters of the extension tags of FLTK 1.3 classes whose content comes
// from nested elements or from a text (rows of the vocabulary table), and of
// a menu item's toggle and radio entries.
#include "catalogue/ItemTags.h"

#include <strings.h>

#include <string>

#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Tree.H>

#include <lodra/AttributeKind.h>
#include <lodra/Attributes.h>
#include <lodra/Vocabulary.h>

#include "attributes/Extensions.h"
#include "toolkit/Containers.h"
#include "toolkit/Fltk13Widgets.h"
#include "toolkit/ItemWidgets.h"
#include "toolkit/Label.h"
#include "toolkit/Menus.h"
#include "toolkit/TextWidgets.h"

namespace lodra::items {

namespace tk = toolkit;

// Names of FLTK's values, each list ending at a null, beside the values in
// the same order. They match without regard to case; an unknown name leaves
// the value as it was, as every named value does.
const char* const kConnectorNames[] = {"none", "dotted", "solid", nullptr};
const Fl_Tree_Connector kConnectors[] = {FL_TREE_CONNECTOR_NONE, FL_TREE_CONNECTOR_DOTTED,
                                         FL_TREE_CONNECTOR_SOLID};
const char* const kSelectNames[] = {"none", "single", "multi", nullptr};
const Fl_Tree_Select kSelects[] = {FL_TREE_SELECT_NONE, FL_TREE_SELECT_SINGLE,
                                   FL_TREE_SELECT_MULTI};
const char* const kSortNames[] = {"none", "ascending", "descending", nullptr};
const Fl_Tree_Sort kSorts[] = {FL_TREE_SORT_NONE, FL_TREE_SORT_ASCENDING, FL_TREE_SORT_DESCENDING};

// The index of `text` among `names`, or -1.
int nameIndex(const char* text, const char* const* names) {
  for (int i = 0; names[i]; ++i)
    if (strcasecmp(text, names[i]) == 0) return i;
  return -1;
}

template <const char* const* names>
ValueCheck checkName(const char* text) {
  return {nameIndex(text, names) >= 0 ? ValueCheck::Converts : ValueCheck::Fails, 0};
}
template <const char* const* names>
const char* const* namesOf() {
  return names;
}

const AttributeKind kConnectorStyle{
    "connector style", "none, dotted or solid",  checkName<kConnectorNames>,
    nullptr,           namesOf<kConnectorNames>, 0,
};
const AttributeKind kSelectMode{
    "selection mode", "none, single or multi", checkName<kSelectNames>,
    nullptr,          namesOf<kSelectNames>,   0,
};
const AttributeKind kSortOrder{
    "sort order",          "none, ascending or descending",
    checkName<kSortNames>, nullptr,
    namesOf<kSortNames>,   0,
};

// The texts a person reads (text, root_label) go through translated(): a
// translated load shows them in the user's language, as it does labels.

// --- Text widgets. The text goes into the buffer the widget shows.
void textDisplayText(Fl_Widget* w, const char* v, WidgetCreator*) {
  if (Fl_Text_Buffer* b = static_cast<Fl_Text_Display*>(w)->buffer()) b->text(translated(v));
}
void textDisplayWrap(Fl_Widget* w, const char* v, WidgetCreator*) {
  bool on = fromString<bool>(v);
  if (auto* d = dynamic_cast<tk::TextDisplay*>(w))
    d->wrap(on);
  else if (auto* e = dynamic_cast<tk::TextEditor*>(w))
    e->wrap(on);
}

// --- Tree options, set before the items are built at the end tag.
Fl_Tree* tree(Fl_Widget* w) {
  return static_cast<Fl_Tree*>(w);
}
void treeShowroot(Fl_Widget* w, const char* v, WidgetCreator*) {
  tree(w)->showroot(fromString<bool>(v));
}
void treeShowcollapse(Fl_Widget* w, const char* v, WidgetCreator*) {
  tree(w)->showcollapse(fromString<bool>(v));
}
void treeRootLabel(Fl_Widget* w, const char* v, WidgetCreator*) {
  std::string storage, escaped;
  // Copied by the item; escaped as the items' labels are.
  tree(w)->root_label(tk::safeSymbols(tk::drawable(translated(v), storage), escaped));
}
void treeConnectorstyle(Fl_Widget* w, const char* v, WidgetCreator*) {
  int i = nameIndex(v, kConnectorNames);
  if (i >= 0) tree(w)->connectorstyle(kConnectors[i]);
}
void treeSelectmode(Fl_Widget* w, const char* v, WidgetCreator*) {
  int i = nameIndex(v, kSelectNames);
  if (i >= 0) tree(w)->selectmode(kSelects[i]);
}
void treeSortorder(Fl_Widget* w, const char* v, WidgetCreator*) {
  int i = nameIndex(v, kSortNames);
  if (i >= 0) tree(w)->sortorder(kSorts[i]);
}
void treeItemOpen(Fl_Widget* w, const char* v, WidgetCreator*) {
  if (auto* item = dynamic_cast<tk::TreeItem*>(w)) item->open(fromString<bool>(v));
}

// --- Input choice: the input's text.
void inputChoiceText(Fl_Widget* w, const char* v, WidgetCreator*) {
  static_cast<Fl_Input_Choice*>(w)->value(translated(v));
}

Fl_Widget* makeTreeItem() {
  return new tk::TreeItem();
}

const AttributeSetter setMenuToggle = parsed<Fl_Widget, bool, parseFlag, tk::menuToggle>;
const AttributeSetter setMenuRadio = parsed<Fl_Widget, bool, parseFlag, tk::menuRadio>;

}  // namespace lodra::items
