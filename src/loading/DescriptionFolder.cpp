#include "loading/DescriptionFolder.h"

#include <cstring>

#include "toolkit/ImageFiles.h"

namespace lodra {

namespace {

// One load runs at a time, on the FLTK thread, like FLTK's current group.
std::string& folder() {
  static std::string current;
  return current;
}

}  // namespace

ImageFileLoad& imageFileLoad() {
  static ImageFileLoad current;
  return current;
}

ImageFileScope::ImageFileScope(bool confined) : saved_(imageFileLoad()) {
  imageFileLoad() = {true, confined, toolkit::kMaxLoadImagePixels};
}

ImageFileScope::~ImageFileScope() {
  imageFileLoad() = saved_;
}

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
