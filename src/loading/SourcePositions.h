// Where things stand in the text expat reads, for the observer of a load:
// the columns of attribute names found in a start tag's text, and the name
// of the end tag an XML error stopped at. Nothing here runs in a load
// without an observer.
#ifndef LODRA_LOADING_SOURCEPOSITIONS_H
#define LODRA_LOADING_SOURCEPOSITIONS_H

#include <string>
#include <vector>

#include <lodra/LoadObserver.h>

#include "loading/Expat.h"

namespace lodra {

// Counts the characters between two places of the text as expat does: a
// line break (LF, CR or CR LF) starts a new line, a UTF-8 sequence is one
// character.
void advance(SourcePosition& at, const char* p, const char* end);

inline bool isXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Finds the name of each attribute in the text of the start tag that expat
// reports. `at` is the position of the element name. An attribute that cannot
// be found in the text (it came from an entity or from a DTD's defaults) is
// given the position of the element name, and so is every one after it.
// `latin1`: the input declared ISO-8859-1; `scratch` holds a tag decoded
// to UTF-8 from another encoding.
void attributePositions(XML_Parser parser, const char* name, const char** attributes,
                        SourcePosition at, bool latin1, std::string& scratch,
                        std::vector<SourcePosition>& positions);

// The name in the end tag at which expat stopped (it points at the name or at
// the "</" before it), or empty.
std::string endTagName(XML_Parser parser, bool latin1, std::string& scratch);

}  // namespace lodra

#endif
