// The load: feeds the stream to expat in 512-byte pieces and builds one
// widget per element through the creators of the registered factories.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

// expat declares its bound on entity expansion only for builds with DTD
// support, which entity expansion itself needs.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <lodra/Attributes.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/LoadOptions.h>
#include <lodra/Vocabulary.h>

#include "attributes/CommonAttributes.h"
#include "factories/Refusal.h"
#include "factories/Registry.h"
#include "loading/Document.h"
#include "loading/ParseDriver.h"

namespace lodra {

namespace {

constexpr int kPieceSize = 512;
constexpr int kMaxPieceSize = 1 << 28;
const char kOutOfMemory[] = "out of memory";
constexpr unsigned long long kExpansionThreshold = 64 * 1024;

// expat scans a token that a piece leaves unfinished again from its start
// with every further piece, so a token far longer than a piece (a 10 MB
// attribute value, a huge comment) would take time quadratic in its length.
// While the parser holds more unparsed text than a piece, the next read is
// as long as that text, so the token is scanned again only once it has
// doubled. Documents whose tokens fit in a piece are read in 512 bytes.
int nextPieceSize(XML_Parser parser, long long fed) {
  XML_Index at = XML_GetCurrentByteIndex(parser);
  long long pending = at >= 0 ? fed - at : 0;
  if (pending <= kPieceSize) return kPieceSize;
  return pending < kMaxPieceSize ? static_cast<int>(pending) : kMaxPieceSize;
}

}  // namespace

const char* findAttribute(const char** attributes, const char* name) {
  for (; *attributes; attributes += 2)
    if (std::strcmp(*attributes, name) == 0) return attributes[1];
  return nullptr;
}

namespace {

// The value of the element's "id", by a look at the first three bytes of
// each name rather than a string comparison.
const char* findId(const char** attributes) {
  for (; *attributes; attributes += 2) {
    const char* name = *attributes;
    if (name[0] == 'i' && name[1] == 'd' && name[2] == '\0') return attributes[1];
  }
  return nullptr;
}

}  // namespace

// State of one load, handed to expat as user data.
struct ParseContext {
  GUI* gui;
  GUI::Document& document;
  XML_Parser parser;       // null when it could not be made
  LoadObserver* observer;  // may be null
  const Translator& translator;
  // Texts go through translate(): the load translates or has an observer.
  bool texts;
  // The "context" and "comment" of the element being built, while texts do.
  const char* context = nullptr;
  const char* comment = nullptr;
  std::string translation;               // the text translate() gave last
  Fl_Group* hostGroup;                   // the program's group current at the start
  std::vector<WidgetCreator*> creators;  // open elements, innermost last
  int skipDepth = 0;                     // elements open inside an ignored subtree
  std::uint64_t load = newLoad();        // for the dispatch, see ParserNames
  std::vector<std::string> refusalsReported;
  // Set when a handler stopped the parser: why, and the line it stood on.
  std::string stopMessage;
  int stoppedAt = 0;

  ParseContext(GUI& gui, XML_Parser parser, const LoadOptions& options)
      : gui(&gui),
        document(*gui.d_),
        parser(parser),
        observer(options.observer),
        translator(options.translator),
        texts(options.observer || options.translator),
        hostGroup(Fl_Group::current()) {}

  int line() const {
    if (stoppedAt) return stoppedAt;
    return parser ? static_cast<int>(XML_GetCurrentLineNumber(parser)) : 1;
  }
  // Every problem of a load enters the list here, stamped with the line
  // where the parser stands (or stood when a handler stopped it).
  template <class E>
  void report(const char* text, int code) {
    document.errors.push_back(new E(text, line(), code));
  }

