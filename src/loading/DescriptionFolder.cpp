#include "loading/DescriptionFolder.h"

#include <cstring>

namespace lodra {

namespace {

// One load runs at a time, on the FLTK thread, like FLTK's current group.
std::string& folder() {
  static std::string current;
  return current;
}

}  // namespace

const std::string& descriptionFolder() {
  return folder();
}

DescriptionFolderScope::DescriptionFolderScope(const char* fileName) : saved_(folder()) {
  const char* slash = fileName ? std::strrchr(fileName, '/') : nullptr;
  folder().assign(fileName ? fileName : "", slash ? slash + 1 - fileName : 0);
}

DescriptionFolderScope::~DescriptionFolderScope() {
  folder() = saved_;
}

}  // namespace lodra
