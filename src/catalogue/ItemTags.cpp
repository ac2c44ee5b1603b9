// The extension tags of FLTK 1.3 classes whose content comes from nested
// elements or from a text, defined through the public API only, as a
// program defines its own tags.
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
#include "toolkit/ItemWidgets.h"
#include "toolkit/Label.h"
#include "toolkit/Menus.h"
#include "toolkit/MoreWidgets.h"
#include "toolkit/TextWidgets.h"

namespace lodra {

namespace {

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

template <class W>
Fl_Widget* make() {
  return new W(0, 0, 0, 0, nullptr);
}
Fl_Widget* makeTreeItem() {
  return new tk::TreeItem();
}

// A container whose nested widgets the toolkit keeps as its entries.
// `accepts`: the FLTK class that the tag's own setters take the widget as.
TagDefinition itemContainer(const char* tag, const char* parent, Fl_Widget* (*maker)(),
                            const char* widgetClass,
                            std::vector<AttributeDefinition> attributes = {},
                            bool (*accepts)(const Fl_Widget*) = nullptr) {
  TagDefinition d;
  d.accepts = accepts;
  d.tag = tag;
  d.parent = parent;
  d.kind = TagKind::Container;
  d.make = maker;
  d.attributes = std::move(attributes);
  d.widgetClass = widgetClass;
  d.childGroup = tk::childContainer;
  d.childrenDone = tk::childrenDone;
  return d;
}

}  // namespace

void defineItemTags() {
  // A menu item's entry: a toggle entry that may start unchecked, a radio entry.
  defineAttribute("item", "toggle", parsed<Fl_Widget, bool, parseFlag, tk::menuToggle>,
                  &kinds::wholeFlag);
  defineAttribute("item", "radio", parsed<Fl_Widget, bool, parseFlag, tk::menuRadio>,
                  &kinds::wholeFlag);
  TagDefinition textDisplay;
  textDisplay.tag = "textDisplay";
  textDisplay.make = make<tk::TextDisplay>;
  textDisplay.attributes = {{"text", textDisplayText, &kinds::text},
                            {"wrap", textDisplayWrap, &kinds::boolean}};
  textDisplay.widgetClass = "Fl_Text_Display";
  textDisplay.accepts = isWidgetOf<Fl_Text_Display>;
  defineTag(textDisplay);
  defineLeaf<tk::TextEditor>("textEditor", "textDisplay", {}, "Fl_Text_Editor");
  defineTag(itemContainer("tree", "group", make<tk::Tree>, "Fl_Tree",
                          {{"showroot", treeShowroot, &kinds::boolean},
                           {"showcollapse", treeShowcollapse, &kinds::boolean},
                           {"root_label", treeRootLabel, &kinds::text},
                           {"connectorstyle", treeConnectorstyle, &kConnectorStyle},
                           {"selectmode", treeSelectmode, &kSelectMode},
                           {"sortorder", treeSortorder, &kSortOrder}},
                          isWidgetOf<Fl_Tree>));
  // Its nested elements become its children, as an item group's do; its
  // setter checks its class itself.
  defineTag(itemContainer("treeItem", "itemGroup", makeTreeItem, "Fl_Group",
                          {{"open", treeItemOpen, &kinds::boolean}}));
  defineTag(itemContainer(
      "inputChoice", "group", make<tk::InputChoice>, "Fl_Input_Choice",
      {{"text", inputChoiceText, &kinds::text},
       {"down_box", parsed<Fl_Widget, Fl_Boxtype, parseBox, tk::downBox>, &kinds::box}},
      isWidgetOf<Fl_Input_Choice>));
  defineTag(itemContainer("checkBrowser", "browser", make<tk::CheckBrowser>, "Fl_Check_Browser"));
}

}  // namespace lodra
