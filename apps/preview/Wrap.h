// Breaks the lines of a text so that each fits a width, for the strip of
// findings: a long message is shown whole instead of cut at the window's edge.
#ifndef LODRA_APPS_PREVIEW_WRAP_H
#define LODRA_APPS_PREVIEW_WRAP_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace lodra::preview {

// How wide the first `bytes` bytes of a text are drawn.
using Measure = std::function<double(const char* text, int bytes)>;

struct Wrapped {
  std::vector<std::string> lines;
  // The lines of the text not shown, wholly or in part, when `most` lines
  // did not hold it all.
  std::size_t left = 0;
};

// The lines of `text` ('\n' between them), each broken where it would be
// wider than `width`: after the last blank that fits, or between two
// characters (UTF-8) when no blank does; a line's continuations start with
// two blanks. At most `most` lines (at least one); when the text needs more,
// the last of them says how many lines of the text were left out.
Wrapped wrap(const std::string& text, double width, std::size_t most, const Measure& measure);

}  // namespace lodra::preview

#endif
