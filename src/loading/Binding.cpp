/*
 * Attaches callbacks to widgets by the names their uses carry, and keeps alive what those
 * callbacks need. A plain function goes straight onto the widget, while a callable or the fallback
 * is reached through a trampoline whose user data is the BoundUse itself. That use must therefore
 * outlive the widget's calls, so the uses of a released tree stay in a list until FLTK reports its
 * root deleted.
 */
#include "loading/Binding.h"

#include <list>
#include <ostream>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

#include "toolkit/Containers.h"

namespace lodra {

Callbacks::Callbacks() = default;
Callbacks::~Callbacks() = default;
Callbacks::Callbacks(const Callbacks&) = default;
Callbacks& Callbacks::operator=(const Callbacks&) = default;
Callbacks::Callbacks(Callbacks&&) noexcept = default;
Callbacks& Callbacks::operator=(Callbacks&&) noexcept = default;

// A null function is ignored and leaves an earlier entry of that name in place. Otherwise a fresh
// entry replaces the old one instead of changing it, so uses already bound keep what they hold.
Callbacks& Callbacks::add(const std::string& name, Function function, void* data) {
  if (!function) return *this;
  auto entry = std::make_shared<Entry>();
  entry->function = function;
  entry->data = data;
  entries_[name] = std::move(entry);
  return *this;
}

Callbacks& Callbacks::addCallable(const std::string& name,
                                  std::function<void(Fl_Widget*, void*)> callable, void* data) {
  if (!callable) return *this;
  auto entry = std::make_shared<Entry>();
  entry->callable = std::move(callable);
  entry->data = data;
  entries_[name] = std::move(entry);
  return *this;
}

// An empty fallback removes the one set before.
Callbacks& Callbacks::fallback(Fallback fallback) {
  if (fallback)
    fallback_ = std::make_shared<const Fallback>(std::move(fallback));
  else
    fallback_.reset();
  return *this;
}

bool Callbacks::contains(const std::string& name) const {
  return entries_.count(name) != 0;
}

std::size_t Callbacks::size() const {
  return entries_.size();
}

Fl_Widget* menuOf(const Fl_Widget* item) {
  return toolkit::entryOwner(item);
}

std::string unboundMessage(const std::string& name) {
  return "no callback named \"" + name + '"';
}

std::ostream& operator<<(std::ostream& out, const std::vector<CallbackUse>& unbound) {
  for (const CallbackUse& use : unbound)
    out << use.line << ": " << unboundMessage(use.name) << std::endl;
  return out;
}

namespace {

// The callback of widgets bound to a callable. What it calls is held here
// for the call: the callable may delete the document, and the use with it.
void callBound(Fl_Widget* widget, void* data) {
  auto* bound = static_cast<BoundUse*>(data);
  if (std::shared_ptr<const Callbacks::Entry> entry = bound->entry) {
    entry->callable(widget, entry->data);
  } else if (std::shared_ptr<const Callbacks::Fallback> fallback = bound->fallback) {
    // Copied because the fallback may delete the document, and `bound` with it, while still
    // reading the use.
    CallbackUse use = bound->use;
    (*fallback)(widget, use);
  }
}

}  // namespace

// A named entry wins over the fallback. Rebinding clears whichever pointer no longer applies,
// since callBound tries `entry` first and a stale one would hide the fallback.
bool Binder::bind(BoundUse& bound, const Callbacks& callbacks) {
  Fl_Widget* widget = bound.use.widget;
  auto found = callbacks.entries_.find(bound.use.name);
  if (found != callbacks.entries_.end()) {
    const Callbacks::Entry& entry = *found->second;
    bound.fallback.reset();
    if (entry.function) {
      bound.entry.reset();
      widget->callback(entry.function, entry.data);
    } else {
      bound.entry = found->second;
      widget->callback(callBound, &bound);
    }
    return true;
  }
  if (callbacks.fallback_) {
    bound.entry.reset();
    bound.fallback = callbacks.fallback_;
    widget->callback(callBound, &bound);
    return true;
  }
  return false;
}

namespace {

// The uses of a tree handed to the program, kept until FLTK clears the
// watched root pointer, which it does when the tree is deleted.
struct Released {
  // `this->root` matters: FLTK must watch the member's address, not that of the parameter, which
  // ends with the constructor.
  Released(Fl_Widget* root, std::shared_ptr<BoundUses> uses) : root(root), uses(std::move(uses)) {
    Fl::watch_widget_pointer(this->root);
  }
  ~Released() { Fl::release_widget_pointer(root); }
  Released(const Released&) = delete;
  Released& operator=(const Released&) = delete;

  Fl_Widget* root;
  std::shared_ptr<BoundUses> uses;
};

std::list<Released>& releasedTrees() {
  static std::list<Released> trees;  // a list: watched addresses never move
  return trees;
}

}  // namespace

void dropDeletedTrees() {
  releasedTrees().remove_if([](const Released& r) { return !r.root; });
}

// Sweeping first keeps the list from growing with trees already deleted.
void keepForReleasedTree(Fl_Widget* root, std::shared_ptr<BoundUses> uses) {
  dropDeletedTrees();
  releasedTrees().emplace_back(root, std::move(uses));
}

}  // namespace lodra
