// A hook into a load: told about every element as the loader meets it, and,
// for tools that check descriptions, about what became of each attribute and
// where in the text each thing stands.
#ifndef LODRA_LOADOBSERVER_H
#define LODRA_LOADOBSERVER_H

#include <lodra/Export.h>

class Fl_Widget;

namespace lodra {

class Error;
class GUI;
class HierarhyWidgetFactory;
struct AttributeKind;
struct ValueCheck;

// A place in the description: 1-based line and column (columns count
// characters, a tab as one). Column 0 when it could not be told.
struct SourcePosition {
  int line = 0;
  int column = 0;
};

// What the widget of an element is to the element it is nested in.
enum class Placement : int {
  Root,        // the first widget built
  Child,       // a child of the enclosing container
  AfterLeaf,   // nested in a leaf element: built as the leaf's later sibling
  Entry,       // an item, item group or divider of a menu, browser or submenu
  NotAnEntry,  // another element there: shown as an entry made from its label
  Page,        // a page of a tab group
  NotAPage,    // a page of a tab group that is no group
  TopLevel     // a window nested in a container: built as a window of its own
};

// What became of one attribute of a built element.
struct AttributeReport {
  enum Outcome {
    Applied,  // handed to the setter of `level`'s table
    Id,       // "id": recorded in the document, never applied
    Unknown   // no factory of the element's chain knows the name: ignored
  };
  const char* name;
  const char* value;
  SourcePosition position;  // of the name
  Outcome outcome;
  const HierarhyWidgetFactory* level;  // Applied: the factory whose table holds the name
  const AttributeKind* kind;           // Applied: the kind declared for its setter, or null
  const ValueCheck* check;             // Applied with a kind that checks: how the value converted
};

// An element whose widget was built, with the details a checking tool needs.
struct ElementReport {
  const char* tag;
  Fl_Widget* widget;
  const HierarhyWidgetFactory* factory;  // null for a factory of another kind
  int depth;
  SourcePosition position;  // of the element name in its start tag
  Placement placement;
  const char* enclosingTag;           // the element it is nested in, or null
  bool container;                     // the widgets of nested elements go into it
  const AttributeReport* attributes;  // in document order, "id" included
  int attributeCount;
};

// Where a problem of the load stands, and for an XML error what was open.
struct ErrorReport {
  SourcePosition position;
  const char* tag;  // the element concerned (an unknown or refused one), or null
  // XML errors: the name in an end tag that does not match, or null.
  const char* endTag;
  // XML errors: the text ended while elements were still open.
  bool textEnded;
  // XML errors: the elements still open, outermost first.
  struct Open {
    const char* tag;
    SourcePosition position;
  };
  const Open* open;
  int openCount;
};

// Receives the elements of one load in document order, from inside the XML
// parser's callbacks. The texts are the parser's and valid only during the
// call. An observer must not load another description; one that throws ends
// the load as a throwing setter does.
// Every function but elementBuilt has an empty default, so an observer
// overrides only what it needs.
class LODRA_API LoadObserver {
 public:
  virtual ~LoadObserver() = default;
  // An element built `widget`. `attributes` is the element's name/value
  // array as written ("id" included, ending at a null name), `depth` the
  // number of built elements that enclose it (0 for the top element) and
  // `line` the line of its start tag.
  virtual void elementBuilt(const char* tag, const char** attributes, Fl_Widget* widget, int depth,
                            int line) = 0;
  // An element was refused (an unknown name, or nested too deep) and its
  // subtree skipped; the error is already in the document's list.
  virtual void elementSkipped(const char* /*tag*/, int /*depth*/, int /*line*/) {}
  // A text of the element being built that a person reads (a label, a
  // tooltip, a text of another attribute that is shown), as written and not
  // empty, before any translation: `context` and `comment` are the element's
  // "context" and "comment" attributes, null when not given. Told whether
  // or not the load translates, in the order the element's setters meet them.
  virtual void textMet(const char* /*text*/, const char* /*context*/, const char* /*comment*/,
                       int /*line*/) {}

  // Before anything else: the document being loaded (asked, say, for the
  // widget an id names while the load goes on).
  virtual void loadStarted(const GUI& /*document*/) {}
  // Right after elementBuilt: where the element stands, where its widget
  // went and what became of each attribute.
  virtual void elementDetails(const ElementReport& /*element*/) {}
  // A built element was ended (its end tag, or the end of a load that an
  // XML error stopped): a container has resolved its resizable child.
  virtual void elementEnded(const char* /*tag*/, Fl_Widget* /*widget*/, int /*depth*/) {}
  // `error` was added to the document's list.
  virtual void errorRecorded(const Error& /*error*/, const ErrorReport& /*where*/) {}
  // Text other than blanks stands inside the built element `tag` (between its
  // tags, CDATA included); a load ignores it. Told once an element, with the
  // position of its first character that is no blank.
  virtual void textIgnored(const char* /*tag*/, Fl_Widget* /*widget*/,
                           SourcePosition /*position*/) {}
};

}  // namespace lodra

#endif
