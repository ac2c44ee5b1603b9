#include <lodra/Factory.h>

namespace lodra {

WidgetFactory::WidgetFactory(const char* tag) {
  if (tag) tagRegistry()[tag] = this;
}

WidgetFactory* findFactory(const char* tag) {
  const TagRegistry& registry = tagRegistry();
  auto found = registry.find(tag);
  return found == registry.end() ? nullptr : found->second;
}

WidgetCreator* creatorFor(const char* tag, GUI* gui) {
  WidgetFactory* factory = findFactory(tag);
  return factory ? factory->makeCreator(gui) : nullptr;
}

}  // namespace lodra
