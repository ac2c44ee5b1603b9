// The vocabulary of the format: in construction order, one factory per tag,
// all in this one translation unit so that each parent exists before its
// children. Every entry point that reads the registry builds the catalogue
// first (ensureCatalogue), so a program linked against the static library
// always gets the whole catalogue.
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>

#include <FL/Fl_Adjuster.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Slider.H>

#include <lodra/AttributeKind.h>
#include <lodra/Attributes.h>
#include <lodra/Creators.h>
#include <lodra/Factory.h>

#include "attributes/CommonAttributes.h"
#include "catalogue/Extensions.h"
#include "factories/CreatorPool.h"
#include "factories/Refusal.h"
#include "factories/Registry.h"
#include "toolkit/Buttons.h"
#include "toolkit/Clocks.h"
#include "toolkit/Containers.h"
#include "toolkit/Flags.h"
#include "toolkit/Inputs.h"
#include "toolkit/Menus.h"
#include "toolkit/Valuators.h"
#include "toolkit/Widget.h"

namespace lodra {

namespace {

// Enters each attribute under its qualified name, then under its short name
// (the part after the point, a pointer into the same literal), and declares
// the kind of its setter.
void registerAttributes(HierarhyWidgetFactory& factory, const ClassAttribute* begin,
                        const ClassAttribute* end) {
  for (const ClassAttribute* a = begin; a != end; ++a) {
    factory.addAttribute(a->qualified, a->setter);
    factory.addAttribute(std::strchr(a->qualified, '.') + 1, a->setter);
    if (!a->kind) continue;
    declareKind(a->setter, *a->kind);
    declareKind(factory, a->qualified, *a->kind);
    declareKind(factory, std::strchr(a->qualified, '.') + 1, *a->kind);
  }
}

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

// One factory class per tag, and its one object, a member of the catalogue:
// constructed with its tag (a level that no element names has its name in
// parentheses, "(valuator)", and is entered in no registry), its parent for
// attribute lookup (an earlier member), the name of its FLTK 1.3 class and
// the attributes of its own (a braced list, or the array of the common
// ones), it enters those attributes and makes creators of its kind.
#define LODRA_TAG(Class, object, tag, parent, Creator, ...)                                     \
  class Class : public HierarhyWidgetFactory {                                                  \
   public:                                                                                      \
    explicit Class(HierarhyWidgetFactory* up) : Class(up, __VA_ARGS__) {}                       \
    WidgetCreator* makeCreator(GUI* gui) override { return makeCreatorOf<Creator>(gui, this); } \
                                                                                                \
   private:                                                                                     \
    Class(HierarhyWidgetFactory* up, const char* fltkClass,                                     \
          std::initializer_list<ClassAttribute> own = {})                                       \
        : HierarhyWidgetFactory(registeredTag(tag), up, fltkClass) {                            \
      nameLevel(*this, tag);                                                                    \
      registerAttributes(*this, own.begin(), own.end());                                        \
    }                                                                                           \
    template <std::size_t N>                                                                    \
    Class(HierarhyWidgetFactory* up, const char* fltkClass, const ClassAttribute (&own)[N])     \
        : HierarhyWidgetFactory(registeredTag(tag), up, fltkClass) {                            \
      nameLevel(*this, tag);                                                                    \
      registerAttributes(*this, own, own + N);                                                  \
    }                                                                                           \
  };                                                                                            \
  Class object {                                                                                \
    parent                                                                                      \
  }

// The catalogue, in construction order: parents before children. Built on
// first use (ensureCatalogue), so that a load made during static
// initialisation, from any translation unit, finds every tag.
struct Catalogue {
  // clang-format off
//        factory class            object                   tag                 parent                creator kind and widget class                FLTK 1.3 class           own attributes
LODRA_TAG(FactoryWidget,           widgetFactory,           "widget",           nullptr,              HierarhyWidgetCreator<tk::Widget>,           "Fl_Box",                commonAttributes);
LODRA_TAG(FactoryButton,           buttonFactory,           "button",           &widgetFactory,       HierarhyWidgetCreator<tk::Button>,           "Fl_Button",             {{"button.set", buttonSet, &kinds::boolean}, {"button.value", buttonValue, &kinds::boolean}});
LODRA_TAG(CheckButtonFactory,      checkButtonFactory,      "checkButton",      &buttonFactory,       HierarhyWidgetCreator<tk::CheckButton>,      "Fl_Check_Button");
LODRA_TAG(LightButtonFactory,      lightButtonFactory,      "lightButton",      &checkButtonFactory,  HierarhyWidgetCreator<tk::LightButton>,      "Fl_Light_Button");
LODRA_TAG(RadioLightButtonFactory, radioLightButtonFactory, "radioLightButton", &lightButtonFactory,  HierarhyWidgetCreator<tk::RadioLightButton>, "Fl_Radio_Light_Button");
LODRA_TAG(HighlightButtonFactory,  highlightButtonFactory,  "highlightButton",  &buttonFactory,       HierarhyWidgetCreator<tk::HighlightButton>,  "Fl_Button");
LODRA_TAG(RepeatButtonFactory,     repeatButtonFactory,     "repeatButton",     &buttonFactory,       HierarhyWidgetCreator<tk::RepeatButton>,     "Fl_Repeat_Button");
LODRA_TAG(ReturnButtonFactory,     returnButtonFactory,     "returnButton",     &buttonFactory,       HierarhyWidgetCreator<tk::ReturnButton>,     "Fl_Return_Button");
LODRA_TAG(ToggleButtonFactory,     toggleButtonFactory,     "toggleButton",     &buttonFactory,       HierarhyWidgetCreator<tk::ToggleButton>,     "Fl_Toggle_Button");
LODRA_TAG(ClockOutputFactory,      clockOutputFactory,      "clockOutput",      &widgetFactory,       HierarhyWidgetCreator<tk::ClockOutput>,      "Fl_Clock_Output",       {{"clockOutput.value", clockOutputValue, &kinds::seconds}});
LODRA_TAG(ClockFactory,            clockFactory,            "clock",            &clockOutputFactory,  HierarhyWidgetCreator<tk::Clock>,            "Fl_Clock");
LODRA_TAG(DividerFactory,          dividerFactory,          "divider",          &widgetFactory,       HierarhyWidgetCreator0<tk::Divider>,         "Fl_Widget");
LODRA_TAG(InputFactory,            inputFactory,            "input",            &widgetFactory,       HierarhyWidgetCreator<tk::Input>,            "Fl_Input");
LODRA_TAG(NumericInputFactory,     numericInputFactory,     "numericInput",     &inputFactory,        HierarhyWidgetCreator<tk::NumericInput>,     "Fl_Input");
LODRA_TAG(FloatInputFactory,       floatInputFactory,       "floatInput",       &numericInputFactory, HierarhyWidgetCreator<tk::FloatInput>,       "Fl_Float_Input");
LODRA_TAG(IntInputFactory,         intInputFactory,         "intInput",         &floatInputFactory,   HierarhyWidgetCreator<tk::IntInput>,         "Fl_Int_Input");
LODRA_TAG(OutputFactory,           outputFactory,           "output",           &inputFactory,        HierarhyWidgetCreator<tk::Output>,           "Fl_Output");
LODRA_TAG(MultiLineOutputFactory,  multiLineOutputFactory,  "multiLineOutput",  &outputFactory,       HierarhyWidgetCreator<tk::MultiLineOutput>,  "Fl_Multiline_Output");
LODRA_TAG(WordwrapOutputFactory,   wordwrapOutputFactory,   "wordwrapOutput",   &outputFactory,       HierarhyWidgetCreator<tk::WordwrapOutput>,   "Fl_Multiline_Output");
LODRA_TAG(InvisibleBoxFactory,     invisibleBoxFactory,     "invisibleBox",     &widgetFactory,       HierarhyWidgetCreator<tk::InvisibleBox>,     "Fl_Box");
LODRA_TAG(ItemFactory,             itemFactory,             "item",             &widgetFactory,       HierarhyWidgetCreator0<tk::Item>,            "Fl_Widget");
LODRA_TAG(ValuatorFactory,         valuatorFactory,         "(valuator)",       &widgetFactory,       NoCreator,                                   nullptr);
LODRA_TAG(AdjusterFactory,         adjusterFactory,         "adjuster",         &valuatorFactory,     HierarhyWidgetCreator<tk::Adjuster>,         "Fl_Adjuster",           {{"adjuster.soft", adjusterSoft, &kinds::integer}});
LODRA_TAG(DialFactory,             dialFactory,             "dial",             &valuatorFactory,     HierarhyWidgetCreator<tk::Dial>,             "Fl_Dial",               {{"dial.angle1", dialAngle1, &kinds::shortInteger}, {"dial.angle2", dialAngle2, &kinds::shortInteger}});
LODRA_TAG(FillDialFactory,         fillDialFactory,         "fillDial",         &dialFactory,         HierarhyWidgetCreator<tk::FillDial>,         "Fl_Fill_Dial");
LODRA_TAG(LineDialFactory,         lineDialFactory,         "lineDial",         &dialFactory,         HierarhyWidgetCreator<tk::LineDial>,         "Fl_Line_Dial");
LODRA_TAG(SliderFactory,           sliderFactory,           "slider",           &valuatorFactory,     HierarhyWidgetCreator<tk::Slider>,           "Fl_Slider",             {{"slider.slider_size", sliderSliderSize, &kinds::integer}, {"slider.tick_size", sliderTickSize, &kinds::integer}});
LODRA_TAG(FillSliderFactory,       fillSliderFactory,       "fillSlider",       &sliderFactory,       HierarhyWidgetCreator<tk::FillSlider>,       "Fl_Fill_Slider");
LODRA_TAG(ScrollbarFactory,        scrollbarFactory,        "scrollbar",        &sliderFactory,       HierarhyWidgetCreator<tk::Scrollbar>,        "Fl_Scrollbar",          {{"scrollbar.pagesize", scrollbarPagesize, &kinds::integer}});
LODRA_TAG(ValueSliderFactory,      valueSliderFactory,      "valueSlider",      &sliderFactory,       HierarhyWidgetCreator<tk::ValueSlider>,      "Fl_Value_Slider");
LODRA_TAG(ThumbWheelFactory,       thumbWheelFactory,       "thumbWheel",       &valuatorFactory,     HierarhyWidgetCreator<tk::ThumbWheel>,       "Fl_Roller");
LODRA_TAG(ValueInputFactory,       valueInputFactory,       "valueInput",       &valuatorFactory,     HierarhyWidgetCreator<tk::ValueInput>,       "Fl_Value_Input");
LODRA_TAG(ValueOutputFactory,      valueOutputFactory,      "valueOutput",      &valuatorFactory,     HierarhyWidgetCreator<tk::ValueOutput>,      "Fl_Value_Output");
LODRA_TAG(FactoryGroup,            groupFactory,            "group",            &widgetFactory,       GroupWidgetCreatorBase,                      "Fl_Group",              {{"group.resizable", setGroupResizable, &kinds::widgetId}});
LODRA_TAG(FactoryMenu,             menuFactory,             "menu",             &groupFactory,        GroupWidgetCreator<tk::Menu>,                "Fl_Menu_");
LODRA_TAG(FactoryBrowser,          browserFactory,          "browser",          &menuFactory,         GroupWidgetCreator<tk::Browser>,             "Fl_Hold_Browser");
LODRA_TAG(FactoryMultiBrowser,     multiBrowserFactory,     "multiBrowser",     &browserFactory,      GroupWidgetCreator<tk::MultiBrowser>,        "Fl_Multi_Browser");
LODRA_TAG(FactoryChoice,           choiceFactory,           "choice",           &menuFactory,         GroupWidgetCreator<tk::Choice>,              "Fl_Choice");
LODRA_TAG(FactoryCycleButton,      cycleButtonFactory,      "cycleButton",      &menuFactory,         GroupWidgetCreator<tk::CycleButton>,         "Fl_Menu_");
LODRA_TAG(FactoryItemGroup,        itemGroupFactory,        "itemGroup",        &menuFactory,         ItemGroupCreator,                            "Fl_Group");
LODRA_TAG(FactoryMenuBar,          menuBarFactory,          "menuBar",          &menuFactory,         GroupWidgetCreator<tk::MenuBar>,             "Fl_Menu_Bar");
LODRA_TAG(FactoryPopupMenu,        popupMenuFactory,        "popupMenu",        &menuFactory,         GroupWidgetCreator<tk::PopupMenu>,           "Fl_Menu_Button");
LODRA_TAG(FactoryPackedGroup,      packedGroupFactory,      "packedGroup",      &groupFactory,        GroupWidgetCreator<tk::PackedGroup>,         "Fl_Pack",               {{"packedGroup.spacing", packedGroupSpacing, &kinds::integer}});
LODRA_TAG(FactoryScrollGroup,      scrollGroupFactory,      "scrollGroup",      &groupFactory,        GroupWidgetCreator<tk::ScrollGroup>,         "Fl_Scroll");
LODRA_TAG(FactoryTabGroup,         tabGroupFactory,         "tabGroup",         &groupFactory,        GroupWidgetCreator<tk::TabGroup>,            "Fl_Tabs");
LODRA_TAG(FactoryWindow,           windowFactory,           "window",           &groupFactory,        WindowCreator,                               "Fl_Window");
LODRA_TAG(FactoryShapedWindow,     shapedWindowFactory,     "shapedWindow",     &windowFactory,       WindowCreator,                               "Fl_Window");
  // clang-format on
};

#undef LODRA_TAG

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
