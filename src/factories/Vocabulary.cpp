// Tags and attributes defined by a program: factories made at run time,
// owned here for the rest of the run, and entered in the registry and the
// attribute tables like the format's own.
#include <lodra/Vocabulary.h>

#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <lodra/AttributeKind.h>
#include <lodra/Creators.h>

#include "attributes/Kinds.h"
#include "factories/Checkpoint.h"
#include "factories/CreatorPool.h"
#include "factories/Extensions.h"
#include "factories/FactoryData.h"
#include "factories/Registry.h"
#include "toolkit/Appearance.h"
#include "toolkit/WidgetState.h"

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

// The class that the setters of a level take the widget as, without a
// check of their own: a widget that is not of it must never reach them.
struct ClassNeed {
  const HierarhyWidgetFactory* level;
  std::string widgetClass;  // for the message: "Fl_Button"
  bool (*is)(const Fl_Widget*);
};

// The names that programs added with defineAttribute: their setters are the
// programs' own, which may work on any widget. lodra's own additions (made
// while the catalogue is built) are the level's like the rest.
std::set<std::pair<const HierarhyWidgetFactory*, std::string>>& programNames() {
  static std::set<std::pair<const HierarhyWidgetFactory*, std::string>> names;
  return names;
}

// Whether the setter that `name` reaches from `factory` is one that `level`
// registers itself (the format's, lodra's extensions or the tag's own), told
// by the level whose table holds the name rather than by the setter, which
// may be shared.
bool registers(const HierarhyWidgetFactory* factory, const HierarhyWidgetFactory* level,
               const char* name) {
  return factory->levelOf(name) == level && !programNames().count({level, name});
}

// "an Fl_Button", "a Led".
std::string withArticle(const std::string& widgetClass) {
  bool vowel = !widgetClass.empty() && std::strchr("AEIOUaeiou", widgetClass[0]);
  bool fltk = widgetClass.compare(0, 3, "Fl_") == 0;
  return (vowel || fltk ? "an " : "a ") + widgetClass;
}

