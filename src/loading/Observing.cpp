// What a load with an observer keeps and tells: the open elements and their
// positions, each element's details (placement, attributes' levels, kinds and
// outcomes), text between tags, and the context of each error.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <strings.h>

#include <FL/Fl_Widget.H>

#include <lodra/AttributeKind.h>
#include <lodra/Creators.h>
#include <lodra/Factory.h>
#include <lodra/LoadObserver.h>

#include "loading/ParseContext.h"
#include "loading/SourcePositions.h"

namespace lodra {

void ParseContext::tell(const Error& error, const char* tag) {
  if (tag) {
    ErrorReport where{nameHere(), tag, nullptr, false, nullptr, 0};
    observer->errorRecorded(error, where);
    return;
  }
  const XML_Error code = parser ? XML_GetErrorCode(parser) : XML_ERROR_NO_MEMORY;
  std::string endTag =
      code == XML_ERROR_TAG_MISMATCH ? endTagName(parser, observed->latin1, observed->rawTag) : "";
  std::vector<ErrorReport::Open> open;
  for (const Observed::Open& o : observed->open)
    open.push_back({o.tag.c_str(), o.position});
  ErrorReport where{here(),
                    nullptr,
                    endTag.empty() ? nullptr : endTag.c_str(),
                    code == XML_ERROR_NO_ELEMENTS && !open.empty(),
                    open.data(),
                    static_cast<int>(open.size())};
  observer->errorRecorded(error, where);
}

// How an attribute's value fared on the widget: as its setter noted it when
// it ran, since a later attribute of the element may have changed the
// widget since; else as the widget tells.
ValueCheck ParseContext::appliedCheck(const AttributeReport& r, const Fl_Widget* widget) const {
  const auto& applied = observed->applied;
  for (auto it = applied.rbegin(); it != applied.rend(); ++it)
    if (it->first == r.value) {
      ValueCheck check;
      check.result = it->second ? ValueCheck::Converts : ValueCheck::Fails;
      return check;
    }
  return r.kind->applied(widget);
}

// Tells the observer where the element stands, where its widget went and
// what became of each attribute, by the same lookups the dispatch made.
void ParseContext::describe(const char* name, const char** attributes, Fl_Widget* widget) {
  Observed& o = *observed;
  const bool container = dynamic_cast<GroupWidgetCreatorBase*>(creators.back()) != nullptr;
  const Observed::Built* enclosing = o.built.empty() ? nullptr : &o.built.back();
  Placement placement = Placement::Root;
  if (enclosing && creators.size() >= 2) {
    auto* group = dynamic_cast<GroupWidgetCreatorBase*>(creators[creators.size() - 2]);
    if (!group)
      placement = Placement::AfterLeaf;
    else if (!widget->parent())
      placement = Placement::TopLevel;
    else
      placement = group->placementOf(widget);
  }
  SourcePosition at = o.open.back().position;
  attributePositions(parser, name, attributes, at, o.latin1, o.rawTag, o.positions);
  auto* factory = dynamic_cast<const HierarhyWidgetFactory*>(findFactory(name));
  const std::size_t count = o.positions.size();
  o.reports.assign(count, AttributeReport{});
  o.checks.assign(count, ValueCheck{});
  for (std::size_t i = 0; i < count; ++i) {
    AttributeReport& r = o.reports[i];
    r.name = attributes[2 * i];
    r.value = attributes[2 * i + 1];
    r.position = o.positions[i];
    if (std::strcmp(r.name, "id") == 0) {
      r.outcome = AttributeReport::Id;
      continue;
    }
    r.level = factory ? factory->levelOf(r.name) : nullptr;
    if (!r.level) {
      r.outcome = AttributeReport::Unknown;
      continue;
    }
    r.outcome = AttributeReport::Applied;
    r.kind = kindOf(*r.level, r.name);
    if (r.kind && (r.kind->check || r.kind->applied)) {
      o.checks[i] = r.kind->check ? r.kind->check(r.value) : appliedCheck(r, widget);
      r.check = &o.checks[i];
    }
  }
  std::string enclosingTag = enclosing ? enclosing->tag : std::string();
  o.built.push_back({name, widget, container});
  ElementReport report{name,
                       widget,
                       factory,
                       static_cast<int>(creators.size()) - 1,
                       at,
                       placement,
                       enclosing ? enclosingTag.c_str() : nullptr,
                       container,
                       o.reports.data(),
                       static_cast<int>(count)};
  observer->elementDetails(report);
}

// Text between the tags of a built element, which the load ignores: the
// observer is told of the first that is no blank.
void ParseContext::characters(const char* text, int length) {
  if (skipDepth != 0 || observed->built.size() != creators.size() || observed->built.empty())
    return;
  const Observed::Built& element = observed->built.back();
  if (element.widget == textToldFor) return;
  const char* end = text + length;
  const char* first = text;
  while (first < end && isXmlSpace(*first))
    ++first;
  if (first == end) return;
  textToldFor = element.widget;
  SourcePosition at = here();
  advance(at, text, first);
  observer->textIgnored(element.tag.c_str(), element.widget, at);
}

void ParseContext::noteApplied(const char* value, bool usable) {
  if (observed) observed->applied.emplace_back(value, usable);
}

static void XMLCALL characterData(void* userData, const char* text, int length) {
  auto* context = static_cast<ParseContext*>(userData);
  guarded(context, "text", "could not be read", [&] { context->characters(text, length); });
}

// Notes for an observer's positions whether the input declared ISO-8859-1,
// whose tags they then decode to find the names in.
static void XMLCALL xmlDeclaration(void* userData, const XML_Char*, const XML_Char* encoding, int) {
  auto* context = static_cast<ParseContext*>(userData);
  if (encoding && context->observed)
    context->observed->latin1 = strcasecmp(encoding, "ISO-8859-1") == 0;
}

// Only an observer is told of text, which a load ignores.
void setObservingHandlers(XML_Parser parser) {
  XML_SetCharacterDataHandler(parser, characterData);
  XML_SetXmlDeclHandler(parser, xmlDeclaration);
}

}  // namespace lodra
