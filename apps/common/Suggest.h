// "Did you mean": the known names closest to a misspelt one.
#ifndef LODRA_APPS_SUGGEST_H
#define LODRA_APPS_SUGGEST_H

#include <string>
#include <vector>

namespace check {

// The edit distance between two names: insertions, deletions, substitutions
// and swaps of neighbours each count one; letter case counts nothing.
int distance(const std::string& a, const std::string& b);

// The candidates nearest to `name` (at most three, in alphabetical order),
// when they are near enough to be a slip: a third of the name's length, at
// least one edit, at most three.
std::vector<std::string> closest(const std::string& name,
                                 const std::vector<std::string>& candidates);

// "; did you mean 'a'?" or "; did you mean 'a' or 'b'?", or empty.
std::string didYouMean(const std::vector<std::string>& suggestions);

}  // namespace check

#endif