  void start(const char* name, const char** attributes);
  void findTextNotes(const char* name, const char** attributes);
  const char* translate(const char* text);
  void refuse(const char* name, const char* why);
  void skip(const char* name);
  void end();
  void closeOpenElements();
  void stop(std::string message);
};

// FLTK deletes and draws trees recursively: a deeper tree could overflow the
// stack, so the subtree is refused like an unknown element.
static const std::string& tooDeep() {
  static const std::string why = nestedDeeperThan(kMaxDepth, "levels");
  return why;
}

void ParseContext::start(const char* name, const char** attributes) {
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
    report<InvalidTagError>(name, Error::InvalidTag);
    skip(name);
    return;
  }
  if (const char* why = made->refusal()) {
    refuse(name, why);
    return;
  }
  // Pushed before it builds anything; a create that throws has built
  // nothing that stays, so its creator goes again without its end.
  creators.push_back(made.get());
  WidgetCreator* creator = made.release();
  if (texts) findTextNotes(name, attributes);
  Fl_Widget* widget;
  // The names are the parser's own while this element is built (a load
  // started inside it has names of its own, and gives these back).
  ParserNames outer = parserNames;
  parserNames = {attributes, load, false, nullptr};
  try {
    widget = creator->create(attributes);
  } catch (...) {
    context = comment = nullptr;
    parserNames = outer;
    creators.pop_back();
    delete creator;
    throw;
  }
  context = comment = nullptr;
  // The id, read as the dispatch walked past it, or here when no dispatch
  // walked the attributes (a creator of a program's own).
  const char* id = parserNames.walked ? parserNames.id : findId(attributes);
  parserNames = outer;
  if (!document.root)
    document.root = widget;
  else if (!widget->parent() || widget->parent() == hostGroup)
    // Built outside the root: a nested window, or what follows a leaf root,
    // which joins the program's group. The document deletes these too.
    document.detached.push_back(widget);
  if (id) document.ids.assign(id, widget);
  if (observer)
    observer->elementBuilt(name, attributes, widget, static_cast<int>(creators.size()) - 1, line());
}

// The element's "context" and "comment" before its setters run, since they
// may stand after the texts they are about. Each counts where its name
// reaches the common attribute, as the last of its names written wins.
void ParseContext::findTextNotes(const char* name, const char** attributes) {
  context = comment = nullptr;
  auto* factory = dynamic_cast<HierarhyWidgetFactory*>(findFactory(name));
  if (!factory) return;
  AttributeSetter contextSetter = factory->findSetter("widget.context");
  AttributeSetter commentSetter = factory->findSetter("widget.comment");
  for (const char** a = attributes; *a; a += 2) {
    AttributeSetter setter = nullptr;
    if (std::strstr(a[0], "context") || std::strstr(a[0], "comment"))
      setter = factory->findSetter(a[0]);
    if (!setter) continue;
    const char* value = *a[1] ? a[1] : nullptr;  // empty: none
    if (setter == contextSetter) context = value;
    if (setter == commentSetter) comment = value;
  }
}

// The text a setter shows: told to the observer, translated in the element's
// context. An empty text stays empty (gettext would give its header).
const char* ParseContext::translate(const char* text) {
  if (!*text) return text;
  if (observer) observer->textMet(text, context, comment, line());
  if (!translator) return text;
  translation = translator(text, context);
  return translation.c_str();
}

// Skips an element that cannot be built where it stands, reporting the first
// one for each reason.
void ParseContext::refuse(const char* name, const char* why) {
  bool first =
      std::find(refusalsReported.begin(), refusalsReported.end(), why) == refusalsReported.end();
  if (first) {
    refusalsReported.emplace_back(why);
    std::string message = '"' + std::string(name) + "\" " + why;
    report<GeneralDynamicError>(message.c_str(), Error::TooDeep);
  }
  skip(name);
}

// Ignores the element and everything inside it.
void ParseContext::skip(const char* name) {
  skipDepth = 1;
  if (observer) observer->elementSkipped(name, static_cast<int>(creators.size()), line());
}

void ParseContext::end() {
  if (skipDepth != 0) {
    --skipDepth;
    return;
  }
  std::unique_ptr<WidgetCreator> creator(creators.back());
  creators.pop_back();
  if (creator) creator->end();
}

