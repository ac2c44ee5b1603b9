// Load benchmark: what lodra adds to the two costs a load cannot avoid,
// parsing the XML and constructing the widgets.
//
// For each size it writes a description of N leaf widgets (a window holding
// blocks of 10 rows of 10 widgets, cycling button, input, slider and
// checkButton, each with x, y, w, h, label and id, geometry relative to the
// parent) and times, in this process:
//   lodra   GUI loaded from the file, then destroyed;
//   expat   the same file fed to expat in the same 512-byte pieces, with start
//           and end handlers that only count;
//   onepass the minimal one-pass loader (OnePass.cpp): the least any loader
//           of these descriptions does, the honest limit;
//   observed  lodra again, with a load observer that asks for every detail
//           (positions, placements, attribute outcomes), as lodra-check does;
//   direct  the same tree built with FLTK classes from a list prepared before
//           the clock starts, then deleted.
// Every run is timed from a trimmed heap and again on the heap the run before
// left, under one heap policy for the process (setHeapPolicy); cold first
// loads are timed in a process each (this program run again with --cold).
// Peak memory of lodra and of the direct build is measured in child processes
// (this program run again with --memory) so that neither sees the other's heap,
// for lodra also on the description with an id on every element. Instructions
// are counted by callgrind, one child per contender (this program run again
// with --count under valgrind), over one steady load and teardown.
//
//   lodra_bench [--sizes 1000,10000,100000] [--reps N] [--ids leaves|all]
//               [--instructions-at 10000 (0: none)] [--instructions (only them)]
//   lodra_bench --profile lodra|onepass|expat|direct N REPS [--ids all]   (a loop for a profiler)
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no
//       lodra_bench --count lodra|onepass|expat|direct N leaves|all   (one steady run)
//   lodra_bench --cold lodra|onepass|expat|direct N FILE   (one first load, in ms)
//   lodra_bench --write-form N DIR   (the start-up comparison's form.xml and form.fl)
//
// Nothing is shown, so no display is needed.
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <expat.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>

#include "OnePass.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LODRA_BENCH_CALLGRIND 1
#endif

namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------
// The test tree

enum Kind { Button, Input, Slider, CheckButton, BeginGroup, EndGroup };
const char* const kTags[] = {"button", "input", "slider", "checkButton"};
const char* const kLabels[] = {"Button", "Input", "Slider", "Check"};

constexpr int kPerRow = 10;
constexpr int kRowsPerBlock = 10;
constexpr int kBlocksPerLine = 10;
constexpr int kWidgetW = 60, kWidgetH = 20, kStepX = 64, kStepY = 24;
constexpr int kRowW = kPerRow * kStepX, kBlockW = kRowW + 20;
constexpr int kBlockH = kRowsPerBlock * kStepY + 10;

// One step of the direct build, in document order; geometry is
// window-relative, as FLTK 1.3 wants it.
struct Item {
  Kind kind;
  int x, y, w, h;
  std::string label;
};

struct Tree {
  int windowW = 0, windowH = 0;
  int ids = 0;  // elements that carry an id
  std::vector<Item> items;
};

// Builds the description (geometry relative to the parent) and the matching
// list for the direct build (geometry relative to the window) together.
// With `everyId` the window and every group carry an id too.
Tree makeTree(int widgets, std::string* xml, bool everyId = false) {
  Tree tree;
  int rows = (widgets + kPerRow - 1) / kPerRow;
  int blocks = (rows + kRowsPerBlock - 1) / kRowsPerBlock;
  int lines = (blocks + kBlocksPerLine - 1) / kBlocksPerLine;
  tree.windowW = std::min(blocks, kBlocksPerLine) * kBlockW;
  tree.windowH = lines * kBlockH;
  tree.items.reserve(widgets + 2 * (rows + blocks));
  std::string out;
  if (xml) out.reserve(static_cast<size_t>(widgets) * 110);
  char line[256];
  std::snprintf(line, sizeof line, "<?xml version=\"1.0\"?>\n<window w=\"%d\" h=\"%d\"%s>\n",
                tree.windowW, tree.windowH, everyId ? " id=\"window\"" : "");
  auto emit = [&](const char* text) {
    if (xml) out += text;
  };
  emit(line);
  int n = 0;
  for (int b = 0; b < blocks && n < widgets; ++b) {
    int bx = (b % kBlocksPerLine) * kBlockW, by = (b / kBlocksPerLine) * kBlockH;
    int bh = std::min(kRowsPerBlock, rows - b * kRowsPerBlock) * kStepY;
    char id[32] = "";
    if (everyId) std::snprintf(id, sizeof id, " id=\"b%d\"", b);
    std::snprintf(line, sizeof line, " <group x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\"%s>\n", bx, by,
                  kRowW, bh, id);
    emit(line);
    tree.items.push_back({BeginGroup, bx, by, kRowW, bh, {}});
    for (int r = 0; r < kRowsPerBlock && n < widgets; ++r) {
      int ry = r * kStepY;
      if (everyId) std::snprintf(id, sizeof id, " id=\"b%dr%d\"", b, r);
      std::snprintf(line, sizeof line, "  <group x=\"0\" y=\"%d\" w=\"%d\" h=\"%d\"%s>\n", ry,
                    kRowW, kWidgetH, id);
      emit(line);
      tree.items.push_back({BeginGroup, bx, by + ry, kRowW, kWidgetH, {}});
      for (int c = 0; c < kPerRow && n < widgets; ++c, ++n) {
        Kind kind = static_cast<Kind>(n % 4);
        int wx = c * kStepX;
        std::string label = kLabels[kind] + (" " + std::to_string(n));
        std::snprintf(line, sizeof line,
                      "   <%s x=\"%d\" y=\"0\" w=\"%d\" h=\"%d\" label=\"%s\" id=\"w%d\"/>\n",
                      kTags[kind], wx, kWidgetW, kWidgetH, label.c_str(), n);
        emit(line);
        tree.items.push_back({kind, bx + wx, by + ry, kWidgetW, kWidgetH, std::move(label)});
      }
      emit("  </group>\n");
      tree.items.push_back({EndGroup, 0, 0, 0, 0, {}});
    }
    emit(" </group>\n");
    tree.items.push_back({EndGroup, 0, 0, 0, 0, {}});
  }
  emit("</window>\n");
  if (xml) *xml = std::move(out);
  tree.ids = everyId ? static_cast<int>(1 + n + (tree.items.size() - n) / 2) : n;
  return tree;
}

