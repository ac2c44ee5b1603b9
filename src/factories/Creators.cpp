#include <lodra/Creators.h>

#include <stdexcept>

#include <FL/Fl_Group.H>

#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>

#include "toolkit/Containers.h"
#include "toolkit/Geometry.h"

namespace lodra {

Fl_Widget* HierarhyWidgetCreatorBase::newWidgetKeepingGroup() {
  Fl_Group* current = Fl_Group::current();
  Fl_Widget* widget = newWidget();
  Fl_Group::current(current);
  return widget;
}

Fl_Widget* HierarhyWidgetCreatorBase::create(const char** attributes) {
  // FLTK 1.3's groups make themselves current when built; a leaf of such a
  // class (a program's own) must not take the elements after it.
  Fl_Widget* widget = mayBeGroup_ ? newWidgetKeepingGroup() : newWidget();
  try {
    factory->setNewAttributes(widget, attributes, this);  // placed at its origin first
  } catch (...) {
    delete widget;  // FLTK takes it out of its group
    throw;
  }
  return widget;
}

GroupWidgetCreatorBase::~GroupWidgetCreatorBase() {
  delete[] resizableId;
}

Fl_Widget* GroupWidgetCreatorBase::newWidget() {
  return new toolkit::Group(0, 0, 0, 0);
}

Fl_Group* GroupWidgetCreatorBase::childGroup(Fl_Widget* container) {
  return toolkit::childContainer(container);
}

void GroupWidgetCreatorBase::childrenBuilt(Fl_Widget* container) {
  toolkit::childrenDone(container);
}

Fl_Widget* GroupWidgetCreatorBase::create(const char** attributes) {
  previous = Fl_Group::current();
  widget = newWidget();
  try {
    group = childGroup(widget);
    if (!group) throw std::logic_error("a container without a group for its children");
    factory->setNewAttributes(widget, attributes, this);  // placed at its origin first
  } catch (...) {
    Fl_Group::current(previous);
    delete widget;
    widget = nullptr;
    group = nullptr;
    throw;
  }
  group->begin();
  return widget;
}

void GroupWidgetCreatorBase::end() {
  // Restoring the group recorded at the start, rather than ending whatever
  // is current, keeps a nested window (built top-level) from leaving its
  // later siblings without a parent.
  Fl_Group::current(previous);
  if (resizableId) {
    Fl_Widget* resizable = gui->find(resizableId);
    group->resizable(resizable);
    // A browser holds its entries apart but is itself a group: it names the
    // same child, so that the widget a program finds tells the outcome.
    Fl_Group* own = widget->as_group();
    if (own && own != group) own->resizable(resizable);
  }
  childrenBuilt(widget);
}

void GroupWidgetCreatorBase::resizable(const char* id) {
  char* copy = copyString(id);
  delete[] resizableId;
  resizableId = copy;
}

Placement GroupWidgetCreatorBase::placementOf(const Fl_Widget* child) const {
  switch (toolkit::nestingOf(widget, child)) {
    case toolkit::Nesting::Entry:
      return Placement::Entry;
    case toolkit::Nesting::NotAnEntry:
      return Placement::NotAnEntry;
    case toolkit::Nesting::Page:
      return Placement::Page;
    case toolkit::Nesting::NotAPage:
      return Placement::NotAPage;
    case toolkit::Nesting::Child:
      break;
  }
  return Placement::Child;
}

Fl_Widget* WindowCreator::newWidget() {
  return new toolkit::Window(0, 0);
}

void setGroupResizable(Fl_Widget*, const char* value, WidgetCreator* creator) {
  dynamic_cast<GroupWidgetCreatorBase&>(*creator).resizable(value);
}

}  // namespace lodra
