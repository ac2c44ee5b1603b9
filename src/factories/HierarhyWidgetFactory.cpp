#include <cstring>

#include <lodra/Factory.h>

namespace lodra {

HierarhyWidgetFactory::HierarhyWidgetFactory(const char* tag, HierarhyWidgetFactory* parent)
    : WidgetFactory(tag), parent_(parent) {}

void HierarhyWidgetFactory::addAttribute(const char* name, AttributeSetter function) {
  attributes_[name] = function;
}

AttributeSetter HierarhyWidgetFactory::findSetter(const char* name) const {
  for (const HierarhyWidgetFactory* factory = this; factory; factory = factory->parent_) {
    auto found = factory->attributes_.find(name);
    if (found != factory->attributes_.end()) return found->second;
  }
  return nullptr;
}

void HierarhyWidgetFactory::setAttribute(Fl_Widget* widget, const char* name, const char* value,
                                         WidgetCreator* creator) {
  if (AttributeSetter setter = findSetter(name)) setter(widget, value, creator);
}

void HierarhyWidgetFactory::setAttributes(Fl_Widget* widget, const char** attributes,
                                          WidgetCreator* creator) {
  for (; *attributes; attributes += 2) {
    if (std::strcmp(attributes[0], "id") == 0) continue;
    setAttribute(widget, attributes[0], attributes[1], creator);
  }
}

}  // namespace lodra
