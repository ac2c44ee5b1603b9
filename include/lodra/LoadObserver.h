// A hook into a load: told about every element as the loader meets it.
#ifndef LODRA_LOADOBSERVER_H
#define LODRA_LOADOBSERVER_H

#include <lodra/Export.h>

class Fl_Widget;

namespace lodra {

// Receives the elements of one load in document order, from inside the XML
// parser's callbacks. The texts are the parser's and valid only during the
// call. An observer must not load another description; one that throws ends
// the load as a throwing setter does.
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
};

}  // namespace lodra

#endif
