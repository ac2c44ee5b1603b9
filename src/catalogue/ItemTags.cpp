// The extension tags of FLTK 1.3 classes whose content comes from nested
// elements or from a text, defined through the public API only, as a
// program defines its own tags.
#include "catalogue/ItemTags.h"

#include <strings.h>

#include <string>

#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Tree.H>

#include <lodra/Attributes.h>
#include <lodra/Vocabulary.h>

#include "toolkit/Containers.h"
#include "toolkit/ItemWidgets.h"
#include "toolkit/Label.h"
#include "toolkit/TextWidgets.h"

namespace lodra {

namespace {

namespace tk = toolkit;

// A name of `names` (matched without regard to case) to its value; an
// unknown name leaves `value` as it was, as every named value does.
template <class E, size_t N>
bool findName(const char* text, const std::pair<const char*, E> (&names)[N], E& value) {
  for (const auto& entry : names)
    if (strcasecmp(text, entry.first) == 0) {
      value = entry.second;
      return true;
    }
  return false;
}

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
  std::string storage;
  tree(w)->root_label(tk::drawable(translated(v), storage));  // copied by the item
}
void treeConnectorstyle(Fl_Widget* w, const char* v, WidgetCreator*) {
  static const std::pair<const char*, Fl_Tree_Connector> names[] = {
      {"none", FL_TREE_CONNECTOR_NONE},
      {"dotted", FL_TREE_CONNECTOR_DOTTED},
      {"solid", FL_TREE_CONNECTOR_SOLID}};
  Fl_Tree_Connector style = tree(w)->connectorstyle();
  if (findName(v, names, style)) tree(w)->connectorstyle(style);
}
void treeSelectmode(Fl_Widget* w, const char* v, WidgetCreator*) {
  static const std::pair<const char*, Fl_Tree_Select> names[] = {{"none", FL_TREE_SELECT_NONE},
                                                                 {"single", FL_TREE_SELECT_SINGLE},
                                                                 {"multi", FL_TREE_SELECT_MULTI}};
  Fl_Tree_Select mode = tree(w)->selectmode();
  if (findName(v, names, mode)) tree(w)->selectmode(mode);
}
void treeSortorder(Fl_Widget* w, const char* v, WidgetCreator*) {
  static const std::pair<const char*, Fl_Tree_Sort> names[] = {
      {"none", FL_TREE_SORT_NONE},
      {"ascending", FL_TREE_SORT_ASCENDING},
      {"descending", FL_TREE_SORT_DESCENDING}};
  Fl_Tree_Sort order = tree(w)->sortorder();
  if (findName(v, names, order)) tree(w)->sortorder(order);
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
TagDefinition itemContainer(const char* tag, const char* parent, Fl_Widget* (*maker)(),
                            const char* widgetClass,
                            std::vector<AttributeDefinition> attributes = {}) {
  TagDefinition d;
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
  defineLeaf<tk::TextDisplay>("textDisplay", "widget",
                              {{"text", textDisplayText}, {"wrap", textDisplayWrap}},
                              "Fl_Text_Display");
  defineLeaf<tk::TextEditor>("textEditor", "textDisplay", {}, "Fl_Text_Editor");
  defineTag(itemContainer("tree", "group", make<tk::Tree>, "Fl_Tree",
                          {{"showroot", treeShowroot},
                           {"showcollapse", treeShowcollapse},
                           {"root_label", treeRootLabel},
                           {"connectorstyle", treeConnectorstyle},
                           {"selectmode", treeSelectmode},
                           {"sortorder", treeSortorder}}));
  // Its nested elements become its children, as an item group's do.
  defineTag(
      itemContainer("treeItem", "itemGroup", makeTreeItem, "Fl_Group", {{"open", treeItemOpen}}));
  defineTag(itemContainer("inputChoice", "group", make<tk::InputChoice>, "Fl_Input_Choice",
                          {{"text", inputChoiceText}}));
  defineTag(itemContainer("checkBrowser", "browser", make<tk::CheckBrowser>, "Fl_Check_Browser"));
}

}  // namespace lodra
