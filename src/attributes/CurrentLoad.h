// The load in progress as the setters and creators of its elements see it:
// its document, the folder its files are read from, the rules of its image
// files, and where its texts, problems, outcomes and callbacks go. The
// driver (src/loading/) makes one current for each load; nothing here knows
// expat or the driver.
#ifndef LODRA_ATTRIBUTES_CURRENTLOAD_H
#define LODRA_ATTRIBUTES_CURRENTLOAD_H

#include <string>

class Fl_Widget;

namespace lodra {

class GUI;

class CurrentLoad {
 public:
  CurrentLoad(const CurrentLoad&) = delete;
  CurrentLoad& operator=(const CurrentLoad&) = delete;

  // The document being loaded.
  virtual GUI& document() = 0;
  // The folder of the description, ending in "/", or "" (the working
  // directory) for a description read from a stream: files it names by a
  // relative name are read from there.
  virtual const std::string& folder() const = 0;
  // Records a problem of the element being built, on the parser's line.
  virtual void problem(const char* message, int code) = 0;
  // The text a setter shows: told to the observer, translated in the
  // element's context. Asked only while `showsTexts`.
  virtual const char* translate(const char* text) = 0;
  // For setters whose outcome no text tells (an image file that cannot be
  // read): how `value`, the attribute value as the setter got it, fared.
  virtual void noteApplied(const char* value, bool usable) = 0;
  // Records a callback that the element being built names, and binds it
  // when the load was given callbacks.
  virtual void useCallback(Fl_Widget* widget, const char* name) = 0;

  // Texts go through translate(): the load translates or has an observer.
  const bool showsTexts;
  // Image files are confined to the description's folder
  // (LoadOptions::confineImageFiles); the pixels left of the load's budget.
  const bool confineImageFiles;
  long long imagePixelsLeft;

 protected:
  CurrentLoad(bool showsTexts, bool confineImageFiles);
  ~CurrentLoad() = default;
};

// The load in progress, or null outside loads. A load started inside
// another makes itself current and gives the outer one back at its end.
extern CurrentLoad* currentLoad;  // constant-initialised
// currentLoad->showsTexts, kept beside it: the common setters test it
// inline, so that a load that neither translates nor is observed pays
// nothing per label.
extern bool loadShowsTexts;  // constant-initialised

// How a value fared, told to the load in progress (see noteApplied above).
inline void noteApplied(const char* value, bool usable) {
  if (currentLoad) currentLoad->noteApplied(value, usable);
}

}  // namespace lodra

#endif
