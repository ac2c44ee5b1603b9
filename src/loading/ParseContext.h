// The state of one load, shared by the pieces of the driver: the feed
// (ParseDriver.cpp, which hands expat the text), the builder (Building.cpp,
// which turns expat's events into widgets), the observer's bookkeeping
// (Observing.cpp), the callbacks elements name (CallbackUses.cpp), the
// translators' notes (TextNotes.cpp) and the loads in progress
// (ActiveLoad.cpp). Setters see it only as the CurrentLoad it is.
#ifndef LODRA_LOADING_PARSECONTEXT_H
#define LODRA_LOADING_PARSECONTEXT_H

#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <FL/Fl_Group.H>

#include <lodra/AttributeKind.h>
#include <lodra/Callbacks.h>
#include <lodra/Error.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/LoadOptions.h>

#include "attributes/CurrentLoad.h"
#include "factories/Registry.h"
#include "loading/Document.h"
#include "loading/Expat.h"

namespace lodra {

extern const char kOutOfMemory[];

// What a load keeps for its observer: every open element, skipped ones
// included, and the built ones with their widgets.
struct Observed {
  struct Open {
    std::string tag;
    SourcePosition position;
  };
  struct Built {
    std::string tag;
    Fl_Widget* widget;
    bool container;
  };
  std::vector<Open> open;
  std::vector<Built> built;  // one per creator
  std::vector<SourcePosition> positions;
  // The input declared ISO-8859-1; a tag's text decoded to UTF-8 when the
  // input is not UTF-8.
  bool latin1 = false;
  std::string rawTag;
  std::vector<AttributeReport> reports;
  std::vector<ValueCheck> checks;
  // How each value whose outcome no text tells fared as its setter ran (the
  // value's own pointer, usable or not), for the element being built.
  std::vector<std::pair<const char*, bool>> applied;
};

// State of one load, handed to expat as user data.
struct ParseContext final : CurrentLoad {
  GUI* gui;
  GUI::Document& storage;        // the document's
  XML_Parser parser;             // null when it could not be made
  LoadObserver* observer;        // may be null
  Observed* observed = nullptr;  // when there is an observer
  const Callbacks* callbacks;    // may be null
  const Translator& translator;
  // The "context" and "comment" of the element being built, while texts
  // go through translate() (showsTexts).
  const char* context = nullptr;
  const char* comment = nullptr;
  std::string translation;               // the text translate() gave last
  Fl_Group* hostGroup;                   // the program's group current at the start
  std::vector<WidgetCreator*> creators;  // open elements, innermost last
  int skipDepth = 0;                     // elements open inside an ignored subtree
  ParserNames names = {nullptr, newLoad(), false, nullptr};  // for the dispatch
  std::vector<std::string> refusalsReported;
  // Set when a handler stopped the parser: why, and the line it stood on.
  std::string stopMessage;
  int stoppedAt = 0;
  // 1 when the text starts with a byte order mark (UTF-8's or UTF-16's),
  // which expat counts as a character of line 1 and editors do not show.
  int byteOrderMark = 0;
  // The element whose text the observer was last told of.
  Fl_Widget* textToldFor = nullptr;
  // The element being built, for the callbacks it names: its tag (its id is
  // looked for in names.attributes only then, so that an element without
  // callbacks pays nothing for it).
  const char* tag = nullptr;
  // The open elements built outside the root (nested windows): the number
  // of open elements with it, and its index among the detached widgets. The
  // innermost holds the callbacks named inside it.
  struct OpenTop {
    std::size_t depth;
    int index;
  };
  std::vector<OpenTop> openTops;
  // Set once an element was built outside the root: from then on each id
  // notes the tree it lies in.
  bool anyTops = false;
  // The load in progress when this one started, on the same thread, or null.
  ParseContext* enclosing = nullptr;

