// Image files read for widgets: each opened once, checked as a regular file,
// read whole into memory and decoded from what was read (ImageFormats.h), so
// no reader opens it again by name; shared while a widget holds it.
#ifndef LODRA_TOOLKIT_IMAGEFILES_H
#define LODRA_TOOLKIT_IMAGEFILES_H

#include <cstddef>
#include <memory>

#include <FL/Fl_Image.H>

namespace lodra::toolkit {

// The largest image file read (a larger one is refused unread), and the
// pixels that the images one load decodes may have in all.
constexpr long long kMaxImageFileBytes = 64LL << 20;
constexpr long long kMaxLoadImagePixels = 1LL << 26;

// Where and how much a load reads.
struct ImageFileRules {
  // The folder relative names are read from, ending in "/"; "" is the
  // working directory.
  const char* folder = "";
  // Only names within `folder`: no absolute name, no ".." and no symbolic
  // link that leads out of it.
  bool confined = false;
  // The pixels left to the load, less each image decoded for it (an image
  // already held costs nothing); null for no bound but each image's.
  long long* pixelsLeft = nullptr;
};

// The image in the file `name`, shared by everything that holds the same
// file (its device and inode, unchanged since: same size and times), however
// it is named. Null for a name that is no regular file (a pipe, a device or
// a directory is never read, nor opened when it is one before the opening),
// a file that cannot be read or decoded or is larger than
// kMaxImageFileBytes, one the rules refuse, and an image beyond the pixels
// left. A file found unreadable is remembered as it is, and not read again
// until it changes.
std::shared_ptr<Fl_Image> readImageFile(const char* name, const ImageFileRules& rules);

// The images read from files and held now, and the files decoded so far.
std::size_t imageFilesHeld();
std::size_t imageFilesDecoded();

}  // namespace lodra::toolkit

#endif
