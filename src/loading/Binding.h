// Callbacks named in descriptions: the uses a load records, what each is
// bound to, and the callables that outlive a released tree.
#ifndef LODRA_LOADING_BINDING_H
#define LODRA_LOADING_BINDING_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <lodra/Callbacks.h>

class Fl_Widget;

namespace lodra {

class WidgetCreator;

struct Callbacks::Entry {
  Function function = nullptr;                      // FLTK's kind: set on the widget as it is
  std::function<void(Fl_Widget*, void*)> callable;  // otherwise, called through a trampoline
  void* data = nullptr;
};

// One element that names a callback, and the callable it runs (none when
// the widget got an FLTK function directly, or nothing is bound).
struct BoundUse {
  BoundUse() = default;
  ~BoundUse();
  BoundUse(const BoundUse&) = delete;
  BoundUse& operator=(const BoundUse&) = delete;

  CallbackUse use;
  // The tree its widget lies in: kInRoot, or the index of the widget built
  // outside the root (a nested window) that holds it.
  static constexpr int kInRoot = -1;
  int top = kInRoot;
  std::shared_ptr<const Callbacks::Entry> entry;
  std::shared_ptr<const Callbacks::Fallback> fallback;
  // The user data of lodra's trampoline on the widget, once bound to a
  // callable: a handle that finds this use while it lives and nothing
  // afterwards, since the widget may outlive it (taken out of the document
  // by the program). 0 until then.
  std::uintptr_t handle = 0;
};

// The uses of one load, each in its own allocation (the handles find them
// by address); the block is shared with the released trees whose widgets
// still call into it.
struct BoundUses {
  std::vector<std::unique_ptr<BoundUse>> list;
};

struct Binder {
  // Gives the use's widget the callback `callbacks` holds for its name (or
  // its fallback); false, and the widget untouched, when there is none.
  static bool bind(BoundUse& use, const Callbacks& callbacks);
};

// "no callback named \"NAME\"": the message of an unbound name.
std::string unboundMessage(const std::string& name);

// Keeps `uses` alive until `root`, a tree handed to the program, is deleted.
void keepForReleasedTree(Fl_Widget* root, std::shared_ptr<BoundUses> uses);
// Lets go of the uses of released trees that are gone.
void dropDeletedTrees();

}  // namespace lodra

#endif
