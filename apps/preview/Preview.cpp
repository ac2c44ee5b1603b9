// FLTK 1.3 tells whether a window has had its first expose only through its
// X-specific record (what Fl_Window::wait_for_expose reads, unbounded and
// through a pointer that a hide in the meantime frees).
#define FL_INTERNALS
#include "Preview.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <lodra/GUI.h>

#include "Calls.h"
#include "ReadAll.h"
#include "Wrap.h"
#include "common/Checker.h"
#include "common/Findings.h"
#include "common/ShowRoot.h"

namespace lodra::preview {

namespace {

const Fl_Color kStripColor = fl_rgb_color(178, 34, 34);
const Fl_Font kStripFont = FL_COURIER;
const int kStripTextSize = 12;
const int kStripMargin = 4;
// Below a description the strip holds this many lines at most (the last
// one says how many more there are on standard error).
const int kMostLines = 12;

long long microsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

// Reads the whole file; false with the reason when it cannot.
bool readFile(const std::string& path, std::string& text, std::string& reason) {
  // Not blocking: a named pipe that nothing writes to would wait in open()
  // for ever, and the preview with it.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  // A device would be read without end; a pipe is read to its end (at once
  // when nothing has it open for writing).
  struct stat info;
  if (fstat(fd, &info) == 0 && !S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
    close(fd);
    reason = S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file";
    return false;
  }
  if (S_ISFIFO(info.st_mode)) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  int error;
  bool whole = readAll(fd, text, text.max_size(), error);
  if (!whole) reason = std::string("cannot read: ") + std::strerror(error);
  close(fd);
  return whole;
}

// Text as one token of a trace line: in double quotes, with C escapes.
std::string quoted(const char* text) {
  return check::quoted(text ? text : "");
}

// Waits until the window is mapped and drawn, and the server has drawn it
// too. The wait is bounded: a window that the window manager never maps must
// not stop the preview.
void drawn(Fl_Window* window) {
  for (int i = 0; i < 100 && window->shown(); ++i) {
    Fl_X* x = Fl_X::i(window);
    if (x && !x->wait_for_expose && !window->damage()) break;
    Fl::wait(0.01);
  }
  Fl::flush();
  XSync(fl_display, False);
}

// FLTK keeps the flag that makes it ask the window manager for a window's
// position to itself; it is set by moving a window, but a window shown again
// at the place it already has must keep its place too.
struct ForcePosition : Fl_Window {
  static void on(Fl_Window* window) {
    auto force = static_cast<void (Fl_Window::*)(int)>(&ForcePosition::force_position);
    (window->*force)(1);
  }
};

}  // namespace

// The findings in a red strip below the description's area of the window on
// screen, or filling a window of its own. It is a window of its own inside
// that window, so that the description's widgets, whatever they redraw, never
// draw over it. Long lines are broken to its width.
class Strip : public Fl_Window {
 public:
  // `fill`: the strip is the whole of its window (a window of findings alone).
  Strip(std::string text, bool fill) : Fl_Window(0, 0, 1, 1), text_(std::move(text)), fill_(fill) {
    end();
    box(FL_FLAT_BOX);
    color(kStripColor);
  }

  static int lineHeight() {
    fl_font(kStripFont, kStripTextSize);
    return fl_height();
  }

  // The width of the widest line of the text, margins included.
  int widest() const {
    fl_font(kStripFont, kStripTextSize);
    double most = 0;
    for (std::size_t start = 0, n = 0; start <= text_.size() && n < kMostLines; ++n) {
      std::size_t end = std::min(text_.find('\n', start), text_.size());
      most = std::max(most, fl_width(text_.data() + start, static_cast<int>(end - start)));
      start = end + 1;
    }
    return static_cast<int>(most + 0.5) + 2 * kStripMargin;
  }

  // The height the text needs at the width `w`, in at most `most` lines.
  int heightFor(int w, int most) const {
    return static_cast<int>(lines(w, most).lines.size()) * lineHeight() + 2 * kStripMargin;
  }

  // Across the bottom of the parent window at the height it has, or the
  // whole of it.
  void dock() {
    Fl_Window* parent = this->window();
    if (!parent) return;
    int h = fill_ ? parent->h() : this->h();
    Fl_Window::resize(0, parent->h() - h, parent->w(), h);
    lines_ = lines(w(), std::max(1, (h - 2 * kStripMargin) / lineHeight()));
    redraw();
  }

