/*
 * Listens to one load and turns its reports into findings with a line and column. An element is
 * recorded and judged when it is built; what depends on its children is set aside under its widget
 * and settled when that element ends. Errors of the load itself are passed on with a suggestion or
 * the element left open, where one is known. Serial numbers given in building order tell later
 * whether a widget came before a container or after it. finish must be called once the load is
 * over, as it alone reports a missing root.
 */
#include "common/Checker.h"

#include <algorithm>
#include <cstring>

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>

#include "common/Suggest.h"

namespace check {

namespace {

using lodra::AttributeReport;
using lodra::ElementReport;
using lodra::Placement;
using lodra::ValueCheck;

const char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";

// Every attribute name an element of `factory` takes: short and qualified
// names of the whole chain, lodra's extensions included, and "id".
std::vector<std::string> namesOf(const lodra::HierarhyWidgetFactory* factory) {
  // With a null factory the result is just "id", so it is never empty; the cache in
  // unknownAttribute relies on that.
  std::vector<std::string> names{"id"};
  for (const lodra::HierarhyWidgetFactory* f = factory; f; f = f->parent()) {
    for (const auto& entry : f->attributes())
      names.emplace_back(entry.first);
    if (const lodra::AttributeTable* extensions = lodra::extensionAttributes(*f))
      for (const auto& entry : *extensions)
        names.emplace_back(entry.first);
  }
  return names;
}

// The tags whose own chain knows `name`, for a name put on the wrong element.
std::vector<std::string> tagsKnowing(const char* name) {
  std::vector<std::string> tags;
  for (const auto& entry : lodra::tagRegistry()) {
    auto* f = dynamic_cast<const lodra::HierarhyWidgetFactory*>(entry.second);
    // Factories of another class have no levels to ask and are passed over.
    if (f && f->levelOf(name)) tags.emplace_back(entry.first);
  }
  return tags;
}

std::string list(const std::vector<std::string>& names, std::size_t most) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < most; ++i) {
    // The last separator depends on the full count: three names with a limit of 4 end in "and",
    // while six names show four with commas and then "and others".
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += named(names[i]);
  }
  if (names.size() > most) text += " and others";
  return text;
}

}  // namespace

void Checker::elementDetails(const ElementReport& element) {
  // The position of the first element is kept for finish, which has no other place to point to.
  if (!met_) first_ = element.position, met_ = true;
  // The serial is raised before the attributes are checked, so that attribute() can store it as
  // the number of this very element.
  widgets_[element.widget] = {++serial_, element.tag, element.position};
  placement(element);
  // Prefixes bound to XML Schema's instance namespace, as editors write them
  // to find a schema (xmlns:xsi="...", xsi:noNamespaceSchemaLocation).
  for (int i = 0; i < element.attributeCount; ++i) {
    // A pass of its own before the attributes are judged, because a prefix may be declared after
    // its first use in the same element. The 6 is the length of "xmlns:", which leaves the bare
    // prefix.
    const AttributeReport& a = element.attributes[i];
    if (std::strncmp(a.name, "xmlns:", 6) == 0 && std::strcmp(a.value, kSchemaInstance) == 0)
      schemaInstancePrefixes_.insert(a.name + 6);
  }
  for (int i = 0; i < element.attributeCount; ++i)
    attribute(element, element.attributes[i]);
  layouts_.element(element, findings_);
}

// Namespace declarations and XML Schema's instance attributes are the XML
// file's own, for editors and validators; the load ignores them.
bool Checker::xmlOwn(const char* name) const {
  if (std::strcmp(name, "xmlns") == 0 || std::strncmp(name, "xmlns:", 6) == 0) return true;
  // Once "xsi" is known as a prefix, "xsi:schemaLocation" is the file's own; a name without a
  // colon is not.
  const char* colon = std::strchr(name, ':');
  return colon && schemaInstancePrefixes_.count(std::string(name, colon));
}

