#include "toolkit/ImageFiles.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "toolkit/ImageFormats.h"

namespace lodra::toolkit {

namespace {

// A file as it is now: the same device and inode with another size or time
// is another key, so that a file changed in place is read again.
struct FileKey {
  dev_t device;
  ino_t inode;
  off_t size;
  long long modified, changed;  // nanoseconds

  explicit FileKey(const struct stat& st)
      : device(st.st_dev),
        inode(st.st_ino),
        size(st.st_size),
        modified(st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec),
        changed(st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec) {}
  bool operator<(const FileKey& o) const {
    return std::tie(device, inode, size, modified, changed) <
           std::tie(o.device, o.inode, o.size, o.modified, o.changed);
  }
};

// Made once and never destroyed: widgets of static documents may give their
// images back after static destruction began.
std::map<FileKey, std::weak_ptr<Fl_Image>>& held() {
  static auto* images = new std::map<FileKey, std::weak_ptr<Fl_Image>>;
  return *images;
}

// The files found unreadable, the oldest forgotten first beyond a bound.
struct Unreadable {
  static constexpr std::size_t kBound = 1024;
  std::set<FileKey> keys;
  std::deque<FileKey> order;

  bool has(const FileKey& key) const { return keys.count(key) != 0; }
  void add(const FileKey& key) {
    if (!keys.insert(key).second) return;
    order.push_back(key);
    if (order.size() > kBound) {
      keys.erase(order.front());
      order.pop_front();
    }
  }
};
Unreadable& unreadable() {
  static auto* files = new Unreadable;
  return *files;
}

std::size_t decoded = 0;

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Where the kernel cannot resolve beneath a folder (no openat2, or a
// sandbox that refuses it): the name's real path must lie in the folder's.
int openWithinByPath(const char* folder, const char* name) {
  char base[PATH_MAX], target[PATH_MAX];
  std::string path = std::string(folder) + name;
  if (!::realpath(*folder ? folder : ".", base) || !::realpath(path.c_str(), target)) return -1;
  std::string within = base;
  if (within.back() != '/') within += '/';
  if (std::string(target).compare(0, within.size(), within) != 0) return -1;
  return ::open(target, kOpenFlags);
}

int openWithin(const char* folder, const char* name) {
  if (name[0] == '/') return -1;
  Fd dir(::open(*folder ? folder : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat st;
  // Keeps pipes and devices from being opened at all; what the opening
  // resolves to is checked again once it is open.
  if (dir.get() < 0 || ::fstatat(dir.get(), name, &st, 0) != 0 || !S_ISREG(st.st_mode)) return -1;
  open_how how{};
  how.flags = kOpenFlags;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  long fd = ::syscall(SYS_openat2, dir.get(), name, &how, sizeof how);
  if (fd < 0 && (errno == ENOSYS || errno == EPERM)) return openWithinByPath(folder, name);
  return static_cast<int>(fd);
}

int openFile(const char* name, const ImageFileRules& rules) {
  if (!name || !*name) return -1;
  const char* folder = rules.folder ? rules.folder : "";
  if (rules.confined) return openWithin(folder, name);
  std::string path = name[0] == '/' ? std::string(name) : std::string(folder) + name;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return ::open(path.c_str(), kOpenFlags);
}

// At most `size` bytes of the file; fewer when it shrank meanwhile.
bool readAll(int fd, std::vector<unsigned char>& bytes, std::size_t size) {
  bytes.resize(size);
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, bytes.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return got > 0;
}

}  // namespace

std::shared_ptr<Fl_Image> readImageFile(const char* name, const ImageFileRules& rules) {
  Fd fd(openFile(name, rules));
  struct stat st;
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
    return nullptr;
  const FileKey key(st);
  if (unreadable().has(key)) return nullptr;
  auto found = held().find(key);
  if (found != held().end())
    if (std::shared_ptr<Fl_Image> image = found->second.lock()) return image;

  std::vector<unsigned char> bytes;
  if (st.st_size > kMaxImageFileBytes ||
      !readAll(fd.get(), bytes, static_cast<std::size_t>(st.st_size))) {
    unreadable().add(key);
    return nullptr;
  }
  DecodeLimit limit;
  if (rules.pixelsLeft && *rules.pixelsLeft < limit.pixels)
    limit.pixels = *rules.pixelsLeft < 0 ? 0 : *rules.pixelsLeft;
  ++decoded;
  std::unique_ptr<Fl_Image> image = decodeImage(bytes.data(), bytes.size(), limit);
  if (!image || image->w() <= 0 || image->h() <= 0) {
    // Refused for the budget alone, the file may be read by another load.
    if (!limit.overBudget) unreadable().add(key);
    return nullptr;
  }
  if (rules.pixelsLeft) *rules.pixelsLeft -= static_cast<long long>(image->w()) * image->h();
  std::shared_ptr<Fl_Image> shared(image.release(), [key](Fl_Image* i) {
    delete i;
    auto entry = held().find(key);
    if (entry != held().end() && entry->second.expired()) held().erase(entry);
  });
  held()[key] = shared;
  return shared;
}

std::size_t imageFilesHeld() {
  return held().size();
}

std::size_t imageFilesDecoded() {
  return decoded;
}

}  // namespace lodra::toolkit