// Elements that an XML error or a stop left open are ended innermost first,
// so that each container gives back the group that was current before it.
// The load has ended with an error already: what they throw now is dropped.
void ParseContext::closeOpenElements() {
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

// Runs one handler's work; whatever it throws stops the load. A stopped
// parser may still call a handler for the token it stood on (the end of an
// empty element), which then does nothing.
// Inlined into each handler: one frame less for every element.
template <class Work>
[[gnu::always_inline]] inline static void guarded(ParseContext* context, const char* name,
                                                  const char* failed, Work&& work) {
  if (context->stoppedAt) return;
  try {
    work();
  } catch (const std::bad_alloc&) {
    context->stop(kOutOfMemory);
  } catch (const std::exception& e) {
    context->stop('"' + std::string(name) + "\" " + failed + ": " + e.what());
  } catch (...) {
    context->stop('"' + std::string(name) + "\" " + failed + ": unknown exception");
  }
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

// The load in progress, for reportProblem, loadingDocument and translated();
// loads do not overlap, but one started from inside another gives the outer
// one back when it ends.
static ParseContext* activeLoad = nullptr;
bool loadShowsTexts = false;

bool reportProblem(const char* message, int code) {
  if (!activeLoad || !message) return false;
  activeLoad->report<GeneralDynamicError>(message, code);
  return true;
}

GUI* loadingDocument() {
  return activeLoad ? activeLoad->gui : nullptr;
}

const char* translated(const char* text) {
  ParseContext* load = activeLoad;
  return load && load->texts && text ? load->translate(text) : text;
}

std::istream& operator>>(std::istream& in, GUI& gui) {
  return load(in, gui, LoadOptions());
}

std::istream& load(std::istream& in, GUI& gui, LoadObserver* observer) {
  LoadOptions options;
  options.observer = observer;
  return load(in, gui, options);
}

std::istream& load(std::istream& in, GUI& gui, const LoadOptions& options) {
  gui.clear();
  gui.d_->deleteErrors();
  Fl_Group* current = Fl_Group::current();

  XML_Parser parser = XML_ParserCreate(nullptr);
  ParseContext context(gui, parser, options);
  if (!parser) {
    context.report<GeneralStaticError>(kOutOfMemory, Error::XmlError);
    return in;
  }
  ParseContext* outer = activeLoad;
  activeLoad = &context;
  loadShowsTexts = context.texts;
  XML_SetUserData(parser, &context);
  XML_SetElementHandler(parser, startElement, endElement);
  XML_SetExternalEntityRefHandler(parser, refuseExternalEntity);
  // expat bounds entity expansion in bytes, from 8 MiB of text on; every few
  // of those bytes can be an element, and a widget weighs far more than its
  // text, so the bound starts early here. Real descriptions expand entities
  // far less than the hundredfold that the bound allows.
  XML_SetBillionLaughsAttackProtectionActivationThreshold(parser, kExpansionThreshold);

  long long fed = 0;
  int piece = kPieceSize;
  for (;;) {
    void* buffer = XML_GetBuffer(parser, piece);
    if (!buffer) {
      context.report<GeneralStaticError>(kOutOfMemory, Error::XmlError);
      break;
    }
    in.read(static_cast<char*>(buffer), piece);
    std::streamsize count = in.gcount();
    fed += count;
    bool last = count <= 3;
    if (XML_ParseBuffer(parser, static_cast<int>(count), last) == XML_STATUS_ERROR) {
      if (context.stoppedAt)
        context.report<GeneralDynamicError>(context.stopMessage.c_str(), Error::XmlError);
      else
        context.report<GeneralStaticError>(XML_ErrorString(XML_GetErrorCode(parser)),
                                           Error::XmlError);
      break;
    }
    if (last) break;
    piece = nextPieceSize(parser, fed);
  }
  context.closeOpenElements();
  activeLoad = outer;
  loadShowsTexts = outer && outer->texts;
  XML_ParserFree(parser);
  Fl_Group::current(current);
  return in;
}

}  // namespace lodra
