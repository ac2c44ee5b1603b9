#include "watch/Watcher.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <FL/Fl.H>

namespace lodra::watch {

namespace {

// A save that renames a new file over the old one or closes the file after
// writing is complete: load it soon. A file just created is usually still
// empty: wait longer for its writer to close it.
constexpr double kSettleAfterWrite = 0.02;
constexpr double kSettleAfterCreate = 0.25;

constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE;
// A watched directory that is deleted or renamed (a checkout of another
// branch, say) no longer tells about the path: the path is looked for again,
// at this interval, until there is a directory there.
constexpr uint32_t kGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED;
constexpr double kRewatchInterval = 0.5;

void split(const std::string& path, std::string& dir, std::string& name) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    dir = ".";
    name = path;
  } else {
    dir = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

}  // namespace

Watcher::Watcher(std::string path, std::function<void()> saved)
    : path_(std::move(path)), saved_(std::move(saved)), settleAfterRename_(kSettleAfterWrite) {}

Watcher::~Watcher() {
  Fl::remove_timeout(settled, this);
  Fl::remove_timeout(rewatch, this);
  if (fd_ >= 0) {
    Fl::remove_fd(fd_);
    close(fd_);
  }
}

void Watcher::watch(const std::string& path) {
  std::string dir, name;
  split(path, dir, name);
  int wd = inotify_add_watch(fd_, dir.c_str(), kMask | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
  if (wd >= 0) entries_.push_back({wd, name});
}

bool Watcher::start(std::string& reason) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) {
    reason = std::strerror(errno);
    return false;
  }
  watch(path_);
  if (entries_.empty()) {
    reason = std::strerror(errno);
    close(fd_);
    fd_ = -1;
    return false;
  }
  followLink();
  Fl::add_fd(fd_, FL_READ, readable, this);
  return true;
}

// Saves through a symbolic link change the file it leads to, in its own
// directory: that one is watched too. The link is read again after every
// change, since it may have been made, removed or pointed elsewhere; a link
// to a file not written yet leads to the directory it will be written in.
void Watcher::followLink() {
  std::string target;
  struct stat info;
  if (lstat(path_.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* real = realpath(path_.c_str(), nullptr)) {
      target = real;
      std::free(real);
    } else {
      std::vector<char> text(PATH_MAX + 1);
      ssize_t n = readlink(path_.c_str(), text.data(), PATH_MAX);
      if (n > 0) {
        target.assign(text.data(), static_cast<std::size_t>(n));
        std::string dir, name;
        split(path_, dir, name);
        if (target[0] != '/') target = dir + '/' + target;
      }
    }
  }
  // The second entry, when there is one, is the target's; a target whose
  // directory could not be watched is tried again.
  if (target == target_ && (target_.empty() || entries_.size() > 1)) return;
  if (entries_.size() > 1) {
    // The directory of the old target stops being watched unless it is the
    // link's own (inotify gives one watch per directory).
    int wd = entries_.back().wd;
    entries_.pop_back();
    if (wd != entries_.front().wd) inotify_rm_watch(fd_, wd);
  }
  target_ = target;
  if (!target_.empty()) watch(target_);
}

void Watcher::unwatchAll() {
  for (const Entry& entry : entries_)
    inotify_rm_watch(fd_, entry.wd);  // fails harmlessly for a watch already gone or shared
  entries_.clear();
  target_.clear();
}

void Watcher::rewatch(void* data) {
  auto* self = static_cast<Watcher*>(data);
  self->watch(self->path_);
  if (self->entries_.empty()) {
    Fl::repeat_timeout(kRewatchInterval, rewatch, self);
    return;
  }
  self->followLink();
  self->saved_();  // the file may have been written while nothing watched it
}

void Watcher::readable(int fd, void* data) {
  auto* self = static_cast<Watcher*>(data);
  alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  double settle = -1;
  bool gone = false;
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (char* p = buffer; p < buffer + n;) {
      auto* event = reinterpret_cast<inotify_event*>(p);
      p += sizeof(inotify_event) + event->len;
      // Events were dropped: a save may be among them.
      if (event->mask & IN_Q_OVERFLOW) settle = kSettleAfterWrite;
      if (event->mask & kGone)
        for (const Entry& entry : self->entries_)
          gone = gone || entry.wd == event->wd;
      if (!(event->mask & kMask) || event->len == 0) continue;
      for (const Entry& entry : self->entries_) {
        if (entry.wd != event->wd || entry.name != event->name) continue;
        double wait = (event->mask & IN_CREATE)     ? kSettleAfterCreate
                      : (event->mask & IN_MOVED_TO) ? self->settleAfterRename_
                                                    : kSettleAfterWrite;
        // A completed write wins over a creation met in the same burst, and
        // waits as long as the longest.
        if (event->mask & IN_CREATE)
          settle = settle < 0 ? wait : settle;
        else
          settle = settle < 0 || settle == kSettleAfterCreate ? wait : std::max(settle, wait);
      }
    }
  }
  if (gone) {
    // Events of the old watches that are still queued match no entry.
    self->unwatchAll();
    Fl::remove_timeout(settled, self);
    Fl::remove_timeout(rewatch, self);
    Fl::add_timeout(kRewatchInterval, rewatch, self);
    return;
  }
  if (settle < 0) return;
  Fl::remove_timeout(settled, self);
  Fl::add_timeout(settle, settled, self);
}

void Watcher::settled(void* data) {
  auto* self = static_cast<Watcher*>(data);
  self->followLink();
  self->saved_();
}

}  // namespace lodra::watch
