// The creator kinds: leaf widgets, containers and windows.
#ifndef LODRA_CREATORS_H
#define LODRA_CREATORS_H

#include <memory>
#include <type_traits>

#include <lodra/Factory.h>

class Fl_Group;

namespace lodra {

enum class Placement : int;

// A new T from its default constructor, or, for a class that has none, from
// its constructor taking only a label, given no label.
template <class T>
T* newWithoutLabel() {
  if constexpr (std::is_default_constructible_v<T>)
    return new T();
  else
    return new T(static_cast<const char*>(nullptr));
}

// Builds a leaf widget. Elements nested in a leaf become its later siblings,
// also when the widget is an FLTK group that made itself current.
// When a setter throws, the widget is deleted again before the exception
// leaves `create`.
class LODRA_API HierarhyWidgetCreatorBase : public WidgetCreator {
 public:
  // `mayBeGroup`: false when newWidget() makes no FLTK group, so that the
  // current group need not be given back after it.
  HierarhyWidgetCreatorBase(GUI* document, HierarhyWidgetFactory* owner, bool mayBeGroup = true)
      : gui(document), factory(owner), mayBeGroup_(mayBeGroup) {}
  Fl_Widget* create(const char** attributes) override;
  void end() override {}
  virtual Fl_Widget* newWidget() = 0;

 protected:
  GUI* gui;
  HierarhyWidgetFactory* factory;

 private:
  // newWidget(), giving back the group that was current before it.
  Fl_Widget* newWidgetKeepingGroup();
  bool mayBeGroup_;
};

// A leaf made with T(x, y, w, h, label), all zero and no label.
template <class T>
class HierarhyWidgetCreator : public HierarhyWidgetCreatorBase {
 public:
  HierarhyWidgetCreator(GUI* document, HierarhyWidgetFactory* owner)
      : HierarhyWidgetCreatorBase(document, owner, std::is_base_of_v<Fl_Group, T>) {}
  Fl_Widget* newWidget() override { return new T(0, 0, 0, 0, nullptr); }
};

// A leaf made with T's default or label-only constructor, with no label.
template <class T>
class HierarhyWidgetCreator0 : public HierarhyWidgetCreatorBase {
 public:
  HierarhyWidgetCreator0(GUI* document, HierarhyWidgetFactory* owner)
      : HierarhyWidgetCreatorBase(document, owner, std::is_base_of_v<Fl_Group, T>) {}
  Fl_Widget* newWidget() override { return newWithoutLabel<T>(); }
};

// Builds a container: the widgets of nested elements become its children in
// document order. The container is current only between its start and end
// tags; its end restores exactly the group that was current at its start.
// When a setter throws, the container is deleted again and the group of the
// start is current before the exception leaves `create`.
class LODRA_API GroupWidgetCreatorBase : public WidgetCreator {
 public:
  GroupWidgetCreatorBase(GUI* document, HierarhyWidgetFactory* owner)
      : gui(document), factory(owner) {}
  ~GroupWidgetCreatorBase() override;
  Fl_Widget* create(const char** attributes) override;
  void end() override;
  // A plain group, built without becoming current.
  virtual Fl_Widget* newWidget();

  // Keeps a copy of `id`; resolved with GUI::find at the end tag.
  void resizable(const char* id);
  // What `child`, a widget built inside this container, is to it: a child,
  // an entry of a menu, a tab page (or a widget that is none of these where
  // one is wanted). Told to load observers.
  Placement placementOf(const Fl_Widget* child) const;

 protected:
  // The group that receives the widgets of nested elements: the container
  // itself, or where the toolkit keeps a menu's entries.
  virtual Fl_Group* childGroup(Fl_Widget* container);
  // Called at the end tag, once every nested element has been ended.
  virtual void childrenBuilt(Fl_Widget* container);

  GUI* gui;
  HierarhyWidgetFactory* factory;

 private:
  Fl_Widget* widget_ = nullptr;  // what create returns: the root, the id entry
  Fl_Group* group_ = nullptr;    // where nested elements go (a menu's entries)
  std::unique_ptr<char[]> resizableId_;
  Fl_Group* previous_ = nullptr;  // current group when the element started
};

template <class T>
class GroupWidgetCreator : public GroupWidgetCreatorBase {
 public:
  using GroupWidgetCreatorBase::GroupWidgetCreatorBase;
  Fl_Widget* newWidget() override { return new T(0, 0, 0, 0, nullptr); }
};

// A container made with T's default or label-only constructor, with no label.
template <class T>
class GroupWidgetCreator0 : public GroupWidgetCreatorBase {
 public:
  using GroupWidgetCreatorBase::GroupWidgetCreatorBase;
  Fl_Widget* newWidget() override { return newWithoutLabel<T>(); }
};

// Builds a top-level window, whatever group is current.
class LODRA_API WindowCreator : public GroupWidgetCreatorBase {
 public:
  using GroupWidgetCreatorBase::GroupWidgetCreatorBase;
  Fl_Widget* newWidget() override;
};

// The "resizable" attribute of every container: records the id in its creator.
LODRA_API void setGroupResizable(Fl_Widget* widget, const char* value, WidgetCreator* creator);

}  // namespace lodra

#endif
