// What a load may be asked to do besides building the tree: tell an observer
// about it, show the texts of the description in the user's language, and
// bind the callbacks that it names.
//
//   setlocale(LC_MESSAGES, "");                  // the program's job, once
//   lodra::LoadOptions options;
//   options.translator = lodra::Translator::gettext("myapp", "/usr/share/locale");
//   options.callbacks = &callbacks;              // a lodra::Callbacks
//   lodra::GUI gui("ui.xml", options);
#ifndef LODRA_LOADOPTIONS_H
#define LODRA_LOADOPTIONS_H

#include <functional>
#include <string>
#include <utility>

#include <lodra/Export.h>

namespace lodra {

class LoadObserver;
class Callbacks;

// Turns the texts of a description that a person reads (labels, window
// titles, tooltips, menu entries and browser lines) into the user's
// language. An empty translator translates nothing.
class LODRA_API Translator {
 public:
  // The text to show for `text` as written; `context` is the element's
  // "context" attribute, null when it has none (or an empty one).
  using Function = std::function<std::string(const char* text, const char* context)>;

  // Translates nothing: texts are shown as written.
  Translator() = default;
  // Translates through a program's function.
  explicit Translator(Function function) : function_(std::move(function)) {}

  // Translates through gettext: each text is looked up in the catalogue of
  // `domain` with dgettext, a text with a context as gettext's msgctxt
  // (pgettext), and a text without a translation is shown as written. With
  // a `folder`, the domain's catalogues are looked for there
  // (bindtextdomain: FOLDER/LANG/LC_MESSAGES/DOMAIN.mo); texts are asked
  // for in UTF-8, the encoding FLTK draws. The language is the user's
  // (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) once the program has called
  // setlocale(LC_MESSAGES, ""). A null or empty domain translates nothing.
  static Translator gettext(const char* domain, const char* folder = nullptr);

  // True when it translates.
  explicit operator bool() const { return static_cast<bool>(function_); }
  // The translation of `text` (`context` may be null); `text` itself for an
  // empty translator.
  std::string operator()(const char* text, const char* context) const {
    return function_ ? function_(text, context) : std::string(text);
  }

 private:
  Function function_;
};

// The options of one load. Every option's default leaves the load as it is
// without options: nothing observed, nothing translated, nothing bound.
struct LoadOptions {
  // Told about every element and every text of the load; may be null.
  LoadObserver* observer = nullptr;
  // Translates the texts a person reads.
  Translator translator;
  // The program's callbacks, bound by name to the elements whose "callback"
  // attribute names them; a name it does not bind is an error of the load
  // (Error::UnboundCallback). Null: nothing is bound and nothing reported.
  // Read during the load only.
  const Callbacks* callbacks = nullptr;
  // Image files (`image_file`) only from the description's folder and below
  // (the working directory's, for a description read from a stream): an
  // absolute name, a ".." that leaves the folder or a symbolic link that
  // leads out of it is not read, and the widget shows no image. By default a
  // description may name any regular file the program can read.
  bool confineImageFiles = false;
};

}  // namespace lodra

#endif
