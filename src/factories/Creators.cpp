#include <lodra/Creators.h>

#include <FL/Fl_Group.H>

#include <lodra/GUI.h>

#include "toolkit/Containers.h"

namespace lodra {

Fl_Widget* HierarhyWidgetCreatorBase::create(const char** attributes) {
  Fl_Widget* widget = newWidget();
  factory->setAttributes(widget, attributes, this);
  return widget;
}

GroupWidgetCreatorBase::~GroupWidgetCreatorBase() {
  delete[] resizableId;
}

Fl_Widget* GroupWidgetCreatorBase::newWidget() {
  return new toolkit::Group(0, 0, 0, 0);
}

Fl_Widget* GroupWidgetCreatorBase::create(const char** attributes) {
  previous = Fl_Group::current();
  widget = newWidget();
  group = toolkit::childContainer(widget);
  factory->setAttributes(widget, attributes, this);
  group->begin();
  return widget;
}

void GroupWidgetCreatorBase::end() {
  // Restoring the group recorded at the start, rather than ending whatever
  // is current, keeps a nested window (built top-level) from leaving its
  // later siblings without a parent.
  Fl_Group::current(previous);
  if (resizableId) group->resizable(gui->find(resizableId));
  toolkit::childrenDone(widget);
}

void GroupWidgetCreatorBase::resizable(const char* id) {
  char* copy = copyString(id);
  delete[] resizableId;
  resizableId = copy;
}

Fl_Widget* WindowCreator::newWidget() {
  return new toolkit::Window(0, 0);
}

void setGroupResizable(Fl_Widget*, const char* value, WidgetCreator* creator) {
  dynamic_cast<GroupWidgetCreatorBase&>(*creator).resizable(value);
}

}  // namespace lodra
