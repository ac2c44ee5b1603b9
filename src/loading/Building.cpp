// The builder: turns expat's start and end tags into widgets through the
// creators of the registered factories, and keeps the document's root,
// detached widgets and ids.
#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <lodra/Creators.h>
#include <lodra/Factory.h>
#include <lodra/LoadObserver.h>

#include "factories/Refusal.h"
#include "factories/Registry.h"
#include "loading/Binding.h"
#include "loading/Document.h"
#include "loading/ParseContext.h"
#include "loading/ParseDriver.h"

namespace lodra {

// FLTK deletes and draws trees recursively: a deeper tree could overflow the
// stack, so the subtree is refused like an unknown element.
static const std::string& tooDeep() {
  static const std::string why = nestedDeeperThan(kMaxDepth, "levels");
  return why;
}

void ParseContext::start(const char* name, const char** attributes) {
  if (observer) observed->open.push_back({name, nameHere()});
  if (skipDepth != 0) {
    ++skipDepth;
    return;
  }
  if (creators.size() >= static_cast<std::size_t>(kMaxDepth)) {
    refuse(name, tooDeep().c_str());
    return;
  }
  std::unique_ptr<WidgetCreator> made(creatorFor(name, gui));
  if (!made) {
    report<InvalidTagError>(name, Error::InvalidTag, name);
    skip(name);
    return;
  }
  if (const char* why = made->refusal()) {
    refuse(name, why);
    return;
  }
  // Before the creator is pushed: what throws until it has built its
  // widget must leave no creator whose end() would run.
  if (showsTexts) {
    if (observed) observed->applied.clear();
    findTextNotes(name, attributes);
  }
  // Pushed before it builds anything; a create that throws has built
  // nothing that stays, so its creator goes again without its end.
  creators.push_back(made.get());
  WidgetCreator* creator = made.release();
  Fl_Group* current = Fl_Group::current();
  Fl_Widget* widget;
  // The names are the parser's own while this element is built.
  names.attributes = attributes;
  names.walked = false;
  tag = name;
  std::size_t uses = storage.callbacks ? storage.callbacks->list.size() : 0;
  try {
    widget = creator->create(attributes);
    // A program's creator that returns no widget ends the load as one that
    // throws does.
    if (!widget) throw std::runtime_error("its widget was not made");
  } catch (...) {
    context = comment = nullptr;
    names.attributes = nullptr;
    creators.pop_back();
    delete creator;
    // The half-built widget is gone, and with it the callbacks it named.
    if (storage.callbacks) storage.callbacks->list.resize(uses);
    throw;
  }
  context = comment = nullptr;
  // The id, read as the dispatch walked past it, or here when no dispatch
  // walked the attributes (a creator of a program's own).
  const char* id = names.walked ? names.id : findId(attributes);
  names.attributes = nullptr;
  if (!storage.root)
    storage.root = widget;
  else if (!widget->parent() || widget->parent() == hostGroup) {
    // Built outside the root: a nested window, or what follows a leaf root,
    // which joins the program's group. The document deletes these too.
    try {
      storage.detached.push_back(widget);
    } catch (...) {
      // Not recorded, it would be nobody's: it goes as one whose building
      // failed, with the group that was current before it.
      creators.pop_back();
      delete creator;
      Fl_Group::current(current);
      delete widget;
      if (storage.callbacks) storage.callbacks->list.resize(uses);
      throw;
    }
    openTops.push_back({creators.size(), static_cast<int>(storage.detached.size()) - 1});
    anyTops = true;
  }
  // The callbacks the element named lie in the tree that holds it.
  if (storage.callbacks && !openTops.empty())
    for (std::size_t i = uses; i < storage.callbacks->list.size(); ++i)
      storage.callbacks->list[i]->top = openTops.back().index;
  if (id) {
    storage.ids.assign(id, widget);
    // The last element of an id decides which tree its widget lies in.
    if (anyTops) {
      if (!openTops.empty())
        storage.idTops[id] = openTops.back().index;
      else
        storage.idTops.erase(id);
    }
  }
  if (observer) {
    observer->elementBuilt(name, attributes, widget, static_cast<int>(creators.size()) - 1, line());
    describe(name, attributes, widget);
  }
}

// Skips an element that cannot be built where it stands, reporting the first
// one for each reason.
void ParseContext::refuse(const char* name, const char* why) {
  bool first =
      std::find(refusalsReported.begin(), refusalsReported.end(), why) == refusalsReported.end();
  if (first) {
    refusalsReported.emplace_back(why);
    std::string message = '"' + std::string(name) + "\" " + why;
    report<GeneralDynamicError>(message.c_str(), Error::TooDeep, name);
  }
  skip(name);
}

// Ignores the element and everything inside it.
void ParseContext::skip(const char* name) {
  skipDepth = 1;
  if (observer) observer->elementSkipped(name, static_cast<int>(creators.size()), line());
}

void ParseContext::end() {
  if (observer && !observed->open.empty()) observed->open.pop_back();
  if (skipDepth != 0) {
    --skipDepth;
    return;
  }
  std::unique_ptr<WidgetCreator> creator(creators.back());
  creators.pop_back();
  if (!openTops.empty() && openTops.back().depth > creators.size()) openTops.pop_back();
  if (creator) creator->end();
  // The details of the element, unless telling them failed.
  if (observer && observed->built.size() > creators.size()) {
    Observed::Built done = std::move(observed->built.back());
    observed->built.pop_back();
    observer->elementEnded(done.tag.c_str(), done.widget, static_cast<int>(creators.size()));
  }
}

// Elements that an XML error or a stop left open are ended innermost first,
// so that each container gives back the group that was current before it.
// The load has ended with an error already: what they throw now is dropped.
void ParseContext::closeOpenElements() {
  if (observer) observed->open.clear();
  skipDepth = 0;
  while (!creators.empty()) {
    try {
      end();
    } catch (...) {
    }
  }
}

// Ends the load from inside a handler: expat's frames are C and nothing may
// unwind through them, so the exception stops here and the parser returns
// an error, reported with this message on the line of the element.
void ParseContext::stop(std::string message) {
  stoppedAt = line();
  stopMessage = std::move(message);
  XML_StopParser(parser, XML_FALSE);
}

// A problem a setter or creator reports about the element being built: an
// observer is told where its name stands.
void ParseContext::problem(const char* message, int code) {
  const char* at =
      observed && !observed->open.empty() ? observed->open.back().tag.c_str() : nullptr;
  report<GeneralDynamicError>(message, code, at);
}

static void XMLCALL startElement(void* userData, const char* name, const char** attributes) {
  auto* context = static_cast<ParseContext*>(userData);
  guarded(context, name, "could not be built", [&] { context->start(name, attributes); });
}

static void XMLCALL endElement(void* userData, const char* name) {
  auto* context = static_cast<ParseContext*>(userData);
  guarded(context, name, "could not be finished", [&] { context->end(); });
}

// External entities are never read: a reference to one is refused as an XML
// error where it stands, rather than silently dropping what it would bring.
static int XMLCALL refuseExternalEntity(XML_Parser, const XML_Char*, const XML_Char*,
                                        const XML_Char*, const XML_Char*) {
  return XML_STATUS_ERROR;
}

void setBuildingHandlers(XML_Parser parser) {
  XML_SetElementHandler(parser, startElement, endElement);
  XML_SetExternalEntityRefHandler(parser, refuseExternalEntity);
}

}  // namespace lodra
