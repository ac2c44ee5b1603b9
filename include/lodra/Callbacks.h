// Callbacks named in a description: <button callback="save"/> runs the
// program's function registered as "save".
//
//   void save(Fl_Widget*, void* data);
//   lodra::Callbacks callbacks;
//   callbacks.add("save", save, &document)                  // FLTK's own kind
//            .add("quit", [](Fl_Widget* item) { lodra::menuOf(item)->window()->hide(); });
//   lodra::GUI gui("ui.xml", callbacks);   // or gui.bind(callbacks) later
//   std::cerr << gui.errors();             // one error for each name not given
#ifndef LODRA_CALLBACKS_H
#define LODRA_CALLBACKS_H

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <lodra/Export.h>

class Fl_Widget;

namespace lodra {

// One element whose "callback" attribute names a callback.
struct CallbackUse {
  std::string name;             // the name as written
  std::string tag;              // the element's name ("button", "item")
  std::string id;               // its "id", empty when it has none
  int line = 0;                 // the line of its start tag
  Fl_Widget* widget = nullptr;  // the element's widget (an item's own widget)
};

// A set of named callbacks that a program fills and hands to a load or binds
// to a loaded document. Each name runs one function; adding a name again
// replaces it. Copies are independent; a bound callable is kept by the
// document, or a released tree, for as long as it holds the widgets that
// call it (a widget the program moved out calls nothing once the document
// is cleared, loaded again or destroyed).
class LODRA_API Callbacks {
 public:
  // FLTK's callback type (Fl_Callback*).
  using Function = void (*)(Fl_Widget* widget, void* data);
  // Runs for a name that the set does not hold, told which use fired.
  using Fallback = std::function<void(Fl_Widget* widget, const CallbackUse& use)>;

  Callbacks();
  ~Callbacks();
  Callbacks(const Callbacks&);
  Callbacks& operator=(const Callbacks&);
  Callbacks(Callbacks&&) noexcept;
  Callbacks& operator=(Callbacks&&) noexcept;

  // An FLTK callback with its user data: the widget gets exactly
  // callback(function, data), as if the program had set it. A null function
  // adds nothing.
  Callbacks& add(const std::string& name, Function function, void* data = nullptr);
  // Any callable taking (Fl_Widget*, void*), (Fl_Widget*) or nothing; `data`
  // is what the first kind gets as its second argument. A null function or
  // an empty std::function adds nothing, as a null FLTK callback does.
  template <class F, class = std::enable_if_t<!std::is_convertible<F, Function>::value>>
  Callbacks& add(const std::string& name, F&& callable, void* data = nullptr) {
    using C = std::decay_t<F>;
    if constexpr (std::is_constructible<bool, const C&>::value) {
      if (!static_cast<bool>(static_cast<const C&>(callable))) return *this;
    }
    if constexpr (std::is_invocable<C&, Fl_Widget*, void*>::value) {
      return addCallable(name, std::function<void(Fl_Widget*, void*)>(std::forward<F>(callable)),
                         data);
    } else if constexpr (std::is_invocable<C&, Fl_Widget*>::value) {
      return addCallable(
          name, [f = C(std::forward<F>(callable))](Fl_Widget* w, void*) mutable { f(w); }, data);
    } else {
      static_assert(std::is_invocable<C&>::value,
                    "a callback takes (Fl_Widget*, void*), (Fl_Widget*) or nothing");
      return addCallable(
          name, [f = C(std::forward<F>(callable))](Fl_Widget*, void*) mutable { f(); }, data);
    }
  }
  // Binds every name that the set does not hold to `fallback`, so that no
  // name is left unbound (lodra-preview prints each callback this way).
  Callbacks& fallback(Fallback fallback);

  // True when the set holds `name` itself (the fallback aside).
  bool contains(const std::string& name) const;
  // The number of names held.
  std::size_t size() const;

  struct Entry;  // one name's callback (src/loading/Binding.h)

 private:
  Callbacks& addCallable(const std::string& name, std::function<void(Fl_Widget*, void*)> callable,
                         void* data);
  friend struct Binder;

  std::map<std::string, std::shared_ptr<const Entry>, std::less<>> entries_;
  std::shared_ptr<const Fallback> fallback_;
};

// The menu or browser that `item` is an entry of: an item's callback gets
// the item widget, and this is the menu picked from (its mvalue() is the
// entry) or the browser (its value() is the line). Null for a widget that is
// no entry (nor inside one) of a menu or browser of a description.
LODRA_API Fl_Widget* menuOf(const Fl_Widget* item);

// Writes one line per use, as errors are written: "LINE: no callback named
// \"NAME\"", each followed by std::endl; for what GUI::bind returns.
LODRA_API std::ostream& operator<<(std::ostream& out, const std::vector<CallbackUse>& unbound);

}  // namespace lodra

#endif
