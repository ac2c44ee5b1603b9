#include "attributes/CommonAttributes.h"

namespace lodra {

void registerCommonAttributes(HierarhyWidgetFactory&) {}

}  // namespace lodra
