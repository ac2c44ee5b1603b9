// Reloads a description inside the running program at every save of its
// file, keeping what the person using it did (text typed, values, choices,
// selections, scroll positions, window places). Opt-in: a program that does
// not make one pays nothing and opens no watch.
//
//   lodra::GUI gui("ui.xml", callbacks);
//   lodra::LiveReload live(gui, "ui.xml", callbacks);
//   live.onRebuilt([&](lodra::GUI& g) { name = g.find<Fl_Input>("name"); });
//   gui.root()->show();
//   return Fl::run();
//
// The file is watched with inotify through FLTK's event loop (Fl::add_fd; no
// thread), following saves as editors make them (written in place, a new
// file renamed over it, through a symbolic link, a folder that goes and comes
// back). A save whose tree has the same shape as the running one (the same
// elements with the same ids and callbacks, nested alike) gives the running
// widgets only what changed, so every pointer the program holds stays valid;
// any other save builds the tree again, gives each widget with an id what
// the person had changed in the one it replaces, binds the callbacks again
// and tells the program (onRebuilt). A save that does not load (lodra-check
// finds an error in it, or it builds nothing) leaves the running interface
// as it is and writes lodra-check's lines to standard error and to the
// program (onFailed). See docs/live-reload.md.
#ifndef LODRA_LIVERELOAD_H
#define LODRA_LIVERELOAD_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <lodra/Check.h>
#include <lodra/Export.h>
#include <lodra/LoadOptions.h>

class Fl_Widget;

namespace lodra {

class GUI;
class Callbacks;

class LODRA_API LiveReload {
 public:
  // What one save did.
  enum class Outcome {
    Unchanged,  // the new text built the same tree with the same values
    Applied,    // the running widgets were given what changed
    Rebuilt,    // the tree was built again (onRebuilt was told)
    Failed      // nothing changed on screen (onFailed was told)
  };

  // Follows the saves of `fileName`, the description that `gui` was loaded
  // from, and loads each into `gui` with `options` (its translator, its
  // callbacks, image files confined or not; its observer and findings are
  // not used). The callbacks and the GUI must outlive the LiveReload. The
  // watch starts at once; watching() tells whether it could.
  LiveReload(GUI& gui, std::string fileName, const LoadOptions& options = LoadOptions());
  // The same with the callbacks to bind again at every rebuild.
  LiveReload(GUI& gui, std::string fileName, const Callbacks& callbacks);
  ~LiveReload();
  LiveReload(const LiveReload&) = delete;
  LiveReload& operator=(const LiveReload&) = delete;

  // True while the file is watched; otherwise why() says why not.
  bool watching() const;
  const std::string& why() const;

  // Told after each rebuild, once the new tree holds what the person had
  // changed and the windows that were shown are shown again: the program
  // finds the widgets it holds again (the old ones are deleted).
  void onRebuilt(std::function<void(GUI& gui)> rebuilt);
  // Told lodra-check's lines (FILE:LINE:COLUMN: error: ..., one a line) and
  // the findings of a save that did not load; they went to standard error
  // too.
  void onFailed(
      std::function<void(const std::string& lines, const std::vector<Finding>& findings)> failed);
  // Typed members to fill again after each rebuild, as a header of
  // `lodra-check --header` fills them:
  //   live.bindings([&](lodra::GUI& g) { return form.attach(g, handlers); });
  // Runs before onRebuilt; what it returns (problems, one a line) goes to
  // standard error.
  void bindings(std::function<std::string(GUI& gui)> attach);

  // Reads the file and loads it now, as a save does.
  Outcome reload();
  // The outcome of the last save (Unchanged before the first).
  Outcome lastOutcome() const;

 private:
  struct State;
  // The trees of `gui`: its root, then the widgets built outside it.
  static std::vector<Fl_Widget*> trees(const GUI& gui);
  // Exchanges what two documents hold (trees, ids, errors, callbacks).
  static void exchange(GUI& a, GUI& b);
  std::unique_ptr<State> s_;
};

}  // namespace lodra

#endif
