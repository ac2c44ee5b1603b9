// The ids of a document: an exact, case-sensitive map from id text to widget.
#ifndef LODRA_IDINDEX_H
#define LODRA_IDINDEX_H

#include <cstddef>

#include <lodra/Arena.h>

class Fl_Widget;

namespace lodra {

// Open addressing over a table of key and widget pairs, with the key texts
// copied into an arena: two words and the text per id, one probe or two per
// lookup, whatever the order in which ids arrive.
class IdIndex {
public:
  struct Entry {
    const char* key;  // null in a free slot
    Fl_Widget* widget;
  };

  IdIndex() = default;
  IdIndex(const IdIndex&) = delete;
  IdIndex& operator=(const IdIndex&) = delete;
  ~IdIndex() { delete[] slots_; }

  // The widget recorded under exactly `key`, or null.
  Fl_Widget* find(const char* key) const;
  // Records `widget` under a copy of `key`, replacing an earlier widget.
  void assign(const char* key, Fl_Widget* widget);
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear();

  // The entries, in no particular order.
  class const_iterator {
  public:
    const Entry& operator*() const { return *p_; }
    const Entry* operator->() const { return p_; }
    const_iterator& operator++() {
      ++p_;
      skip();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return p_ == o.p_; }
    bool operator!=(const const_iterator& o) const { return p_ != o.p_; }

  private:
    friend class IdIndex;
    const_iterator(const Entry* p, const Entry* end) : p_(p), end_(end) { skip(); }
    void skip() {
      while (p_ != end_ && !p_->key) ++p_;
    }
    const Entry* p_;
    const Entry* end_;
  };
  const_iterator begin() const { return {slots_, slots_ + capacity_}; }
  const_iterator end() const { return {slots_ + capacity_, slots_ + capacity_}; }

private:
  Entry* slot(const char* key) const;
  void grow();

  Entry* slots_ = nullptr;
  std::size_t capacity_ = 0;  // a power of two, or 0
  std::size_t size_ = 0;
  Arena keys_;
};

}  // namespace lodra

#endif
