// Tags and attributes defined by a program: factories made at run time,
// owned here for the rest of the run, and entered in the registry and the
// attribute tables like the format's own.
#include <lodra/Vocabulary.h>

#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include <FL/Fl_Adjuster.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Widget.H>

#include <lodra/AttributeKind.h>
#include <lodra/Creators.h>

#include "factories/ExtensionTables.h"
#include "factories/Registry.h"
#include "toolkit/Finders.h"

namespace lodra {

namespace {

// The texts that definitions name: tags and attribute names are kept by
// pointer in the maps, so they are copied once and live as long as the run.
// A deque never moves its elements.
const char* keep(const std::string& text) {
  static std::deque<std::string> texts;
  texts.push_back(text);
  return texts.back().c_str();
}

// A name that XML can write as an element or attribute name: a letter, '_',
// ':' or a character beyond ASCII first, then those, digits, '-' and '.'.
// Others could never be met in a description.
bool validName(const char* name) {
  if (!name || !*name) return false;
  auto startChar = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
  };
  if (!startChar(static_cast<unsigned char>(*name))) return false;
  for (const char* p = name + 1; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (!startChar(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
  }
  return true;
}

bool validAttributeName(const char* name) {
  return validName(name) && !std::strchr(name, '.') && std::strcmp(name, "id") != 0;
}

class CustomFactory;

// The levels of the format whose setters treat the widget as an object of
// their FLTK class without a check.
template <class T>
bool isA(const Fl_Widget* w) {
  return dynamic_cast<const T*>(w) != nullptr;
}
struct ClassNeed {
  const char* level;
  const char* widgetClass;
  bool (*is)(const Fl_Widget*);
};
const ClassNeed classNeeds[] = {
    {"button", "Fl_Button", isA<Fl_Button>},
    {"clockOutput", "Fl_Clock_Output", isA<Fl_Clock_Output>},
    {"(valuator)", "Fl_Valuator", isA<Fl_Valuator>},
    {"adjuster", "Fl_Adjuster", isA<Fl_Adjuster>},
    {"dial", "Fl_Dial", isA<Fl_Dial>},
    {"slider", "Fl_Slider", isA<Fl_Slider>},
    {"scrollbar", "Fl_Scrollbar", isA<Fl_Scrollbar>},
    {"packedGroup", "Fl_Pack", isA<Fl_Pack>},
    {"input", "Fl_Input_", isA<Fl_Input_>},
};

// The names that programs added to the format's levels: their setters are
// the programs' own, which may work on any widget.
std::set<std::pair<const HierarhyWidgetFactory*, std::string>>& programNames() {
  static std::set<std::pair<const HierarhyWidgetFactory*, std::string>> names;
  return names;
}

// Whether `level` registers `name` itself, as one of the format's names or
// of lodra's extensions, and the element's chain reaches that setter.
bool registers(const HierarhyWidgetFactory* level, const char* name, AttributeSetter reached) {
  if (programNames().count({level, name})) return false;
  for (const AttributeTable* table : {&level->attributes(), extensionAttributes(*level)}) {
    if (!table) continue;
    auto found = table->find(name);
    if (found != table->end() && found->second == reached) return true;
  }
  return false;
}

// A program's function that made no widget, or one of a class that an
// attribute of the element cannot work on (a plain box given a button's
// "value"), ends the load like one that threw; the widget, already in its
// group, is deleted again.
Fl_Widget* made(Fl_Widget* widget, const HierarhyWidgetFactory* factory, const char** attributes) {
  if (!widget) throw std::runtime_error("its widget was not made");
  try {
    for (const ClassNeed& need : classNeeds) {
      const HierarhyWidgetFactory* level = findLevel(need.level);
      bool inherits = false;
      for (const HierarhyWidgetFactory* f = factory; f && !inherits; f = f->parent())
        inherits = f == level;
      if (!inherits || need.is(widget)) continue;
      for (const char** a = attributes; a && *a; a += 2) {
        AttributeSetter reached = factory->findSetter(*a);
        if (reached && registers(level, *a, reached))
          throw std::runtime_error("its widget is not an " + std::string(need.widgetClass) +
                                   ", which \"" + *a + "\" needs");
      }
    }
  } catch (...) {
    delete widget;  // also when looking up the attributes ran out of memory
    throw;
  }
  return widget;
}

// A leaf made by the definition's function.
class CustomLeafCreator : public HierarhyWidgetCreatorBase {
 public:
  CustomLeafCreator(GUI* gui, HierarhyWidgetFactory* factory, Fl_Widget* (*make)())
      : HierarhyWidgetCreatorBase(gui, factory), make_(make) {}
  Fl_Widget* create(const char** attributes) override {
    attributes_ = attributes;
    return HierarhyWidgetCreatorBase::create(attributes);
  }
  Fl_Widget* newWidget() override { return made(make_(), factory, attributes_); }

 private:
  Fl_Widget* (*make_)();
  const char** attributes_ = nullptr;
};

// A container made by the definition's function. FLTK 1.3 groups make
// themselves current when constructed; the group that was current is given
// back at once, so that attributes apply with the enclosing container current,
// as for every container of the format.
class CustomGroupCreator : public GroupWidgetCreatorBase {
 public:
  CustomGroupCreator(GUI* gui, HierarhyWidgetFactory* factory, const TagDefinition& definition)
      : GroupWidgetCreatorBase(gui, factory), definition_(definition) {}
  Fl_Widget* create(const char** attributes) override {
    attributes_ = attributes;
    return GroupWidgetCreatorBase::create(attributes);
  }
  Fl_Widget* newWidget() override {
    Fl_Group* current = Fl_Group::current();
    Fl_Widget* widget = definition_.make();
    Fl_Group::current(current);
    return made(widget, factory, attributes_);
  }

 protected:
  Fl_Group* childGroup(Fl_Widget* container) override {
    return definition_.childGroup ? definition_.childGroup(container) : container->as_group();
  }
  void childrenBuilt(Fl_Widget* container) override {
    if (definition_.childrenDone) definition_.childrenDone(container);
  }

 private:
  const TagDefinition& definition_;
  const char** attributes_ = nullptr;
};

class CustomFactory : public HierarhyWidgetFactory {
 public:
  CustomFactory(const TagDefinition& definition, HierarhyWidgetFactory* parent)
      : HierarhyWidgetFactory(nullptr, parent, definition.widgetClass), definition_(definition) {}
  WidgetCreator* makeCreator(GUI* gui) override {
    if (definition_.kind == TagKind::Container)
      return new CustomGroupCreator(gui, this, definition_);
    return new CustomLeafCreator(gui, this, definition_.make);
  }

 private:
  TagDefinition definition_;  // its own copy, texts kept
};

// Every factory defined at run time, alive until the end of the run: the
// registry and the parent links of later tags point at them.
std::deque<std::unique_ptr<CustomFactory>>& customFactories() {
  static std::deque<std::unique_ptr<CustomFactory>> factories;
  return factories;
}

// "tag.name"; a level that no tag serves qualifies by its name without the
// parentheses ("valuator.minimum").
std::string qualified(const char* tag, const char* name) {
  std::string level = tag;
  if (level.size() > 2 && level.front() == '(' && level.back() == ')')
    level = level.substr(1, level.size() - 2);
  return level + '.' + name;
}

void addBothNames(HierarhyWidgetFactory& factory, const char* tag, const char* name,
                  AttributeSetter setter) {
  factory.addAttribute(keep(qualified(tag, name)), setter);
  factory.addAttribute(keep(name), setter);
}

}  // namespace

const char* describe(Definition result) {
  switch (result) {
    case Definition::Defined:
      return "defined";
    case Definition::TagExists:
      return "tag exists";
    case Definition::UnknownParent:
      return "unknown parent tag";
    case Definition::UnknownTag:
      return "unknown tag";
    case Definition::AttributeExists:
      return "attribute exists";
    case Definition::Invalid:
      return "invalid definition";
  }
  return "unknown result";
}

Definition defineTag(const TagDefinition& definition) {
  // A parenthesis names a level that no tag serves; no element name has one.
  if (!validName(definition.tag) || definition.tag[0] == '(' || !definition.make)
    return Definition::Invalid;
  for (const AttributeDefinition& a : definition.attributes)
    if (!validAttributeName(a.name) || !a.setter) return Definition::Invalid;
  if (findFactory(definition.tag)) return Definition::TagExists;
  HierarhyWidgetFactory* parent = findLevel(definition.parent);
  if (!parent) return Definition::UnknownParent;

  TagDefinition kept = definition;
  kept.tag = keep(definition.tag);
  kept.parent = keep(definition.parent);
  if (definition.widgetClass) kept.widgetClass = keep(definition.widgetClass);
  kept.attributes.clear();
  customFactories().push_back(std::make_unique<CustomFactory>(kept, parent));
  CustomFactory& factory = *customFactories().back();
  for (const AttributeDefinition& a : definition.attributes) {
    addBothNames(factory, kept.tag, a.name, a.setter);
    if (a.kind) declareKind(a.setter, *a.kind);
  }
  // Like every tag of the format, the tag names a style: the look of its new widget.
  toolkit::defineStyle(kept.tag, kept.make);
  // Entered last, so that a load never sees the tag half defined.
  writableRegistry()[kept.tag] = &factory;
  vocabularyChanged();
  return Definition::Defined;
}

Definition defineAttribute(const char* tag, const char* name, AttributeSetter setter,
                           const AttributeKind* kind) {
  if (!validAttributeName(name) || !setter) return Definition::Invalid;
  HierarhyWidgetFactory* factory = findLevel(tag);
  if (!factory) return Definition::UnknownTag;
  const AttributeTable* extensions = extensionAttributes(*factory);
  auto taken = [&](const char* n) {
    return factory->attributes().count(n) || (extensions && extensions->count(n));
  };
  if (taken(name) || taken(qualified(tag, name).c_str())) return Definition::AttributeExists;
  bool defined = false;
  for (const auto& custom : customFactories())
    defined = defined || custom.get() == factory;
  if (defined) {
    addBothNames(*factory, tag, name, setter);
  } else {
    // A level of the format keeps exactly the format's table: what is added
    // to it is an extension, entered beside the table.
    addExtensionAttribute(*factory, keep(qualified(tag, name)), setter);
    addExtensionAttribute(*factory, keep(name), setter);
  }
  // The program's setter may work on any widget: no class check for it.
  programNames().insert({factory, name});
  programNames().insert({factory, qualified(tag, name)});
  if (kind) declareKind(setter, *kind);
  return Definition::Defined;
}

}  // namespace lodra
