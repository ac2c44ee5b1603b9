/*
 * Keeps a map from factories to their extension tables; both functions that alter it report the
 * change afterwards, so that the dispatch indexes are rebuilt from the new contents.
 */
#include "factories/Extensions.h"

#include <unordered_map>

#include "factories/Registry.h"

namespace lodra {

namespace {

// Per factory; the dispatch indexes copy the setters and are rebuilt when
// the vocabulary changes.
std::unordered_map<const HierarhyWidgetFactory*, AttributeTable>& tables() {
  static std::unordered_map<const HierarhyWidgetFactory*, AttributeTable> all;
  return all;
}

}  // namespace

void addExtensionAttribute(HierarhyWidgetFactory& factory, const char* name,
                           AttributeSetter setter) {
  tables()[&factory][name] = setter;
  vocabularyChanged();
}

void setExtensionAttributes(const HierarhyWidgetFactory& factory, const AttributeTable& table) {
  // A factory without extensions has no entry, so the lookup below gives null rather than an empty
  // table.
  if (table.empty())
    tables().erase(&factory);
  else
    tables()[&factory] = table;
  vocabularyChanged();
}

const AttributeTable* extensionAttributes(const HierarhyWidgetFactory& factory) {
  auto found = tables().find(&factory);
  return found == tables().end() ? nullptr : &found->second;
}

}  // namespace lodra
