// What the checker judges of layouts from a description's structure (no
// display is needed): geometry on a child that a flex or grid places, grid
// cells that are missing, outside the grid or taken twice, and tab groups
// that grow while none of their pages does.
#ifndef LODRA_APPS_LAYOUTCHECKS_H
#define LODRA_APPS_LAYOUTCHECKS_H

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <lodra/LoadObserver.h>

#include "common/Findings.h"

namespace check {

class LayoutChecks {
 public:
  void element(const lodra::ElementReport& e, Findings& findings);
  void ended(Fl_Widget* widget, Findings& findings);

 private:
  struct Element {
    std::string tag;
    std::string id;
    bool resizableGiven = false;
    std::string resizable;
    int line = 0;
  };
  struct Grid {
    int rows = 0;
    int cols = 0;
    std::map<std::pair<int, int>, std::pair<std::string, int>> taken;  // tag and line
  };
  struct Tabs {
    Fl_Widget* container = nullptr;
    std::string id;
    lodra::SourcePosition position{0, 0};
    bool ownResizable = false;
    bool pagesGrow = false;
  };
  void cell(const lodra::ElementReport& e, Grid& grid, Findings& findings);
  std::unordered_map<const Fl_Widget*, Element> elements_;
  std::unordered_map<const Fl_Widget*, Grid> grids_;
  std::unordered_map<const Fl_Widget*, Tabs> tabs_;
  std::unordered_map<const Fl_Widget*, std::vector<Tabs>> waiting_;  // by container
};

}  // namespace check

#endif
