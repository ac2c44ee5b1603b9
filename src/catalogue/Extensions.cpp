// The extensions of the vocabulary: each tag or attribute here gives meaning
// to a name that the format leaves open, and is marked as an extension in
// docs/tags.md and the README. Attributes added to the format's classes are
// entered beside their tables (factories/ExtensionTables.h), so that those
// keep exactly the format's entries; the lookup sees both.
#include "catalogue/Extensions.h"

#include <cstring>

#include "attributes/CommonAttributes.h"
#include "attributes/FormAttributes.h"
#include "factories/ExtensionTables.h"
#include "factories/Registry.h"

namespace lodra {

namespace {

std::set<std::string>& definedTags() {
  static std::set<std::string> tags;
  return tags;
}

// An attribute for the level of `tag` (or an untagged level as listings show
// it, "(valuator)"), under its qualified name "class.name" and its short name.
struct Extension {
  const char* tag;
  const char* qualified;
  AttributeSetter setter;
};

// Forms: on the classes where FLTK has each value.
const Extension attributes[] = {
    {"widget", "widget.align", setAlign},
    {"widget", "widget.box", setBox},
    {"widget", "widget.image_file", setImageFile},
    {"(valuator)", "valuator.minimum", setMinimum},
    {"(valuator)", "valuator.maximum", setMaximum},
    {"(valuator)", "valuator.step", setStep},
    {"(valuator)", "valuator.number", setNumber},
    {"button", "button.shortcut", setShortcut},
    {"input", "input.shortcut", setShortcut},
    {"input", "input.secret", setSecret},
    {"valueInput", "valueInput.shortcut", setShortcut},
    {"item", "item.shortcut", setShortcut},
    {"itemGroup", "itemGroup.shortcut", setShortcut},
    // Notes on an element's texts for translators, read by a translated load.
    {"widget", "widget.context", setContext},
    {"widget", "widget.comment", setComment},
};

}  // namespace

void defineExtensions() {
  for (const Extension& e : attributes) {
    HierarhyWidgetFactory* level = findLevel(e.tag);
    if (!level) continue;
    addExtensionAttribute(*level, e.qualified, e.setter);
    addExtensionAttribute(*level, std::strchr(e.qualified, '.') + 1, e.setter);
  }
  // Tags, through the public API as a program defines its own.
  std::set<std::string> before;
  for (const auto& entry : tagRegistry())
    before.insert(entry.first);
  defineMoreTags();
  for (const auto& entry : tagRegistry())
    if (!before.count(entry.first)) definedTags().insert(entry.first);
}

const std::set<std::string>& extensionTags() {
  return definedTags();
}

}  // namespace lodra