std::string fileFor(const std::string& dir, int widgets) {
  return dir + "/tree-" + std::to_string(widgets) + ".xml";
}

// ---------------------------------------------------------------------------
// The three contenders

Fl_Window* buildDirect(const Tree& tree) {
  Fl_Group* saved = Fl_Group::current();
  auto* window = new Fl_Window(tree.windowW, tree.windowH);  // begins itself
  Fl_Widget* w = nullptr;
  for (const Item& item : tree.items) {
    switch (item.kind) {
      case Button:
        w = new Fl_Button(item.x, item.y, item.w, item.h);
        break;
      case Input:
        w = new Fl_Input(item.x, item.y, item.w, item.h);
        break;
      case Slider:
        w = new Fl_Slider(item.x, item.y, item.w, item.h);
        break;
      case CheckButton:
        w = new Fl_Check_Button(item.x, item.y, item.w, item.h);
        break;
      case BeginGroup:
        new Fl_Group(item.x, item.y, item.w, item.h);
        continue;  // begins itself
      case EndGroup:
        Fl_Group::current()->end();
        continue;
    }
    w->copy_label(item.label.c_str());
  }
  window->end();
  Fl_Group::current(saved);
  return window;
}

struct Count {
  long starts = 0, ends = 0;
};

void XMLCALL countStart(void* data, const char*, const char**) {
  ++static_cast<Count*>(data)->starts;
}
void XMLCALL countEnd(void* data, const char*) {
  ++static_cast<Count*>(data)->ends;
}

// Fed exactly as the load feeds it: a fresh 512-byte parser buffer per read.
long parseExpat(const char* file) {
  std::ifstream in(file, std::ios::in | std::ios::binary);
  XML_Parser parser = XML_ParserCreate(nullptr);
  Count count;
  XML_SetUserData(parser, &count);
  XML_SetElementHandler(parser, countStart, countEnd);
  for (;;) {
    void* buffer = XML_GetBuffer(parser, 512);
    in.read(static_cast<char*>(buffer), 512);
    std::streamsize got = in.gcount();
    bool last = got <= 3;
    if (XML_ParseBuffer(parser, static_cast<int>(got), last) == XML_STATUS_ERROR) {
      count.starts = -1;
      break;
    }
    if (last) break;
  }
  XML_ParserFree(parser);
  return count.starts == count.ends ? count.starts : -1;
}

// ---------------------------------------------------------------------------
// Checks that the load built what the direct build builds, so that the
// timings compare the same work.

// `pairs`, when given, receives each widget of `a` with its counterpart.
bool sameTree(const Fl_Widget* a, const Fl_Widget* b, std::string& why,
              std::unordered_map<const Fl_Widget*, const Fl_Widget*>* pairs = nullptr) {
  if (pairs) (*pairs)[a] = b;
  auto describe = [](const Fl_Widget* w) {
    return std::string(w->label() ? w->label() : "-") + " " + std::to_string(w->x()) + "," +
           std::to_string(w->y()) + " " + std::to_string(w->w()) + "x" + std::to_string(w->h());
  };
  std::string da = describe(a), db = describe(b);
  bool sameClass = (dynamic_cast<const Fl_Check_Button*>(a) != nullptr) ==
                       (dynamic_cast<const Fl_Check_Button*>(b) != nullptr) &&
                   (dynamic_cast<const Fl_Button*>(a) != nullptr) ==
                       (dynamic_cast<const Fl_Button*>(b) != nullptr) &&
                   (dynamic_cast<const Fl_Input*>(a) != nullptr) ==
                       (dynamic_cast<const Fl_Input*>(b) != nullptr) &&
                   (dynamic_cast<const Fl_Slider*>(a) != nullptr) ==
                       (dynamic_cast<const Fl_Slider*>(b) != nullptr);
  if (da != db || !sameClass) {
    why = "lodra built \"" + da + "\" where the other has \"" + db + "\"";
    return false;
  }
  const Fl_Group* ga = const_cast<Fl_Widget*>(a)->as_group();
  const Fl_Group* gb = const_cast<Fl_Widget*>(b)->as_group();
  int na = ga ? ga->children() : 0, nb = gb ? gb->children() : 0;
  if (na != nb) {
    why = "\"" + da + "\" has " + std::to_string(na) + " children, not " + std::to_string(nb);
    return false;
  }
  for (int i = 0; i < na; ++i)
    if (!sameTree(ga->child(i), gb->child(i), why, pairs)) return false;
  return true;
}