void Checker::placement(const ElementReport& e) {
  const std::string tag = named(e.tag);
  const std::string outer = e.enclosingTag ? named(e.enclosingTag) : std::string();
  switch (e.placement) {
    case Placement::AfterLeaf:
      findings_.warning(e.position.line, e.position.column,
                        tag + " is nested in " + outer +
                            ", which holds no widgets: it is built as a later sibling of " + outer);
      break;
    case Placement::NotAnEntry:
      findings_.warning(e.position.line, e.position.column,
                        tag + " in " + outer +
                            " is no 'item', 'itemGroup' or 'divider': it is shown as an entry "
                            "made from its label");
      break;
    case Placement::NotAPage:
      findings_.warning(e.position.line, e.position.column,
                        tag + " in " + outer +
                            " is no group: each page of a tab group is a group holding the "
                            "page's widgets");
      break;
    // Elements that stand where they should get no finding.
    default:
      break;
  }
}

void Checker::attribute(const ElementReport& e, const AttributeReport& a) {
  const int line = a.position.line, column = a.position.column;
  if (a.outcome == AttributeReport::Id) {
    auto first = idLines_.emplace(a.value, line);
    if (!first.second)
      findings_.warning(line, column,
                        "id " + quoted(a.value) + " was already given on line " +
                            std::to_string(first.first->second) + "; the last one wins");
    return;
  }
  if (a.outcome == AttributeReport::Unknown) {
    // Asked only for names the load did not know, so the XML file's own attributes stay without a
    // finding.
    if (!xmlOwn(a.name)) unknownAttribute(e, a);
    return;
  }
  // Without a kind there is no rule to hold the value against.
  if (!a.kind) return;
  const lodra::AttributeKind& kind = *a.kind;
  const std::string what = quoted(a.value) + " does not convert for " + named(a.name) + " (" +
                           kind.name + "); accepted: " + kind.accepted;
  if (a.check) {
    switch (a.check->result) {
      case ValueCheck::Fails:
        // A kind told on the widget: the value was taken but could not be used.
        findings_.error(line, column,
                        kind.check
                            ? what
                            : quoted(a.value) + " for " + named(a.name) + " cannot be used (" +
                                  kind.name + "); accepted: " + kind.accepted);
        break;
      case ValueCheck::PartlyRead:
        // `read` is the number of characters taken: for "12px" with 2 read, the message quotes
        // "12" out of the whole value.
        findings_.warning(line, column,
                          "only " + quoted(std::string(a.value, a.check->read).c_str()) + " of " +
                              quoted(a.value) + " is read for " + named(a.name) +
                              ", the rest is ignored; accepted: " + kind.accepted);
        break;
      case ValueCheck::NotHere:
        findings_.warning(line, column,
                          quoted(a.value) + " is none of the standard names for " + named(a.name) +
                              " (" + kind.name + ")" +
                              ", and other names are known only where a display is open; "
                              "accepted: " +
                              kind.accepted);
        break;
      case ValueCheck::Converts:
        break;
    }
  }
  // Such a kind can be judged only when the children exist, so the value waits for elementEnded.
  if (kind.ended) unresolved_[e.widget].push_back({a.name, a.value, a.position, &kind});
  if (&kind == &lodra::kinds::widgetId && e.container) {
    // Resolved when the container ends; a later one replaces an earlier one.
    pending_[e.widget] = {e.widget, serial_, e.tag, a.value, a.position};
  }
  // An empty name is no callback, as the load takes it.
  if (&kind == &lodra::kinds::callback && callbacks_ && *a.value && !callbacks_->count(a.value)) {
    // Reached only with a list of the program's callbacks; without one, callbacks_ is null and no
    // name is questioned.
    std::vector<std::string> names(callbacks_->begin(), callbacks_->end());
    findings_.error(line, column,
                    "the program defines no callback named " + quoted(a.value) +
                        didYouMean(closest(a.value, names)));
  }
}

