// Reading what a file descriptor holds to its end, for the files lodra-preview
// follows (the description and the catalogue).
#ifndef LODRA_APPS_PREVIEW_READALL_H
#define LODRA_APPS_PREVIEW_READALL_H

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace lodra::preview {

// Reads `fd` to its end into `bytes` (emptied first), reading again after a
// signal interrupts a read. False when a read fails (`error` is its errno)
// or more than `most` bytes come (`error` is 0).
inline bool readAll(int fd, std::string& bytes, std::size_t most, int& error) {
  bytes.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > most) {
      error = 0;
      return false;
    }
  }
}

}  // namespace lodra::preview

#endif