  ParseContext(GUI& gui, XML_Parser parser, const LoadOptions& options)
      : CurrentLoad(options.observer || options.translator, options.confineImageFiles),
        gui(&gui),
        storage(*gui.d_),
        parser(parser),
        observer(options.observer),
        callbacks(options.callbacks),
        translator(options.translator),
        hostGroup(Fl_Group::current()) {}

  int line() const {
    if (stoppedAt) return stoppedAt;
    return parser ? static_cast<int>(XML_GetCurrentLineNumber(parser)) : 1;
  }
  // Every problem of a load enters the list here, stamped with the line
  // where the parser stands (or stood when a handler stopped it).
  // `tag`: the element the problem is about, or null for an XML error.
  template <class E>
  void report(const char* text, int code, const char* tag = nullptr) {
    std::unique_ptr<Error> error(new E(text, line(), code));
    storage.errors.push_back(error.get());
    error.release();
    if (observer) tell(*storage.errors.back(), tag);
  }
  // Where expat is: the start of its current event.
  SourcePosition here() const {
    if (!parser) return {1, 1};
    int column = static_cast<int>(XML_GetCurrentColumnNumber(parser)) + 1;
    if (line() == 1) column -= byteOrderMark;
    return {line(), column};
  }
  // The element name of the start tag expat reports.
  SourcePosition nameHere() const {
    SourcePosition at = here();
    ++at.column;
    return at;
  }
  // Tells the observer about an error just recorded: at the element `tag`
  // when it is about one, else an XML error.
  void tell(const Error& error, const char* tag);

  void start(const char* name, const char** attributes);
  void characters(const char* text, int length);
  void describe(const char* name, const char** attributes, Fl_Widget* widget);
  ValueCheck appliedCheck(const AttributeReport& r, const Fl_Widget* widget) const;
  void findTextNotes(const char* name, const char** attributes);
  void refuse(const char* name, const char* why);
  void skip(const char* name);
  void end();
  void closeOpenElements();
  void stop(std::string message);

  // What the setters ask of it.
  GUI& document() override { return *gui; }
  const std::string& folder() const override;
  void problem(const char* message, int code) override;
  const char* translate(const char* text) override;
  void noteApplied(const char* value, bool usable) override;
  void useCallback(Fl_Widget* widget, const char* name) override;
};

// The value of the element's "id", by a look at the first three bytes of
// each name rather than a string comparison.
inline const char* findId(const char** attributes) {
  for (; *attributes; attributes += 2) {
    const char* name = *attributes;
    if (name[0] == 'i' && name[1] == 'd' && name[2] == '\0') return attributes[1];
  }
  return nullptr;
}

// Runs one handler's work; whatever it throws stops the load. A stopped
// parser may still call a handler for the token it stood on (the end of an
// empty element), which then does nothing.
// Inlined into each handler: one frame less for every element.
template <class Work>
[[gnu::always_inline]] inline void guarded(ParseContext* context, const char* name,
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

// Sets the handlers of the builder on `parser`, and those of the observer's
// bookkeeping when the load has an observer.
void setBuildingHandlers(XML_Parser parser);
void setObservingHandlers(XML_Parser parser);

// Makes `load` the load in progress while it lives (for the setters, the
// dispatch and the loads started inside it), and gives the one before back
// at its end, however the load ends.
class ActiveLoad {
 public:
  explicit ActiveLoad(ParseContext& load);
  ~ActiveLoad();
  ActiveLoad(const ActiveLoad&) = delete;
  ActiveLoad& operator=(const ActiveLoad&) = delete;

  // The innermost load in progress, or null.
  static ParseContext* innermost();

 private:
  ParseContext* load_;
  ParserNames* names_;
};

// A load into, or a clear() of, the document of a load in progress (a setter
// of its own load that loads or clears it) would delete the widgets that
// load is building: it is refused, with `message` in the document's errors
// where its load stands, and that load goes on. False when `gui` is no
// document of a load in progress.
bool refusedAsLoading(GUI& gui, const char* message);

}  // namespace lodra

#endif
