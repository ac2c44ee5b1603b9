// Tells when a file has been saved: watches its directory with inotify
// through FLTK's event loop, so that it costs nothing while nothing happens.
// Follows saves as editors make them: written in place, a new file renamed
// over the old one (backups made by renaming the old one away), a symbolic
// link and the file it leads to now, and a directory that goes and comes
// back. Knows nothing of what the file holds.
#ifndef LODRA_WATCH_WATCHER_H
#define LODRA_WATCH_WATCHER_H

#include <functional>
#include <string>
#include <vector>

namespace lodra::watch {

class Watcher {
 public:
  // `saved` runs from the event loop once a burst of changes to `path` has
  // settled.
  Watcher(std::string path, std::function<void()> saved);
  ~Watcher();
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

  // Starts watching; false with a reason when the directory cannot be watched.
  bool start(std::string& reason);
  // How long to wait after a new file was renamed over the path before
  // telling (by default as long as after a completed write, 20 ms): such a
  // save is complete once renamed. Set before start().
  void settleAfterRename(double seconds) { settleAfterRename_ = seconds; }

 private:
  static void readable(int fd, void* self);
  static void settled(void* self);
  static void rewatch(void* self);
  void watch(const std::string& path);
  void followLink();
  void unwatchAll();

  std::string path_;
  std::function<void()> saved_;
  int fd_ = -1;
  // The watched directories and the name of the file in each: the path as
  // given and, when it is a symbolic link, the file it leads to now.
  struct Entry {
    int wd;
    std::string name;
  };
  std::vector<Entry> entries_;
  std::string target_;  // where the link leads, or empty
  double settleAfterRename_;
};

}  // namespace lodra::watch

#endif
