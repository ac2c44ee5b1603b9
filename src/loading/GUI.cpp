#include <lodra/GUI.h>

#include <fstream>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

namespace lodra {

GUI::GUI(const char* fileName, LoadObserver* observer) {
  std::ifstream in(fileName, std::ios::in | std::ios::binary);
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
  ids_.clear();
  // What lies outside the root first, newest first: a host may have moved a
  // detached window into the tree, and deleting it then only takes it out.
  for (auto it = detached_.rbegin(); it != detached_.rend(); ++it) deleteTop(*it);
  detached_.clear();
  if (root_) {
    deleteTop(root_);
    root_ = nullptr;
  }
}

void GUI::deleteErrors() {
  for (Error* error : errors_) delete error;
  errors_.clear();
}

}  // namespace lodra
