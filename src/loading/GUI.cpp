#include <lodra/GUI.h>

#include <fstream>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include "loading/DescriptionFolder.h"

namespace lodra {

GUI::GUI(const char* fileName, LoadObserver* observer) {
  std::ifstream in(fileName, std::ios::in | std::ios::binary);
  DescriptionFolderScope folder(fileName);  // files the description names are read from there
  load(in, *this, observer);
}

GUI::GUI(std::istream& in, LoadObserver* observer) { load(in, *this, observer); }

GUI::~GUI() {
  clear();
  deleteErrors();
}

Fl_Widget* GUI::find(const char* id) const {
  return ids_.find(id);
}

// A group of the tree must not stay current once deleted: FLTK would append
// the next widget built anywhere to freed memory.
static void releaseCurrentIn(Fl_Widget* top) {
  Fl_Group* current = Fl_Group::current();
  if (current && (current == top || top->contains(current))) Fl_Group::current(nullptr);
}

void GUI::clear() {
  ids_.clear();
  // Detached windows first, newest first: a host may have moved one into the
  // tree, and deleting it then only takes it out again.
  for (auto it = detached_.rbegin(); it != detached_.rend(); ++it) {
    releaseCurrentIn(*it);
    delete *it;
  }
  detached_.clear();
  if (root_) {
    releaseCurrentIn(root_);
    delete root_;
    root_ = nullptr;
  }
}

void GUI::deleteErrors() {
  for (Error* error : errors_) delete error;
  errors_.clear();
}

}  // namespace lodra
