#include "common/Suggest.h"

#include <algorithm>

#include "common/Findings.h"

namespace check {

namespace {

// ASCII's letters in lower case, as the C locale folds them, without a
// call per character: a name's distance is measured to every candidate.
char folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

int distance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size(), m = b.size();
  // Three rows of the optimal-string-alignment table.
  std::vector<int> before(m + 1), previous(m + 1), row(m + 1);
  for (std::size_t j = 0; j <= m; ++j)
    previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= m; ++j) {
      int cost = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
      // A swap of neighbours adds one to the cell two rows up and two columns back: "lable" and
      // "label" are 1 apart, not 2.
      if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) &&
          folded(a[i - 2]) == folded(b[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    // Rotates the rows: `before` gets the older one, `previous` the one just filled, and `row` old
    // storage to overwrite.
    before.swap(previous);
    previous.swap(row);
  }
  return previous[m];
}

std::vector<std::string> closest(const std::string& name,
                                 const std::vector<std::string>& candidates) {
  // Whole division: 4 letters allow 1 edit, 7 allow 2, 9 or more allow 3.
  const int limit = std::clamp(static_cast<int>(name.size()) / 3, 1, 3);
  int best = limit + 1;
  std::vector<std::string> found;
  for (const std::string& c : candidates) {
    // Lengths further apart than the limit are further apart in distance too:
    // skipped unmeasured, so that a huge name costs nothing.
    std::size_t gap = c.size() > name.size() ? c.size() - name.size() : name.size() - c.size();
    // An exact match is no suggestion, but a name differing only in case is, at distance 0.
    if (c == name || gap > static_cast<std::size_t>(limit)) continue;
    int d = distance(name, c);
    if (d > limit || d > best) continue;
    // A nearer candidate discards those found so far; an equally near one joins them.
    if (d < best) {
      best = d;
      found.clear();
    }
    found.push_back(c);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  if (found.size() > 3) found.resize(3);
  return found;
}

std::string didYouMean(const std::vector<std::string>& suggestions) {
  if (suggestions.empty()) return {};
  std::string text = "; did you mean ";
  for (std::size_t i = 0; i < suggestions.size(); ++i) {
    if (i > 0) text += i + 1 == suggestions.size() ? " or " : ", ";
    text += named(suggestions[i]);
  }
  return text + '?';
}

}  // namespace check
