// lodra: FLTK widget trees from XML descriptions.
//
//   lodra::GUI gui("ui.xml");
//   std::cerr << gui.errors();
//   if (auto* name = gui.find<Fl_Input>("name")) name->value("Ada");
#ifndef LODRA_GUI_H
#define LODRA_GUI_H

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <vector>

#include <lodra/Callbacks.h>
#include <lodra/Error.h>
#include <lodra/Export.h>
#include <lodra/LoadOptions.h>

class Fl_Widget;

namespace lodra {

struct ParseContext;
class LoadObserver;

// One id of a document and the widget that carried it last.
struct IdEntry {
  const char* key;
  Fl_Widget* widget;
};

// A loaded description: the widget tree it built, its ids and its problems.
// The document owns the tree: destroying or reloading it deletes every widget
// it built. Problems never throw; they are listed by errors().
class LODRA_API GUI {
  struct Document;  // the storage, src/loading/Document.h

 public:
  // The ids of the last load, read-only, in the order they first came; valid
  // until the document is loaded again or cleared.
  class Ids {
   public:
    class const_iterator {
     public:
      const IdEntry& operator*() const { return entry_; }
      const IdEntry* operator->() const { return &entry_; }
      const_iterator& operator++();
      bool operator==(const const_iterator& o) const { return position_ == o.position_; }
      bool operator!=(const const_iterator& o) const { return position_ != o.position_; }

     private:
      friend class Ids;
      const_iterator(const Document* document, unsigned long long position);
      const Document* document_;
      unsigned long long position_;
      IdEntry entry_{};
    };

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    const_iterator begin() const;
    const_iterator end() const;

   private:
    friend class GUI;
    explicit Ids(const Document* document) : document_(document) {}
    const Document* document_;
  };
  using IdMap = Ids;

  // Loads the description in the file; a file that cannot be read (or a null
  // name) gives the error "no element found" on line 1. A non-null `observer` is told about
  // every element as it is met.
  explicit GUI(const char* fileName, LoadObserver* observer = nullptr);
  // Loads the description from the stream, up to its end or its first XML error.
  explicit GUI(std::istream& in, LoadObserver* observer = nullptr);
  // Loads the text of the file `fileName` that the caller has read into the
  // stream (an editor's buffer, say): the file itself is not opened, but the
  // files the description names by relative name are read from its folder
  // (from the working directory when `fileName` is null).
  GUI(std::istream& in, const char* fileName, LoadObserver* observer = nullptr);
  // The same loads with options: an observer, a translator, callbacks
  // (LoadOptions.h).
  GUI(const char* fileName, const LoadOptions& options);
  GUI(std::istream& in, const LoadOptions& options);
  // The same loads binding the description's callbacks from `callbacks`.
  GUI(const char* fileName, const Callbacks& callbacks);
  GUI(std::istream& in, const Callbacks& callbacks);
  GUI(std::istream& in, const char* fileName, const LoadOptions& options);
  virtual ~GUI();

  GUI(const GUI&) = delete;
  GUI& operator=(const GUI&) = delete;

  // The widget of the top element, or null when nothing was built.
  Fl_Widget* root() const;
  // The problems of the last load, in the order met.
  const std::vector<Error*>& errors() const;
  // Every id of the last load and the widget that carried it last.
  Ids ids() const;
  // The widget whose "id" is exactly `id`, or null.
  Fl_Widget* find(const char* id) const;
  // The widget whose "id" is exactly `id` as a W, or null: null too when it
  // is of another class (include the class's FLTK header).
  template <class W>
  W* find(const char* id) const {
    return dynamic_cast<W*>(find(id));
  }

  // Every element of the last load whose "callback" attribute names a
  // callback, in document order; the widget is null when the document's
  // trees no longer hold it (deleted by the program, alone or with its tree,
  // or moved out of them). A released tree counts while it lives.
  std::vector<CallbackUse> callbacks() const;
  // Binds the callbacks named by the last load from `callbacks`, replacing
  // those bound before, and returns the uses it has no callback for (their
  // widgets keep what they had), in document order. Uses whose widget the
  // trees no longer hold are skipped; a released tree is bound while it lives.
  std::vector<CallbackUse> bind(const Callbacks& callbacks);

  // Hands the root's tree to the caller, who deletes it (or a group of its
  // own that holds it) from now on; the document keeps its ids, its errors
  // and the widgets built outside the root (nested windows), and callables
  // bound to the tree live on with it. Null when there is no root.
  Fl_Widget* release();

  // Deletes the widget tree and forgets the ids; the errors stay. The
  // document is empty before the first widget goes: a callback run meanwhile
  // (an edited input as its window is hidden) finds no root or id.
  void clear();

 private:
  friend std::istream& load(std::istream& in, GUI& gui, const LoadOptions& options);
  friend struct ParseContext;
  friend class LiveReload;  // swaps documents, reads the widgets outside the root

  std::unique_ptr<Document> d_;
};

// Loads a description from `in` into `gui`, replacing whatever it held, and
// tells a non-null `observer` about every element (see LoadObserver.h).
// Loads run one at a time: one started on another thread waits for the one in
// progress to end. A load into a `gui` whose load is in progress (from one of
// its setters or creators) is refused: it adds an error line to `gui` where
// that load stands, and that load goes on.
LODRA_API std::istream& load(std::istream& in, GUI& gui, LoadObserver* observer);
// The same load with options.
LODRA_API std::istream& load(std::istream& in, GUI& gui, const LoadOptions& options);
// The same load without an observer.
LODRA_API std::istream& operator>>(std::istream& in, GUI& gui);

}  // namespace lodra

#endif
