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

GroupWidgetCreatorBase::~GroupWidgetCreatorBase() = default;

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
  previous_ = Fl_Group::current();
  widget_ = newWidget();
  try {
    group_ = childGroup(widget_);
    if (!group_) throw std::logic_error("a container without a group for its children");
    factory->setNewAttributes(widget_, attributes, this);  // placed at its origin first
  } catch (...) {
    Fl_Group::current(previous_);
    delete widget_;
    widget_ = nullptr;
    group_ = nullptr;
    throw;
  }
  group_->begin();
  return widget_;
}

void GroupWidgetCreatorBase::end() {
  // Restoring the group recorded at the start, rather than ending whatever
  // is current, keeps a nested window (built top-level) from leaving its
  // later siblings without a parent.
  Fl_Group::current(previous_);
  if (resizableId_) {
    Fl_Widget* resizable = gui->find(resizableId_.get());
    group_->resizable(resizable);
    // A browser holds its entries apart but is itself a group: it names the
    // same child, so that the widget a program finds tells the outcome.
    Fl_Group* own = widget_->as_group();
    if (own && own != group_) own->resizable(resizable);
  }
  childrenBuilt(widget_);
}

void GroupWidgetCreatorBase::resizable(const char* id) {
  resizableId_.reset(copyString(id));
}

Placement GroupWidgetCreatorBase::placementOf(const Fl_Widget* child) const {
  switch (toolkit::nestingOf(widget_, child)) {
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
