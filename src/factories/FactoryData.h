// What a HierarhyWidgetFactory keeps, out of the installed header.
#ifndef LODRA_FACTORIES_FACTORYDATA_H
#define LODRA_FACTORIES_FACTORYDATA_H

#include <memory>

#include <lodra/Factory.h>

namespace lodra {

class ChainIndex;  // HierarhyWidgetFactory.cpp

struct HierarhyWidgetFactory::Data {
  HierarhyWidgetFactory* parent;
  AttributeTable attributes;
  const char* widgetClass;
  std::unique_ptr<ChainIndex> index;  // every name of the chain, built on use
};

}  // namespace lodra

#endif
