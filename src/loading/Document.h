// What a GUI holds, behind its public face.
#ifndef LODRA_LOADING_DOCUMENT_H
#define LODRA_LOADING_DOCUMENT_H

#include <vector>

#include <lodra/GUI.h>

#include "loading/IdIndex.h"

namespace lodra {

struct GUI::Document {
  IdIndex ids;
  Fl_Widget* root = nullptr;
  std::vector<Error*> errors;  // owned
  // Widgets built outside the root's tree: windows nested in the description
  // (always top-level) and what follows a leaf root, parentless or in the
  // program's group that was current when loading began.
  std::vector<Fl_Widget*> detached;

  void deleteErrors() {
    for (Error* error : errors)
      delete error;
    errors.clear();
  }
};

}  // namespace lodra

#endif
