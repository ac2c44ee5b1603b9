#include "Catalogue.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ReadAll.h"

namespace lodra::preview {

namespace {

// A catalogue larger than this is taken for something else.
constexpr std::size_t kMostBytes = std::size_t(256) << 20;

std::uint32_t word(const std::string& bytes, std::uint64_t at, bool swapped) {
  auto b = [&](int i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return swapped ? b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3)
                 : b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

bool lowerEqual(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// The character set the header's Content-Type names; empty when none.
std::string charsetOf(const std::string& header) {
  std::size_t at = header.find("charset=");
  if (at == std::string::npos) return "";
  at += 8;
  std::size_t end = at;
  while (end < header.size() && !std::isspace(static_cast<unsigned char>(header[end])) &&
         header[end] != ';')
    ++end;
  return header.substr(at, end - at);
}

// Converts every translation from `charset` to UTF-8; false when iconv
// knows no such conversion or a text is not in that set.
bool toUtf8(std::unordered_map<std::string, std::string>& map, const std::string& charset) {
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  bool ok = true;
  for (auto& entry : map) {
    std::string& text = entry.second;
    std::string out(text.size() * 4 + 4, '\0');
    char* in = &text[0];
    std::size_t inLeft = text.size();
    char* to = &out[0];
    std::size_t outLeft = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) {
      ok = false;
      break;
    }
    out.resize(out.size() - outLeft);
    text = std::move(out);
  }
  iconv_close(cd);
  return ok;
}

// Reads a regular file whole; false with the reason when it cannot.
bool readWhole(const std::string& path, std::string& bytes, std::string& reason) {
  // Not blocking: a named pipe put there must not stop the preview.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    reason = std::strerror(errno);
    close(fd);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    close(fd);
    return false;
  }
  int error;
  bool whole = readAll(fd, bytes, kMostBytes, error);
  if (!whole) reason = error ? std::strerror(error) : "larger than 256 MiB";
  close(fd);
  return whole;
}

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

// The file: a magic number that tells its byte order, a revision, the number
// of texts, and the offsets of two tables of (length, offset) pairs, the
// texts as written and their translations; a text with plural forms holds
// them after its first NUL, and so does its translation. The hash table
// gettext searches is not needed for a table built here.
bool Texts::parse(const std::string& bytes, std::string& reason) {
  map_.clear();
  if (bytes.size() < 28) {
    reason = "not a catalogue (too short)";
    return false;
  }
  bool swapped;
  if (word(bytes, 0, false) == 0x950412de)
    swapped = false;
  else if (word(bytes, 0, true) == 0x950412de)
    swapped = true;
  else {
    reason = "not a catalogue (no catalogue's magic number)";
    return false;
  }
  if (word(bytes, 4, swapped) >> 16 > 1) {
    reason = "not a catalogue of a revision known here";
    return false;
  }
  const std::uint64_t size = bytes.size(), count = word(bytes, 8, swapped),
                      originals = word(bytes, 12, swapped), translations = word(bytes, 16, swapped);
  if (originals + count * 8 > size || translations + count * 8 > size) {
    reason = "not a catalogue (its tables end past the end of the file)";
    return false;
  }
  // A string's bytes, to its first NUL; false when it ends past the file.
  auto string = [&](std::uint64_t table, std::uint64_t i, std::string& out) {
    std::uint64_t length = word(bytes, table + i * 8, swapped);
    std::uint64_t offset = word(bytes, table + i * 8 + 4, swapped);
    if (offset + length > size) return false;
    const char* begin = bytes.data() + offset;
    out.assign(begin, strnlen(begin, length));
    return true;
  };
  // The texts of a catalogue do not overlap: a file whose entries share
  // their bytes over and over would make far more than it holds.
  const std::uint64_t most = 4 * size + 65536;
  std::uint64_t made = 0;
  std::string header;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string key, value;
    if (!string(originals, i, key) || !string(translations, i, value)) {
      reason = "not a catalogue (a text ends past the end of the file)";
      map_.clear();
      return false;
    }
    made += key.size() + value.size();
    if (made > most) {
      reason = "not a catalogue (its texts overlap)";
      map_.clear();
      return false;
    }
    if (key.empty())
      header = value;
    else if (!value.empty())
      map_.emplace(std::move(key), std::move(value));
  }
  std::string charset = charsetOf(header);
  if (!charset.empty() && !lowerEqual(charset, "utf-8") && !lowerEqual(charset, "utf8") &&
      !toUtf8(map_, charset)) {
    reason = "its texts do not convert from " + charset + " to UTF-8";
    map_.clear();
    return false;
  }
  return true;
}

const std::string* Texts::find(const std::string& key) const {
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : &it->second;
}

// gettext's order (the combinations of the parts that a name has, those
// with a modifier first, then a territory, then a code set as written, then
// a code set normalized: lower-case letters and digits, "iso" before digits
// alone).
std::vector<std::string> languageVariants(const std::string& language) {
  enum { kNormalized = 1, kCodeset = 2, kTerritory = 4, kModifier = 8 };
  std::string name = language, modifier, codeset, territory;
  int mask = 0;
  std::size_t at = name.find('@');
  if (at != std::string::npos) {
    modifier = name.substr(at + 1);
    name.resize(at);
    mask |= kModifier;
  }
  at = name.find('.');
  if (at != std::string::npos) {
    codeset = name.substr(at + 1);
    name.resize(at);
    mask |= kCodeset;
  }
  at = name.find('_');
  if (at != std::string::npos) {
    territory = name.substr(at + 1);
    name.resize(at);
    mask |= kTerritory;
  }
  std::string normalized;
  bool digitsOnly = true;
  for (char c : codeset) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      normalized += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      digitsOnly = false;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      normalized += c;
    }
  }
  if (digitsOnly) normalized = "iso" + normalized;
  if ((mask & kCodeset) && normalized != codeset) mask |= kNormalized;
  std::vector<std::string> variants;
  for (int parts = mask; parts >= 0; --parts) {
    if ((parts & ~mask) || ((parts & kCodeset) && (parts & kNormalized))) continue;
    std::string variant = name;
    if (parts & kTerritory) variant += '_' + territory;
    if (parts & kCodeset) variant += '.' + codeset;
    if (parts & kNormalized) variant += '.' + normalized;
    if (parts & kModifier) variant += '@' + modifier;
    variants.push_back(variant);
  }
  return variants;
}

