// The extensions of the vocabulary, from the rows of the vocabulary table
// that the format leaves open: each gives meaning to a name the format does
// not use, and is marked as an extension in docs/tags.md and the README.
// Attributes added to the format's tags are entered beside their tables
// (factories/Extensions.h), so that those keep exactly the format's
// entries; the lookup sees both. Tags of further FLTK classes are defined
// through <lodra/Vocabulary.h>, as a program defines its own.
#include "catalogue/Extensions.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include <FL/Fl_Counter.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Tree.H>

#include <lodra/AttributeKind.h>
#include <lodra/Vocabulary.h>

#include "attributes/CallbackAttributes.h"
#include "attributes/CommonAttributes.h"
#include "attributes/Extensions.h"
#include "attributes/Kinds.h"
#include "catalogue/Fltk13Tags.h"
#include "catalogue/ItemTags.h"
#include "catalogue/LayoutTags.h"
#include "factories/Extensions.h"
#include "factories/Registry.h"
#include "toolkit/Containers.h"
#include "toolkit/Fltk13Widgets.h"
#include "toolkit/ItemWidgets.h"
#include "toolkit/Layout.h"
#include "toolkit/TextWidgets.h"

namespace lodra {

namespace {

namespace tk = toolkit;

// The tags defineExtensions entered, as the registry keeps them; made a set
// only when asked for (listings and tests), not at every program's first load.
std::vector<const char*>& definedTags() {
  static std::vector<const char*> tags;
  return tags;
}

// The tag of each row, by its name in the table.
namespace tagOf {
#define LODRA_TAG(Name, tag, Parent, Creator, fltkClass, Checked, Style) \
  constexpr const char* Name = tag;
#define LODRA_DEFINED_TAG(Name, tag, Parent, Kind, make, fltkClass, Checked, childGroup, \
                          childrenDone, meaning)                                         \
  constexpr const char* Name = tag;
#include "catalogue/Vocabulary.table"
}  // namespace tagOf

// The class test of a row's "setters take" column: none for Fl_Widget.
using WidgetTest = bool (*)(const Fl_Widget*);
template <class T>
constexpr WidgetTest classCheck = isWidgetOf<T>;
template <>
constexpr WidgetTest classCheck<Fl_Widget> = nullptr;

// An attribute for the level of `tag` under its qualified name "class.name"
// and its short name.
void extend(const char* tag, const char* qualified, AttributeSetter setter,
            const AttributeKind& kind) {
  HierarhyWidgetFactory* level = findLevel(tag);
  if (!level) return;
  const char* name = std::strchr(qualified, '.') + 1;
  addExtensionAttribute(*level, qualified, setter);
  addExtensionAttribute(*level, name, setter);
  declareKind(setter, kind);
  declareLiteralKind(*level, qualified, kind);
  declareLiteralKind(*level, name, kind);
}

}  // namespace

void defineExtensions() {
#define LODRA_EXTENSION(Name, qualified, setter, kind, meaning) \
  extend(tagOf::Name, qualified, setter, kind);
#include "catalogue/Vocabulary.table"

  // Tags, through the public API as a program defines its own. The registry
  // keeps its keys, so the tags that were there before are told by pointer.
  std::vector<const char*> before;
  before.reserve(tagRegistry().size());
  for (const auto& entry : tagRegistry())
    before.push_back(entry.first);
  std::sort(before.begin(), before.end(), std::less<const char*>());
  // A defined tag's attributes follow its row.
  std::vector<TagDefinition> tags;
#define LODRA_DEFINED_TAG(Name, tag, Parent, Kind, make, fltkClass, Checked, childGroup, \
                          childrenDone, meaning)                                         \
  tags.push_back(TagDefinition{tag,                                                      \
                               tagOf::Parent,                                            \
                               TagKind::Kind,                                            \
                               make,                                                     \
                               {},                                                       \
                               fltkClass,                                                \
                               classCheck<Checked>,                                      \
                               childGroup,                                               \
                               childrenDone});
#define LODRA_DEFINED_ATTRIBUTE(Name, qualified, setter, kind, meaning) \
  tags.back().attributes.push_back({std::strchr(qualified, '.') + 1, setter, &kind});
#include "catalogue/Vocabulary.table"
  for (const TagDefinition& d : tags)
    defineTag(d);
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
