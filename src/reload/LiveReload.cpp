// Reloading a description inside the running program: a watch of its file,
// a pristine tree of the text last loaded to tell what a save changed, and
// either the changes given to the running widgets or a new tree that gets
// what the person changed in the old one.
#include <lodra/LiveReload.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>

#include "loading/Document.h"
#include "toolkit/LiveState.h"
#include "watch/Watcher.h"

namespace lodra {

struct LiveReload::State {
  GUI& gui;
  std::string file;
  LoadOptions options;
  // The tree of the text last loaded, never shown nor touched: what a save
  // changed is what differs between it and the new text's tree.
  std::unique_ptr<GUI> pristine;
  std::unique_ptr<watch::Watcher> watcher;
  bool watching = false;
  std::string why;
  std::function<void(GUI&)> rebuilt;
  std::function<void(const std::string&, const std::vector<Finding>&)> failed;
  std::function<std::string(GUI&)> attach;
  Outcome last = Outcome::Unchanged;
  // The lines last written for a save that loaded: the same warnings are
  // not written again at every save.
  std::string warned;

  State(GUI& g, std::string f, const LoadOptions& o) : gui(g), file(std::move(f)), options(o) {
    options.observer = nullptr;
    options.findings = nullptr;
  }

  // The new text loaded with the program's options, or null with `text`
  // left empty when the file cannot be read.
  bool read(std::string& text, std::string& reason) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      reason = "cannot read";
      return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
      reason = "cannot read";
      return false;
    }
    return true;
  }

  std::unique_ptr<GUI> load(const std::string& text, bool bind,
                            std::vector<Finding>* findings) const {
    LoadOptions o = options;
    if (!bind) o.callbacks = nullptr;
    o.findings = findings;
    std::istringstream in(text);
    return std::make_unique<GUI>(in, file.c_str(), o);
  }
};

namespace {

using toolkit::nestedWidgets;

std::unordered_map<const Fl_Widget*, const char*> idsOf(const GUI& gui) {
  std::unordered_map<const Fl_Widget*, const char*> ids;
  for (const IdEntry& entry : gui.ids())
    if (entry.widget) ids[entry.widget] = entry.key;
  return ids;
}

const char* idIn(const std::unordered_map<const Fl_Widget*, const char*>& ids, const Fl_Widget* w) {
  auto found = ids.find(w);
  return found == ids.end() ? "" : found->second;
}

// One widget of the running tree with the widgets of the pristine tree and
// of the new one in its place, and the nearest container above it whose
// entries are made from its nested widgets.
struct Triple {
  Fl_Widget* live;
  Fl_Widget* before;
  Fl_Widget* after;
  Fl_Widget* entries;
};

}  // namespace

std::vector<Fl_Widget*> LiveReload::trees(const GUI& gui) {
  std::vector<Fl_Widget*> tops;
  if (gui.d_->root) tops.push_back(gui.d_->root);
  for (Fl_Widget* w : gui.d_->detached)
    if (w) tops.push_back(w);
  return tops;
}

void LiveReload::exchange(GUI& a, GUI& b) {
  std::swap(a.d_, b.d_);
}

LiveReload::LiveReload(GUI& gui, std::string fileName, const Callbacks& callbacks)
    : LiveReload(gui, std::move(fileName), [&callbacks] {
        LoadOptions options;
        options.callbacks = &callbacks;
        return options;
      }()) {}

LiveReload::LiveReload(GUI& gui, std::string fileName, const LoadOptions& options)
    : s_(std::make_unique<State>(gui, std::move(fileName), options)) {
  State& s = *s_;
  // Watching starts before the pristine tree is read, so that no save is missed.
  s.watcher = std::make_unique<watch::Watcher>(s.file, [this] { reload(); });
  // A file renamed over the description is a complete save: it is loaded
  // at once, where a write in place waits for the writer's other steps.
  s.watcher->settleAfterRename(0.002);
  s.watching = s.watcher->start(s.why);
  std::string text, reason;
  if (s.read(text, reason)) s.pristine = s.load(text, false, nullptr);
}

LiveReload::~LiveReload() = default;

bool LiveReload::watching() const {
  return s_->watching;
}
const std::string& LiveReload::why() const {
  return s_->why;
}
void LiveReload::onRebuilt(std::function<void(GUI&)> rebuilt) {
  s_->rebuilt = std::move(rebuilt);
}
void LiveReload::onFailed(
    std::function<void(const std::string&, const std::vector<Finding>&)> failed) {
  s_->failed = std::move(failed);
}
void LiveReload::bindings(std::function<std::string(GUI&)> attach) {
  s_->attach = std::move(attach);
}
LiveReload::Outcome LiveReload::lastOutcome() const {
  return s_->last;
}

