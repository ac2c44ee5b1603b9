// The vocabulary of a description: factories registered by tag, the creators
// they make for each element, and the attribute tables along their chains.
//
// The word "Hierarhy" in HierarhyWidgetFactory and the creator names of
// <lodra/Creators.h> is the description format's own spelling, kept as it is.
#ifndef LODRA_FACTORY_H
#define LODRA_FACTORY_H

#include <map>
#include <memory>

#include <lodra/CString.h>
#include <lodra/Export.h>

class Fl_Widget;

namespace lodra {

class GUI;
class WidgetFactory;

// Builds the widget of one element: made at its start tag, `create` runs once
// with the element's attributes, `end` once at its end tag, then it is deleted.
class LODRA_API WidgetCreator {
 public:
  virtual ~WidgetCreator() = default;
  // Why the element cannot be built where it stands, as the rest of a
  // sentence that begins with its quoted name ("is nested deeper than 19
  // submenus"), or null to build it. Asked once, before `create`: a refused
  // element is skipped with everything inside it, `create` and `end` are not
  // called, and the load reports the refusal once per reason (code 4).
  virtual const char* refusal() { return nullptr; }
  // Builds the widget, applies `attributes` (expat's name/value array ending
  // at a null name, "id" included) and returns it; never null.
  virtual Fl_Widget* create(const char** attributes) = 0;
  // Finishes the element once everything nested in it has been ended.
  virtual void end() = 0;
};

// Tells a factory's constructor that it replaces the factory of a tag of
// lodra's own vocabulary on purpose: WidgetFactory(tag, lodra::replaceTag).
struct ReplaceTag {
  explicit ReplaceTag() = default;
};
inline constexpr ReplaceTag replaceTag{};

// Serves one tag. Constructing a factory with a non-null tag registers it: a
// later factory with an equal tag replaces the earlier one. Replacing one of
// lodra's own tags (the format's and lodra's extension tags) is not silent:
// FLTK's Fl::warning names the tag, unless the factory is constructed with
// `replaceTag`, which says it is meant. Factories live for the whole run: destroying one
// leaves it in the registry, so a program's own factory must outlive every
// load (a static object, or one never deleted); defineTag
// (<lodra/Vocabulary.h>) keeps its factories.
class LODRA_API WidgetFactory {
 public:
  explicit WidgetFactory(const char* tag);
  WidgetFactory(const char* tag, ReplaceTag);
  virtual ~WidgetFactory() = default;
  // A new creator, owned by the caller, building one element for `gui`.
  virtual WidgetCreator* makeCreator(GUI* gui) = 0;
};

// Tag to factory; keys are the tag literals of the factories.
using TagRegistry = std::map<const char*, WidgetFactory*, CStringLess>;

// The process-wide registry, read-only: factories enter it as they are
// constructed.
LODRA_API const TagRegistry& tagRegistry();

// The factory registered under exactly `tag`, or null.
LODRA_API WidgetFactory* findFactory(const char* tag);
// A new creator for `tag` bound to `gui`, or null when the tag is unknown.
LODRA_API WidgetCreator* creatorFor(const char* tag, GUI* gui);

// Applies one attribute text to a widget; `creator` is the element's creator.
using AttributeSetter = void (*)(Fl_Widget* widget, const char* value, WidgetCreator* creator);
using AttributeTable = std::map<const char*, AttributeSetter, CStringLess>;

class VocabularyCheckpoint;

// A factory with its own attribute table and a parent asked for the names it
// does not know, so that an element accepts the attributes of every class
// above its own.
class LODRA_API HierarhyWidgetFactory : public WidgetFactory {
 public:
  // `parent` may be null, and need not be constructed yet. `widgetClass`
  // names the FLTK class that the factory's elements build ("Fl_Button"),
  // for listings; null when it makes none.
  HierarhyWidgetFactory(const char* tag, HierarhyWidgetFactory* parent,
                        const char* widgetClass = nullptr);
  // The same, replacing the factory of a tag of lodra's own vocabulary.
  HierarhyWidgetFactory(const char* tag, ReplaceTag, HierarhyWidgetFactory* parent,
                        const char* widgetClass = nullptr);
  ~HierarhyWidgetFactory() override;
  HierarhyWidgetFactory(const HierarhyWidgetFactory&) = delete;
  HierarhyWidgetFactory& operator=(const HierarhyWidgetFactory&) = delete;

  HierarhyWidgetFactory* parent() const;
  const char* widgetClass() const;
  // The names this factory registers itself, with their setters.
  const AttributeTable& attributes() const;
  // Enters or replaces the setter for `name` (a literal, kept by pointer).
  // The next lookup through any chain sees it.
  void addAttribute(const char* name, AttributeSetter function);

  // The setter that `name` reaches from this factory, or null.
  AttributeSetter findSetter(const char* name) const;
  // The factory of the chain, this one first, whose table (its own or its
  // extensions) holds `name`, with the setter there; null when none does.
  const HierarhyWidgetFactory* levelOf(const char* name, AttributeSetter* setter = nullptr) const;
  // Applies one attribute through the nearest factory of the chain that knows
  // `name`; an unknown name is ignored.
  void setAttribute(Fl_Widget* widget, const char* name, const char* value, WidgetCreator* creator);
  // Applies every attribute but "id", in document order.
  void setAttributes(Fl_Widget* widget, const char** attributes, WidgetCreator* creator);

 private:
  struct Data;                        // src/factories/FactoryData.h
  friend class VocabularyCheckpoint;  // puts the tables back
  friend class HierarhyWidgetCreatorBase;
  friend class GroupWidgetCreatorBase;
  // setAttributes for a widget just built, which first goes to its parent's
  // origin (its position 0), in the same resize as its first geometry.
  LODRA_NO_EXPORT void setNewAttributes(Fl_Widget* widget, const char** attributes,
                                        WidgetCreator* creator);
  LODRA_NO_EXPORT void dispatch(Fl_Widget* widget, const char** attributes, WidgetCreator* creator,
                                bool place);

  std::unique_ptr<Data> d_;
};

// The attributes that lodra adds to `factory`'s class beyond the format's
// (forms: ranges, alignment, boxes, shortcuts, ...; notes for translators),
// kept apart from its own table and found by the same lookup after it; null
// when it has none.
LODRA_API const AttributeTable* extensionAttributes(const HierarhyWidgetFactory& factory);

}  // namespace lodra

#endif
