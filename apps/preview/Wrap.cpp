#include "Wrap.h"

#include <algorithm>

namespace lodra::preview {

namespace {

const char kIndent[] = "  ";

// The byte after the character at `at`: UTF-8's continuation bytes go with
// the byte that starts their character.
std::size_t nextCharacter(const std::string& text, std::size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80)
    ++at;
  return at;
}

// Appends the lines of one line of the text; false when `most` was reached first.
bool wrapLine(const std::string& line, double width, std::size_t most, const Measure& measure,
              std::vector<std::string>& out) {
  std::string rest = line;
  bool first = true;
  for (;;) {
    if (out.size() == most) return false;
    const std::string lead = first ? "" : kIndent;
    std::string candidate = lead;
    // The longest start of the rest that fits, a character at least.
    std::size_t fit = 0;
    while (fit < rest.size()) {
      std::size_t next = nextCharacter(rest, fit);
      candidate.append(rest, fit, next - fit);
      if (measure(candidate.data(), static_cast<int>(candidate.size())) > width) break;
      fit = next;
    }
    if (fit == rest.size()) {
      out.push_back(lead + rest);
      return true;
    }
    if (fit == 0) fit = nextCharacter(rest, 0);
    // Break at the last blank that fits (a blank just past the width too),
    // unless the line would start with it.
    std::size_t cut = fit, skip = fit;
    std::size_t blank = rest.find_last_of(' ', fit);
    if (blank != std::string::npos && blank > 0) {
      cut = blank;
      skip = blank + 1;
    }
    std::size_t end = rest.find_last_not_of(' ', cut - 1);
    out.push_back(lead + rest.substr(0, end == std::string::npos ? cut : end + 1));
    skip = std::min(rest.find_first_not_of(' ', skip), rest.size());
    rest.erase(0, skip);
    first = false;
    if (rest.empty()) return true;
  }
}

}  // namespace

Wrapped wrap(const std::string& text, double width, std::size_t most, const Measure& measure) {
  Wrapped wrapped;
  most = std::max<std::size_t>(most, 1);
  // How many lines were out once each line of the text was wrapped whole.
  std::vector<std::size_t> endsAt;
  std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (std::size_t start = 0; endsAt.size() < lines;) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    if (!wrapLine(text.substr(start, end - start), width, most, measure, wrapped.lines)) break;
    endsAt.push_back(wrapped.lines.size());
    start = end + 1;
  }
  if (endsAt.size() == lines) return wrapped;
  // The last line shown says what is left out instead.
  wrapped.lines.resize(most - 1);
  std::size_t whole = static_cast<std::size_t>(
      std::count_if(endsAt.begin(), endsAt.end(), [&](std::size_t n) { return n < most; }));
  wrapped.left = lines - whole;
  wrapped.lines.push_back("... and " + std::to_string(wrapped.left) + " more on standard error");
  return wrapped;
}

}  // namespace lodra::preview
