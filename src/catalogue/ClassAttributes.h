// The attributes that belong to particular widget classes, and how a factory
// enters them.
#ifndef LODRA_CATALOGUE_CLASSATTRIBUTES_H
#define LODRA_CATALOGUE_CLASSATTRIBUTES_H

#include <initializer_list>

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>

namespace lodra {

// An attribute under its qualified name, "tag.name" (a literal).
struct ClassAttribute {
  const char* qualified;
  AttributeSetter setter;
  const AttributeKind& kind;
};

// Enters each attribute under its qualified name, then under its short name
// (the part after the point, kept as a pointer into the same literal), and
// declares the kind of its setter.
void registerClassAttributes(HierarhyWidgetFactory& factory,
                             std::initializer_list<ClassAttribute> attributes);

// The setters. Each takes the widget as the FLTK 1.3 class that is a base of
// every class below its factory: Fl_Button, Fl_Clock_Output, Fl_Adjuster,
// Fl_Dial, Fl_Slider, Fl_Scrollbar, Fl_Pack. "resizable" is setGroupResizable.
void buttonSet(Fl_Widget* w, const char* value, WidgetCreator* c);    // bool: set() or clear()
void buttonValue(Fl_Widget* w, const char* value, WidgetCreator* c);  // bool: value()
void clockOutputValue(Fl_Widget* w, const char* value,
                      WidgetCreator* c);  // long: seconds since the epoch
void adjusterSoft(Fl_Widget* w, const char* value, WidgetCreator* c);  // int
void dialAngle1(Fl_Widget* w, const char* value, WidgetCreator* c);    // short
void dialAngle2(Fl_Widget* w, const char* value, WidgetCreator* c);    // short
void sliderSliderSize(Fl_Widget* w, const char* value,
                      WidgetCreator* c);                                 // int: knob size in pixels
void sliderTickSize(Fl_Widget* w, const char* value, WidgetCreator* c);  // int
void scrollbarPagesize(Fl_Widget* w, const char* value, WidgetCreator* c);   // int
void packedGroupSpacing(Fl_Widget* w, const char* value, WidgetCreator* c);  // int

}  // namespace lodra

#endif
