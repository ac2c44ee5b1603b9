// What the viewer and the preview show of a document: its root when
// it is a window, otherwise a new window wrapped around the root.
#ifndef LODRA_APPS_SHOWROOT_H
#define LODRA_APPS_SHOWROOT_H

#include <climits>
#include <memory>

#include <FL/Fl_Window.H>

namespace lodra::apps {

class ShownRoot {
 public:
  explicit ShownRoot(Fl_Widget* root) : root_(root) {
    window_ = dynamic_cast<Fl_Window*>(root);
    if (window_) return;
    // FLTK shows a window of no size as 1x1: the wrapper is at least that big
    // and large enough to show the root where the description placed it, and
    // no bigger than X shows (the sums are taken in 64 bits).
    wrapper_ = std::make_unique<Fl_Window>(side(root->x(), root->w()), side(root->y(), root->h()));
    wrapper_->end();  // its constructor made it the current group
    wrapper_->resizable(root);
    wrapper_->add(root);
    window_ = wrapper_.get();
  }
  ShownRoot(const ShownRoot&) = delete;
  ShownRoot& operator=(const ShownRoot&) = delete;
  // Gives the root back before the document deletes it: the wrapper must not
  // keep pointing at it.
  ~ShownRoot() { release(); }

  Fl_Window* window() const { return window_; }
  // Takes the root out of the wrapper; call before the document is deleted.
  void release() {
    if (!wrapper_) return;
    wrapper_->resizable(nullptr);
    wrapper_->remove(root_);
    wrapper_.reset();
    window_ = nullptr;
  }

 private:
  static int side(long long position, long long size) {
    long long v = position + size;
    return v < 1 ? 1 : v > 32767 ? 32767 : static_cast<int>(v);
  }

  Fl_Widget* root_;
  Fl_Window* window_ = nullptr;
  std::unique_ptr<Fl_Window> wrapper_;
};

}  // namespace lodra::apps

#endif
