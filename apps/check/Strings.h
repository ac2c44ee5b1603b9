// lodra-check --strings: the texts of descriptions as a gettext template.
#ifndef LODRA_APPS_STRINGS_H
#define LODRA_APPS_STRINGS_H

#include <cstddef>
#include <iosfwd>
#include <vector>

namespace lodra::apps {

// Loads each file as a program would, without a display, and writes to
// `out` one template (.pot) of every text that a load would translate, each
// (context, text) once with the FILE:LINE of every element that shows it and
// the elements' comments. A file named "-" is read from `standardInput` and
// referred to as <stdin>. Problems of the loads go to `problems` as
// FILE:LINE:COLUMN: error: MESSAGE, at most `mostProblems` a file. Returns the
// exit status: 0 when every file loaded without a problem, 1 otherwise.
int writeStrings(const std::vector<const char*>& files, std::istream& standardInput,
                 std::ostream& out, std::ostream& problems,
                 std::size_t mostProblems = static_cast<std::size_t>(-1));

}  // namespace lodra::apps

#endif