bool checkLoad(const char* file, const Tree& tree) {
  lodra::GUI gui(file);
  if (!gui.errors().empty()) {
    std::fprintf(stderr, "lodra reported errors on %s:\n", file);
    for (const lodra::Error* e : gui.errors())
      std::fprintf(stderr, "  %d: %s\n", e->line(), e->what());
    return false;
  }
  if (!gui.root() || !dynamic_cast<Fl_Window*>(gui.root())) {
    std::fprintf(stderr, "lodra built no window from %s\n", file);
    return false;
  }
  if (gui.ids().size() != static_cast<size_t>(tree.ids) || !gui.find("w0") ||
      std::strcmp(gui.find("w0")->label(), "Button 0") != 0) {
    std::fprintf(stderr, "lodra recorded %zu ids, not %d\n", gui.ids().size(), tree.ids);
    return false;
  }
  Fl_Window* direct = buildDirect(tree);
  std::string why;
  bool same = sameTree(gui.root(), direct, why);
  delete direct;
  if (!same) {
    std::fprintf(stderr, "trees differ from the direct build: %s\n", why.c_str());
    return false;
  }
  // The one-pass loader: the same tree, and every id on the same widget.
  onepass::Load one(file);
  std::unordered_map<const Fl_Widget*, const Fl_Widget*> pairs;
  if (!one.problems().empty() || !one.root()) {
    std::fprintf(stderr, "the one-pass loader failed on %s: %d: %s\n", file,
                 one.problems().empty() ? 0 : one.problems()[0].line,
                 one.problems().empty() ? "no root" : one.problems()[0].text.c_str());
    return false;
  }
  if (!sameTree(gui.root(), one.root(), why, &pairs)) {
    std::fprintf(stderr, "trees differ from the one-pass loader: %s\n", why.c_str());
    return false;
  }
  if (one.ids() != gui.ids().size()) {
    std::fprintf(stderr, "the one-pass loader recorded %zu ids, lodra %zu\n", one.ids(),
                 gui.ids().size());
    return false;
  }
  for (const lodra::IdEntry& e : gui.ids()) {
    if (one.find(e.key) != pairs[e.widget]) {
      std::fprintf(stderr, "id \"%s\" is on another widget in the one-pass load\n", e.key);
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Timing

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// glibc defers merging freed small blocks until the next large allocation.
// Forcing it at the end of each teardown charges every contender for its own
// frees instead of the one that happens to run next.
void settleHeap() {
  void* block = std::malloc(64 * 1024);
  std::free(block);
}

// Gives every free page back before a timed run, so that each run starts
// from the same heap, pays for the memory it touches itself, and inherits
// nothing from the contender before it.
void freshHeap() {
  malloc_trim(0);
}

struct Samples {
  std::vector<double> total, build, teardown;
  double median(std::vector<double> v) const {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  }
};

// How a timed run finds the heap. Trimmed: every free page given back
// before the run (outside the clock), so that it pays for the memory it
// touches. Kept: the pages the run before left (never trimmed at a teardown,
// see setHeapPolicy), as in a program that loads again and again.
enum class Heap { Trimmed, Kept };

// Times make() and then drop(what it made), with the heap settled inside
// the clock. `build` and `teardown` stay empty for a contender without one.
template <class Make, class Drop>
void timeRun(Heap heap, Samples& s, Make make, Drop drop) {
  if (heap == Heap::Trimmed) freshHeap();
  auto t0 = Clock::now();
  auto made = make();
  auto t1 = Clock::now();
  drop(made);
  settleHeap();
  auto t2 = Clock::now();
  s.build.push_back(seconds(t1 - t0));
  s.teardown.push_back(seconds(t2 - t1));
  s.total.push_back(seconds(t2 - t0));
}

void timeLodra(const char* file, Samples& s, Heap heap = Heap::Trimmed) {
  timeRun(
      heap, s, [&] { return new lodra::GUI(file); }, [](lodra::GUI* gui) { delete gui; });
}

void timeOnePass(const char* file, Samples& s, Heap heap = Heap::Trimmed) {
  timeRun(
      heap, s, [&] { return new onepass::Load(file); }, [](onepass::Load* load) { delete load; });
}

// Asks for every detail a load can tell, as lodra-check does, and only
// counts: the price of observing a load.
struct Watch : lodra::LoadObserver {
  long seen = 0;
  void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override { ++seen; }
  void elementDetails(const lodra::ElementReport& e) override { seen += e.attributeCount; }
  void elementEnded(const char*, Fl_Widget*, int) override { ++seen; }
};

void timeObserved(const char* file, Samples& s) {
  Watch watch;
  timeRun(
      Heap::Trimmed, s, [&] { return new lodra::GUI(file, &watch); },
      [](lodra::GUI* gui) { delete gui; });
}

void timeDirect(const Tree& tree, Samples& s, Heap heap = Heap::Trimmed) {
  timeRun(
      heap, s, [&] { return buildDirect(tree); }, [](Fl_Window* window) { delete window; });
}

void timeExpat(const char* file, Samples& s, Heap heap = Heap::Trimmed) {
  timeRun(
      heap, s, [&] { return parseExpat(file); }, [](long) {});
}

// One heap policy for the whole process and every contender, set before
// anything is allocated: glibc never trims the top of the heap at a free
// (only malloc_trim does, where a Trimmed run asks for it), grows it by a
// fixed pad, and maps blocks of 256 KiB or more on their own, a threshold
// that stays fixed instead of rising with what was freed. Otherwise whether
// a teardown happens to give the top back, and where the threshold stands,
// depend on the contender's layout and move a large load by some 5 %.
void setHeapPolicy() {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 128 * 1024);
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

// ---------------------------------------------------------------------------
// Memory, in a child process per contender

struct Memory {
  long rssBase = 0, rssPeak = 0;    // KiB: resident set before, peak after
  long heapBase = 0, heapPeak = 0;  // bytes in use, mallinfo2
  bool ok = false;
  long rssGrowth() const { return rssPeak - rssBase; }
  long heapGrowth() const { return heapPeak - heapBase; }
};

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1.
long statusKib(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      kib = std::atol(line + length + 1);
      break;
    }
  std::fclose(status);
  return kib;
}

// Starts the peak resident set afresh at the current one, so that what the
// preparation allocated and freed does not count.
void resetPeakRss() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// Bytes of the process's private anonymous mappings other than the heap:
// the blocks that glibc maps on their own and what a library maps itself
// (lodra's large id tables), whether touched yet or not.
long anonymousMapped() {
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return 0;
  char line[512];
  long bytes = 0;
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long start = 0, end = 0;
    char perms[8] = {};
    int path = 0;
    if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %n", &start, &end, perms, &path) < 3) continue;
    bool anonymous = path == 0 || line[path] == '\n' || line[path] == '\0';
    if (anonymous && perms[0] == 'r' && perms[1] == 'w') bytes += static_cast<long>(end - start);
  }
  std::fclose(maps);
  return bytes;
}

// Bytes in use on the heap and in anonymous mappings (large blocks mapped
// by glibc or by the library itself, such as a big id table).
long heapInUse() {
  struct mallinfo2 info = mallinfo2();
  return static_cast<long>(info.uordblks) + anonymousMapped();
}

// The child side: builds once and reports the memory around the build.
int memoryChild(const std::string& mode, int widgets, const char* file) {
  Tree tree;
  if (mode == "direct") tree = makeTree(widgets, nullptr);
  // One small build first, so that the code pages it faults in and the
  // one-time allocations of the libraries do not count as tree memory.
  if (mode == "direct") {
    delete buildDirect(makeTree(40, nullptr));
  } else {
    std::istringstream small(
        "<window><group><button/><input/><slider/><checkButton/></group></window>");
    lodra::GUI warm(small);
  }
  resetPeakRss();
  long rssBase = statusKib("VmRSS"), heapBase = heapInUse();
  long rssPeak = 0, heapPeak = 0;
  // Read before the teardown: free() may give the top of the heap back to
  // the system, and the peak is reached when the tree is complete.
  if (mode == "direct") {
    Fl_Window* window = buildDirect(tree);
    rssPeak = statusKib("VmHWM");
    heapPeak = heapInUse();
    delete window;
  } else {
    auto* gui = new lodra::GUI(file);
    rssPeak = statusKib("VmHWM");
    heapPeak = heapInUse();
    delete gui;
  }
  std::printf("%ld %ld %ld %ld\n", rssBase, rssPeak, heapBase, heapPeak);
  return rssBase < 0 || rssPeak < 0;
}

Memory measureMemory(const char* self, const char* mode, int widgets, const std::string& file) {
  Memory m;
  int fds[2];
  if (pipe(fds) != 0) return m;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::string n = std::to_string(widgets);
    // This very program; a bare name from PATH is found as /proc/self/exe.
    const char* path = std::strchr(self, '/') ? self : "/proc/self/exe";
    execl(path, self, "--memory", mode, n.c_str(), file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return m;
  }
  char text[256] = {};
  size_t got = 0;
  ssize_t r;
  while (got < sizeof text - 1 && (r = read(fds[0], text + got, sizeof text - 1 - got)) > 0)
    got += static_cast<size_t>(r);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  m.ok =
      WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
      std::sscanf(text, "%ld %ld %ld %ld", &m.rssBase, &m.rssPeak, &m.heapBase, &m.heapPeak) == 4;
  return m;
}

// ---------------------------------------------------------------------------

std::vector<int> parseSizes(const char* text) {
  std::vector<int> sizes;
  for (const char* p = text; *p;) {
    char* end;
    long n = std::strtol(p, &end, 10);
    if (end == p || n <= 0 || n > 10000000) return {};
    sizes.push_back(static_cast<int>(n));
    p = *end == ',' ? end + 1 : end;
    if (*end && *end != ',') return {};
  }
  return sizes;
}

int usage() {
  std::fprintf(stderr,
               "usage: lodra_bench [--sizes N,N,...] [--reps N] [--ids leaves|all]\n"
               "                   [--instructions-at N] [--instructions]\n"
               "       lodra_bench --profile lodra|onepass|expat|direct N REPS [--ids leaves|all]\n"
               "       lodra_bench --count lodra|onepass|expat|direct N leaves|all   (under "
               "callgrind)\n"
               "       lodra_bench --cold lodra|onepass|expat|direct N FILE   (one first load)\n"
               "       lodra_bench --write-form N DIR   (DIR/form.xml and DIR/form.fl)\n");
  return 2;
}

std::string makeTempDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lodra-bench-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::out | std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

// Writes the description of `widgets` widgets to DIR/form.xml and the same
// window as a FLUID design to DIR/form.fl (window-relative geometry, the same
// labels), for the start-up comparison: `fluid -c form.fl` makes a program
// whose main() builds and shows it.
int writeForm(int widgets, const char* dir) {
  std::string xml;
  Tree tree = makeTree(widgets, &xml);
  std::string fl =
      "# data file for the Fltk User Interface Designer (fluid)\nversion 1.0308\n"
      "header_name {.h}\ncode_name {.cxx}\nFunction {} {open\n} {\n";
  char line[256];
  std::snprintf(line, sizeof line,
                "Fl_Window {} {open\nxywh {0 0 %d %d} type Single visible\n} {\n", tree.windowW,
                tree.windowH);
  fl += line;
  const char* const classes[] = {"Fl_Button", "Fl_Input", "Fl_Slider", "Fl_Check_Button"};
  for (const Item& item : tree.items) {
    if (item.kind == EndGroup) {
      fl += "}\n";
      continue;
    }
    const char* type = item.kind == BeginGroup ? "Fl_Group" : classes[item.kind];
    std::snprintf(line, sizeof line, "%s {} {%s%s%s\nxywh {%d %d %d %d}\n}%s\n", type,
                  item.kind == BeginGroup ? "open" : "", item.label.empty() ? "" : "\nlabel {",
                  item.label.empty() ? "" : (item.label + "}").c_str(), item.x, item.y, item.w,
                  item.h, item.kind == BeginGroup ? " {" : "");
    fl += line;
  }
  fl += "}\n}\n";
  std::string base(dir);
  return writeFile(base + "/form.xml", xml) && writeFile(base + "/form.fl", fl) ? 0 : 1;
}

// Runs one contender in a loop, for perf or callgrind.
int profile(const std::string& mode, int widgets, int reps, bool everyId) {
  std::string dir = makeTempDir();
  if (dir.empty()) return 1;
  std::string xml;
  Tree tree = makeTree(widgets, &xml, everyId);
  std::string file = fileFor(dir, widgets);
  if (!writeFile(file, xml)) return 1;
  Samples s;
  for (int i = 0; i < reps; ++i) {
    if (mode == "lodra")
      timeLodra(file.c_str(), s);
    else if (mode == "onepass")
      timeOnePass(file.c_str(), s);
    else if (mode == "expat")
      timeExpat(file.c_str(), s);
    else
      timeDirect(tree, s);
  }
  std::printf("%s %d widgets: median %.3f ms over %d runs\n", mode.c_str(), widgets,
              s.median(s.total) * 1e3, reps);
  std::remove(file.c_str());
  rmdir(dir.c_str());
  return 0;
}

// ---------------------------------------------------------------------------
// Instructions, counted by callgrind in a child process per contender

// Steady runs counted per contender. expat salts its hash tables afresh for
// each parser, which moves its count by a few tenths of a percent; the mean
// of several runs moves less.
constexpr int kCountedRuns = 5;

// The child side, run under callgrind with collection off: one load (or
// build) to warm up, then kCountedRuns more with collection on, each from a
// trimmed heap, teardown included, as a timed run.
int countChild(const std::string& mode, int widgets, bool everyId) {
  std::string dir = makeTempDir();
  if (dir.empty()) return 1;
  std::string xml;
  Tree tree = makeTree(widgets, &xml, everyId);
  std::string file = fileFor(dir, widgets);
  int status = writeFile(file, xml) ? 0 : 1;
  xml.clear();
  xml.shrink_to_fit();
  auto once = [&] {
    if (mode == "lodra") {
      delete new lodra::GUI(file.c_str());
    } else if (mode == "onepass") {
      delete new onepass::Load(file.c_str());
    } else if (mode == "expat") {
      parseExpat(file.c_str());
    } else {
      delete buildDirect(tree);
    }
    settleHeap();
  };
  if (status == 0) {
    once();
#ifdef LODRA_BENCH_CALLGRIND
    CALLGRIND_START_INSTRUMENTATION;
#endif
    for (int i = 0; i < kCountedRuns; ++i) {
      freshHeap();
#ifdef LODRA_BENCH_CALLGRIND
      CALLGRIND_TOGGLE_COLLECT;
#endif
      once();
#ifdef LODRA_BENCH_CALLGRIND
      CALLGRIND_TOGGLE_COLLECT;
#endif
    }
#ifdef LODRA_BENCH_CALLGRIND
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
  }
  std::remove(file.c_str());
  rmdir(dir.c_str());
  return status;
}

// ---------------------------------------------------------------------------
// Cold first loads, each in a process of its own

// The child side: the process's first load (or build) and its teardown,
// with nothing of lodra, the one-pass loader or FLTK used before it; what a
// program pays that loads once. Prints the milliseconds.
int coldChild(const std::string& mode, int widgets, const char* file) {
  Tree tree;
  if (mode == "direct") tree = makeTree(widgets, nullptr);  // outside the clock
  Samples s;
  if (mode == "lodra")
    timeLodra(file, s, Heap::Kept);
  else if (mode == "onepass")
    timeOnePass(file, s, Heap::Kept);
  else if (mode == "expat")
    timeExpat(file, s, Heap::Kept);
  else
    timeDirect(tree, s, Heap::Kept);
  std::printf("%.6f\n", s.total[0] * 1e3);
  return 0;
}

// Runs this program again with `args` and returns what it printed, or an
// empty text when it failed.
std::string runSelf(const char* self, const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(self));
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    const char* path = std::strchr(self, '/') ? self : "/proc/self/exe";
    execv(path, argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string text;
  char buffer[256];
  ssize_t r;
  while (pid > 0 && (r = read(fds[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(r));
  close(fds[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  return text;
}

// The path of this program, for valgrind to run it again.
std::string selfPath() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  path[n] = '\0';
  return path;
}

// Instructions that callgrind counted in one steady run of `mode`, or -1.
long long countInstructions(const char* mode, int widgets, bool everyId, const std::string& dir) {
  std::string self = selfPath(), out = dir + "/callgrind." + mode;
  if (self.empty()) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    std::string outOption = "--callgrind-out-file=" + out, n = std::to_string(widgets);
    execlp("valgrind", "valgrind", "--tool=callgrind", "--instr-atstart=no", "--collect-atstart=no",
           outOption.c_str(), self.c_str(), "--count", mode, n.c_str(), everyId ? "all" : "leaves",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  long long count = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    std::ifstream in(out);
    std::string line;
    // With collection toggled by the program, "summary:" may stay 0 and
    // "totals:" holds the count.
    while (std::getline(in, line)) {
      if (line.compare(0, 8, "summary:") == 0 || line.compare(0, 7, "totals:") == 0)
        count = std::max(count, std::atoll(line.c_str() + line.find(':') + 1));
    }
  }
  std::remove(out.c_str());
  return count < 0 ? -1 : count / kCountedRuns;
}

// ---------------------------------------------------------------------------

// The timings of one size under one way of finding the heap.
struct Timings {
  Samples lodra, onepass, expat, direct;
};

struct Row {
  int widgets;
  Timings trimmed, kept, cold;
  Samples observed;
  Memory memLodra, memLodraEveryId, memDirect;
};

struct Instructions {
  int widgets = 0;
  long long lodra = -1, onepass = -1, expat = -1, direct = -1;
  bool ok() const { return lodra > 0 && onepass > 0 && expat > 0 && direct > 0; }
  double ratio() const { return static_cast<double>(lodra) / static_cast<double>(expat + direct); }
  double ratioOnePass() const { return static_cast<double>(lodra) / static_cast<double>(onepass); }
};

void printInstructions(const Instructions& c, bool everyId) {
  auto perWidget = [&](long long n) { return static_cast<double>(n) / c.widgets; };
  std::printf(
      "Instructions of a steady load and teardown (callgrind, mean of 5), %d widgets%s, per "
      "widget\n"
      "limit = expat + direct; ratio = lodra / limit; one-pass = lodra / the one-pass loader\n\n",
      c.widgets, everyId ? ", an id on every element" : "");
  std::printf("%10s  %10s  %10s  %10s  %10s  %6s  %8s  %8s\n", "lodra", "one-pass", "expat",
              "direct", "limit", "ratio", "one-pass", "1p/limit");
  std::printf("%10.0f  %10.0f  %10.0f  %10.0f  %10.0f  %6.3f  %8.3f  %8.3f\n", perWidget(c.lodra),
              perWidget(c.onepass), perWidget(c.expat), perWidget(c.direct),
              perWidget(c.expat + c.direct), c.ratio(), c.ratioOnePass(),
              static_cast<double>(c.onepass) / static_cast<double>(c.expat + c.direct));
}

}  // namespace

int main(int argc, char** argv) {
  setHeapPolicy();
  if (argc == 5 && std::strcmp(argv[1], "--memory") == 0)
    return memoryChild(argv[2], std::atoi(argv[3]), argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "--count") == 0)
    return countChild(argv[2], std::atoi(argv[3]), std::strcmp(argv[4], "all") == 0);
  if (argc == 5 && std::strcmp(argv[1], "--cold") == 0)
    return coldChild(argv[2], std::atoi(argv[3]), argv[4]);
  if (argc == 4 && std::strcmp(argv[1], "--write-form") == 0)
    return writeForm(std::atoi(argv[2]), argv[3]);
  if ((argc == 5 || argc == 7) && std::strcmp(argv[1], "--profile") == 0) {
    bool everyId =
        argc == 7 && std::strcmp(argv[5], "--ids") == 0 && std::strcmp(argv[6], "all") == 0;
    return profile(argv[2], std::atoi(argv[3]), std::max(1, std::atoi(argv[4])), everyId);
  }

  std::vector<int> sizes = {1000, 10000, 100000};
  int rounds = 7;
  int instructionsAt = 10000;
  bool onlyInstructions = false, everyId = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
      sizes = parseSizes(argv[++i]);
      if (sizes.empty()) return usage();
    } else if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
      if (rounds <= 0) return usage();
    } else if (std::strcmp(argv[i], "--instructions-at") == 0 && i + 1 < argc) {
      instructionsAt = std::atoi(argv[++i]);
      if (instructionsAt < 0) return usage();
    } else if (std::strcmp(argv[i], "--instructions") == 0) {
      onlyInstructions = true;
    } else if (std::strcmp(argv[i], "--ids") == 0 && i + 1 < argc) {
      ++i;
      if (std::strcmp(argv[i], "all") != 0 && std::strcmp(argv[i], "leaves") != 0) return usage();
      everyId = std::strcmp(argv[i], "all") == 0;
    } else {
      return usage();
    }
  }
  if (onlyInstructions) {
    sizes.clear();
    if (instructionsAt == 0) return usage();
  }

  std::string dir = makeTempDir();
  if (dir.empty()) {
    std::fprintf(stderr, "cannot make a temporary directory\n");
    return 1;
  }
  struct Case {
    Row row;
    Tree tree;
    std::string file, fileEveryId;
    int runsPerRound;
  };
  std::vector<Case> cases;
  int status = 0;
  int largest = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
  for (int widgets : sizes) {
    Case c;
    c.row.widgets = widgets;
    std::string xml, xmlEveryId;
    // The timed description, and the one with an id on every element that
    // the memory table measures too (the same file when it is the timed one).
    c.tree = makeTree(widgets, &xml, everyId);
    Tree treeEveryId = makeTree(widgets, &xmlEveryId, true);
    c.file = fileFor(dir, widgets);
    c.fileEveryId = dir + "/tree-" + std::to_string(widgets) + "-ids.xml";
    // Every size gets about the same time per round.
    c.runsPerRound = std::max(1, largest / widgets);
    bool written = writeFile(c.file, xml) && writeFile(c.fileEveryId, xmlEveryId);
    long elements = written ? parseExpat(c.file.c_str()) : -1;
    long expected = 1 + widgets + static_cast<long>(c.tree.items.size() - widgets) / 2;
    if (!written || elements != expected) {
      std::fprintf(stderr, "cannot write or parse %s\n", c.file.c_str());
      status = 1;
    } else if (!checkLoad(c.file.c_str(), c.tree) ||
               !checkLoad(c.fileEveryId.c_str(), treeEveryId)) {
      status = 1;
    }
    cases.push_back(std::move(c));
    if (status) break;
  }

  if (status == 0) {
    // Rounds over every size, the contenders and both heap policies taking
    // turns within each, so that drift of the machine touches all sizes and
    // contenders alike. The first round is a warm-up and is not kept.
    for (int round = 0; round <= rounds && !cases.empty(); ++round) {
      for (Case& c : cases) {
        Row scratch;
        Row& row = round == 0 ? scratch : c.row;
        for (int i = 0; i < c.runsPerRound; ++i) {
          for (Heap heap : {Heap::Trimmed, Heap::Kept}) {
            Timings& t = heap == Heap::Trimmed ? row.trimmed : row.kept;
            timeLodra(c.file.c_str(), t.lodra, heap);
            timeOnePass(c.file.c_str(), t.onepass, heap);
            timeExpat(c.file.c_str(), t.expat, heap);
            timeDirect(c.tree, t.direct, heap);
          }
          timeObserved(c.file.c_str(), row.observed);
        }
      }
    }
    // Cold first loads: a process per load, the contenders in turn.
    const char* modes[] = {"lodra", "onepass", "expat", "direct"};
    for (int round = 0; round < rounds && status == 0; ++round) {
      for (Case& c : cases) {
        for (int m = 0; m < 4 && status == 0; ++m) {
          const char* mode = modes[(m + round) % 4];
          std::string out =
              runSelf(argv[0], {"--cold", mode, std::to_string(c.row.widgets), c.file});
          if (out.empty()) {
            std::fprintf(stderr, "the cold %s load of %d widgets failed\n", mode, c.row.widgets);
            status = 1;
            break;
          }
          Timings& t = c.row.cold;
          Samples& s = mode[0] == 'l'   ? t.lodra
                       : mode[0] == 'o' ? t.onepass
                       : mode[0] == 'e' ? t.expat
                                        : t.direct;
          s.total.push_back(std::atof(out.c_str()) * 1e-3);
        }
      }
    }
    for (Case& c : cases) {
      if (status) break;
      c.row.memLodra = measureMemory(argv[0], "lodra", c.row.widgets, c.file);
      c.row.memLodraEveryId = measureMemory(argv[0], "lodra", c.row.widgets, c.fileEveryId);
      c.row.memDirect = measureMemory(argv[0], "direct", c.row.widgets, c.file);
      if (!c.row.memLodra.ok || !c.row.memLodraEveryId.ok || !c.row.memDirect.ok) {
        std::fprintf(stderr, "memory measurement failed for %d widgets\n", c.row.widgets);
        status = 1;
      }
    }
  }
  Instructions counted;
  counted.widgets = instructionsAt;
  if (status == 0 && instructionsAt > 0) {
    counted.expat = countInstructions("expat", instructionsAt, everyId, dir);
    counted.direct = countInstructions("direct", instructionsAt, everyId, dir);
    counted.onepass = countInstructions("onepass", instructionsAt, everyId, dir);
    counted.lodra = countInstructions("lodra", instructionsAt, everyId, dir);
    if (!counted.ok()) {
      std::fprintf(stderr, "callgrind could not count instructions (is valgrind installed?)\n");
      status = 1;
    }
  }
  for (const Case& c : cases) {
    std::remove(c.file.c_str());
    std::remove(c.fileEveryId.c_str());
  }
  rmdir(dir.c_str());
  if (status) return status;

  if (onlyInstructions) {
    printInstructions(counted, everyId);
    return 0;
  }

  auto ms = [](const Samples& s, const std::vector<double>& v) { return s.median(v) * 1e3; };
  auto printTimings = [&](const char* title, Timings Row::*which, bool parts) {
    std::printf(
        "%s%s: medians in ms\nlimit = expat + direct; ratio = lodra / limit; one-pass = lodra / "
        "the one-pass loader\n\n",
        title, everyId ? ", an id on every element" : "");
    std::printf("%8s  %26s  %9s  %8s  %26s  %6s  %8s  %8s  %10s  %5s\n", "widgets",
                parts ? "lodra (load + delete)" : "lodra", "one-pass", "expat",
                parts ? "direct (build + delete)" : "direct", "ratio", "one-pass", "1p/limit",
                "lodra ns/w", "runs");
    for (const Case& c : cases) {
      const Timings& t = c.row.*which;
      double lodra = ms(t.lodra, t.lodra.total), onepass = ms(t.onepass, t.onepass.total),
             expat = ms(t.expat, t.expat.total), direct = ms(t.direct, t.direct.total);
      char lodraText[64], directText[64];
      if (parts) {
        std::snprintf(lodraText, sizeof lodraText, "%8.2f (%7.2f + %6.2f)", lodra,
                      ms(t.lodra, t.lodra.build), ms(t.lodra, t.lodra.teardown));
        std::snprintf(directText, sizeof directText, "%8.2f (%7.2f + %6.2f)", direct,
                      ms(t.direct, t.direct.build), ms(t.direct, t.direct.teardown));
      } else {
        std::snprintf(lodraText, sizeof lodraText, "%8.2f", lodra);
        std::snprintf(directText, sizeof directText, "%8.2f", direct);
      }
      std::printf("%8d  %26s  %9.2f  %8.2f  %26s  %6.2f  %8.3f  %8.3f  %10.0f  %5zu\n",
                  c.row.widgets, lodraText, onepass, expat, directText, lodra / (expat + direct),
                  lodra / onepass, onepass / (expat + direct), lodra * 1e6 / c.row.widgets,
                  t.lodra.total.size());
    }
  };
  printTimings("Load from a file and teardown, each run from a trimmed heap", &Row::trimmed, true);
  for (size_t i = 1; i < cases.size(); ++i) {
    const Samples &a = cases[i - 1].row.trimmed.lodra, &b = cases[i].row.trimmed.lodra;
    double pa = a.median(a.total) / cases[i - 1].row.widgets;
    double pb = b.median(b.total) / cases[i].row.widgets;
    std::printf("lodra time per widget, %d -> %d widgets: %+.1f%%\n", cases[i - 1].row.widgets,
                cases[i].row.widgets, (pb / pa - 1) * 100);
  }
  std::printf("\n");
  printTimings("The same, each run on the heap the run before left (kept)", &Row::kept, true);
  std::printf("\n");
  printTimings("Cold: the first load and teardown of a process, one process each", &Row::cold,
               false);
  std::printf("\nLoad with an observer told every detail (lodra-check's load): medians in ms\n\n");
  std::printf("%8s  %10s  %10s  %6s\n", "widgets", "lodra", "observed", "ratio");
  for (const Case& c : cases) {
    const Row& r = c.row;
    double lodra = ms(r.trimmed.lodra, r.trimmed.lodra.total),
           observed = ms(r.observed, r.observed.total);
    std::printf("%8d  %10.2f  %10.2f  %6.2f\n", r.widgets, lodra, observed, observed / lodra);
  }
  if (instructionsAt > 0) {
    std::printf("\n");
    printInstructions(counted, everyId);
  }
  std::printf(
      "\nMemory growth of one build, each in its own process; lodra with ids as timed\n"
      "and with an id on every element\n\n");
  std::printf("%8s  %12s %12s %12s %6s %6s  %12s %12s %12s %6s %6s\n", "widgets", "RSS lodra",
              "every id", "RSS direct", "ratio", "ratio", "heap lodra", "every id", "heap direct",
              "ratio", "ratio");
  for (const Case& c : cases) {
    const Memory &l = c.row.memLodra, &e = c.row.memLodraEveryId, &d = c.row.memDirect;
    auto ratio = [](long a, long b) { return static_cast<double>(a) / std::max(1L, b); };
    std::printf(
        "%8d  %8ld KiB %8ld KiB %8ld KiB %6.2f %6.2f  %8.0f KiB %8.0f KiB %8.0f KiB %6.2f %6.2f\n",
        c.row.widgets, l.rssGrowth(), e.rssGrowth(), d.rssGrowth(),
        ratio(l.rssGrowth(), d.rssGrowth()), ratio(e.rssGrowth(), d.rssGrowth()),
        l.heapGrowth() / 1024.0, e.heapGrowth() / 1024.0, d.heapGrowth() / 1024.0,
        ratio(l.heapGrowth(), d.heapGrowth()), ratio(e.heapGrowth(), d.heapGrowth()));
  }
  std::printf("\nlodra against the one-pass loader (wall time: trimmed / kept / cold):\n");
  for (const Case& c : cases) {
    auto r = [&](const Timings& t) {
      return t.lodra.median(t.lodra.total) / t.onepass.median(t.onepass.total);
    };
    std::printf("  %7d widgets: %.3f / %.3f / %.3f\n", c.row.widgets, r(c.row.trimmed),
                r(c.row.kept), r(c.row.cold));
  }
  if (instructionsAt > 0)
    std::printf("  instructions at %d widgets: %.3f (against expat + direct %.3f)\n",
                instructionsAt, counted.ratioOnePass(), counted.ratio());
  if (!cases.empty()) {
    const Row& r = cases.back().row;
    std::printf(
        "  memory at %d widgets with an id on every element, against the direct build: %.2f "
        "resident, %.2f heap\n",
        r.widgets,
        static_cast<double>(r.memLodraEveryId.rssGrowth()) / std::max(1L, r.memDirect.rssGrowth()),
        static_cast<double>(r.memLodraEveryId.heapGrowth()) /
            std::max(1L, r.memDirect.heapGrowth()));
  }
  return 0;
}
