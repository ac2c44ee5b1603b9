// The vocabulary of a description: factories registered by tag, the creators
// they make for each element, and the attribute tables along their chains.
#ifndef LODRA_FACTORY_H
#define LODRA_FACTORY_H

#include <map>

#include <lodra/CString.h>

class Fl_Widget;

namespace lodra {

class GUI;
class WidgetFactory;

// Builds the widget of one element: made at its start tag, `create` runs once
// with the element's attributes, `end` once at its end tag, then it is deleted.
class WidgetCreator {
 public:
  virtual ~WidgetCreator() = default;
  // Builds the widget, applies `attributes` (expat's name/value array ending
  // at a null name, "id" included) and returns it; never null.
  virtual Fl_Widget* create(const char** attributes) = 0;
  // Finishes the element once everything nested in it has been ended.
  virtual void end() = 0;
};

// Serves one tag. Constructing a factory with a non-null tag registers it.
class WidgetFactory {
 public:
  explicit WidgetFactory(const char* tag);
  virtual ~WidgetFactory() = default;
  // A new creator, owned by the caller, building one element for `gui`.
  virtual WidgetCreator* makeCreator(GUI* gui) = 0;
};

// Tag to factory; keys are the tag literals of the factories.
using TagRegistry = std::map<const char*, WidgetFactory*, CStringLess>;

// The process-wide registry, constructed on first use so that factories in
// any translation unit may register during static initialisation.
TagRegistry& tagRegistry();

// The factory registered under exactly `tag`, or null.
WidgetFactory* findFactory(const char* tag);
// A new creator for `tag` bound to `gui`, or null when the tag is unknown.
WidgetCreator* creatorFor(const char* tag, GUI* gui);

// Applies one attribute text to a widget; `creator` is the element's creator.
using AttributeSetter = void (*)(Fl_Widget* widget, const char* value, WidgetCreator* creator);
using AttributeTable = std::map<const char*, AttributeSetter, CStringLess>;

// A factory with its own attribute table and a parent asked for the names it
// does not know, so that an element accepts the attributes of every class
// above its own.
class HierarhyWidgetFactory : public WidgetFactory {
 public:
  // `parent` may be null, and need not be constructed yet.
  HierarhyWidgetFactory(const char* tag, HierarhyWidgetFactory* parent);

  HierarhyWidgetFactory* parent() const { return parent_; }
  AttributeTable& attributes() { return attributes_; }
  const AttributeTable& attributes() const { return attributes_; }
  // Enters or replaces the setter for `name` (a literal, kept by pointer).
  void addAttribute(const char* name, AttributeSetter function);

  // The setter that `name` reaches from this factory, or null.
  AttributeSetter findSetter(const char* name) const;
  // The factory of the chain, this one first, whose own table holds `name`;
  // null when none does.
  const HierarhyWidgetFactory* findLevel(const char* name) const;
  // Applies one attribute through the nearest factory of the chain that knows
  // `name`; an unknown name is ignored.
  void setAttribute(Fl_Widget* widget, const char* name, const char* value, WidgetCreator* creator);
  // Applies every attribute but "id", in document order.
  void setAttributes(Fl_Widget* widget, const char** attributes, WidgetCreator* creator);

 private:
  HierarhyWidgetFactory* parent_;
  AttributeTable attributes_;
};

}  // namespace lodra

#endif
