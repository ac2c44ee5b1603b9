// The extensions of the vocabulary: each tag or attribute here gives meaning
// to a name that the format leaves open, and is marked as an extension in
// docs/tags.md and the README. Attributes added to the format's classes are
// entered beside their tables (factories/Extensions.h), so that those
// keep exactly the format's entries; the lookup sees both. Tags of further
// FLTK classes are defined through the public API only (MoreTags.cpp,
// ItemTags.cpp).
#include "catalogue/Extensions.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include <lodra/AttributeKind.h>

#include "attributes/CallbackAttributes.h"
#include "attributes/CommonAttributes.h"
#include "attributes/Extensions.h"
#include "catalogue/ItemTags.h"
#include "factories/Extensions.h"
#include "factories/Registry.h"
#include "loading/Binding.h"

namespace lodra {

namespace {

// The tags defineExtensions entered, as the registry keeps them; made a set
// only when asked for (listings and tests), not at every program's first load.
std::vector<const char*>& definedTags() {
  static std::vector<const char*> tags;
  return tags;
}

// An attribute for the level of `tag` (or an untagged level as listings show
// it, "(valuator)"), under its qualified name "class.name" and its short name.
struct Extension {
  const char* tag;
  const char* qualified;
  AttributeSetter setter;
  const AttributeKind& kind;
};

// Forms: on the classes where FLTK has each value.
const Extension attributes[] = {
    // A callback of the program's by name (bound by the load or GUI::bind),
    // and FLTK's conditions for calling it.
    {"widget", "widget.callback", setCallbackAttribute, kinds::callback},
    {"widget", "widget.when", setWhen, kinds::when},
    {"widget", "widget.align", setAlign, kinds::alignment},
    {"widget", "widget.box", setBox, kinds::box},
    {"widget", "widget.image_file", setImageFile, kinds::imageFile},
    {"(valuator)", "valuator.minimum", setMinimum, kinds::decimal},
    {"(valuator)", "valuator.maximum", setMaximum, kinds::decimal},
    {"(valuator)", "valuator.step", setStep, kinds::decimal},
    {"(valuator)", "valuator.number", setNumber, kinds::decimal},
    {"button", "button.shortcut", setShortcut, kinds::key},
    {"input", "input.shortcut", setShortcut, kinds::key},
    {"input", "input.secret", setSecret, kinds::wholeFlag},
    {"valueInput", "valueInput.shortcut", setShortcut, kinds::key},
    {"item", "item.shortcut", setShortcut, kinds::key},
    {"itemGroup", "itemGroup.shortcut", setShortcut, kinds::key},
    // Notes on an element's texts for translators, read by a translated load.
    {"widget", "widget.context", setContext, kinds::text},
    {"widget", "widget.comment", setComment, kinds::text},
};

}  // namespace

void defineExtensions() {
  for (const Extension& e : attributes) {
    HierarhyWidgetFactory* level = findLevel(e.tag);
    if (!level) continue;
    addExtensionAttribute(*level, e.qualified, e.setter);
    addExtensionAttribute(*level, std::strchr(e.qualified, '.') + 1, e.setter);
    declareKind(e.setter, e.kind);
    declareKind(*level, e.qualified, e.kind);
    declareKind(*level, std::strchr(e.qualified, '.') + 1, e.kind);
  }
  // Tags, through the public API as a program defines its own. The registry
  // keeps its keys, so the tags that were there before are told by pointer.
  std::vector<const char*> before;
  before.reserve(tagRegistry().size());
  for (const auto& entry : tagRegistry())
    before.push_back(entry.first);
  std::sort(before.begin(), before.end(), std::less<const char*>());
  defineMoreTags();
  defineItemTags();
  defineLayoutTags();
  for (const auto& entry : tagRegistry())
    if (!std::binary_search(before.begin(), before.end(), entry.first, std::less<const char*>()))
      definedTags().push_back(entry.first);
}

const std::set<std::string>& extensionTags() {
  ensureCatalogue();
  static const std::set<std::string> tags(definedTags().begin(), definedTags().end());
  return tags;
}

}  // namespace lodra
