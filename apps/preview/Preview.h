// What lodra-preview keeps on screen: the last description that loaded
// cleanly, shown as the viewer shows it, and a strip below it with the
// findings of a save that did not load cleanly.
#ifndef LODRA_APPS_PREVIEW_PREVIEW_H
#define LODRA_APPS_PREVIEW_PREVIEW_H

#include <cstdio>
#include <memory>
#include <string>

#include <lodra/LoadOptions.h>

class Fl_Box;
class Fl_Widget;
class Fl_Window;

namespace lodra {
class GUI;
namespace apps {
class ShownRoot;
}
}  // namespace lodra

namespace lodra::preview {

class Strip;

class Preview {
 public:
  // `trace`, when not null, gets one line for every state shown (see trace());
  // `translator` translates the texts of every load.
  Preview(std::string file, std::FILE* trace, lodra::Translator translator = {});
  ~Preview();
  Preview(const Preview&) = delete;
  Preview& operator=(const Preview&) = delete;

  // Loads the file and shows its tree when the library builds it without an
  // error, otherwise the findings alone in a window; the checker's findings
  // are shown in a strip. True when there is no finding.
  bool start();
  // Loads the file again after a save. A load without errors replaces the
  // tree on screen; any other keeps it. Findings are shown in a strip.
  // `always`: even when the text is as it was (the translations changed).
  void reload(bool always = false);
  // The top-level window on screen.
  Fl_Window* window() const;
  // Image files only from the description's folder and below
  // (LoadOptions::confineImageFiles), for the loads from then on.
  void confineImages(bool on) { confineImages_ = on; }
  // The height of what the window shows of the description: the window less
  // the strip below it (the whole window when it shows findings alone).
  int areaHeight() const;

 private:
  struct Load;
  Load load();
  void reloadOnce();
  void report(const Load& load);
  void showTree(Load& load);
  void showFindings(const std::string& text);
  void attachStrip(Fl_Window* window, const std::string& text, int area);
  void removeStrip();
  void drawnAll();
  void trace(const char* state, long long loadMicros, long long showMicros);

  std::string file_;
  std::FILE* trace_;
  lodra::Translator translator_;
  bool confineImages_ = false;
  int traced_ = 0;
  // The text of the last load (or why it could not be read), so that a save that changes nothing
  // does not rebuild the window.
  std::string lastText_, lastReason_;
  bool readOnce_ = false, always_ = false;

  // The tree on screen and the window that shows it, with the size the
  // description gave that window.
  std::unique_ptr<lodra::GUI> gui_;
  std::unique_ptr<lodra::apps::ShownRoot> shown_;
  int givenW_ = 0, givenH_ = 0;
  // Before any tree could be shown: a window of findings alone.
  std::unique_ptr<Fl_Window> alone_;
  // The findings in the window on screen (owned here, a child of that window),
  // below the description's area: the box that stands in for the window's
  // resizable meanwhile (a hidden child of the window, owned here) and that
  // resizable.
  std::unique_ptr<Strip> strip_;
  std::unique_ptr<Fl_Box> standIn_;
  Fl_Widget* resizable_ = nullptr;
  bool busy_ = false, again_ = false;
};

}  // namespace lodra::preview

#endif
