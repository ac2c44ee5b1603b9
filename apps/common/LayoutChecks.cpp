/*
 * Judges layouts while the load goes on, from the attributes and parents of the elements reported.
 * element() stores what later children need, keyed by widget, so a container has to be reported
 * before its children. Geometry and grid cells are judged at once, against the parent's entry. Tab
 * groups wait: ended() hands each one to its container and decides when that container ends, since
 * a page or layout met later can still change the answer.
 */
#include "common/LayoutChecks.h"

#include <cstdlib>
#include <cstring>

#include <FL/Fl_Group.H>

namespace check {

namespace {

using lodra::AttributeReport;
using lodra::ElementReport;

// The attribute applied under `name`, short or qualified ("grid.layout").
const AttributeReport* find(const ElementReport& e, const char* name) {
  // The search runs to the end, so the last applied match wins when a name is given both short and
  // qualified.
  const AttributeReport* found = nullptr;
  std::size_t length = std::strlen(name);
  for (int i = 0; i < e.attributeCount; ++i) {
    const AttributeReport& a = e.attributes[i];
    if (a.outcome != AttributeReport::Applied) continue;
    const char* point = std::strrchr(a.name, '.');
    const char* shortName = point ? point + 1 : a.name;
    if (std::strlen(shortName) == length && std::strcmp(shortName, name) == 0) found = &a;
  }
  return found;
}

// The integers of a value written as the layouts take them, "3" or "2,3".
std::vector<int> integers(const char* text) {
  // Text that is not a number anywhere makes the whole result empty, so "2,x" gives nothing rather
  // than {2}. Blanks alone also separate: "2 3" reads like "2,3".
  std::vector<int> out;
  const char* p = text;
  while (*p) {
    char* end;
    long v = std::strtol(p, &end, 10);
    if (end == p) return {};
    out.push_back(static_cast<int>(v));
    p = end;
    while (*p == ' ' || *p == '\t')
      ++p;
    if (*p == ',') ++p;
  }
  return out;
}

// The fallback stands in for a missing value and for one that is not exactly one integer; `given`
// tells a caller whether the number was really written.
int integer(const ElementReport& e, const char* name, int fallback, bool* given = nullptr) {
  const AttributeReport* a = find(e, name);
  std::vector<int> v = a ? integers(a->value) : std::vector<int>();
  if (given) *given = v.size() == 1;
  return v.size() == 1 ? v[0] : fallback;
}

bool isLayout(const std::string& tag) {
  return tag == "flex" || tag == "grid";
}

bool hasGeometry(const ElementReport& e) {
  for (const char* name : {"x", "y", "w", "h"})
    if (find(e, name)) return true;
  return false;
}

}  // namespace

void LayoutChecks::element(const ElementReport& e, Findings& findings) {
  // Only containers are looked up again (as parents), so only they are kept.
  Element leaf;
  // The reference stays good through the lookups below, which add nothing to elements_; a leaf's
  // entry is dropped on return.
  Element& self = e.container ? elements_[e.widget] : leaf;
  self.tag = e.tag;
  self.line = e.position.line;
  for (int i = 0; i < e.attributeCount; ++i)
    if (e.attributes[i].outcome == AttributeReport::Id) self.id = e.attributes[i].value;
  if (const AttributeReport* r = find(e, "resizable")) {
    self.resizableGiven = true;
    self.resizable = r->value;
  }
  Fl_Widget* parent = e.widget ? e.widget->parent() : nullptr;
  auto up = parent ? elements_.find(parent) : elements_.end();
  // Stays empty when the parent was not recorded, which turns off the checks that depend on a
  // layout parent.
  const std::string parentTag = up != elements_.end() ? up->second.tag : std::string();

  if (isLayout(parentTag)) {
    for (const char* name : {"x", "y", "w", "h"})
      if (const AttributeReport* a = find(e, name))
        findings.warning(
            a->position.line, a->position.column,
            named(name) + " is ignored: the " + named(parentTag) + " places its children");
    // Found only under a grid, whose entry was made when the grid itself was reported; a flex has
    // no cells to check.
    auto grid = grids_.find(parent);
    if (grid != grids_.end()) cell(e, grid->second, findings);
  }
  if (self.tag == "grid") {
    Grid& grid = grids_[e.widget];
    if (const AttributeReport* a = find(e, "layout")) {
      std::vector<int> v = integers(a->value);
      // "2,3" means 2 rows and 3 columns.
      if (v.size() == 2) grid.rows = v[0], grid.cols = v[1];
    }
  }
  if (self.tag == "tabGroup") {
    // Copies what the later verdict needs, because the group is judged after its own end, once its
    // container's other children are known.
    Tabs& tabs = tabs_[e.widget];
    tabs.container = parent;
    tabs.id = self.id;
    tabs.position = e.position;
    tabs.ownResizable = self.resizableGiven;
    tabs.pagesGrow = isLayout(parentTag);  // a layout places the pages
  }
  // A layout given no geometry fills its page, and grows with it.
  if (isLayout(self.tag) && !hasGeometry(e) && parent) {
    // The layout may be a page itself, directly in the tab group, or fill a page, with the group
    // one level further up. Groups leave tabs_ when they end, so only one still open can match.
    Fl_Widget* tabs = parentTag == "tabGroup" ? parent : parent->parent();
    auto t = tabs ? tabs_.find(tabs) : tabs_.end();
    if (t != tabs_.end()) t->second.pagesGrow = true;
  }
}

// Checks one child of a grid in three steps, each ending at its first finding: a cell is named,
// the span fits, and no earlier visible child holds any of it.
void LayoutChecks::cell(const ElementReport& e, Grid& grid, Findings& findings) {
  bool hasRow = false, hasCol = false;
  int row = integer(e, "row", -1, &hasRow);
  int col = integer(e, "col", -1, &hasCol);
  if (!hasRow || !hasCol) {
    findings.warning(e.position.line, e.position.column,
                     named(e.tag) + " in " + named("grid") +
                         " names no cell (row and col): the grid does not place it");
    return;
  }
  int rowspan = integer(e, "rowspan", 1);
  int colspan = integer(e, "colspan", 1);
  // Rows and columns count from 0, so the end of a span may equal the size: in 3 rows, row 2 with
  // rowspan 1 fits (3), with rowspan 2 it does not (4).
  if (row < 0 || col < 0 || rowspan < 1 || colspan < 1 || row + rowspan > grid.rows ||
      col + colspan > grid.cols) {
    findings.warning(e.position.line, e.position.column,
                     named(e.tag) + " at row " + std::to_string(row) + ", column " +
                         std::to_string(col) + " spanning " + std::to_string(rowspan) + " by " +
                         std::to_string(colspan) + " is outside the grid of " +
                         std::to_string(grid.rows) + " rows and " + std::to_string(grid.cols) +
                         " columns");
    return;
  }
  const AttributeReport* visible = find(e, "visible");
  if (visible && std::atoi(visible->value) == 0) return;  // hidden children may share
  for (int r = row; r < row + rowspan; ++r)
    for (int c = col; c < col + colspan; ++c) {
      // emplace leaves an existing entry alone, so the first child keeps the cell and is the one
      // named. A child at row 0, column 0 with colspan 2 takes (0,0), then is reported if (0,1) is
      // held; the cells it took before that stay taken.
      auto taken = grid.taken.emplace(std::make_pair(r, c), std::make_pair(e.tag, e.position.line));
      if (taken.second) continue;
      findings.warning(e.position.line, e.position.column,
                       "the cell at row " + std::to_string(r) + ", column " + std::to_string(c) +
                           " already holds the " + named(taken.first->second.first) + " on line " +
                           std::to_string(taken.first->second.second));
      return;
    }
}

// Must be called for children before their container. A widget can play both parts here: a tab
// group that ends, and the container of groups nested in it.
void LayoutChecks::ended(Fl_Widget* widget, Findings& findings) {
  auto tabs = tabs_.find(widget);
  if (tabs != tabs_.end()) {
    const Tabs& t = tabs->second;
    // The copy into waiting_ comes before the erase, as `t` refers into tabs_. Groups that name
    // their own resizable, have pages that grow or have no parent are dropped here.
    if (!t.ownResizable && !t.pagesGrow && t.container) waiting_[t.container].push_back(t);
    tabs_.erase(tabs);
  }
  // Looked up only now, since adding to waiting_ above could invalidate an earlier iterator.
  auto waiting = waiting_.find(widget);
  if (waiting == waiting_.end()) return;
  const Element& container = elements_[widget];
  for (const Tabs& t : waiting->second) {
    // A window that names no resizable child grows every child with it.
    bool grows = container.resizableGiven ? !t.id.empty() && container.resizable == t.id
                                          : widget->as_window() != nullptr;
    if (grows)
      findings.warning(t.position.line, t.position.column,
                       named("tabGroup") + " grows with its " + named(container.tag) +
                           " while none of its pages does: its tabs move and its pages keep "
                           "their size; name a page resizable, or lay the pages out with " +
                           named("flex") + " or " + named("grid"));
  }
  waiting_.erase(waiting);
}

}  // namespace check
