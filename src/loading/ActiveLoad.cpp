// The loads in progress: the innermost is the current load that setters,
// the dispatch and reportProblem reach; each knows the one it started in.
#include <lodra/Error.h>
#include <lodra/GUI.h>

#include "attributes/CurrentLoad.h"
#include "factories/Registry.h"
#include "loading/DescriptionFolder.h"
#include "loading/ParseContext.h"
#include "loading/ParseDriver.h"

namespace lodra {

namespace {

// Loads do not overlap, but one started from inside another gives the outer
// one back when it ends.
ParseContext* active = nullptr;

const char kClearedWhileLoading[] = "the document is loading: it cannot be cleared inside its load";

}  // namespace

ActiveLoad::ActiveLoad(ParseContext& load) : load_(active), names_(parserNames) {
  load.enclosing = active;
  active = &load;
  currentLoad = &load;
  loadShowsTexts = load.showsTexts;
  parserNames = &load.names;
}

ActiveLoad::~ActiveLoad() {
  active = load_;
  currentLoad = load_;
  loadShowsTexts = load_ && load_->showsTexts;
  parserNames = names_;
}

ParseContext* ActiveLoad::innermost() {
  return active;
}

const std::string& ParseContext::folder() const {
  return descriptionFolder();
}

bool refusedAsLoading(GUI& gui, const char* message) {
  for (ParseContext* load = active; load; load = load->enclosing) {
    if (load->gui != &gui) continue;
    load->problem(message, Error::XmlError);
    return true;
  }
  return false;
}

bool clearRefusedAsLoading(GUI& gui) {
  return active && refusedAsLoading(gui, kClearedWhileLoading);
}

}  // namespace lodra
