// The attributes common to every widget, served by the "widget" factory.
#ifndef LODRA_ATTRIBUTES_COMMONATTRIBUTES_H
#define LODRA_ATTRIBUTES_COMMONATTRIBUTES_H

#include <lodra/Factory.h>

namespace lodra {

// Enters the common attributes into `factory`'s table, each under its
// qualified name and then its short name.
void registerCommonAttributes(HierarhyWidgetFactory& factory);

}  // namespace lodra

#endif
