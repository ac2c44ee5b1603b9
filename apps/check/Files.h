// How lodra-check opens the descriptions named on its command line.
#ifndef LODRA_APPS_CHECK_FILES_H
#define LODRA_APPS_CHECK_FILES_H

#include <fstream>
#include <string>

namespace lodra::apps {

// Opens `file` into `in`; returns why it cannot be read ("is a directory",
// "cannot open: REASON"), or an empty string when `in` is open.
std::string openDescription(const char* file, std::ifstream& in);

// Why standard input cannot be read as a description ("is a directory",
// "cannot read: REASON"), or an empty string when it can: a closed or
// write-only descriptor, or a directory, would read as an empty text.
std::string standardInputProblem();

}  // namespace lodra::apps

#endif
