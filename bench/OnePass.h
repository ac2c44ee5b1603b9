// A minimal one-pass loader of the benchmark's descriptions: the least that
// any loader of them must do. expat reads the file in the same 512-byte
// pieces as lodra; each start tag is told apart by a switch on its name, its
// geometry and label converted and its widget made at once in the current
// group, its id entered in an open-addressing table, and its line kept for
// the errors. It knows the six tags and six attributes of the benchmark and
// nothing else, so it is the honest limit a general loader is measured by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Fl_Widget;

namespace onepass {

struct Problem {
  int line;
  std::string text;
};

class Load {
 public:
  explicit Load(const char* file);
  ~Load();
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;

  Fl_Widget* root() const { return root_; }
  // The widget that carried `id` last, or null.
  Fl_Widget* find(const char* id) const;
  std::size_t ids() const { return used_; }
  const std::vector<Problem>& problems() const { return problems_; }

  // The parser's side; public for expat's handlers only.
  struct Open {
    Fl_Widget* widget;
    int x, y;  // the origin of its children, window-relative
    int line;  // for the errors about it
  };
  void start(const char* name, const char** attributes);
  void end();
  void problem(const char* text);

 private:
  // A slot holds an entry's hash (high half) and its index + 1 (low half).
  struct Entry {
    const char* key;
    std::size_t length;
    Fl_Widget* widget;
  };
  void enter(const char* key, Fl_Widget* w);
  void grow();
  const char* keep(const char* key, std::size_t length);

  void* parser_ = nullptr;
  Fl_Widget* root_ = nullptr;
  std::vector<Open> open_;
  int skipping_ = 0;  // depth inside an element that was refused
  std::uint64_t* slots_ = nullptr;
  std::uint32_t mask_ = 0, used_ = 0;
  std::vector<Entry> entries_;
  std::vector<char*> chunks_;  // the ids' keys
  char* free_ = nullptr;
  std::size_t left_ = 0;
  std::vector<Problem> problems_;
};

}  // namespace onepass
