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
#include "common/Checker.h"
#include "common/Findings.h"
#include "common/ShowRoot.h"

namespace lodra::preview {

namespace {

const Fl_Color kStripColor = fl_rgb_color(178, 34, 34);
const Fl_Font kStripFont = FL_COURIER;
const int kStripTextSize = 12;
const int kStripMargin = 4;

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
  text.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = std::string("cannot read: ") + std::strerror(errno);
      close(fd);
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

// FLTK draws "@..." in a label as a symbol; "@@" is a literal "@".
std::string literalLabel(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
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

// The findings in a red strip across the bottom of the window on screen. It
// is a window of its own inside that window, so that the description's
// widgets, whatever they redraw, never draw over it.
class Strip : public Fl_Window {
 public:
  // `fill`: the strip is the whole of its window (a window of findings alone).
  Strip(const std::string& text, bool fill)
      : Fl_Window(0, 0, 1, 1), text_(literalLabel(text)), fill_(fill) {
    box_ = new Fl_Box(0, 0, 1, 1);  // the strip's child: deleted with it
    end();
    box_->box(FL_FLAT_BOX);
    box_->color(kStripColor);
    box_->labelcolor(FL_WHITE);
    box_->labelfont(kStripFont);
    box_->labelsize(kStripTextSize);
    box_->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_CLIP);
    box_->label(text_.c_str());
    box(FL_FLAT_BOX);
    color(kStripColor);
  }

  // The size the text needs, margins included.
  void textSize(int& w, int& h) const {
    fl_font(kStripFont, kStripTextSize);
    w = 0;
    h = 0;
    fl_measure(text_.c_str(), w, h, 0);
    w += 2 * kStripMargin;
    h += 2 * kStripMargin;
  }

  // Across the bottom of the parent window, as high as the text needs but no
  // more than half of it.
  void dock() {
    Fl_Window* parent = this->window();
    if (!parent) return;
    int w = parent->w(), h = parent->h();
    if (!fill_) {
      int textW, textH;
      textSize(textW, textH);
      h = std::max(1, std::min(textH, parent->h() / 2));
    }
    Fl_Window::resize(0, parent->h() - h, w, h);
    box_->resize(kStripMargin, kStripMargin, std::max(1, w - 2 * kStripMargin),
                 std::max(1, h - 2 * kStripMargin));
  }

  // When the parent is resized the strip stays docked, whatever the layout of
  // the description would make of it.
  void resize(int x, int y, int w, int h) override {
    if (this->window())
      dock();
    else
      Fl_Window::resize(x, y, w, h);
  }

  const std::string& text() const { return text_; }

 private:
  Fl_Box* box_;
  std::string text_;
  bool fill_;
};

struct Preview::Load {
  std::string text;
  std::unique_ptr<lodra::GUI> gui;
  // The checker's findings, a line each; the tree is shown when the library
  // built it without an error, whatever the findings.
  std::string findings;
  bool showable = false;
  bool unchanged = false;
  long long micros = 0;
};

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
    load.findings = file_ + ": error: " + reason + '\n';
  } else if (!load.unchanged) {
    check::Findings findings;
    check::Checker checker(findings, nullptr);
    lodra::LoadOptions options;
    options.observer = &checker;
    options.translator = translator_;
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
  if (first.showable) showTree(first);
  if (!first.findings.empty()) showFindings(first.findings);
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
  if (next.showable) showTree(next);
  if (!next.findings.empty()) showFindings(next.findings);
  drawnAll();
  trace(state, next.micros, microsSince(start));
}

// Shows the new tree where the window on screen is, at the size the person
// gave that window unless the description changed its size, then takes the
// old window away.
void Preview::showTree(Load& load) {
  Fl_Window* old = window();
  auto shown = std::make_unique<lodra::apps::ShownRoot>(load.gui->root());
  Fl_Window* next = shown->window();
  int givenW = next->w(), givenH = next->h();
  if (old) {
    bool sameSize = shown_ && givenW == givenW_ && givenH == givenH_;
    next->resize(old->x(), old->y(), sameSize ? old->w() : givenW, sameSize ? old->h() : givenH);
    ForcePosition::on(next);
  }
  next->show();
  drawn(next);

  removeStrip();
  if (old) old->hide();
  alone_.reset();
  shown_ = std::move(shown);  // the old wrapper gives its root back first
  gui_ = std::move(load.gui);
  givenW_ = givenW;
  givenH_ = givenH;
}

void Preview::showFindings(const std::string& lines) {
  std::string text = lines;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  removeStrip();
  Fl_Group* current = Fl_Group::current();
  Fl_Group::current(nullptr);
  strip_ = std::make_unique<Strip>(text, !shown_);
  if (!shown_) {
    // Nothing to show but the findings: a window as large as they need,
    // where the last one was.
    int w, h;
    strip_->textSize(w, h);
    w = std::min(std::max(w, 480), Fl::w() * 9 / 10);
    h = std::min(std::max(h, 60), Fl::h() * 9 / 10);
    auto alone = std::make_unique<Fl_Window>(w, h);
    alone->end();
    alone->copy_label(("lodra-preview: " + file_).c_str());
    alone->resizable(alone.get());
    if (alone_) {
      alone->resize(alone_->x(), alone_->y(), w, h);
      ForcePosition::on(alone.get());
    }
    alone->add(strip_.get());
    strip_->dock();
    alone->show();
    if (alone_) alone_->hide();
    alone_ = std::move(alone);
  } else {
    shown_->window()->add(strip_.get());
    strip_->dock();
  }
  Fl_Group::current(current);
  if (window()->shown()) strip_->show();
}

void Preview::drawnAll() {
  if (strip_) drawn(strip_.get());
  drawn(window());
}

void Preview::removeStrip() {
  if (!strip_) return;
  if (Fl_Group* parent = strip_->parent()) parent->remove(strip_.get());
  strip_.reset();
}

// One line a state shown, for tests and the benchmark:
//   N STATE WxH+X+Y strip=none|#RRGGBB["TEXT"] load=US show=US at=US | "LABEL" ...
// STATE is loaded (a new tree, with a strip when it has findings), kept
// (findings; the tree stays) or alone (findings, no tree). The strip's
// colour is read back from the screen, the labels are those of the window's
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
    line += colour + quoted(strip_->text().c_str());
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
        if (group->child(i) != strip_.get()) pending.push_back(group->child(i));
  }
  std::fprintf(trace_, "%s\n", line.c_str());
  std::fflush(trace_);
}

}  // namespace lodra::preview
