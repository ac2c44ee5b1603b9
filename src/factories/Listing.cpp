// The listing of the vocabulary that lodra-check --tags prints.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define LODRA_HAVE_DEMANGLE 1
#endif

#include <lodra/Factory.h>
#include <lodra/Vocabulary.h>

#include "factories/Registry.h"

namespace lodra {

namespace {

// The names of `table` that are one attribute (aliases): a short name and
// the qualified names that end in it, bound to one setter; short names
// first. The name decides as well as the setter, since two attributes may
// share a setter (functions of the same code folded into one by the linker).
std::vector<std::vector<std::string>> aliasGroups(const AttributeTable& table) {
  std::map<std::pair<std::string, AttributeSetter>, std::vector<std::string>> bySetter;
  for (const auto& attribute : table) {
    const char* point = std::strrchr(attribute.first, '.');
    std::string shortName = point ? point + 1 : attribute.first;
    bySetter[{shortName, attribute.second}].push_back(attribute.first);
  }
  std::vector<std::vector<std::string>> groups;
  for (auto& entry : bySetter) {
    std::vector<std::string>& group = entry.second;
    std::stable_partition(group.begin(), group.end(), [](const std::string& name) {
      return name.find('.') == std::string::npos;
    });
    groups.push_back(group);
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

// The attribute names a factory registers itself, then the extensions lodra
// adds to it; names bound to one setter are aliases and share a line, short
// names first, followed by what `describe` says of them (when it says
// anything), aligned in a column. An extension's line ends in "(extension)".
void printAttributes(std::ostream& out, const HierarhyWidgetFactory& factory, const char* tag,
                     AttributeDescriber describe) {
  std::vector<std::vector<std::string>> groups = aliasGroups(factory.attributes());
  std::size_t own = groups.size();
  if (const AttributeTable* extensions = extensionAttributes(factory)) {
    std::vector<std::vector<std::string>> more = aliasGroups(*extensions);
    groups.insert(groups.end(), more.begin(), more.end());
  }
  std::vector<std::string> lines, notes;
  std::size_t width = 0;
  for (const auto& group : groups) {
    std::string line, note;
    for (const std::string& name : group) {
      line += ' ' + name;
      if (describe && note.empty() && name.find('.') != std::string::npos)
        if (const char* text = describe(tag, name.c_str())) note = text;
    }
    width = std::max(width, line.size());
    lines.push_back(line);
    notes.push_back(note);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out << ' ' << lines[i];
    if (!notes[i].empty()) out << std::string(width - lines[i].size() + 2, ' ') << notes[i];
    if (i >= own) out << (notes[i].empty() ? "  " : " ") << "(extension)";
    out << '\n';
  }
}

}  // namespace

std::string untaggedName(const WidgetFactory* factory) {
  if (const char* recorded = recordedLevelName(factory)) return recorded;
  // A program's own class that no tag serves: named after its class, as
  // the compiler spells it.
  const char* raw = typeid(*factory).name();
  std::string name = raw;
#ifdef LODRA_HAVE_DEMANGLE
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  if (status == 0 && demangled) name = demangled;
  std::free(demangled);
#endif
  std::size_t colon = name.rfind("::");
  if (colon != std::string::npos) name.erase(0, colon + 2);
  std::size_t word = name.find("Factory");
  if (word != std::string::npos && name.size() > 7) name.erase(word, 7);
  if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return '(' + name + ')';
}

HierarhyWidgetFactory* findLevel(const char* name) {
  if (!name || !*name) return nullptr;
  if (name[0] != '(') return dynamic_cast<HierarhyWidgetFactory*>(findFactory(name));
  // The catalogue's own untagged levels are recorded by name; no tag serves
  // them.
  if (const WidgetFactory* level = recordedLevel(name))
    return dynamic_cast<HierarhyWidgetFactory*>(const_cast<WidgetFactory*>(level));
  std::set<const WidgetFactory*> tagged;
  for (const auto& entry : tagRegistry())
    tagged.insert(entry.second);
  for (const auto& entry : tagRegistry()) {
    auto* f = dynamic_cast<HierarhyWidgetFactory*>(entry.second);
    for (f = f ? f->parent() : nullptr; f; f = f->parent())
      if (!tagged.count(f) && untaggedName(f) == name) return f;
  }
  return nullptr;
}

// Every tag as a tree of parent chains, parents first and siblings by name,
// each with its parent and its own attributes. A factory that no tag serves
// but that is some tag's ancestor appears under a name made from its class.
void writeVocabulary(std::ostream& out, AttributeDescriber describe, TagDescriber describeTag) {
  auto parentOf = [](const WidgetFactory* f) -> const WidgetFactory* {
    auto* h = dynamic_cast<const HierarhyWidgetFactory*>(f);
    return h ? h->parent() : nullptr;
  };

  std::map<const WidgetFactory*, std::string> names;  // the first tag of each factory
  for (const auto& entry : tagRegistry())
    names.emplace(entry.second, entry.first);
  for (const auto& entry : tagRegistry())
    for (const WidgetFactory* p = parentOf(entry.second); p; p = parentOf(p))
      if (!names.count(p)) names.emplace(p, untaggedName(p));

  std::map<const WidgetFactory*, std::multimap<std::string, const WidgetFactory*>> children;
  for (const auto& entry : names)
    children[parentOf(entry.first)].emplace(entry.second, entry.first);

  std::vector<const WidgetFactory*> stack;
  auto pushChildren = [&](const WidgetFactory* parent) {
    const auto& level = children[parent];
    for (auto it = level.rbegin(); it != level.rend(); ++it)
      stack.push_back(it->second);
  };
  pushChildren(nullptr);
  while (!stack.empty()) {
    const WidgetFactory* factory = stack.back();
    stack.pop_back();
    out << names[factory];
    if (const WidgetFactory* parent = parentOf(factory)) out << " (parent " << names[parent] << ')';
    auto* h = dynamic_cast<const HierarhyWidgetFactory*>(factory);
    if (h && h->widgetClass()) out << ": " << h->widgetClass();
    if (describeTag && names[factory][0] != '(')
      if (const char* text = describeTag(names[factory].c_str())) out << "  " << text;
    out << '\n';
    if (h)
      printAttributes(out, *h, names[factory][0] == '(' ? nullptr : names[factory].c_str(),
                      describe);
    pushChildren(factory);
  }
}

}  // namespace lodra
