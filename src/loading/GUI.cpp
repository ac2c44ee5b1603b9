#include <lodra/GUI.h>

#include <fstream>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include "loading/Document.h"

namespace lodra {

GUI::GUI(const char* fileName, LoadObserver* observer) : d_(new Document) {
  std::ifstream in(fileName, std::ios::in | std::ios::binary);
  load(in, *this, observer);
}

GUI::GUI(std::istream& in, LoadObserver* observer) : d_(new Document) {
  load(in, *this, observer);
}

GUI::~GUI() {
  clear();
  d_->deleteErrors();
  delete d_;
}

Fl_Widget* GUI::root() const {
  return d_->root;
}

const std::vector<Error*>& GUI::errors() const {
  return d_->errors;
}

GUI::Ids GUI::ids() const {
  return Ids(&d_->ids);
}

std::size_t GUI::Ids::size() const {
  return index_->size();
}

GUI::Ids::const_iterator GUI::Ids::begin() const {
  return const_iterator(index_, 0);
}

GUI::Ids::const_iterator GUI::Ids::end() const {
  return const_iterator(index_, index_->end());
}

GUI::Ids::const_iterator::const_iterator(const IdIndex* index, unsigned long long position)
    : index_(index), position_(index->next(position, entry_)) {}

GUI::Ids::const_iterator& GUI::Ids::const_iterator::operator++() {
  position_ = index_->next(index_->after(position_), entry_);
  return *this;
}

Fl_Widget* GUI::find(const char* id) const {
  return d_->ids.find(id);
}

// A group of the tree must not stay current once deleted: FLTK would append
// the next widget built anywhere to freed memory.
static void releaseCurrentIn(Fl_Widget* top) {
  Fl_Group* current = Fl_Group::current();
  if (current && (current == top || top->contains(current))) Fl_Group::current(nullptr);
}

void GUI::clear() {
  d_->ids.clear();
  // Detached windows first, newest first: a host may have moved one into the
  // tree, and deleting it then only takes it out again.
  for (auto it = d_->detached.rbegin(); it != d_->detached.rend(); ++it) {
    releaseCurrentIn(*it);
    delete *it;
  }
  d_->detached.clear();
  if (d_->root) {
    releaseCurrentIn(d_->root);
    delete d_->root;
    d_->root = nullptr;
  }
}

}  // namespace lodra
