// The tag registry and, in construction order, every factory of the format.
// They live in this one translation unit so that the registry exists before
// any factory registers itself and each parent before its children; and since
// findFactory uses the registry defined here, a program linked against the
// static library always gets the whole catalogue.
#include <initializer_list>

#include <lodra/Creators.h>
#include <lodra/Factory.h>

#include "attributes/CommonAttributes.h"
#include "catalogue/ClassAttributes.h"
#include "toolkit/Buttons.h"
#include "toolkit/Clocks.h"
#include "toolkit/Containers.h"
#include "toolkit/Inputs.h"
#include "toolkit/Menus.h"
#include "toolkit/Valuators.h"
#include "toolkit/Widget.h"

namespace lodra {

TagRegistry& tagRegistry() {
  static TagRegistry registry;
  return registry;
}

class FactoryWidget : public HierarhyWidgetFactory {
 public:
  FactoryWidget() : HierarhyWidgetFactory("widget", nullptr) { registerCommonAttributes(*this); }
  WidgetCreator* makeCreator(GUI* gui) override {
    return new HierarhyWidgetCreator<toolkit::Widget>(gui, this);
  }
};

class FactoryButton : public HierarhyWidgetFactory {
 public:
  FactoryButton();
  WidgetCreator* makeCreator(GUI* gui) override {
    return new HierarhyWidgetCreator<toolkit::Button>(gui, this);
  }
};

// One factory class per tag: it makes the creator `Creator`, and enters the
// attributes it is constructed with under their qualified names, then their
// short names.
#define LODRA_FACTORY(Class, Creator)                                                \
  class Class : public HierarhyWidgetFactory {                                       \
   public:                                                                           \
    Class(const char* tag, HierarhyWidgetFactory* parent,                            \
          std::initializer_list<ClassAttribute> own = {})                            \
        : HierarhyWidgetFactory(tag, parent) {                                       \
      registerClassAttributes(*this, own);                                           \
    }                                                                                \
    WidgetCreator* makeCreator(GUI* gui) override { return new Creator(gui, this); } \
  }

// The factory of the valuator level only lends its (empty) attribute table
// to the valuators below it: it serves no tag and makes no creator.
class ValuatorFactory : public HierarhyWidgetFactory {
 public:
  using HierarhyWidgetFactory::HierarhyWidgetFactory;
  WidgetCreator* makeCreator(GUI*) override { return nullptr; }
};

namespace tk = toolkit;
template <class T>
using Leaf = HierarhyWidgetCreator<T>;
template <class T>
using Leaf0 = HierarhyWidgetCreator0<T>;
template <class T>
using Container = GroupWidgetCreator<T>;
template <class T>
using Container0 = GroupWidgetCreator0<T>;

LODRA_FACTORY(CheckButtonFactory, Leaf<tk::CheckButton>);
LODRA_FACTORY(LightButtonFactory, Leaf<tk::LightButton>);
LODRA_FACTORY(RadioLightButtonFactory, Leaf<tk::RadioLightButton>);
LODRA_FACTORY(HighlightButtonFactory, Leaf<tk::HighlightButton>);
LODRA_FACTORY(RepeatButtonFactory, Leaf<tk::RepeatButton>);
LODRA_FACTORY(ReturnButtonFactory, Leaf<tk::ReturnButton>);
LODRA_FACTORY(ToggleButtonFactory, Leaf<tk::ToggleButton>);
LODRA_FACTORY(ClockOutputFactory, Leaf<tk::ClockOutput>);
LODRA_FACTORY(ClockFactory, Leaf<tk::Clock>);
LODRA_FACTORY(DividerFactory, Leaf0<tk::Divider>);
LODRA_FACTORY(InputFactory, Leaf<tk::Input>);
LODRA_FACTORY(NumericInputFactory, Leaf<tk::NumericInput>);
LODRA_FACTORY(FloatInputFactory, Leaf<tk::FloatInput>);
LODRA_FACTORY(IntInputFactory, Leaf<tk::IntInput>);
LODRA_FACTORY(OutputFactory, Leaf<tk::Output>);
LODRA_FACTORY(MultiLineOutputFactory, Leaf<tk::MultiLineOutput>);
LODRA_FACTORY(WordwrapOutputFactory, Leaf<tk::WordwrapOutput>);
LODRA_FACTORY(InvisibleBoxFactory, Leaf<tk::InvisibleBox>);
LODRA_FACTORY(ItemFactory, Leaf0<tk::Item>);
LODRA_FACTORY(AdjusterFactory, Leaf<tk::Adjuster>);
LODRA_FACTORY(DialFactory, Leaf<tk::Dial>);
LODRA_FACTORY(FillDialFactory, Leaf<tk::FillDial>);
LODRA_FACTORY(LineDialFactory, Leaf<tk::LineDial>);
LODRA_FACTORY(SliderFactory, Leaf<tk::Slider>);
LODRA_FACTORY(FillSliderFactory, Leaf<tk::FillSlider>);
LODRA_FACTORY(ScrollbarFactory, Leaf<tk::Scrollbar>);
LODRA_FACTORY(ValueSliderFactory, Leaf<tk::ValueSlider>);
LODRA_FACTORY(ThumbWheelFactory, Leaf<tk::ThumbWheel>);
LODRA_FACTORY(ValueInputFactory, Leaf<tk::ValueInput>);
LODRA_FACTORY(ValueOutputFactory, Leaf<tk::ValueOutput>);
LODRA_FACTORY(FactoryGroup, GroupWidgetCreatorBase);
LODRA_FACTORY(FactoryMenu, Container<tk::Menu>);
LODRA_FACTORY(FactoryBrowser, Container<tk::Browser>);
LODRA_FACTORY(FactoryMultiBrowser, Container<tk::MultiBrowser>);
LODRA_FACTORY(FactoryChoice, Container<tk::Choice>);
LODRA_FACTORY(FactoryCycleButton, Container<tk::CycleButton>);
LODRA_FACTORY(FactoryItemGroup, Container0<tk::ItemGroup>);
LODRA_FACTORY(FactoryMenuBar, Container<tk::MenuBar>);
LODRA_FACTORY(FactoryPopupMenu, Container<tk::PopupMenu>);
LODRA_FACTORY(FactoryPackedGroup, Container<tk::PackedGroup>);
LODRA_FACTORY(FactoryScrollGroup, Container<tk::ScrollGroup>);
LODRA_FACTORY(FactoryTabGroup, Container<tk::TabGroup>);
LODRA_FACTORY(FactoryWindow, WindowCreator);
LODRA_FACTORY(FactoryShapedWindow, WindowCreator);

#undef LODRA_FACTORY

// The catalogue, in construction order: parents before children. Each line
// is a tag, its parent for attribute lookup and the attributes of its own.
// The creator kind is in the class above.
FactoryWidget widgetFactory;
FactoryButton buttonFactory;
FactoryButton::FactoryButton() : HierarhyWidgetFactory("button", &widgetFactory) {
  registerClassAttributes(*this, {{"button.set", buttonSet, kinds::boolean},
                                  {"button.value", buttonValue, kinds::boolean}});
}
CheckButtonFactory checkButtonFactory("checkButton", &buttonFactory);
LightButtonFactory lightButtonFactory("lightButton", &checkButtonFactory);
RadioLightButtonFactory radioLightButtonFactory("radioLightButton", &lightButtonFactory);
HighlightButtonFactory highlightButtonFactory("highlightButton", &buttonFactory);
RepeatButtonFactory repeatButtonFactory("repeatButton", &buttonFactory);
ReturnButtonFactory returnButtonFactory("returnButton", &buttonFactory);
ToggleButtonFactory toggleButtonFactory("toggleButton", &buttonFactory);
ClockOutputFactory clockOutputFactory("clockOutput", &widgetFactory,
                                      {{"clockOutput.value", clockOutputValue,
                                        kinds::longInteger}});
ClockFactory clockFactory("clock", &clockOutputFactory);
DividerFactory dividerFactory("divider", &widgetFactory);
InputFactory inputFactory("input", &widgetFactory);
NumericInputFactory numericInputFactory("numericInput", &inputFactory);
FloatInputFactory floatInputFactory("floatInput", &numericInputFactory);
IntInputFactory intInputFactory("intInput", &floatInputFactory);
OutputFactory outputFactory("output", &inputFactory);
MultiLineOutputFactory multiLineOutputFactory("multiLineOutput", &outputFactory);
WordwrapOutputFactory wordwrapOutputFactory("wordwrapOutput", &outputFactory);
InvisibleBoxFactory invisibleBoxFactory("invisibleBox", &widgetFactory);
ItemFactory itemFactory("item", &widgetFactory);
ValuatorFactory valuatorFactory(nullptr, &widgetFactory);
AdjusterFactory adjusterFactory("adjuster", &valuatorFactory,
                                {{"adjuster.soft", adjusterSoft, kinds::integer}});
DialFactory dialFactory("dial", &valuatorFactory,
                        {{"dial.angle1", dialAngle1, kinds::shortInteger},
                         {"dial.angle2", dialAngle2, kinds::shortInteger}});
FillDialFactory fillDialFactory("fillDial", &dialFactory);
LineDialFactory lineDialFactory("lineDial", &dialFactory);
SliderFactory sliderFactory("slider", &valuatorFactory,
                            {{"slider.slider_size", sliderSliderSize, kinds::integer},
                             {"slider.tick_size", sliderTickSize, kinds::integer}});
FillSliderFactory fillSliderFactory("fillSlider", &sliderFactory);
ScrollbarFactory scrollbarFactory("scrollbar", &sliderFactory,
                                  {{"scrollbar.pagesize", scrollbarPagesize, kinds::integer}});
ValueSliderFactory valueSliderFactory("valueSlider", &sliderFactory);
ThumbWheelFactory thumbWheelFactory("thumbWheel", &valuatorFactory);
ValueInputFactory valueInputFactory("valueInput", &valuatorFactory);
ValueOutputFactory valueOutputFactory("valueOutput", &valuatorFactory);
FactoryGroup groupFactory("group", &widgetFactory,
                          {{"group.resizable", setGroupResizable, kinds::widgetId}});
FactoryMenu menuFactory("menu", &groupFactory);
FactoryBrowser browserFactory("browser", &menuFactory);
FactoryMultiBrowser multiBrowserFactory("multiBrowser", &browserFactory);
FactoryChoice choiceFactory("choice", &menuFactory);
FactoryCycleButton cycleButtonFactory("cycleButton", &menuFactory);
FactoryItemGroup itemGroupFactory("itemGroup", &menuFactory);
FactoryMenuBar menuBarFactory("menuBar", &menuFactory);
FactoryPopupMenu popupMenuFactory("popupMenu", &menuFactory);
FactoryPackedGroup packedGroupFactory("packedGroup", &groupFactory,
                                      {{"packedGroup.spacing", packedGroupSpacing,
                                        kinds::integer}});
FactoryScrollGroup scrollGroupFactory("scrollGroup", &groupFactory);
FactoryTabGroup tabGroupFactory("tabGroup", &groupFactory);
FactoryWindow windowFactory("window", &groupFactory);
FactoryShapedWindow shapedWindowFactory("shapedWindow", &windowFactory);

}  // namespace lodra
