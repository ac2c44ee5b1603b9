// The load: feeds the stream to expat in 512-byte pieces and builds one
// widget per element through the creators of the registered factories.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <strings.h>

// expat declares its bound on entity expansion only for builds with DTD
// support, which entity expansion itself needs.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <lodra/AttributeKind.h>
#include <lodra/Attributes.h>
#include <lodra/Callbacks.h>
#include <lodra/Creators.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/LoadOptions.h>
#include <lodra/Vocabulary.h>

#include "attributes/CommonAttributes.h"
#include "factories/Refusal.h"
#include "factories/Registry.h"
#include "loading/Binding.h"
#include "loading/DescriptionFolder.h"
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

// Reads up to `size` bytes into `buffer` and returns how many came. A stream
// whose exceptions() mask makes a failed read throw (as reading to the end
// does) ends the document there, like any stream that fails: the load reports
// through its error list, never by throwing, and always gets to release the
// parser and give the current group back.
std::streamsize readPiece(std::istream& in, char* buffer, std::streamsize size) {
  try {
    in.read(buffer, size);
  } catch (...) {
    // What came before the failure is in gcount(); the next read gives none.
  }
  return in.gcount();
}

// Counts the characters between two places of the text as expat does: a
// line break (LF, CR or CR LF) starts a new line, a UTF-8 sequence is one
// character.
void advance(SourcePosition& at, const char* p, const char* end) {
  for (; p < end; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\n' || c == '\r') {
      if (c == '\r' && p + 1 < end && p[1] == '\n') ++p;
      ++at.line;
      at.column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++at.column;
    }
  }
}

bool isXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// How the raw input is written where a tag stands. expat hands names and
// values over in UTF-8 whatever it decodes, but its input context is the
// input as it came.
enum class RawText { Utf8, Latin1, Utf16LE, Utf16BE };

// The writing of the text at `p`, which is a tag's '<' or the name after an
// end tag's "</": UTF-16 shows by the zero byte beside each ASCII character
// (no XML text holds a zero byte); an 8-bit input is ISO-8859-1 when its
// declaration says so, and else UTF-8 or US-ASCII, which scan alike.
RawText rawTextAt(const char* buffer, const char* p, const char* end, bool latin1) {
  if (end - p >= 2 && p[0] == '<' && p[1] == '\0') return RawText::Utf16LE;
  if (end - p >= 2 && p[0] == '\0' && p[1] == '<') return RawText::Utf16BE;
  if (p - buffer >= 4 && std::memcmp(p - 4, "<\0/\0", 4) == 0) return RawText::Utf16LE;
  if (p - buffer >= 4 && std::memcmp(p - 4, "\0<\0/", 4) == 0) return RawText::Utf16BE;
  return latin1 ? RawText::Latin1 : RawText::Utf8;
}

void appendUtf8(std::string& out, unsigned long c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  char bytes[4];
  int n = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  for (int i = n - 1; i > 0; --i, c >>= 6)
    bytes[i] = static_cast<char>(0x80 | (c & 0x3F));
  bytes[0] = static_cast<char>((0xF00 >> n) | c);
  out.append(bytes, static_cast<std::size_t>(n));
}

// The raw text of a tag from `p` to its closing '>' (or the end of the
// buffer) as UTF-8 in `out`; a UTF-16 surrogate pair is one character.
void decodeTag(const char* p, const char* end, RawText raw, std::string& out) {
  out.clear();
  auto byte = [](char c) { return static_cast<unsigned long>(static_cast<unsigned char>(c)); };
  auto unit16 = [&](const char* u) {
    return raw == RawText::Utf16LE ? byte(u[0]) | byte(u[1]) << 8 : byte(u[0]) << 8 | byte(u[1]);
  };
  const std::ptrdiff_t size = raw == RawText::Latin1 ? 1 : 2;
  unsigned long quote = 0;
  while (end - p >= size) {
    unsigned long c = size == 1 ? byte(*p) : unit16(p);
    p += size;
    if (size == 2 && c >= 0xD800 && c < 0xDC00 && end - p >= 2) {
      const unsigned long low = unit16(p);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        p += 2;
      }
    }
    appendUtf8(out, c);
    if (quote)
      quote = c == quote ? 0 : quote;
    else if (c == '"' || c == '\'')
      quote = c;
    else if (c == '>')
      return;
  }
}

// The text of the start tag expat is reporting, from its '<' on, in UTF-8:
// the buffer itself, or the tag decoded into `scratch` from another
// encoding. Null when it is not in the buffer (an element that an entity
// brought) or not at hand.
const char* startTagText(XML_Parser parser, bool latin1, std::string& scratch, const char*& end) {
  int offset = 0, size = 0;
  const char* buffer = XML_GetInputContext(parser, &offset, &size);
  if (!buffer || offset < 0 || offset >= size) return nullptr;
  const char* p = buffer + offset;
  end = buffer + size;
  const RawText raw = rawTextAt(buffer, p, end, latin1);
  if (raw == RawText::Utf8) return p;
  decodeTag(p, end, raw, scratch);
  end = scratch.data() + scratch.size();
  return scratch.data();
}

