// The setters and kinds of the extension tags whose content comes from nested
// elements or from a text: textDisplay, textEditor, tree, treeItem,
// inputChoice and checkBrowser (ItemTags.cpp), and of a menu item's entry,
// named by rows of the vocabulary table.
#ifndef LODRA_CATALOGUE_ITEMTAGS_H
#define LODRA_CATALOGUE_ITEMTAGS_H

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>

namespace lodra::items {

// A menu item's entry: a toggle entry that may start unchecked, a radio entry.
extern const AttributeSetter setMenuToggle, setMenuRadio;

void textDisplayText(Fl_Widget* w, const char* v, WidgetCreator* creator);
void textDisplayWrap(Fl_Widget* w, const char* v, WidgetCreator* creator);
void treeShowroot(Fl_Widget* w, const char* v, WidgetCreator* creator);
void treeShowcollapse(Fl_Widget* w, const char* v, WidgetCreator* creator);
void treeRootLabel(Fl_Widget* w, const char* v, WidgetCreator* creator);
void treeConnectorstyle(Fl_Widget* w, const char* v, WidgetCreator* creator);
void treeSelectmode(Fl_Widget* w, const char* v, WidgetCreator* creator);
void treeSortorder(Fl_Widget* w, const char* v, WidgetCreator* creator);
void treeItemOpen(Fl_Widget* w, const char* v, WidgetCreator* creator);
void inputChoiceText(Fl_Widget* w, const char* v, WidgetCreator* creator);
extern const AttributeKind kConnectorStyle, kSelectMode, kSortOrder;

// A tree item, built without geometry.
Fl_Widget* makeTreeItem();

}  // namespace lodra::items

#endif
