// What lodra-check prints and lodra-preview shows: findings located in a
// description, written as compilers write diagnostics so that editors and CI
// read them.
#ifndef LODRA_APPS_FINDINGS_H
#define LODRA_APPS_FINDINGS_H

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include <lodra/Check.h>

namespace check {

using Finding = lodra::Finding;

// The findings of one file, in the order met.
class Findings {
 public:
  void error(int line, int column, std::string message) {
    list_.push_back({line, column, Finding::Error, std::move(message)});
  }
  void warning(int line, int column, std::string message) {
    list_.push_back({line, column, Finding::Warning, std::move(message)});
  }
  // A finding about the whole file, written after the others.
  void closing(int line, int column, std::string message) {
    closing_.push_back({line, column, Finding::Error, std::move(message)});
  }
  bool empty() const { return list_.empty() && closing_.empty(); }
  // True when a finding is an error, not a warning.
  bool hasError() const {
    for (const Finding& f : list_)
      if (f.severity == Finding::Error) return true;
    return !closing_.empty();
  }
  const std::vector<Finding>& list() const { return list_; }

  // Writes "FILE:LINE:COLUMN: error: MESSAGE" lines, ordered by place (the
  // order met among findings at one place): the first `most`, then a line
  // that says how many more there are.
  void write(std::ostream& out, const std::string& file,
             std::size_t most = static_cast<std::size_t>(-1)) const;
  // Every finding in the order write() writes them.
  std::vector<Finding> ordered() const;

 private:
  std::vector<Finding> list_;
  std::vector<Finding> closing_;
};

// One line of write(): "FILE:LINE:COLUMN: error: MESSAGE".
void writeFinding(std::ostream& out, const std::string& file, const Finding& finding);

// Text between single quotes, as names are shown in messages.
std::string named(const std::string& name);
// Text with the escapes of C (which gettext's PO files share): backslash
// escapes for the double quote, the backslash and control characters;
// other bytes (UTF-8) as they are.
std::string escaped(const std::string& text);
// Text between double quotes with C escapes, as values are shown.
std::string quoted(const char* text);
// Text as one token of a line: bare when it is plain (no blank, quote,
// backslash or control character), else quoted; "-" for null.
std::string token(const char* text);

}  // namespace check

#endif