// Finds the name of each attribute in the text of the start tag that expat
// reports. `at` is the position of the element name. An attribute that cannot
// be found in the text (it came from an entity or from a DTD's defaults) is
// given the position of the element name, and so is every one after it.
void attributePositions(XML_Parser parser, const char* name, const char** attributes,
                        SourcePosition at, bool latin1, std::string& scratch,
                        std::vector<SourcePosition>& positions) {
  positions.clear();
  std::size_t count = 0;
  while (attributes[2 * count])
    ++count;
  positions.assign(count, at);
  const char* end = nullptr;
  const char* p = startTagText(parser, latin1, scratch, end);
  std::size_t nameLength = std::strlen(name);
  if (!p || *p != '<' || static_cast<std::size_t>(end - p) <= nameLength ||
      std::strncmp(p + 1, name, nameLength) != 0)
    return;
  p += 1 + nameLength;
  advance(at, p - nameLength, p);
  for (std::size_t i = 0; i < count; ++i) {
    const char* q = p;
    while (q < end && isXmlSpace(*q))
      ++q;
    std::size_t length = std::strlen(attributes[2 * i]);
    if (static_cast<std::size_t>(end - q) <= length ||
        std::strncmp(q, attributes[2 * i], length) != 0)
      return;
    advance(at, p, q);
    positions[i] = at;
    p = q + length;
    while (p < end && *p != '"' && *p != '\'')
      ++p;
    if (p == end) return;
    const char quote = *p++;
    while (p < end && *p != quote)
      ++p;
    if (p == end) return;
    ++p;
    advance(at, q, p);
  }
}

