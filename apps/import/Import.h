// Turns the tree of a .fl file into lodra descriptions: one per window or
// widget class, with what lodra cannot say listed as warnings.
#ifndef LODRA_IMPORT_IMPORT_H
#define LODRA_IMPORT_IMPORT_H

#include <string>
#include <vector>

#include "FlFile.h"

namespace lodra_import {

struct Description {
  std::string name;            // the window's name, the file's name without ".xml"
  std::string text;            // the XML document
  const Node* node = nullptr;  // the window or widget class it describes
};

struct Warning {
  int line = 0;
  std::string message;
  // What the warning leaves out: a whole item, or a property of one.
  const Node* node = nullptr;
  const Property* property = nullptr;
  std::string built;  // the FLUID class built in place of the item's, if another
  std::string kept;   // what of the property's value is kept, if any
};

struct ImportOptions {
  // The folder of the .fl file and the one the descriptions go to, so that
  // image files named relative to the one are named relative to the other.
  std::string flFolder = ".";
  std::string outputFolder = ".";
  std::string flName = "design.fl";  // for the stub's comments
  bool writeStub = false;            // code callbacks go into a stub, not left out
};

struct Import {
  std::vector<Description> descriptions;
  std::vector<Warning> warnings;  // in the order of their lines
  std::string stub;               // C++ of the code callbacks, when asked for
  int codeCallbacks = 0;
};

Import importFl(const FlFile& file, const ImportOptions& options);

}  // namespace lodra_import

#endif
