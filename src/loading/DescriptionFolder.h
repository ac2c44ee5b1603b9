// What the setters that read files ask of the load in progress: the folder
// of the description being loaded from a file, from which the files it names
// by relative name are read, and where to tell how a file fared.
#ifndef LODRA_LOADING_DESCRIPTIONFOLDER_H
#define LODRA_LOADING_DESCRIPTIONFOLDER_H

#include <string>

namespace lodra {

// The folder of the file being loaded, ending in "/", or "" (the working
// directory) for a description read from a stream and outside any load.
const std::string& descriptionFolder();

// What the load in progress allows the image files it reads: whether they
// are confined to the description's folder (LoadOptions::confineImageFiles),
// and the pixels left of its budget (toolkit::kMaxLoadImagePixels); outside
// a load, nothing is confined and only each image is bounded.
struct ImageFileLoad {
  bool loading = false;
  bool confined = false;
  long long pixelsLeft = 0;
};
ImageFileLoad& imageFileLoad();

// Gives a load its image file rules and budget while it lives, and the outer
// load's back at its end.
class ImageFileScope {
 public:
  explicit ImageFileScope(bool confined);
  ~ImageFileScope();
  ImageFileScope(const ImageFileScope&) = delete;
  ImageFileScope& operator=(const ImageFileScope&) = delete;

 private:
  ImageFileLoad saved_;
};

// For setters whose outcome no text tells (an image file that cannot be
// read): notes how `value`, the element's attribute value as the setter got
// it, fared, so that an observer is told each value's own outcome.
void noteApplied(const char* value, bool usable);

// Makes the folder of `fileName` the description folder while it lives; a
// null name makes it the working directory.
class DescriptionFolderScope {
 public:
  explicit DescriptionFolderScope(const char* fileName);
  ~DescriptionFolderScope();
  DescriptionFolderScope(const DescriptionFolderScope&) = delete;
  DescriptionFolderScope& operator=(const DescriptionFolderScope&) = delete;

 private:
  std::string saved_;
};

}  // namespace lodra

#endif