// A program's function that made no widget, or one of a class that an
// attribute of the element cannot work on (a plain box given a button's
// "value", or a spinner's "minimum"), ends the load like one that threw; the
// widget, already in its group, is deleted again.
Fl_Widget* made(Fl_Widget* widget, const HierarhyWidgetFactory* factory,
                const std::vector<ClassNeed>& needs, const char** attributes) {
  if (!widget) throw std::runtime_error("its widget was not made");
  try {
    for (const ClassNeed& need : needs) {
      if (need.is(widget)) continue;
      for (const char** a = attributes; a && *a; a += 2) {
        if (registers(factory, need.level, *a))
          throw std::runtime_error("its widget is not " + withArticle(need.widgetClass) +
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
  CustomLeafCreator(GUI* gui, HierarhyWidgetFactory* factory, Fl_Widget* (*make)(),
                    const std::vector<ClassNeed>& needs)
      : HierarhyWidgetCreatorBase(gui, factory), make_(make), needs_(needs) {}
  Fl_Widget* create(const char** attributes) override {
    attributes_ = attributes;
    return HierarhyWidgetCreatorBase::create(attributes);
  }
  Fl_Widget* newWidget() override { return made(make_(), factory, needs_, attributes_); }

 private:
  Fl_Widget* (*make_)();
  const std::vector<ClassNeed>& needs_;
  const char** attributes_ = nullptr;
};

// A container made by the definition's function. FLTK 1.3 groups make
// themselves current when constructed; the group that was current is given
// back at once, so that attributes apply with the enclosing container current,
// as for every container of the format.
class CustomGroupCreator : public GroupWidgetCreatorBase {
 public:
  CustomGroupCreator(GUI* gui, HierarhyWidgetFactory* factory, const TagDefinition& definition,
                     const std::vector<ClassNeed>& needs)
      : GroupWidgetCreatorBase(gui, factory), definition_(definition), needs_(needs) {}
  Fl_Widget* create(const char** attributes) override {
    attributes_ = attributes;
    return GroupWidgetCreatorBase::create(attributes);
  }
  Fl_Widget* newWidget() override {
    Fl_Group* current = Fl_Group::current();
    Fl_Widget* widget = definition_.make();
    Fl_Group::current(current);
    return made(widget, factory, needs_, attributes_);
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
  const std::vector<ClassNeed>& needs_;
  const char** attributes_ = nullptr;
};

class CustomFactory : public HierarhyWidgetFactory {
 public:
  CustomFactory(const TagDefinition& definition, HierarhyWidgetFactory* parent);
  WidgetCreator* makeCreator(GUI* gui) override {
    if (definition_.kind == TagKind::Container)
      return new Pooled<CustomGroupCreator>(gui, this, definition_, needs_);
    return new Pooled<CustomLeafCreator>(gui, this, definition_.make, needs_);
  }
  const TagDefinition& definition() const { return definition_; }

 private:
  TagDefinition definition_;  // its own copy, texts kept
  // The class need of each level of the chain that has one, this one first.
  std::vector<ClassNeed> needs_;
};

CustomFactory::CustomFactory(const TagDefinition& definition, HierarhyWidgetFactory* parent)
    : HierarhyWidgetFactory(nullptr, parent, definition.widgetClass), definition_(definition) {
  // The chain never changes: its needs are known once.
  for (const HierarhyWidgetFactory* level = this; level; level = level->parent()) {
    auto* custom = level == this ? this : dynamic_cast<const CustomFactory*>(level);
    if (custom) {
      const TagDefinition& d = custom->definition_;
      if (d.accepts)
        needs_.push_back({level,
                          d.widgetClass ? d.widgetClass : '"' + std::string(d.tag) + "\" widget",
                          d.accepts});
    } else if (const LevelClass* need = formatLevelClass(level)) {
      needs_.push_back({level, need->widgetClass, need->is});
    }
  }
}

// The styles of the tags defined at run time, in the order of their first
// definition: a tag entered again (once a checkpoint took it out) makes its
// style anew.
struct DefinedStyle {
  std::string name;
  Fl_Widget* (*make)();
  std::unique_ptr<toolkit::Defaults> built;
};

std::vector<DefinedStyle>& definedStyles() {
  static std::vector<DefinedStyle> all;
  return all;
}

void defineStyle(const char* name, Fl_Widget* (*make)()) {
  for (DefinedStyle& d : definedStyles())
    if (d.name == name) {
      d.make = make;
      d.built.reset();
      return;
    }
  definedStyles().push_back({name, make, nullptr});
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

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

// The two names of an attribute defined at run time, kept for the rest of
// the run: its tables and its kinds point at them.
struct KeptNames {
  const char* qualified;
  const char* name;
};
KeptNames keepBothNames(const char* tag, const char* name) {
  return {keep(qualified(tag, name)), keep(name)};
}

KeptNames addBothNames(HierarhyWidgetFactory& factory, const char* tag, const char* name,
                       AttributeSetter setter) {
  KeptNames names = keepBothNames(tag, name);
  factory.addAttribute(names.qualified, setter);
  factory.addAttribute(names.name, setter);
  return names;
}

void declareBothKinds(const HierarhyWidgetFactory& level, KeptNames names, AttributeSetter setter,
                      const AttributeKind& kind) {
  declareKind(setter, kind);
  declareLiteralKind(level, names.name, kind);
  declareLiteralKind(level, names.qualified, kind);
}

}  // namespace

bool sameStyleName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (lower(*a) != lower(*b)) return false;
  return *a == *b;
}

const toolkit::Defaults* definedStyle(const char* name) {
  for (DefinedStyle& d : definedStyles()) {
    if (!sameStyleName(d.name.c_str(), name)) continue;
    if (!d.built) d.built = std::make_unique<toolkit::Defaults>(toolkit::styleOf(d.make));
    return d.built.get();
  }
  return nullptr;
}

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

std::vector<std::string>* refusedDefinitions = nullptr;

namespace {

Definition defineTagHere(const TagDefinition& definition);
Definition defineAttributeHere(const char* tag, const char* name, AttributeSetter setter,
                               const AttributeKind* kind);

// Out of line: only a plugin being loaded asks.
[[gnu::noinline, gnu::cold]] void noteRefusal(const char* tag, const char* name,
                                              Definition result) {
  std::string what = tag ? tag : "";
  if (name) what += std::string(".") + name;
  refusedDefinitions->push_back("\"" + what + "\": " + describe(result));
}

}  // namespace

Definition defineTag(const TagDefinition& definition) {
  Definition result = defineTagHere(definition);
  if (refusedDefinitions && result != Definition::Defined)
    noteRefusal(definition.tag, nullptr, result);
  return result;
}

Definition defineAttribute(const char* tag, const char* name, AttributeSetter setter,
                           const AttributeKind* kind) {
  Definition result = defineAttributeHere(tag, name, setter, kind);
  if (refusedDefinitions && result != Definition::Defined) noteRefusal(tag, name, result);
  return result;
}

VocabularyCheckpoint::VocabularyCheckpoint()
    : registry_(tagRegistry()), programNames_(programNames()), generation_(vocabularyGeneration()) {
  std::set<HierarhyWidgetFactory*> seen;
  for (const auto& entry : registry_)
    for (auto* f = dynamic_cast<HierarhyWidgetFactory*>(entry.second); f && seen.insert(f).second;
         f = f->parent()) {
      tables_.emplace_back(f, f->d_->attributes);
      const AttributeTable* extensions = extensionAttributes(*f);
      extensions_.emplace_back(f, extensions ? *extensions : AttributeTable());
    }
}

void VocabularyCheckpoint::restore() {
  writableRegistry() = registry_;
  for (auto& [factory, table] : tables_)
    factory->d_->attributes = table;
  for (auto& [factory, table] : extensions_)
    setExtensionAttributes(*factory, table);
  programNames() = programNames_;
  vocabularyChanged();
}

bool VocabularyCheckpoint::changed() const {
  return vocabularyGeneration() != generation_;
}

namespace {

Definition defineTagHere(const TagDefinition& definition) {
  ensureCatalogue();
  std::lock_guard<std::recursive_mutex> lock(vocabularyLock());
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
    KeptNames names = addBothNames(factory, kept.tag, a.name, a.setter);
    if (a.kind) declareBothKinds(factory, names, a.setter, *a.kind);
  }
  // Like every tag of the format, the tag names a style: the look of its new widget.
  defineStyle(kept.tag, kept.make);
  // Entered last, so that a load never sees the tag half defined.
  writableRegistry()[kept.tag] = &factory;
  if (catalogueBuilding()) noteOwnFactory(factory);
  vocabularyChanged();
  return Definition::Defined;
}

Definition defineAttributeHere(const char* tag, const char* name, AttributeSetter setter,
                               const AttributeKind* kind) {
  ensureCatalogue();
  std::lock_guard<std::recursive_mutex> lock(vocabularyLock());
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
  KeptNames names{nullptr, nullptr};
  if (defined) {
    names = addBothNames(*factory, tag, name, setter);
  } else {
    // A level of the format keeps exactly the format's table: what is added
    // to it is an extension, entered beside the table.
    names = keepBothNames(tag, name);
    addExtensionAttribute(*factory, names.qualified, setter);
    addExtensionAttribute(*factory, names.name, setter);
  }
  // The program's setter may work on any widget: no class check for it.
  // lodra's own additions take the level's class as its other setters do.
  if (!catalogueBuilding()) {
    programNames().insert({factory, name});
    programNames().insert({factory, qualified(tag, name)});
  }
  if (kind) declareBothKinds(*factory, names, setter, *kind);
  return Definition::Defined;
}

}  // namespace

}  // namespace lodra
