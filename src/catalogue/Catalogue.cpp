// The vocabulary of the format: in the order of the vocabulary table
// (catalogue/Vocabulary.table), one factory per tag, all in this one
// translation unit so that each parent exists before its children. Every
// entry point that reads the registry builds the catalogue first
// (ensureCatalogue), so a program linked against the static library always
// gets the whole catalogue.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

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
#include <FL/Fl_Value_Slider.H>

#include <lodra/AttributeKind.h>
#include <lodra/Attributes.h>
#include <lodra/Creators.h>
#include <lodra/Factory.h>
#include <lodra/Vocabulary.h>

#include "attributes/CommonAttributes.h"
#include "attributes/Kinds.h"
#include "catalogue/Extensions.h"
#include "catalogue/Styles.h"
#include "factories/CreatorPool.h"
#include "factories/Refusal.h"
#include "factories/Registry.h"
#include "toolkit/Buttons.h"
#include "toolkit/Clocks.h"
#include "toolkit/Containers.h"
#include "toolkit/Flags.h"
#include "toolkit/Inputs.h"
#include "toolkit/Label.h"
#include "toolkit/Menus.h"
#include "toolkit/Valuators.h"
#include "toolkit/Widget.h"

namespace lodra {

namespace {

// The creator kind of the valuator level, which builds nothing.
struct NoCreator;

template <class Creator>
WidgetCreator* makeCreatorOf(GUI* gui, HierarhyWidgetFactory* factory) {
  return new Pooled<Creator>(gui, factory);
}
template <>
WidgetCreator* makeCreatorOf<NoCreator>(GUI*, HierarhyWidgetFactory*) {
  return nullptr;
}

namespace tk = toolkit;

// The class test of a row's "setters take" column: none for Fl_Widget.
using WidgetTest = bool (*)(const Fl_Widget*);
template <class T>
constexpr WidgetTest classCheck = isWidgetOf<T>;
template <>
constexpr WidgetTest classCheck<Fl_Widget> = nullptr;

// An item group opens a submenu when it stands in a menu, and FLTK 1.3
// cannot open more than 19 nested ones: a deeper one is refused.
class ItemGroupCreator : public GroupWidgetCreator0<tk::ItemGroup> {
 public:
  using GroupWidgetCreator0::GroupWidgetCreator0;
  const char* refusal() override {
    static const std::string why = nestedDeeperThan(tk::kMaxSubmenuDepth, "submenus");
    // The new group would open one level below the current group.
    const Fl_Group* parent = Fl_Group::current();
    bool tooDeep = parent && tk::submenuDepth(parent) >= tk::kMaxSubmenuDepth;
    return tooDeep ? why.c_str() : nullptr;
  }
};

// The class setters. Each takes the widget as the FLTK 1.3 class that is a
// base of every class below its factory, and converts the text itself.
// A button value leaves the changed flag alone: "changed" holds whichever
// order the two come in.
void buttonSet(Fl_Widget* w, const char* v, WidgetCreator*) {
  tk::setButtonValue(static_cast<Fl_Button*>(w), fromString<bool>(v));
}
void buttonValue(Fl_Widget* w, const char* v, WidgetCreator*) {
  tk::setButtonValue(static_cast<Fl_Button*>(w), fromString<bool>(v));
}
// Seconds since the epoch. Fl_Clock_Output::value(ulong) uses localtime()
// without checking it: a time it cannot represent (a year past the range of
// int) would crash it, so such a time leaves the clock as it was.
void clockOutputValue(Fl_Widget* w, const char* v, WidgetCreator*) {
  unsigned long seconds = static_cast<unsigned long>(fromString<long>(v));
  std::time_t t = static_cast<std::time_t>(seconds);
  if (std::localtime(&t)) static_cast<Fl_Clock_Output*>(w)->value(seconds);
}
void adjusterSoft(Fl_Widget* w, const char* v, WidgetCreator*) {
  static_cast<Fl_Adjuster*>(w)->soft(fromString<int>(v));
}
void dialAngle1(Fl_Widget* w, const char* v, WidgetCreator*) {
  static_cast<Fl_Dial*>(w)->angle1(fromString<short>(v));
}
void dialAngle2(Fl_Widget* w, const char* v, WidgetCreator*) {
  static_cast<Fl_Dial*>(w)->angle2(fromString<short>(v));
}
void sliderSliderSize(Fl_Widget* w, const char* v, WidgetCreator*) {  // pixels
  tk::slider_size(static_cast<Fl_Slider*>(w), fromString<int>(v));
}
void sliderTickSize(Fl_Widget* w, const char* v, WidgetCreator*) {
  tk::tick_size(static_cast<Fl_Slider*>(w), fromString<int>(v));
}
void scrollbarPagesize(Fl_Widget* w, const char* v, WidgetCreator*) {
  tk::pagesize(static_cast<Fl_Scrollbar*>(w), fromString<int>(v));
}
void packedGroupSpacing(Fl_Widget* w, const char* v, WidgetCreator*) {
  static_cast<Fl_Pack*>(w)->spacing(fromString<int>(v));
}

// A level that no element names is entered in no registry.
const char* registeredTag(const char* tag) {
  return tag[0] == '(' ? nullptr : tag;
}

HierarhyWidgetFactory* up(HierarhyWidgetFactory& parent) {
  return &parent;
}
HierarhyWidgetFactory* up(std::nullptr_t) {
  return nullptr;
}

// Enters an attribute of the format under its qualified name, then under its
// short name (the part after the point, a pointer into the same literal),
// and declares the kind of its setter.
void enter(HierarhyWidgetFactory& factory, const char* qualified, AttributeSetter setter,
           const AttributeKind& kind) {
  const char* name = std::strchr(qualified, '.') + 1;
  factory.addAttribute(qualified, setter);
  factory.addAttribute(name, setter);
  declareKind(setter, kind);
  declareLiteralKind(factory, qualified, kind);
  declareLiteralKind(factory, name, kind);
}

// The catalogue, in the order of the vocabulary table: parents before
// children. Each row is a factory class and its one object, constructed with
// its tag (a level that no element names has its name in parentheses,
// "(valuator)", and is entered in no registry), its parent for attribute
// lookup and the name of its FLTK 1.3 class; it makes creators of its kind.
// Built on first use (ensureCatalogue), so that a load made during static
// initialisation, from any translation unit, finds every tag.
struct Catalogue {
#define LODRA_TAG(Name, tag, Parent, Creator, fltkClass, Checked, Style)                        \
  class Name##Factory : public HierarhyWidgetFactory {                                          \
   public:                                                                                      \
    explicit Name##Factory(HierarhyWidgetFactory* parent)                                       \
        : HierarhyWidgetFactory(registeredTag(tag), parent, fltkClass) {                        \
      nameLevel(*this, tag);                                                                    \
    }                                                                                           \
    WidgetCreator* makeCreator(GUI* gui) override { return makeCreatorOf<Creator>(gui, this); } \
  };                                                                                            \
  Name##Factory Name{up(Parent)};
#include "catalogue/Vocabulary.table"

