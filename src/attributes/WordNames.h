// Tables of words that stand for FLTK's flags ("release", "left"): reading
// a text of them joined with "|", and the names a table accepts, bare and
// with FLTK's prefix, as the null-terminated list that a value kind's
// suggestions read.
#ifndef LODRA_ATTRIBUTES_WORDNAMES_H
#define LODRA_ATTRIBUTES_WORDNAMES_H

#include <cstddef>
#include <string>
#include <vector>

namespace lodra {

// A word of a table and the flags it stands for.
struct Word {
  const char* name;
  int value;
};

// Words of the table joined with "|", each in any case, with or without
// FLTK's `prefix` ("fl_when_"), blanks (space, tab, line ends) around it
// aside: their values or'ed into `value`. False, `value` unchanged, when a
// word is not in the table (also an empty one: "left|").
bool parseWords(const Word* words, std::size_t count, const char* prefix, const char* text,
                int& value);
template <std::size_t N>
bool parseWords(const Word (&words)[N], const char* prefix, const char* text, int& value) {
  return parseWords(words, N, prefix, text, value);
}

class WordNames {
 public:
  // Words: any range of entries with a `name`; prefix: FLTK's ("fl_when_").
  template <class Words>
  WordNames(const Words& words, const char* prefix) {
    for (const auto& w : words)
      for (const char* p : {"", prefix})
        texts_.push_back(p + std::string(w.name));
    for (const std::string& t : texts_)
      names_.push_back(t.c_str());
    names_.push_back(nullptr);
  }
  WordNames(const WordNames&) = delete;
  WordNames& operator=(const WordNames&) = delete;

  const char* const* names() const { return names_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<const char*> names_;
};

}  // namespace lodra

#endif  // LODRA_ATTRIBUTES_WORDNAMES_H
