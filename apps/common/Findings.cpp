/*
 * Prints the collected findings as one diagnostic per line and supplies the two quoting styles
 * used in messages.
 */
#include "common/Findings.h"

#include <algorithm>
#include <cstdio>

namespace check {

void Findings::write(std::ostream& out, const std::string& file) const {
  // Pointers are sorted instead of the findings, so the list keeps the order met and no message is
  // copied.
  std::vector<const Finding*> sorted;
  for (const Finding& f : list_)
    sorted.push_back(&f);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Finding* a, const Finding* b) {
    return a->line != b->line ? a->line < b->line : a->column < b->column;
  });
  for (const Finding& f : closing_)
    sorted.push_back(&f);
  for (const Finding* f : sorted) {
    out << file << ':' << f->line << ':';
    if (f->column > 0) out << f->column << ':';
    out << (f->severity == Finding::Error ? " error: " : " warning: ") << f->message << '\n';
  }
}

std::string named(const std::string& name) {
  return '\'' + name + '\'';
}

std::string quoted(const char* text) {
  std::string out = "\"";
  // Read as unsigned, since with a signed char the bytes of UTF-8 letters would be negative and
  // pass for control characters below 0x20.
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    switch (*c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (*c < 0x20 || *c == 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", *c);
          out += hex;
        } else {
          out += static_cast<char>(*c);
        }
    }
  }
  return out + '"';
}

}  // namespace check
