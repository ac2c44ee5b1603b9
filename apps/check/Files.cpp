#include "Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace lodra::apps {

std::string openDescription(const char* file, std::ifstream& in) {
  // A directory opens as a stream on Linux and fails only when read.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return "is a directory";
  in.open(file, std::ios::in | std::ios::binary);
  if (!in) return std::string("cannot open: ") + std::strerror(errno);
  return std::string();
}

}  // namespace lodra::apps