LiveReload::Outcome LiveReload::reload() {
  State& s = *s_;
  std::string text, reason;
  std::vector<Finding> findings;
  std::unique_ptr<GUI> next;
  if (s.read(text, reason)) next = s.load(text, true, &findings);

  bool failed = !next || !next->root();
  for (const Finding& finding : findings)
    failed = failed || finding.severity == Finding::Error;
  if (!findings.empty() || failed) {
    std::ostringstream lines;
    writeFindings(lines, s.file.c_str(), findings);
    if (!next)
      lines << s.file << ": error: " << reason << '\n';
    else if (findings.empty() && !next->root())
      lines << s.file << ":1: error: builds no widget\n";
    if (failed || lines.str() != s.warned) std::cerr << lines.str() << std::flush;
    if (failed) {
      if (s.failed) s.failed(lines.str(), findings);
      return s.last = Outcome::Failed;
    }
    s.warned = lines.str();
  } else {
    s.warned.clear();
  }

  // The same shape: the same trees, nested alike, of the same classes with
  // the same ids, and the same callbacks on the same widgets; and nothing
  // that a built widget cannot be given.
  bool same = s.pristine != nullptr;
  std::vector<Triple> triples;
  if (same) {
    std::vector<Fl_Widget*> live = trees(s.gui), before = trees(*s.pristine), after = trees(*next);
    same = live.size() == before.size() && live.size() == after.size();
    auto liveIds = idsOf(s.gui), beforeIds = idsOf(*s.pristine), afterIds = idsOf(*next);
    std::vector<Triple> stack;
    std::vector<Fl_Widget*> inLive, inBefore, inAfter;
    for (std::size_t i = live.size(); same && i-- > 0;)
      stack.push_back({live[i], before[i], after[i], nullptr});
    while (same && !stack.empty()) {
      Triple t = stack.back();
      stack.pop_back();
      const char* id = idIn(afterIds, t.after);
      nestedWidgets(t.live, inLive);
      nestedWidgets(t.before, inBefore);
      nestedWidgets(t.after, inAfter);
      same = typeid(*t.live) == typeid(*t.after) && typeid(*t.before) == typeid(*t.after) &&
             std::strcmp(idIn(liveIds, t.live), id) == 0 &&
             std::strcmp(idIn(beforeIds, t.before), id) == 0 && inLive.size() == inAfter.size() &&
             inBefore.size() == inAfter.size() && toolkit::applicable(t.before, t.after);
      triples.push_back(t);
      Fl_Widget* entries = toolkit::makesEntries(t.live) ? t.live : t.entries;
      for (std::size_t i = inAfter.size(); same && i-- > 0;)
        stack.push_back({inLive[i], inBefore[i], inAfter[i], entries});
    }
    if (same) {
      std::unordered_map<const Fl_Widget*, std::size_t> liveAt, afterAt;
      for (std::size_t i = 0; i < triples.size(); ++i) {
        liveAt[triples[i].live] = i;
        afterAt[triples[i].after] = i;
      }
      std::vector<CallbackUse> liveUses = s.gui.callbacks(), afterUses = next->callbacks();
      same = liveUses.size() == afterUses.size();
      for (std::size_t i = 0; same && i < liveUses.size(); ++i) {
        auto l = liveAt.find(liveUses[i].widget);
        auto a = afterAt.find(afterUses[i].widget);
        same = l != liveAt.end() && a != afterAt.end() && l->second == a->second &&
               liveUses[i].name == afterUses[i].name;
      }
    }
  }

  if (same) {
    bool changed = false;
    std::vector<Fl_Widget*> remade;
    for (const Triple& t : triples) {
      if (!toolkit::applyChanges(t.live, t.before, t.after)) continue;
      changed = true;
      if (t.entries && (remade.empty() || remade.back() != t.entries)) remade.push_back(t.entries);
    }
    // Innermost first: a menu inside a browser's entries is made before it.
    for (auto it = remade.rbegin(); it != remade.rend(); ++it)
      toolkit::entriesChanged(*it);
    s.pristine = std::move(next);
    return s.last = changed ? Outcome::Applied : Outcome::Unchanged;
  }

  // Another shape: the new tree takes the running one's place. What the
  // person changed is taken by id (the root's also without one).
  std::vector<std::pair<std::string, toolkit::Kept>> kept;
  Fl_Widget* oldRoot = s.gui.root();
  toolkit::Kept rootKept;
  if (oldRoot) rootKept = toolkit::keep(oldRoot);
  for (const IdEntry& entry : s.gui.ids())
    if (Fl_Widget* w = s.gui.find(entry.key)) kept.emplace_back(entry.key, toolkit::keep(w));
  Fl_Group* holder = oldRoot ? oldRoot->parent() : nullptr;
  int place = holder ? holder->find(oldRoot) : 0;

  exchange(s.gui, *next);
  Fl_Widget* root = s.gui.root();
  // A root the program put in a group of its own goes where the old one was.
  if (holder && root && !root->parent()) {
    holder->insert(*root, place);
    holder->init_sizes();
    holder->redraw();
  }
  std::vector<Fl_Window*> show;
  auto give = [&show](Fl_Widget* w, const toolkit::Kept& k) {
    toolkit::restore(w, k);
    if (k.kind == toolkit::Kept::Place && k.index) show.push_back(w->as_window());
  };
  if (root) give(root, rootKept);
  for (const auto& [id, k] : kept)
    if (Fl_Widget* w = s.gui.find(id.c_str()))
      if (w != root || rootKept.kind == toolkit::Kept::Nothing) give(w, k);
  // The new windows are shown before the old ones go, so that the screen
  // is never without them.
  for (Fl_Window* window : show)
    if (window && !window->shown()) window->show();
  next.reset();
  s.pristine = s.load(text, false, nullptr);
  if (s.attach) {
    std::string problems = s.attach(s.gui);
    if (!problems.empty()) std::cerr << s.file << ": " << problems << std::flush;
  }
  if (s.rebuilt) s.rebuilt(s.gui);
  return s.last = Outcome::Rebuilt;
}

}  // namespace lodra
