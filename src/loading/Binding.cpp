#include "loading/Binding.h"

#include <cstdint>
#include <list>
#include <new>
#include <ostream>
#include <utility>
#include <vector>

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

// The uses that trampolines call, found by handle: a slot's index and the
// slot's generation, which changes when its use goes, so that a widget that
// outlived its use (the program took it out of the document, which then
// let go of its uses) calls nothing. Free slots are reused oldest first.
// Made once and never destroyed: uses may go during static destruction (a
// released tree's, a document at namespace scope).
struct HandleTable {
  static constexpr unsigned kIndexBits = sizeof(std::uintptr_t) >= 8 ? 32 : 20;
  static constexpr std::uintptr_t kIndexMask = (std::uintptr_t(1) << kIndexBits) - 1;
  static constexpr std::uintptr_t kGenerations = ~std::uintptr_t(0) >> kIndexBits;
  static constexpr std::uintptr_t kNone = ~std::uintptr_t(0);
  struct Slot {
    BoundUse* use = nullptr;
    std::uintptr_t generation = 1;  // never 0: a handle is never 0
    std::uintptr_t nextFree = kNone;
  };
  std::vector<Slot> slots;
  // The queue of free slots, through the slots themselves: letting go of a
  // use allocates nothing.
  std::uintptr_t firstFree = kNone;
  std::uintptr_t lastFree = kNone;

  std::uintptr_t make(BoundUse* use) {
    std::uintptr_t index = firstFree;
    if (index != kNone) {
      firstFree = slots[index].nextFree;
      if (firstFree == kNone) lastFree = kNone;
    } else {
      if (slots.size() > kIndexMask) throw std::bad_alloc();
      slots.emplace_back();
      index = slots.size() - 1;
    }
    slots[index].use = use;
    return slots[index].generation << kIndexBits | index;
  }
  BoundUse* find(std::uintptr_t handle) const {
    std::uintptr_t index = handle & kIndexMask;
    if (index >= slots.size()) return nullptr;
    const Slot& slot = slots[index];
    return slot.generation == handle >> kIndexBits ? slot.use : nullptr;
  }
  void drop(std::uintptr_t handle) {
    std::uintptr_t index = handle & kIndexMask;
    Slot& slot = slots[index];
    slot.use = nullptr;
    slot.generation = slot.generation % kGenerations + 1;
    slot.nextFree = kNone;
    if (lastFree != kNone)
      slots[lastFree].nextFree = index;
    else
      firstFree = index;
    lastFree = index;
  }
};

HandleTable& handles() {
  static HandleTable& table = *new HandleTable;
  return table;
}

// The callback of widgets bound to a callable. What it calls is held here
// for the call: the callable may delete the document, and the use with it.
void callBound(Fl_Widget* widget, void* data) {
  BoundUse* bound = handles().find(reinterpret_cast<std::uintptr_t>(data));
  if (!bound) return;  // the document let go of the use: the widget outlived it
  if (std::shared_ptr<const Callbacks::Entry> entry = bound->entry) {
    entry->callable(widget, entry->data);
  } else if (std::shared_ptr<const Callbacks::Fallback> fallback = bound->fallback) {
    CallbackUse use = bound->use;
    (*fallback)(widget, use);
  }
}

// Gives the widget lodra's trampoline, which finds `bound` by its handle.
void setTrampoline(Fl_Widget* widget, BoundUse& bound) {
  if (!bound.handle) bound.handle = handles().make(&bound);
  widget->callback(callBound, reinterpret_cast<void*>(bound.handle));
}

}  // namespace

BoundUse::~BoundUse() {
  if (handle) handles().drop(handle);
}

bool Binder::bind(BoundUse& bound, const Callbacks& callbacks) {
  Fl_Widget* widget = bound.use.widget;
  auto found = callbacks.entries_.find(bound.use.name);
  if (found != callbacks.entries_.end()) {
    const Callbacks::Entry& entry = *found->second;
    if (entry.function) {
      bound.fallback.reset();
      bound.entry.reset();
      widget->callback(entry.function, entry.data);
    } else {
      setTrampoline(widget, bound);
      bound.fallback.reset();
      bound.entry = found->second;
    }
    return true;
  }
  if (callbacks.fallback_) {
    setTrampoline(widget, bound);
    bound.entry.reset();
    bound.fallback = callbacks.fallback_;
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
