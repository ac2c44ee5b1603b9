// lodra-check's analysis from inside a program: the findings of a
// description with the program's own vocabulary (its defined tags and
// attributes), exactly as lodra-check prints them.
//
//   if (argc > 1 && std::strcmp(argv[1], "--check-ui") == 0)
//     return lodra::check("ui.xml", std::cerr) ? 0 : 1;
//
// The same analysis runs for a load whose LoadOptions::findings is set, and
// for every load of any program when the environment variable LODRA_CHECK
// is set (to anything but empty or 0): it prints the findings to standard
// error. A load that asks for neither costs what it did.
#ifndef LODRA_CHECK_H
#define LODRA_CHECK_H

#include <iosfwd>
#include <string>
#include <vector>

#include <lodra/Export.h>

namespace lodra {

// One mistake in a description, where lodra-check places it.
struct Finding {
  enum Severity { Error, Warning };
  int line;    // 1-based
  int column;  // 1-based; 0 when unknown
  Severity severity;
  std::string message;
};

// The findings of the description in `file` (loaded, analysed and deleted
// again), in the order lodra-check prints them; empty when it is clean.
LODRA_API std::vector<Finding> check(const char* file);

// Writes `findings` as lodra-check does, one line each:
// FILE:LINE:COLUMN: error|warning: MESSAGE (without COLUMN: when unknown).
LODRA_API void writeFindings(std::ostream& out, const char* file,
                             const std::vector<Finding>& findings);

// check(file) written to `out`; true when there is no finding.
LODRA_API bool check(const char* file, std::ostream& out);

}  // namespace lodra

#endif
