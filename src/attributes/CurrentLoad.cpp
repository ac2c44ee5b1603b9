// The functions of the public headers that reach the load in progress.
#include "attributes/CurrentLoad.h"

#include <lodra/Attributes.h>
#include <lodra/Vocabulary.h>

#include "toolkit/ImageFiles.h"

namespace lodra {

CurrentLoad* currentLoad = nullptr;
bool loadShowsTexts = false;

CurrentLoad::CurrentLoad(bool shows, bool confined)
    : showsTexts(shows),
      confineImageFiles(confined),
      imagePixelsLeft(toolkit::kMaxLoadImagePixels) {}

// False outside a load or for a null message, so a caller learns that nothing was recorded.
bool reportProblem(const char* message, int code) {
  if (!currentLoad || !message) return false;
  currentLoad->problem(message, code);
  return true;
}

GUI* loadingDocument() {
  return currentLoad ? &currentLoad->document() : nullptr;
}

// Hands back the very pointer it got when no load shows texts; a null text comes back as null and
// never reaches translate().
const char* translated(const char* text) {
  CurrentLoad* load = currentLoad;
  return load && load->showsTexts && text ? load->translate(text) : text;
}

}  // namespace lodra
