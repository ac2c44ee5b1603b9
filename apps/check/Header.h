// lodra-check --header: a C++ header for one description, with a typed
// member for each id and an interface with a function for each callback it
// names; with --embed, a source file that builds the description's text into
// the program.
#ifndef LODRA_APPS_CHECK_HEADER_H
#define LODRA_APPS_CHECK_HEADER_H

#include <map>
#include <string>
#include <vector>

#include <lodra/LoadObserver.h>

#include "common/Findings.h"

namespace check {

// The C++ name of an id or a callback: every character that cannot stand in
// an identifier becomes '_', a leading digit (or an empty name) gets a '_'
// before it, and a C++ keyword or a name the header itself uses (attach,
// Callbacks, embedded, embeddedText, embeddedSize, embeddedPath, the struct's
// own name) gets a '_' after it.
std::string identifier(const std::string& name, const std::string& structName);

// Collects the ids and callbacks of one load: told every element, it keeps
// the FLTK class of each id's widget (the most derived public FLTK class
// the widget is, Fl_Widget for a program's own class) and where each callback
// is named.
class HeaderWriter : public lodra::LoadObserver {
 public:
  void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override {}
  void elementDetails(const lodra::ElementReport& element) override;

  // Adds an error for each pair of ids (or callbacks) that map to one C++
  // name, then, when `findings` holds no error, writes the header to
  // `headerFile` and, with a non-empty `embedFile`, the source that embeds
  // the text read from `file`. False with a message in `why` when a file
  // cannot be read or written.
  bool write(const std::string& file, const std::string& headerFile, const std::string& embedFile,
             Findings& findings, std::string& why) const;

 private:
  struct Named {
    std::string name;
    std::string className;  // ids only
    lodra::SourcePosition position;
  };
  std::vector<Named> ids_;        // in the order they first come; the last class wins
  std::vector<Named> callbacks_;  // one per name, where first named
};

}  // namespace check

#endif