// The name in the end tag at which expat stopped (it points at the name or at
// the "</" before it), or empty.
std::string endTagName(XML_Parser parser, bool latin1, std::string& scratch) {
  int offset = 0, size = 0;
  const char* buffer = XML_GetInputContext(parser, &offset, &size);
  if (!buffer || offset < 0 || offset >= size) return {};
  const char* p = buffer + offset;
  const char* end = buffer + size;
  const RawText raw = rawTextAt(buffer, p, end, latin1);
  if (raw != RawText::Utf8) {
    // Decoded from the "</" on.
    const std::ptrdiff_t unit = raw == RawText::Latin1 ? 1 : 2;
    if (p[raw == RawText::Utf16BE ? 1 : 0] != '<') {
      if (p - buffer < 2 * unit) return {};
      p -= 2 * unit;
    }
    decodeTag(p, end, raw, scratch);
    buffer = p = scratch.data();
    end = p + scratch.size();
  }
  if (end - p >= 2 && p[0] == '<' && p[1] == '/')
    p += 2;
  else if (p - buffer < 2 || p[-2] != '<' || p[-1] != '/')
    return {};
  const char* q = p;
  while (q < end && !isXmlSpace(*q) && *q != '>')
    ++q;
  return std::string(p, q);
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
struct ParseContext {
  GUI* gui;
  GUI::Document& document;
  XML_Parser parser;             // null when it could not be made
  LoadObserver* observer;        // may be null
  Observed* observed = nullptr;  // when there is an observer
  const Callbacks* callbacks;    // may be null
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
      : gui(&gui),
        document(*gui.d_),
        parser(parser),
        observer(options.observer),
        callbacks(options.callbacks),
        translator(options.translator),
        texts(options.observer || options.translator),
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
    document.errors.push_back(error.get());
    error.release();
    if (observer) tell(*document.errors.back(), tag);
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
  void useCallback(Fl_Widget* widget, const char* name);
  void describe(const char* name, const char** attributes, Fl_Widget* widget);
  ValueCheck appliedCheck(const AttributeReport& r, const Fl_Widget* widget) const;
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
  if (texts) {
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
  std::size_t uses = document.callbacks ? document.callbacks->list.size() : 0;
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
    if (document.callbacks) document.callbacks->list.resize(uses);
    throw;
  }
  context = comment = nullptr;
  // The id, read as the dispatch walked past it, or here when no dispatch
  // walked the attributes (a creator of a program's own).
  const char* id = names.walked ? names.id : findId(attributes);
  names.attributes = nullptr;
  if (!document.root)
    document.root = widget;
  else if (!widget->parent() || widget->parent() == hostGroup) {
    // Built outside the root: a nested window, or what follows a leaf root,
    // which joins the program's group. The document deletes these too.
    try {
      document.detached.push_back(widget);
    } catch (...) {
      // Not recorded, it would be nobody's: it goes as one whose building
      // failed, with the group that was current before it.
      creators.pop_back();
      delete creator;
      Fl_Group::current(current);
      delete widget;
      if (document.callbacks) document.callbacks->list.resize(uses);
      throw;
    }
    openTops.push_back({creators.size(), static_cast<int>(document.detached.size()) - 1});
    anyTops = true;
  }
  // The callbacks the element named lie in the tree that holds it.
  if (document.callbacks && !openTops.empty())
    for (std::size_t i = uses; i < document.callbacks->list.size(); ++i)
      document.callbacks->list[i]->top = openTops.back().index;
  if (id) {
    document.ids.assign(id, widget);
    // The last element of an id decides which tree its widget lies in.
    if (anyTops) {
      if (!openTops.empty())
        document.idTops[id] = openTops.back().index;
      else
        document.idTops.erase(id);
    }
  }
  if (observer) {
    observer->elementBuilt(name, attributes, widget, static_cast<int>(creators.size()) - 1, line());
    describe(name, attributes, widget);
  }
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

// Records a callback that the element being built names, and binds it when
// the load was given callbacks.
void ParseContext::useCallback(Fl_Widget* widget, const char* name) {
  if (!*name) return;
  if (!document.callbacks) document.callbacks = std::make_shared<BoundUses>();
  auto bound = std::make_unique<BoundUse>();
  CallbackUse& use = bound->use;
  use.name = name;
  use.tag = tag ? tag : "";
  // expat's attributes, valid only while the element is built.
  const char* id = names.attributes ? findId(names.attributes) : nullptr;
  use.id = id ? id : "";
  use.line = line();
  use.widget = widget;
  if (callbacks && !Binder::bind(*bound, *callbacks)) {
    report<GeneralDynamicError>(unboundMessage(use.name).c_str(), Error::UnboundCallback, tag);
  }
  document.callbacks->list.push_back(std::move(bound));
}

// The element's "context" and "comment" before its setters run, since they
// may stand after the texts they are about. Each counts where its name
// reaches the level that holds the notes (no nearer level has a name of its
// own so), as the last of its names written wins. The names tell the two
// apart, not their setters, which do the same (nothing) and may share one
// address once a linker folds identical code.
void ParseContext::findTextNotes(const char* name, const char** attributes) {
  context = comment = nullptr;
  auto* factory = dynamic_cast<HierarhyWidgetFactory*>(findFactory(name));
  if (!factory) return;
  const HierarhyWidgetFactory* notes = nullptr;
  for (const char** a = attributes; *a; a += 2) {
    const char* attribute = a[0];
    if (std::strncmp(attribute, "widget.", 7) == 0) attribute += 7;
    bool isContext = std::strcmp(attribute, "context") == 0;
    if (!isContext && std::strcmp(attribute, "comment") != 0) continue;
    if (!notes) notes = factory->levelOf("widget.context");
    if (!notes || factory->levelOf(a[0]) != notes) continue;
    const char* value = *a[1] ? a[1] : nullptr;  // empty: none
    (isContext ? context : comment) = value;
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
    report<GeneralDynamicError>(message.c_str(), Error::TooDeep, name);
  }
  skip(name);
}

// Ignores the element and everything inside it.
void ParseContext::skip(const char* name) {
  skipDepth = 1;
  if (observer) observer->elementSkipped(name, static_cast<int>(creators.size()), line());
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

static void XMLCALL characterData(void* userData, const char* text, int length) {
  auto* context = static_cast<ParseContext*>(userData);
  guarded(context, "text", "could not be read", [&] { context->characters(text, length); });
}

static void XMLCALL endElement(void* userData, const char* name) {
  auto* context = static_cast<ParseContext*>(userData);
  guarded(context, name, "could not be finished", [&] { context->end(); });
}

// Notes for an observer's positions whether the input declared ISO-8859-1,
// whose tags they then decode to find the names in.
static void XMLCALL xmlDeclaration(void* userData, const XML_Char*, const XML_Char* encoding, int) {
  auto* context = static_cast<ParseContext*>(userData);
  if (encoding && context->observed)
    context->observed->latin1 = strcasecmp(encoding, "ISO-8859-1") == 0;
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
  // About the element being built: an observer is told where its name stands.
  const char* tag = activeLoad->observed && !activeLoad->observed->open.empty()
                        ? activeLoad->observed->open.back().tag.c_str()
                        : nullptr;
  activeLoad->report<GeneralDynamicError>(message, code, tag);
  return true;
}

void noteApplied(const char* value, bool usable) {
  if (activeLoad && activeLoad->observed) activeLoad->observed->applied.emplace_back(value, usable);
}

void setCallbackAttribute(Fl_Widget* widget, const char* name, WidgetCreator*) {
  if (activeLoad) activeLoad->useCallback(widget, name);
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

const char kLoadingAlready[] =
    "the document is loading already: it cannot be loaded again inside its load";
const char kClearedWhileLoading[] = "the document is loading: it cannot be cleared inside its load";

// A load into, or a clear() of, the document of a load in progress (a setter
// of its own load that loads or clears it) would delete the widgets that
// load is building: it is refused, with a line in the document's errors
// where its load stands, and that load goes on.
[[gnu::noinline]] static bool refusedAsLoading(GUI& gui, const char* message) {
  for (ParseContext* load = activeLoad; load; load = load->enclosing) {
    if (load->gui != &gui) continue;
    ParseContext* innermost = activeLoad;
    activeLoad = load;
    reportProblem(message, Error::XmlError);
    activeLoad = innermost;
    return true;
  }
  return false;
}

bool clearRefusedAsLoading(GUI& gui) {
  return activeLoad && refusedAsLoading(gui, kClearedWhileLoading);
}

std::istream& load(std::istream& in, GUI& gui, const LoadOptions& options) {
  // One load at a time in the process: a load on another thread waits for
  // the one in progress to end (the registry, its indexes and FLTK's current
  // group are shared). A load started inside another, on its thread, runs.
  ensureCatalogue();
  std::lock_guard<std::recursive_mutex> lock(vocabularyLock());
  if (activeLoad && refusedAsLoading(gui, kLoadingAlready)) return in;
  gui.clear();
  gui.d_->deleteErrors();
  dropDeletedTrees();
  Fl_Group* current = Fl_Group::current();
  // An observer that throws ends the load as a throwing setter does; one
  // that throws when it is told the load has ended already has its exception
  // dropped. Nothing leaves the load by throwing.
  std::string notStarted;
  if (options.observer) {
    try {
      options.observer->loadStarted(gui);
    } catch (const std::bad_alloc&) {
      notStarted = kOutOfMemory;
    } catch (const std::exception& e) {
      notStarted = std::string("the load could not start: ") + e.what();
    } catch (...) {
      notStarted = "the load could not start: unknown exception";
    }
  }

  XML_Parser parser = XML_ParserCreate(nullptr);
  ParseContext context(gui, parser, options);
  Observed observed;
  if (options.observer) context.observed = &observed;
  // `message` is kept as it is (a static text) or copied.
  auto ended = [&context](const char* message, bool copied) {
    try {
      if (copied)
        context.report<GeneralDynamicError>(message, Error::XmlError);
      else
        context.report<GeneralStaticError>(message, Error::XmlError);
    } catch (...) {
    }
  };
  if (!parser) {
    ended(kOutOfMemory, false);
    return in;
  }
  if (!notStarted.empty()) {
    ended(notStarted.c_str(), true);
    XML_ParserFree(parser);
    return in;
  }
  // The load's globals point at this one until it ends, however it ends.
  struct Current {
    ParseContext* load = activeLoad;
    ParserNames* names = parserNames;
    ~Current() {
      activeLoad = load;
      loadShowsTexts = load && load->texts;
      parserNames = names;
    }
  } outer;
  ImageFileScope images(options.confineImageFiles);
  context.enclosing = activeLoad;
  activeLoad = &context;
  loadShowsTexts = context.texts;
  parserNames = &context.names;
  XML_SetUserData(parser, &context);
  XML_SetElementHandler(parser, startElement, endElement);
  // Only an observer is told of text, which a load ignores.
  if (options.observer) {
    XML_SetCharacterDataHandler(parser, characterData);
    XML_SetXmlDeclHandler(parser, xmlDeclaration);
  }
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
      ended(kOutOfMemory, false);
      break;
    }
    std::streamsize count = readPiece(in, static_cast<char*>(buffer), piece);
    if (fed == 0 && ((count >= 3 && std::memcmp(buffer, "\xEF\xBB\xBF", 3) == 0) ||
                     (count >= 2 && (std::memcmp(buffer, "\xFF\xFE", 2) == 0 ||
                                     std::memcmp(buffer, "\xFE\xFF", 2) == 0))))
      context.byteOrderMark = 1;
    fed += count;
    bool last = count <= 3;
    if (XML_ParseBuffer(parser, static_cast<int>(count), last) == XML_STATUS_ERROR) {
      if (context.stoppedAt)
        ended(context.stopMessage.c_str(), true);
      else
        ended(XML_ErrorString(XML_GetErrorCode(parser)), false);
      break;
    }
    if (last) break;
    piece = nextPieceSize(parser, fed);
  }
  context.closeOpenElements();
  XML_ParserFree(parser);
  Fl_Group::current(current);
  gui.d_->watchTops();
  return in;
}

}  // namespace lodra
