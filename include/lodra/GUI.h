// lodra: FLTK widget trees from XML descriptions.
//
//   lodra::GUI gui("ui.xml");
//   std::cerr << gui.errors();
//   if (Fl_Widget* ok = gui.find("ok")) ok->callback(onOk);
#ifndef LODRA_GUI_H
#define LODRA_GUI_H

#include <istream>
#include <vector>

#include <lodra/CString.h>
#include <lodra/Error.h>
#include <lodra/IdIndex.h>

class Fl_Widget;

namespace lodra {

struct ParseContext;
class LoadObserver;

// A loaded description: the widget tree it built, its ids and its problems.
// The document owns the tree: destroying or reloading it deletes every widget
// it built. Problems never throw; they are listed by errors().
class GUI {
public:
  using IdMap = IdIndex;

  // Loads the description in the file; a file that cannot be read gives the
  // error "no element found" on line 1. A non-null `observer` is told about
  // every element as it is met.
  explicit GUI(const char* fileName, LoadObserver* observer = nullptr);
  // Loads the description from the stream, up to its end or its first XML error.
  explicit GUI(std::istream& in, LoadObserver* observer = nullptr);
  virtual ~GUI();

  GUI(const GUI&) = delete;
  GUI& operator=(const GUI&) = delete;

  // The widget of the top element, or null when nothing was built.
  Fl_Widget* root() const { return root_; }
  // The problems of the last load, in the order met.
  const std::vector<Error*>& errors() const { return errors_; }
  // Every id of the last load and the widget that carried it last.
  const IdMap& ids() const { return ids_; }
  // The widget whose "id" is exactly `id`, or null.
  Fl_Widget* find(const char* id) const;

  // Deletes the widget tree and forgets the ids; the errors stay.
  void clear();

private:
  friend std::istream& load(std::istream& in, GUI& gui, LoadObserver* observer);
  friend struct ParseContext;

  void deleteErrors();

  IdMap ids_;
  Fl_Widget* root_ = nullptr;
  std::vector<Error*> errors_;
  // Widgets built outside the root's tree: windows nested in the description
  // (always top-level) and what follows a leaf root, parentless or in the
  // program's group that was current when loading began.
  std::vector<Fl_Widget*> detached_;
};

// Loads a description from `in` into `gui`, replacing whatever it held, and
// tells a non-null `observer` about every element (see LoadObserver.h).
std::istream& load(std::istream& in, GUI& gui, LoadObserver* observer);
// The same load without an observer.
std::istream& operator>>(std::istream& in, GUI& gui);

}  // namespace lodra

#endif
