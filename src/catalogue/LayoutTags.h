// The setters and kinds of the layouts flex and grid, of a child's place in
// them, and of the windows' dialog settings (LayoutTags.cpp), named by rows of
// the vocabulary table.
#ifndef LODRA_CATALOGUE_LAYOUTTAGS_H
#define LODRA_CATALOGUE_LAYOUTTAGS_H

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>

namespace lodra::layout {

void setFlexType(Fl_Widget* w, const char* text, WidgetCreator* creator);
void setMargin(Fl_Widget* w, const char* text, WidgetCreator* creator);
void setFlexGap(Fl_Widget* w, const char* text, WidgetCreator* creator);
void setGridLayout(Fl_Widget* w, const char* text, WidgetCreator* creator);
void setGridGap(Fl_Widget* w, const char* text, WidgetCreator* creator);
extern const AttributeSetter setColWidth, setColWeight, setColGap, setRowHeight, setRowWeight,
    setRowGap;
// A child's place: in a flex, in a grid's cells.
void setFixed(Fl_Widget* w, const char* text, WidgetCreator* creator);
extern const AttributeSetter setCellRow, setCellCol, setCellRowspan, setCellColspan;
void setCellAlign(Fl_Widget* w, const char* text, WidgetCreator* creator);
// Windows.
extern const AttributeSetter setModal, setNonModal;
void setBorder(Fl_Widget* w, const char* text, WidgetCreator* creator);
void setXclass(Fl_Widget* w, const char* text, WidgetCreator* creator);
void setSizeRange(Fl_Widget* w, const char* text, WidgetCreator* creator);

extern const AttributeKind kFlexType, kMargin, kGap, kGridGap, kPair, kList, kFixed, kCount,
    kCellAlign, kSizeRange;

// A layout's end tag: its children placed, a layout of no size filling its
// container.
void layoutChildrenDone(Fl_Widget* w);

}  // namespace lodra::layout

#endif
