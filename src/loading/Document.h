// What a GUI holds, behind its public face.
#ifndef LODRA_LOADING_DOCUMENT_H
#define LODRA_LOADING_DOCUMENT_H

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <lodra/GUI.h>

#include "loading/Binding.h"
#include "loading/IdIndex.h"

namespace lodra {

struct LODRA_NO_EXPORT GUI::Document {
  Document() = default;
  ~Document() { deleteErrors(); }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  IdIndex ids;
  Fl_Widget* root = nullptr;
  std::vector<Error*> errors;  // owned
  // Widgets built outside the root's tree: windows nested in the description
  // (always top-level) and what follows a leaf root, parentless or in the
  // program's group that was current when loading began.
  std::vector<Fl_Widget*> detached;
  // The ids whose widget lies outside the root's tree, with the index of
  // its top in `detached` (as a BoundUse's `top`); empty for a description
  // without nested windows. The others lie in the root's tree.
  std::unordered_map<std::string, int> idTops;
  // The elements that name a callback; null until one does.
  std::shared_ptr<BoundUses> callbacks;
  // FLTK watches the root and every detached widget: it clears a watched
  // pointer when others delete its widget (a window of the program's that
  // holds the root, or a nested window the program deletes), so that the
  // document neither binds into it nor deletes it again. A description
  // without nested windows watches its root alone.
  bool rootWatched = false;
  bool detachedWatched = false;
  // The root handed over by release(), watched while the document holds the
  // uses of callbacks in its tree; null once deleted.
  Fl_Widget* released = nullptr;
  bool releasedWatched = false;

  // Asks FLTK to watch the widgets at the top once the load has built them
  // (they no longer move); clear() lets go of the watches.
  void watchTops();
  // False when the tree `top` (a BoundUse's) is known to be deleted.
  bool treeAlive(int top) const {
    if (top == BoundUse::kInRoot) return root || released;
    return detached[static_cast<std::size_t>(top)] != nullptr;
  }

  // The widgets of `uses` that the document's trees still hold.
  std::unordered_set<const Fl_Widget*> heldWidgets(const BoundUses& uses) const;

  // False when the widget of `id` lies in a tree known to be deleted.
  bool idAlive(const char* id) const {
    int top = BoundUse::kInRoot;
    if (!idTops.empty()) {
      auto found = idTops.find(id);
      if (found != idTops.end()) top = found->second;
    }
    return treeAlive(top);
  }

  void deleteErrors() {
    for (Error* error : errors)
      delete error;
    errors.clear();
  }
};

}  // namespace lodra

#endif
