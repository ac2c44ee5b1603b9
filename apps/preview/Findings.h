// The findings of one load as the preview reports them: located problems,
// written as compilers write diagnostics, FILE:LINE:COLUMN: error: MESSAGE.
#ifndef LODRA_APPS_PREVIEW_FINDINGS_H
#define LODRA_APPS_PREVIEW_FINDINGS_H

#include <string>
#include <vector>

namespace lodra {
class GUI;
}

namespace lodra::preview {

struct Finding {
  int line = 0;    // 1-based; 0 when the problem is the file's as a whole
  int column = 0;  // 1-based; 0 when unknown
  std::string severity = "error";
  std::string message;
};

// The problems of the load of `text` into `gui`, in the order met, plus "no
// root widget found" when nothing was built. The library gives lines only; the
// column is that of the XML error or of the refused start tag, found by a
// second parse of `text` made only when there are problems.
std::vector<Finding> findingsOf(const lodra::GUI& gui, const std::string& text);

// "FILE:LINE:COLUMN: SEVERITY: MESSAGE" (FILE:LINE: ... when the column is
// unknown, FILE: ... when the line is), without a line end.
std::string format(const std::string& file, const Finding& finding);

}  // namespace lodra::preview

#endif
