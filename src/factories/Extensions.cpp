#include "factories/Extensions.h"

#include <unordered_map>

namespace lodra {

namespace {

// Node-based containers: the tables and their entries never move, so the
// dispatch indexes may point into them.
std::unordered_map<const HierarhyWidgetFactory*, AttributeTable>& tables() {
  static std::unordered_map<const HierarhyWidgetFactory*, AttributeTable> all;
  return all;
}

}  // namespace

void addExtensionAttribute(HierarhyWidgetFactory& factory, const char* name,
                           AttributeSetter setter) {
  tables()[&factory][name] = setter;
}

const AttributeTable* extensionAttributes(const HierarhyWidgetFactory& factory) {
  auto found = tables().find(&factory);
  return found == tables().end() ? nullptr : &found->second;
}

}  // namespace lodra
