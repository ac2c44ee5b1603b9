// Internals of the load shared with the document and the tests.
#ifndef LODRA_LOADING_PARSEDRIVER_H
#define LODRA_LOADING_PARSEDRIVER_H

namespace lodra {

// Elements nested deeper than this are refused with one error and skipped.
constexpr int kMaxDepth = 1000;

class GUI;

// True, with an error line in its load, when `gui` is being loaded: a
// clear() from inside its own load is refused.
bool clearRefusedAsLoading(GUI& gui);

}  // namespace lodra

#endif
