// The folder of the description being loaded from a file, from which the
// files it names by relative name are read (CurrentLoad::folder()).
#ifndef LODRA_LOADING_DESCRIPTIONFOLDER_H
#define LODRA_LOADING_DESCRIPTIONFOLDER_H

#include <string>

namespace lodra {

// The folder of the file being loaded, ending in "/", or "" (the working
// directory) for a description read from a stream and outside any load.
const std::string& descriptionFolder();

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
