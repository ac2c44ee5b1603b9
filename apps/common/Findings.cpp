/*
 * Orders a file's findings by place, prints them as diagnostic lines and formats the names and
 * values put into messages. Both ordered() and write() go through inOrder(), so the list a program
 * gets and the printed text agree in order. The quoting helpers share escaped(), which keeps a
 * value with control characters on one line.
 */
#include "common/Findings.h"

#include <algorithm>
#include <cstdio>

namespace check {

namespace {

std::vector<const Finding*> inOrder(const std::vector<Finding>& list,
                                    const std::vector<Finding>& closing) {
  // Points into the two vectors, so the result holds only while neither of them changes.
  std::vector<const Finding*> sorted;
  sorted.reserve(list.size() + closing.size());
  for (const Finding& f : list)
    sorted.push_back(&f);
  // Stable, because findings at the same line and column must keep the order they were met in.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Finding* a, const Finding* b) {
    return a->line != b->line ? a->line < b->line : a->column < b->column;
  });
  for (const Finding& f : closing)
    sorted.push_back(&f);
  return sorted;
}

}  // namespace

void writeFinding(std::ostream& out, const std::string& file, const Finding& f) {
  out << file << ':' << f.line << ':';
  // A column of 0 means none is known and is left out, giving "FILE:7: error: ...".
  if (f.column > 0) out << f.column << ':';
  out << (f.severity == Finding::Error ? " error: " : " warning: ") << f.message << '\n';
}

std::vector<Finding> Findings::ordered() const {
  std::vector<Finding> out;
  for (const Finding* f : inOrder(list_, closing_))
    out.push_back(*f);
  return out;
}

void Findings::write(std::ostream& out, const std::string& file, std::size_t most) const {
  const std::vector<const Finding*> sorted = inOrder(list_, closing_);
  // With 12 findings and `most` 10, ten are written and the note counts 2; with `most` 0 only the
  // note appears.
  const std::size_t shown = std::min(most, sorted.size());
  for (std::size_t i = 0; i < shown; ++i)
    writeFinding(out, file, *sorted[i]);
  if (shown < sorted.size()) {
    const std::size_t left = sorted.size() - shown;
    out << file << ": note: " << left << (left == 1 ? " more finding" : " more findings")
        << " not shown (--max-findings " << most << ")\n";
  }
}

std::string named(const std::string& name) {
  return '\'' + name + '\'';
}

std::string escaped(const std::string& text) {
  std::string out;
  // Unsigned, or UTF-8 bytes from 0x80 up could be negative and fall under the control character
  // test.
  for (unsigned char c : text) {
    switch (c) {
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
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\v':
        out += "\\v";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          // Octal, which no digit after it can extend beyond three digits.
          char octal[5];
          std::snprintf(octal, sizeof octal, "\\%03o", c);
          out += octal;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string quoted(const char* text) {
  return '"' + escaped(text) + '"';
}

std::string token(const char* text) {
  if (!text) return "-";
  // An empty text counts as not plain, so it comes out as "" in quotes and still fills its place
  // in the line.
  bool plain = *text != '\0';
  for (const char* c = text; *c && plain; ++c)
    plain = static_cast<unsigned char>(*c) > ' ' && *c != '"' && *c != '\\' && *c != 0x7f;
  return plain ? std::string(text) : quoted(text);
}

}  // namespace check