void Checker::unknownAttribute(const ElementReport& e, const AttributeReport& a) {
  std::string message = named(e.tag) + " has no attribute " + named(a.name);
  // The names of the element's chain, once for all its attributes.
  if (namesFactory_ != e.factory || names_.empty()) {
    // Rebuilt when the factory changes, so a run of unknown attributes on elements of one kind
    // walks the chain once.
    names_ = namesOf(e.factory);
    namesFactory_ = e.factory;
  }
  const std::vector<std::string>& names = names_;
  // A short name under the wrong class ("widget.x"): the names that reach
  // it; else the names a slip away.
  std::vector<std::string> near;
  const char* point = std::strrchr(a.name, '.');
  if (point && point[1]) {
    // For "widget.x" the short name is "x" and the tail ".x", so both "x" and any qualified name
    // ending in ".x" are offered. Keeping the point in the tail stops "max" from matching.
    const std::string shortName = point + 1, tail = point;
    for (const std::string& n : names)
      if (n == shortName ||
          (n.size() > tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0))
        near.push_back(n);
    std::sort(near.begin(), near.end());
  }
  // Suggestions go from near to far: the same short name, then a similar spelling, then other tags
  // that do have the attribute, of which at most four are listed.
  if (near.empty()) near = closest(a.name, names);
  if (!near.empty()) {
    message += didYouMean(near);
  } else {
    std::vector<std::string> others = tagsKnowing(a.name);
    if (!others.empty()) message += "; it is an attribute of " + list(others, 4);
  }
  findings_.error(a.position.line, a.position.column, message);
}

void Checker::elementEnded(const char* tag, Fl_Widget* widget, int) {
  layouts_.ended(widget, findings_);
  auto values = unresolved_.find(widget);
  if (values != unresolved_.end()) {
    // The children are in place by now, so the kind can be asked about the widget itself. The
    // entry is erased afterwards, since the element is done.
    for (const Unresolved& u : values->second)
      if (u.kind->ended(widget).result == ValueCheck::Fails)
        findings_.error(u.position.line, u.position.column,
                        u.name + " " + quoted(u.value.c_str()) + " names no child of this " +
                            named(tag) + "; accepted: " + u.kind->accepted);
    unresolved_.erase(values);
  }
  auto it = pending_.find(widget);
  if (it == pending_.end()) return;
  // Moved out first, because erasing the entry destroys what the iterator points to.
  Pending p = std::move(it->second);
  pending_.erase(it);
  // The id is looked up at the moment the container ends, so an id given further down is not found
  // yet. With no GUI to ask, the result is the same as for an unknown id.
  Fl_Widget* found = gui_ ? gui_->find(p.id.c_str()) : nullptr;
  auto built = found ? widgets_.find(found) : widgets_.end();
  if (!found || built == widgets_.end()) {
    findings_.error(p.position.line, p.position.column,
                    "resizable " + quoted(p.id.c_str()) +
                        " names no widget built before the end of this " + named(p.tag));
  } else if (built->second.serial < p.serial) {
    // Built before the container started, so not inside it; the container
    // itself is its own resizable as FLTK's default has it.
    findings_.warning(p.position.line, p.position.column,
                      "resizable " + quoted(p.id.c_str()) + " names the " +
                          named(built->second.tag) + " on line " +
                          std::to_string(built->second.position.line) +
                          ", which is not inside this " + named(p.tag));
  }
}

void Checker::errorRecorded(const lodra::Error& error, const lodra::ErrorReport& where) {
  // An error can come before any element is reported; the tag it names then serves as the place
  // for finish.
  if (!met_ && where.tag) first_ = where.position, met_ = true;
  std::string message = error.what();
  if (error.code() == lodra::Error::InvalidTag && where.tag) {
    std::vector<std::string> tags;
    for (const auto& entry : lodra::tagRegistry())
      tags.emplace_back(entry.first);
    message += didYouMean(closest(where.tag, tags));
  } else if (where.openCount > 0 && (where.endTag || where.textEnded)) {
    // The last open element is the innermost, the one that had to be closed next. The test for
    // openCount above keeps the index from running below zero.
    const lodra::ErrorReport::Open& open = where.open[where.openCount - 1];
    message += ": ";
    // With a wrong end tag the message names that tag first; when the text simply ended, it names
    // just the element left open.
    if (where.endTag) message += named(std::string("</") + where.endTag + ">") + " found where ";
    message += named(open.tag) + " opened on line " + std::to_string(open.position.line) +
               " is not closed";
  }
  findings_.error(where.position.line, where.position.column, message);
}

void Checker::textIgnored(const char* tag, Fl_Widget*, lodra::SourcePosition position) {
  findings_.warning(position.line, position.column,
                    "text inside " + named(tag) +
                        " is ignored: a label or another text is an attribute, such as "
                        "label=\"...\"");
}

void Checker::finish(bool built) {
  if (!built) findings_.closing(first_.line, first_.column, "no root widget found");
}

}  // namespace check
