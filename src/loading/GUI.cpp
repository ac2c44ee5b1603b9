#include <lodra/GUI.h>

#include <fstream>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include "loading/DescriptionFolder.h"
#include "loading/Document.h"

namespace lodra {

GUI::GUI(const char* fileName, LoadObserver* observer) : d_(new Document) {
  std::ifstream in(fileName, std::ios::in | std::ios::binary);
  DescriptionFolderScope folder(fileName);  // files the description names are read from there
  load(in, *this, observer);
}

GUI::GUI(std::istream& in, LoadObserver* observer) : d_(new Document) {
  load(in, *this, observer);
}

GUI::GUI(std::istream& in, const char* fileName, LoadObserver* observer) : d_(new Document) {
  DescriptionFolderScope folder(fileName);
  load(in, *this, observer);
}

GUI::GUI(const char* fileName, const LoadOptions& options) : d_(new Document) {
  std::ifstream in(fileName, std::ios::in | std::ios::binary);
  DescriptionFolderScope folder(fileName);
  load(in, *this, options);
}

GUI::GUI(std::istream& in, const LoadOptions& options) : d_(new Document) {
  load(in, *this, options);
}

GUI::GUI(std::istream& in, const char* fileName, const LoadOptions& options) : d_(new Document) {
  DescriptionFolderScope folder(fileName);
  load(in, *this, options);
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
  return Ids(d_);
}

std::size_t GUI::Ids::size() const {
  return document_->ids.size();
}

GUI::Ids::const_iterator GUI::Ids::begin() const {
  return const_iterator(document_, 0);
}

GUI::Ids::const_iterator GUI::Ids::end() const {
  return const_iterator(document_, document_->ids.end());
}

GUI::Ids::const_iterator::const_iterator(const Document* document, unsigned long long position)
    : document_(document), position_(document->ids.next(position, entry_)) {}

GUI::Ids::const_iterator& GUI::Ids::const_iterator::operator++() {
  const IdIndex& ids = document_->ids;
  position_ = ids.next(ids.after(position_), entry_);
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

// A group outside the document (the program's group that a root or a leaf
// root's later siblings joined, or a window the program moved a widget into)
// must not keep a deleted widget as its resizable one: its next resize would
// read freed memory. It gets FLTK's default back, the group itself.
static void releaseResizableOf(Fl_Widget* top) {
  for (Fl_Group* p = top->parent(); p; p = p->parent()) {
    Fl_Widget* r = p->resizable();
    if (r && r != p && (r == top || top->contains(r))) p->resizable(p);
  }
}

static void deleteTop(Fl_Widget* top) {
  releaseCurrentIn(top);
  releaseResizableOf(top);
  delete top;
}

void GUI::clear() {
  d_->ids.clear();
  // What lies outside the root first, newest first: a host may have moved a
  // detached window into the tree, and deleting it then only takes it out.
  for (auto it = d_->detached.rbegin(); it != d_->detached.rend(); ++it)
    deleteTop(*it);
  d_->detached.clear();
  if (d_->root) {
    deleteTop(d_->root);
    d_->root = nullptr;
  }
}

}  // namespace lodra
