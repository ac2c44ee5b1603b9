// The checker's analysis of a load that asks for it (LoadOptions::findings,
// LODRA_CHECK): the load runs with lodra-check's observer.
#ifndef LODRA_CHECK_ANALYSIS_H
#define LODRA_CHECK_ANALYSIS_H

#include <iosfwd>

#include <lodra/LoadOptions.h>

namespace lodra {

class GUI;

// The file that a GUI constructor loads from, for the findings' lines;
// null for a load from a stream.
extern thread_local const char* describedFile;

// Whether LODRA_CHECK asks every load for its findings (read once).
bool checkAskedByEnvironment();

// The load with the checker observing it (and the program's observer, if
// any); its findings go to options.findings, or to standard error.
std::istream& analysedLoad(std::istream& in, GUI& gui, const LoadOptions& options);

}  // namespace lodra

#endif
