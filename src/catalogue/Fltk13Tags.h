// The setters and kinds of the FLTK 1.3 classes that the format has no tag
// for (Fltk13Tags.cpp), named by rows of the vocabulary table.
#ifndef LODRA_CATALOGUE_FLTK13TAGS_H
#define LODRA_CATALOGUE_FLTK13TAGS_H

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>

namespace lodra {

// Every button kind: one of a radio set. Buttons and menus: the box of a
// button that is on, of a menu's chosen entry. Sliders: FLTK's nice look;
// value sliders: filled up to the number.
extern const AttributeSetter setRadio, setDownBox, setNiceSlider, setFillSlider;
extern const AttributeSetter counterLstep;
extern const AttributeSetter spinnerMinimum, spinnerMaximum, spinnerStep, spinnerNumber,
    spinnerFloat;
extern const AttributeSetter progressMinimum, progressMaximum, progressNumber;
// A spinner's step: a number within what FLTK's spinner takes.
extern const AttributeKind kSpinnerStep;

// The child a wizard shows, by its index or its id: kept until the children
// exist, then shown alone (wizardChildrenDone).
void wizardCurrent(Fl_Widget* widget, const char* text, WidgetCreator* creator);
void wizardChildrenDone(Fl_Widget* widget);
extern const AttributeKind kChild;

}  // namespace lodra

#endif
