#include <lodra/GUI.h>

#include <fstream>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include "check/Analysis.h"
#include "loading/DescriptionFolder.h"
#include "loading/Document.h"
#include "loading/ParseDriver.h"
#include "toolkit/Containers.h"

namespace lodra {

namespace {

// The file opened for reading; no name (argv[1] of a program started without
// one, say) is a file that cannot be opened.
std::ifstream openDescription(const char* fileName) {
  std::ifstream in;
  if (fileName) in.open(fileName, std::ios::in | std::ios::binary);
  return in;
}

LoadOptions observing(LoadObserver* observer) {
  LoadOptions options;
  options.observer = observer;
  return options;
}

LoadOptions binding(const Callbacks& callbacks) {
  LoadOptions options;
  options.callbacks = &callbacks;
  return options;
}

// Runs the body of a constructor of `gui`. One that throws (out of memory
// opening the file, say) runs no destructor: its tree goes here, and its
// storage with the members.
template <class Body>
void constructing(GUI& gui, Body body) {
  try {
    body();
  } catch (...) {
    gui.clear();
    throw;
  }
}

}  // namespace

GUI::GUI(const char* fileName, LoadObserver* observer) : GUI(fileName, observing(observer)) {}

GUI::GUI(std::istream& in, LoadObserver* observer) : GUI(in, observing(observer)) {}

GUI::GUI(const char* fileName, const Callbacks& callbacks) : GUI(fileName, binding(callbacks)) {}

GUI::GUI(std::istream& in, const Callbacks& callbacks) : GUI(in, binding(callbacks)) {}

GUI::GUI(std::istream& in, const char* fileName, LoadObserver* observer)
    : GUI(in, fileName, observing(observer)) {}

GUI::GUI(const char* fileName, const LoadOptions& options) : d_(new Document) {
  constructing(*this, [&] {
    std::ifstream in = openDescription(fileName);
    DescriptionFolderScope folder(fileName);  // files the description names are read from there
    describedFile = fileName;                 // for the findings of an analysed load
    load(in, *this, options);
    describedFile = nullptr;
  });
}

GUI::GUI(std::istream& in, const LoadOptions& options) : d_(new Document) {
  constructing(*this, [&] { load(in, *this, options); });
}

GUI::GUI(std::istream& in, const char* fileName, const LoadOptions& options) : d_(new Document) {
  constructing(*this, [&] {
    DescriptionFolderScope folder(fileName);
    describedFile = fileName;
    load(in, *this, options);
    describedFile = nullptr;
  });
}

GUI::~GUI() {
  clear();  // the storage goes after, with the errors
}

Fl_Widget* GUI::root() const {
  return d_->root;
}

const std::vector<Error*>& GUI::errors() const {
  return d_->errors;
}

GUI::Ids GUI::ids() const {
  return Ids(d_.get());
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

// entry_ is initialised after position_, so it is filled only once both are.
GUI::Ids::const_iterator::const_iterator(const Document* document, unsigned long long position)
    : document_(document), position_(0) {
  position_ = document->ids.next(position, entry_);
  // An id whose widget lies in a tree that others deleted names no widget.
  if (entry_.widget && !document_->idAlive(entry_.key)) entry_.widget = nullptr;
}

GUI::Ids::const_iterator& GUI::Ids::const_iterator::operator++() {
  const IdIndex& ids = document_->ids;
  position_ = ids.next(ids.after(position_), entry_);
  if (entry_.widget && !document_->idAlive(entry_.key)) entry_.widget = nullptr;
  return *this;
}

Fl_Widget* GUI::find(const char* id) const {
  Fl_Widget* widget = d_->ids.find(id);
  return widget && d_->idAlive(id) ? widget : nullptr;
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

// The widgets of `uses` that the document's trees still hold, found by
// walking them (the entries that menus, browsers and trees keep apart
// included): the program may have deleted any widget of a tree, or taken it
// out, so a use's widget is touched only once found here.
std::unordered_set<const Fl_Widget*> GUI::Document::heldWidgets(const BoundUses& uses) const {
  std::unordered_set<const Fl_Widget*> wanted;
  for (const auto& bound : uses.list)
    if (treeAlive(bound->top)) wanted.insert(bound->use.widget);
  std::unordered_set<const Fl_Widget*> held;
  std::vector<Fl_Widget*> pending;
  if (root) pending.push_back(root);
  if (released) pending.push_back(released);
  for (Fl_Widget* top : detached)
    if (top) pending.push_back(top);
  while (!pending.empty() && held.size() < wanted.size()) {
    Fl_Widget* w = pending.back();
    pending.pop_back();
    if (wanted.count(w)) held.insert(w);
    Fl_Group* group = w->as_group();
    if (group)
      for (int i = group->children(); i-- > 0;)
        pending.push_back(group->child(i));
    Fl_Group* entries = toolkit::childContainer(w);
    if (entries && entries != group) pending.push_back(entries);
  }
  return held;
}

std::vector<CallbackUse> GUI::callbacks() const {
  std::vector<CallbackUse> uses;
  if (!d_->callbacks) return uses;
  const auto held = d_->heldWidgets(*d_->callbacks);
  for (const auto& bound : d_->callbacks->list) {
    uses.push_back(bound->use);
    if (!held.count(bound->use.widget)) uses.back().widget = nullptr;
  }
  return uses;
}

std::vector<CallbackUse> GUI::bind(const Callbacks& callbacks) {
  std::vector<CallbackUse> unbound;
  if (!d_->callbacks) return unbound;
  const auto held = d_->heldWidgets(*d_->callbacks);
  for (const auto& bound : d_->callbacks->list)
    if (held.count(bound->use.widget) && !Binder::bind(*bound, callbacks))
      unbound.push_back(bound->use);
  return unbound;
}

Fl_Widget* GUI::release() {
  Fl_Widget* root = d_->root;
  if (!root) return nullptr;
  if (d_->rootWatched) Fl::release_widget_pointer(d_->root);
  d_->rootWatched = false;
  d_->root = nullptr;
  if (d_->callbacks) keepForReleasedTree(root, d_->callbacks);
  // bind() and find() still reach the released tree, until it is deleted.
  d_->released = root;
  if (!d_->releasedWatched) Fl::watch_widget_pointer(d_->released);
  d_->releasedWatched = true;
  return root;
}

void GUI::Document::watchTops() {
  if (root) {
    Fl::watch_widget_pointer(root);
    rootWatched = true;
  }
  for (Fl_Widget*& widget : detached)
    Fl::watch_widget_pointer(widget);
  detachedWatched = true;
}

void GUI::clear() {
  if (clearRefusedAsLoading(*this)) return;
  Document& d = *d_;
  // Everything is taken out of the document before anything is deleted:
  // deleting a window hides it first, and a callback may run then (an input
  // that loses its focus). It finds the document empty (root(), release()
  // and find() give nothing, bind() binds nothing) and may load it again or
  // destroy it: from here on this function touches only what it took.
  d.ids.clear();
  d.idTops.clear();
  // Let go of last: a widget being deleted may still call its callable.
  std::shared_ptr<BoundUses> uses = std::move(d.callbacks);
  // FLTK watches the elements of the vector, which the swap leaves in place.
  std::vector<Fl_Widget*> detached;
  detached.swap(d.detached);
  const bool detachedWatched = d.detachedWatched;
  d.detachedWatched = false;
  Fl_Widget* root = d.root;
  // FLTK finds a watch by the pointer's address: a null one is still watched.
  if (d.rootWatched) Fl::release_widget_pointer(d.root);
  d.rootWatched = false;
  d.root = nullptr;
  if (d.releasedWatched) Fl::release_widget_pointer(d.released);
  d.releasedWatched = false;
  d.released = nullptr;

  // What lies outside the root first, newest first: a host may have moved a
  // detached window (or the root) into another one, and deleting that one
  // takes it along. Watched widgets that others deleted, or that went with
  // one deleted here, are null by now.
  const bool watchRoot = root && !detached.empty();
  if (watchRoot) Fl::watch_widget_pointer(root);
  for (auto it = detached.rbegin(); it != detached.rend(); ++it)
    if (*it) deleteTop(*it);
  // The watches are let go before the root goes, so that FLTK does not
  // compare every widget of its tree with them as it deletes it.
  if (detachedWatched)
    for (Fl_Widget*& widget : detached)
      Fl::release_widget_pointer(widget);
  if (watchRoot) Fl::release_widget_pointer(root);
  if (root) deleteTop(root);
}

}  // namespace lodra
