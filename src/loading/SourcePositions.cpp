#include "loading/SourcePositions.h"

#include <cstddef>
#include <cstring>

namespace lodra {

// Counts the characters between two places of the text as expat does: a
// line break (LF, CR or CR LF) starts a new line, a UTF-8 sequence is one
// character.
void advance(SourcePosition& at, const char* p, const char* end) {
  for (; p < end; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\n' || c == '\r') {
      if (c == '\r' && p + 1 < end && p[1] == '\n') ++p;
      ++at.line;
      at.column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++at.column;
    }
  }
}

namespace {

// How the raw input is written where a tag stands. expat hands names and
// values over in UTF-8 whatever it decodes, but its input context is the
// input as it came.
enum class RawText { Utf8, Latin1, Utf16LE, Utf16BE };

// The writing of the text at `p`, which is a tag's '<' or the name after an
// end tag's "</": UTF-16 shows by the zero byte beside each ASCII character
// (no XML text holds a zero byte); an 8-bit input is ISO-8859-1 when its
// declaration says so, and else UTF-8 or US-ASCII, which scan alike.
RawText rawTextAt(const char* buffer, const char* p, const char* end, bool latin1) {
  if (end - p >= 2 && p[0] == '<' && p[1] == '\0') return RawText::Utf16LE;
  if (end - p >= 2 && p[0] == '\0' && p[1] == '<') return RawText::Utf16BE;
  if (p - buffer >= 4 && std::memcmp(p - 4, "<\0/\0", 4) == 0) return RawText::Utf16LE;
  if (p - buffer >= 4 && std::memcmp(p - 4, "\0<\0/", 4) == 0) return RawText::Utf16BE;
  return latin1 ? RawText::Latin1 : RawText::Utf8;
}

void appendUtf8(std::string& out, unsigned long c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  char bytes[4];
  int n = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  for (int i = n - 1; i > 0; --i, c >>= 6)
    bytes[i] = static_cast<char>(0x80 | (c & 0x3F));
  bytes[0] = static_cast<char>((0xF00 >> n) | c);
  out.append(bytes, static_cast<std::size_t>(n));
}

// The raw text of a tag from `p` to its closing '>' (or the end of the
// buffer) as UTF-8 in `out`; a UTF-16 surrogate pair is one character.
void decodeTag(const char* p, const char* end, RawText raw, std::string& out) {
  out.clear();
  auto byte = [](char c) { return static_cast<unsigned long>(static_cast<unsigned char>(c)); };
  auto unit16 = [&](const char* u) {
    return raw == RawText::Utf16LE ? byte(u[0]) | byte(u[1]) << 8 : byte(u[0]) << 8 | byte(u[1]);
  };
  const std::ptrdiff_t size = raw == RawText::Latin1 ? 1 : 2;
  unsigned long quote = 0;
  while (end - p >= size) {
    unsigned long c = size == 1 ? byte(*p) : unit16(p);
    p += size;
    if (size == 2 && c >= 0xD800 && c < 0xDC00 && end - p >= 2) {
      const unsigned long low = unit16(p);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        p += 2;
      }
    }
    appendUtf8(out, c);
    if (quote)
      quote = c == quote ? 0 : quote;
    else if (c == '"' || c == '\'')
      quote = c;
    else if (c == '>')
      return;
  }
}

// The text of the start tag expat is reporting, from its '<' on, in UTF-8:
// the buffer itself, or the tag decoded into `scratch` from another
// encoding. Null when it is not in the buffer (an element that an entity
// brought) or not at hand.
const char* startTagText(XML_Parser parser, bool latin1, std::string& scratch, const char*& end) {
  int offset = 0, size = 0;
  const char* buffer = XML_GetInputContext(parser, &offset, &size);
  if (!buffer || offset < 0 || offset >= size) return nullptr;
  const char* p = buffer + offset;
  end = buffer + size;
  const RawText raw = rawTextAt(buffer, p, end, latin1);
  if (raw == RawText::Utf8) return p;
  decodeTag(p, end, raw, scratch);
  end = scratch.data() + scratch.size();
  return scratch.data();
}

}  // namespace

void attributePositions(XML_Parser parser, const char* name, const char** attributes,
                        SourcePosition at, bool latin1, std::string& scratch,
                        std::vector<SourcePosition>& positions) {
  positions.clear();
  std::size_t count = 0;
  while (attributes[2 * count])
    ++count;
  positions.assign(count, at);
  const char* end = nullptr;
  const char* p = startTagText(parser, latin1, scratch, end);
  std::size_t nameLength = std::strlen(name);
  if (!p || *p != '<' || static_cast<std::size_t>(end - p) <= nameLength ||
      std::strncmp(p + 1, name, nameLength) != 0)
    return;
  p += 1 + nameLength;
  advance(at, p - nameLength, p);
  for (std::size_t i = 0; i < count; ++i) {
    const char* q = p;
    while (q < end && isXmlSpace(*q))
      ++q;
    std::size_t length = std::strlen(attributes[2 * i]);
    if (static_cast<std::size_t>(end - q) <= length ||
        std::strncmp(q, attributes[2 * i], length) != 0)
      return;
    advance(at, p, q);
    positions[i] = at;
    p = q + length;
    while (p < end && *p != '"' && *p != '\'')
      ++p;
    if (p == end) return;
    const char quote = *p++;
    while (p < end && *p != quote)
      ++p;
    if (p == end) return;
    ++p;
    advance(at, q, p);
  }
}

// The name in the end tag at which expat stopped (it points at the name or at
// the "</" before it), or empty.
std::string endTagName(XML_Parser parser, bool latin1, std::string& scratch) {
  int offset = 0, size = 0;
  const char* buffer = XML_GetInputContext(parser, &offset, &size);
  if (!buffer || offset < 0 || offset >= size) return {};
  const char* p = buffer + offset;
  const char* end = buffer + size;
  const RawText raw = rawTextAt(buffer, p, end, latin1);
  if (raw != RawText::Utf8) {
    // Decoded from the "</" on.
    const std::ptrdiff_t unit = raw == RawText::Latin1 ? 1 : 2;
    if (p[raw == RawText::Utf16BE ? 1 : 0] != '<') {
      if (p - buffer < 2 * unit) return {};
      p -= 2 * unit;
    }
    decodeTag(p, end, raw, scratch);
    buffer = p = scratch.data();
    end = p + scratch.size();
  }
  if (end - p >= 2 && p[0] == '<' && p[1] == '/')
    p += 2;
  else if (p - buffer < 2 || p[-2] != '<' || p[-1] != '/')
    return {};
  const char* q = p;
  while (q < end && !isXmlSpace(*q) && *q != '>')
    ++q;
  return std::string(p, q);
}

}  // namespace lodra