std::vector<std::string> messageLanguages(const char* list) {
  std::string names;
  if (list) {
    names = list;
  } else {
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    if (!locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) return {};
    const char* language = std::getenv("LANGUAGE");
    names = language && *language ? language : locale;
  }
  std::vector<std::string> languages;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = names.find(':', start);
    std::string name = names.substr(start, end == std::string::npos ? end : end - start);
    if (name == "C" || name == "POSIX") break;
    if (!name.empty()) languages.push_back(name);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return languages;
}

Catalogue::Catalogue(const std::string& domain, const std::string& folder,
                     const std::vector<std::string>& languages) {
  for (const std::string& language : languages)
    for (const std::string& variant : languageVariants(language))
      files_.push_back(folder + '/' + variant + "/LC_MESSAGES/" + domain + ".mo");
}

bool Catalogue::refresh(std::string& problem) {
  problem.clear();
  std::string found;
  for (const std::string& file : files_)
    if (exists(file)) {
      found = file;
      break;
    }
  bool first = !read_;
  read_ = true;
  if (found.empty()) {
    bool changed = !file_.empty() || first;
    file_.clear();
    bytes_.clear();
    texts_ = Texts();
    return changed;
  }
  std::string bytes, reason;
  if (!readWhole(found, bytes, reason)) {
    problem = "cannot read " + found + ": " + reason;
    return false;
  }
  if (found == file_ && bytes == bytes_) return false;
  Texts texts;
  if (!texts.parse(bytes, reason)) {
    problem = found + ": " + reason;
    return false;
  }
  file_ = found;
  bytes_ = std::move(bytes);
  texts_ = std::move(texts);
  return true;
}

lodra::Translator Catalogue::translator() const {
  return lodra::Translator([this](const char* text, const char* context) -> std::string {
    std::string key = context ? std::string(context) + '\004' + text : std::string(text);
    const std::string* found = texts_.find(key);
    return found ? *found : std::string(text);
  });
}

}  // namespace lodra::preview
