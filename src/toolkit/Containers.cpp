#include "toolkit/Containers.h"

namespace lodra::toolkit {

Fl_Group* childContainer(Fl_Widget* container) {
  if (auto* holder = dynamic_cast<EntryHolder*>(container)) return holder->entryGroup();
  return container->as_group();
}

void childrenDone(Fl_Widget* container) {
  if (auto* holder = dynamic_cast<EntryHolder*>(container)) holder->entriesDone();
}

}  // namespace lodra::toolkit