  // When the parent is resized the strip stays docked, whatever the layout of
  // the description would make of it.
  void resize(int x, int y, int w, int h) override {
    Fl_Window::resize(x, y, w, h);
    dock();
  }

  const std::string& text() const { return text_; }

 private:
  Wrapped lines(int w, int most) const {
    fl_font(kStripFont, kStripTextSize);
    return wrap(text_, w - 2 * kStripMargin, static_cast<std::size_t>(most),
                [](const char* text, int bytes) { return fl_width(text, bytes); });
  }

  void draw() override {
    fl_color(kStripColor);
    fl_rectf(0, 0, w(), h());
    fl_color(FL_WHITE);
    fl_font(kStripFont, kStripTextSize);
    int y = kStripMargin + fl_height() - fl_descent();
    // Drawn as text, not as a label: "@" and "&" are shown as they are.
    for (const std::string& line : lines_.lines) {
      fl_draw(line.data(), static_cast<int>(line.size()), kStripMargin, y);
      y += fl_height();
    }
  }

  std::string text_;
  bool fill_;
  Wrapped lines_;
};

struct Preview::Load {
  std::string text;
  std::unique_ptr<lodra::GUI> gui;
  // The checker's findings, a line each; the tree is shown when the library
  // built it without an error, whatever the findings.
  std::string findings;
  // The same for the strip, the error that ended the load first.
  std::string strip;
  bool showable = false;
  bool unchanged = false;
  long long micros = 0;
};

namespace {

// The checker, noting which finding is the error that ended the load: the
// elements still open are ended after it, and what their ends find (an id
// that names no widget yet) follows from it.
class EndChecker : public check::Checker {
 public:
  explicit EndChecker(check::Findings& findings) : Checker(findings, nullptr), all_(findings) {}
  void errorRecorded(const lodra::Error& error, const lodra::ErrorReport& where) override {
    std::size_t before = all_.list().size();
    Checker::errorRecorded(error, where);
    if (error.code() == lodra::Error::XmlError && all_.list().size() > before) end_ = before;
  }
  // The lines of the findings, the one that ended the load first.
  std::string stripLines(const std::string& file, const std::string& lines) const {
    if (end_ == kNone) return lines;
    const check::Finding& f = all_.list()[end_];
    check::Findings one;
    one.error(f.line, f.column, f.message);
    std::ostringstream first;
    one.write(first, file);
    std::string line = first.str(), rest = lines;
    std::size_t at = rest.find(line);
    if (at != std::string::npos && (at == 0 || rest[at - 1] == '\n')) rest.erase(at, line.size());
    return line + rest;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const check::Findings& all_;
  std::size_t end_ = kNone;
};

// The size range FLTK gives a window when it is shown (Fl_X::sendxjunk):
// as large as the window less its resizable plus as much of it as 100
// pixels, or fixed without one (Fl_Window::resize has fixed it then).
void defaultSizeRange(Fl_Window* window) {
  Fl_Widget* r = window->resizable();
  if (!r) return;
  window->size_range(window->w() - r->w() + std::min(r->w(), 100),
                     window->h() - r->h() + std::min(r->h(), 100), 0, 0);
}

}  // namespace

Preview::Preview(std::string file, std::FILE* trace, lodra::Translator translator)
    : file_(std::move(file)), trace_(trace), translator_(std::move(translator)) {}

Preview::~Preview() {
  removeStrip();
  alone_.reset();
  shown_.reset();  // gives the root back before the document deletes it
  gui_.reset();
}

Fl_Window* Preview::window() const {
  return shown_ ? shown_->window() : alone_.get();
}

int Preview::areaHeight() const {
  Fl_Window* win = window();
  if (!win) return 0;
  return shown_ && strip_ ? win->h() - strip_->h() : win->h();
}

Preview::Load Preview::load() {
  Load load;
  auto start = std::chrono::steady_clock::now();
  std::string reason;
  if (!readFile(file_, load.text, reason)) load.text.clear();
  // A save that leaves the text as it was (or fails to read it the same way
  // again) changes nothing on screen.
  load.unchanged = !always_ && readOnce_ && load.text == lastText_ && reason == lastReason_;
  readOnce_ = true;
  always_ = false;
  lastText_ = load.text;
  lastReason_ = reason;
  if (!reason.empty()) {
    load.findings = load.strip = file_ + ": error: " + reason + '\n';
  } else if (!load.unchanged) {
    check::Findings findings;
    EndChecker checker(findings);
    lodra::LoadOptions options;
    options.observer = &checker;
    options.translator = translator_;
    options.confineImageFiles = confineImages_;
    std::istringstream in(load.text);
    // Image files beside it; every callback it names prints its calls.
    static const lodra::Callbacks printing = lodra::apps::printingCallbacks();
    options.callbacks = &printing;
    load.gui = std::make_unique<lodra::GUI>(in, file_.c_str(), options);
    load.showable = load.gui->root() && load.gui->errors().empty();
    checker.finish(load.gui->root() != nullptr);
    std::ostringstream lines;
    findings.write(lines, file_);
    load.findings = lines.str();
    load.strip = checker.stripLines(file_, load.findings);
  }
  load.micros = microsSince(start);
  return load;
}

void Preview::report(const Load& load) {
  std::cerr << load.findings;
  std::cerr.flush();
}

bool Preview::start() {
  Load first = load();
  report(first);
  auto start = std::chrono::steady_clock::now();
  // Only a load without errors is shown, so that what is on screen is always
  // what the description says; until there is one, the findings are shown
  // alone.
  if (first.showable)
    showTree(first);
  else
    showFindings(first.strip);
  drawnAll();
  trace(gui_ ? "loaded" : "alone", first.micros, microsSince(start));
  return first.findings.empty();
}

void Preview::reload(bool always) {
  always_ = always_ || always;
  // Waiting for a window to be drawn runs the event loop, which can bring
  // the next save: it is loaded once this one is on screen.
  if (busy_) {
    again_ = true;
    return;
  }
  busy_ = true;
  do {
    again_ = false;
    reloadOnce();
  } while (again_);
  busy_ = false;
}

void Preview::reloadOnce() {
  Load next = load();
  if (next.unchanged) return;
  report(next);
  auto start = std::chrono::steady_clock::now();
  const char* state = next.showable ? "loaded" : gui_ ? "kept" : "alone";
  if (next.showable)
    showTree(next);
  else
    showFindings(next.strip);
  drawnAll();
  trace(state, next.micros, microsSince(start));
}

// Shows the new tree where the window on screen is, at the size the person
// gave that window unless the description changed its size, with its
// findings below it, then takes the old window away.
void Preview::showTree(Load& load) {
  Fl_Window* old = window();
  int oldW = old ? old->w() : 0, oldH = areaHeight();
  auto shown = std::make_unique<lodra::apps::ShownRoot>(load.gui->root());
  Fl_Window* next = shown->window();
  int givenW = next->w(), givenH = next->h();
  if (old) {
    bool sameSize = shown_ && givenW == givenW_ && givenH == givenH_;
    next->resize(old->x(), old->y(), sameSize ? oldW : givenW, sameSize ? oldH : givenH);
    ForcePosition::on(next);
  }
  removeStrip();  // from the old window, which goes
  if (!load.strip.empty()) attachStrip(next, load.strip, next->h());
  next->show();
  if (strip_) strip_->show();
  drawn(next);

  if (old) old->hide();
  alone_.reset();
  shown_ = std::move(shown);  // the old wrapper gives its root back first
  gui_ = std::move(load.gui);
  givenW_ = givenW;
  givenH_ = givenH;
}

// Puts a strip of `text` below the area of `win`: the window grows by the
// strip's height and the description's widgets keep their places. FLTK lays
// out a window's children from the box its resizable had: with the strip
// inside, the window's own box (or a resizable reaching below the area)
// would take the strip's height in, so a hidden box of the resizable's
// place within the area stands in for it while the strip is there.
void Preview::attachStrip(Fl_Window* win, const std::string& text, int area) {
  std::string shown = text;
  if (!shown.empty() && shown.back() == '\n') shown.pop_back();
  Fl_Group* current = Fl_Group::current();
  Fl_Group::current(nullptr);
  strip_ = std::make_unique<Strip>(shown, false);
  int w = win->w();
  int h = strip_->heightFor(w, kMostLines);
  resizable_ = win->resizable();
  if (resizable_) {
    int x0 = 0, y0 = 0, x1 = w, y1 = area;
    if (resizable_ != win) {
      x0 = std::max(x0, resizable_->x());
      y0 = std::max(y0, resizable_->y());
      x1 = std::min(x1, resizable_->x() + resizable_->w());
      y1 = std::min(y1, resizable_->y() + resizable_->h());
    }
    standIn_ = std::make_unique<Fl_Box>(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    standIn_->hide();
  }
  win->resizable(nullptr);
  win->size(w, area + h);  // without a resizable the children stay as they are
  if (standIn_) win->add(standIn_.get());
  win->add(strip_.get());
  strip_->resize(0, area, w, h);
  win->resizable(standIn_.get());
  defaultSizeRange(win);
  Fl_Group::current(current);
}

void Preview::showFindings(const std::string& lines) {
  if (shown_) {
    // A tree that stays: the new strip takes the old one's place.
    Fl_Window* win = shown_->window();
    int area = areaHeight();
    removeStrip();
    attachStrip(win, lines, area);
    if (win->shown()) strip_->show();
    return;
  }
  // Nothing to show but the findings: a window as large as they need, where
  // the last one was.
  std::string text = lines;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  removeStrip();
  Fl_Group* current = Fl_Group::current();
  Fl_Group::current(nullptr);
  strip_ = std::make_unique<Strip>(text, true);
  int w = std::min(std::max(strip_->widest(), 480), Fl::w() * 9 / 10);
  int most = std::max(1, (Fl::h() * 9 / 10 - 2 * kStripMargin) / Strip::lineHeight());
  int h = std::min(std::max(strip_->heightFor(w, most), 60), Fl::h() * 9 / 10);
  auto alone = std::make_unique<Fl_Window>(w, h);
  alone->end();
  alone->copy_label(("lodra-preview: " + file_).c_str());
  alone->resizable(alone.get());
  if (alone_) {
    alone->resize(alone_->x(), alone_->y(), w, h);
    ForcePosition::on(alone.get());
  }
  alone->add(strip_.get());
  strip_->resize(0, 0, w, h);
  alone->show();
  strip_->show();
  if (alone_) alone_->hide();
  alone_ = std::move(alone);
  Fl_Group::current(current);
}

void Preview::drawnAll() {
  if (strip_) drawn(strip_.get());
  drawn(window());
}

// Takes the strip out of its window and gives the window its resizable back.
void Preview::removeStrip() {
  if (!strip_) return;
  if (Fl_Window* win = strip_->window()) {
    win->remove(strip_.get());
    if (standIn_) win->remove(standIn_.get());
    if (shown_ && win == shown_->window()) {
      win->resizable(resizable_);
      defaultSizeRange(win);
    }
  }
  strip_.reset();
  standIn_.reset();
  resizable_ = nullptr;
}

// One line a state shown, for tests and the benchmark:
//   N STATE WxH+X+Y strip=none|#RRGGBB"TEXT"@WxH+X+Y load=US show=US at=US | "LABEL" ...
// STATE is loaded (a new tree, with a strip when it has findings), kept
// (findings; the tree stays) or alone (findings, no tree). The window's
// geometry takes the strip in; the strip's is within the window, and its
// colour is read back from the screen. The labels are those of the window's
// widgets in drawing order, load and show count microseconds, and at is when
// the state was drawn, in microseconds since the epoch.
void Preview::trace(const char* state, long long loadMicros, long long showMicros) {
  if (!trace_) return;
  Fl_Window* win = window();
  std::string line = std::to_string(++traced_) + ' ' + state + ' ' + std::to_string(win->w()) +
                     'x' + std::to_string(win->h()) + (win->x() < 0 ? "" : "+") +
                     std::to_string(win->x()) + (win->y() < 0 ? "" : "+") +
                     std::to_string(win->y()) + " strip=";
  if (strip_ && strip_->shown()) {
    unsigned char rgb[3] = {0, 0, 0};
    strip_->make_current();
    fl_read_image(rgb, strip_->w() - 2, 1, 1, 1);
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    line += colour + quoted(strip_->text().c_str()) + '@' + std::to_string(strip_->w()) + 'x' +
            std::to_string(strip_->h()) + '+' + std::to_string(strip_->x()) + '+' +
            std::to_string(strip_->y());
  } else {
    line += "none";
  }
  auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  line += " load=" + std::to_string(loadMicros) + " show=" + std::to_string(showMicros) +
          " at=" + std::to_string(now) + " |";
  // The labels of the tree on screen, depth first.
  std::vector<Fl_Widget*> pending;
  if (shown_) pending.push_back(win);
  while (!pending.empty()) {
    Fl_Widget* widget = pending.back();
    pending.pop_back();
    line += ' ' + quoted(widget->label());
    if (Fl_Group* group = widget->as_group())
      for (int i = group->children() - 1; i >= 0; --i)
        if (group->child(i) != strip_.get() && group->child(i) != standIn_.get())
          pending.push_back(group->child(i));
  }
  std::fprintf(trace_, "%s\n", line.c_str());
  std::fflush(trace_);
}

}  // namespace lodra::preview
