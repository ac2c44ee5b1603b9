// The names a table of words accepts, bare and with FLTK's prefix, as the
// null-terminated list that a value kind's suggestions read.
#ifndef LODRA_ATTRIBUTES_WORDNAMES_H
#define LODRA_ATTRIBUTES_WORDNAMES_H

#include <string>
#include <vector>

namespace lodra {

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
