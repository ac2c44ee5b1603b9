// The tree of a FLUID design file (.fl), read word by word as FLUID reads it:
// a word is a run of characters without blanks, braces or '#', or whatever
// stands between matching braces; '#' starts a comment to the end of the
// line, and a backslash quotes the character after it.
#ifndef LODRA_IMPORT_FLFILE_H
#define LODRA_IMPORT_FLFILE_H

#include <string>
#include <vector>

namespace lodra_import {

struct Property {
  std::string name;
  std::string value;  // empty for a flag such as "hide"
  bool hasValue = false;
  int line = 0;
};

// One item of the design: a widget ("Fl_Button"), a menu item, or code
// ("Function", "decl", "code", "class", ...).
struct Node {
  std::string type;    // the class as written
  std::string name;    // the widget's or function's name, empty when none
  std::string prefix;  // "class FL_EXPORT Name": the word before the name
  int line = 0;
  std::vector<Property> properties;
  bool hasChildren = false;
  std::vector<Node> children;

  const Property* find(const char* property) const;
};

struct Problem {
  int line = 0;
  std::string message;
};

// The file's items and its global settings.
struct FlFile {
  std::vector<Node> items;
  int i18nType = 0;  // 0 none, 1 gettext, 2 POSIX catgets
  std::string i18nFunction, i18nInclude, i18nFile, i18nSet;
  int i18nLine = 0;
  std::vector<Problem> errors;  // what FLUID itself refuses
};

// Reads the text of a .fl file. A problem (a brace missing, a word FLUID
// does not know where a class belongs) is recorded and reading goes on as
// FLUID's does.
FlFile parseFl(const std::string& text);

}  // namespace lodra_import

#endif
