/*
 * Both functions test an input before its text is read and answer with a reason in words, an empty
 * string meaning that reading may go on.
 */
#include "Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lodra::apps {

std::string openDescription(const char* file, std::ifstream& in) {
  // A directory opens as a stream on Linux and fails only when read.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return "is a directory";
  in.open(file, std::ios::in | std::ios::binary);
  if (!in) return std::string("cannot open: ") + std::strerror(errno);
  return std::string();
}

std::string standardInputProblem() {
  struct stat status;
  if (fstat(STDIN_FILENO, &status) != 0) return std::string("cannot read: ") + std::strerror(errno);
  if (S_ISDIR(status.st_mode)) return "is a directory";
  // fstat also succeeds on a write-only descriptor, so the access mode is asked for separately; a
  // failing fcntl is not reported as a problem.
  const int flags = fcntl(STDIN_FILENO, F_GETFL);
  if (flags != -1 && (flags & O_ACCMODE) == O_WRONLY)
    return std::string("cannot read: ") + std::strerror(EBADF);
  return std::string();
}

}  // namespace lodra::apps