  // The attributes of the format's tables, once every factory exists.
  Catalogue() {
#define LODRA_ATTRIBUTE(Name, qualified, setter, kind, meaning) \
  enter(Name, qualified, setter, kind);
#include "catalogue/Vocabulary.table"
  }
};

}  // namespace

// The class that the setters of a level of the format take the widget as,
// from the table; null for a level whose setters take any widget. Called
// under the vocabulary's lock, once for each level of a tag defined at run
// time: the rows' levels are looked up once for each state of the
// vocabulary, not once for each level asked about. While the catalogue
// builds, the tags it defines are all new, so the rows' levels stay those
// first looked up.
const LevelClass* formatLevelClass(const HierarhyWidgetFactory* level) {
  static constexpr LevelClass classes[] = {
#define LODRA_TAG(Name, tag, Parent, Creator, fltkClass, Checked, Style) \
  {tag, #Checked, classCheck<Checked>},
#include "catalogue/Vocabulary.table"
  };
  constexpr std::size_t rows = sizeof classes / sizeof classes[0];
  static const HierarhyWidgetFactory* levels[rows];
  static bool resolved = false;
  static std::uint64_t resolvedAt = 0;
  if (!resolved || (resolvedAt != vocabularyGeneration() && !catalogueBuilding())) {
    for (std::size_t i = 0; i < rows; ++i)
      levels[i] = classes[i].is ? findLevel(classes[i].level) : nullptr;
    resolved = true;
    resolvedAt = vocabularyGeneration();
  }
  for (std::size_t i = 0; i < rows; ++i)
    if (levels[i] && levels[i] == level) return &classes[i];
  return nullptr;
}

namespace {

// Set on the thread that builds the catalogue while it does: the registry's
// entry points it calls on the way are not to wait for it.
thread_local bool building = false;

// The catalogue, kept for the rest of the run (as every factory is) where a
// leak checker sees it: the static that guards the building is never read,
// so the compiler need not store it.
[[gnu::used]] const Catalogue* builtCatalogue = nullptr;

const Catalogue* buildCatalogue() {
  struct Building {
    Building() { building = true; }
    ~Building() { building = false; }
  } flag;
  toolkit::guardSymbols();
  auto* catalogue = new Catalogue;
  builtCatalogue = catalogue;
  // The extensions, once every tag of the format exists.
  defineExtensions();
  return catalogue;
}

}  // namespace

bool catalogueBuilding() {
  return building;
}

void ensureCatalogue() {
  if (building) return;
  // Built once, by the first thread to ask; any other waits for it.
  static const Catalogue* const catalogue = buildCatalogue();
  (void)catalogue;
}

}  // namespace lodra
