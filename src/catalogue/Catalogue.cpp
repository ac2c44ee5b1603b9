// The tag registry and, in construction order, every factory of the format.
// They live in this one translation unit so that the registry exists before
// any factory registers itself and each parent before its children; and since
// findFactory uses the registry defined here, a program linked against the
// static library always gets the whole catalogue.
#include <lodra/Creators.h>
#include <lodra/Factory.h>

#include "attributes/CommonAttributes.h"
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

// Construction order: parents before children.
FactoryWidget widgetFactory;

}  // namespace lodra
