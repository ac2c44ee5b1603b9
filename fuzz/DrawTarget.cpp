// One step of the draw-path fuzzer: a description is loaded, shown on the
// display, drawn, resized and given pointer, key, wheel and focus events,
// its menus are opened and driven, and a second description is then loaded
// into the same document and shown the same way.
//
// An input that starts with '<' is a description as written (a form feed
// separates the second one; without it the same text loads twice). Any other
// input drives a generator over the live vocabulary: every registered tag and
// the attribute names along its factory's chain (extensions too), with values picked from
// edge cases (0, -1, 1, 2^31-1, huge and '@' texts...). What the generator
// does not consume, followed by a generator seeded from the input, scripts
// the events, so that every input replays the same way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <lodra/Factory.h>
#include <lodra/GUI.h>

#include "../apps/common/ShowRoot.h"

namespace {

// The input's bytes, then a generator seeded from them.
class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
    seed_ = 0x9E3779B97F4A7C15ull ^ size;
    for (std::size_t i = 0; i < size; ++i)
      seed_ = (seed_ ^ data[i]) * 0x100000001B3ull;
  }
  unsigned byte() {
    if (at_ < size_) return data_[at_++];
    seed_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = seed_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<unsigned>((z ^ (z >> 31)) & 0xFF);
  }
  unsigned pick(unsigned n) { return n ? (byte() | byte() << 8) % n : 0; }
  bool exhausted() const { return at_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::uint64_t seed_;
};

struct Tag {
  std::string name;
  std::vector<std::string> attributes;
  bool container = false;
};

// Every registered tag with the attribute names its chain knows.
const std::vector<Tag>& vocabulary() {
  static const std::vector<Tag> tags = [] {
    std::vector<Tag> out;
    for (const auto& entry : lodra::tagRegistry()) {
      Tag t;
      t.name = entry.first;
      for (auto* f = dynamic_cast<lodra::HierarhyWidgetFactory*>(entry.second); f; f = f->parent())
        for (const auto* table : {&f->attributes(), lodra::extensionAttributes(*f)})
          if (table)
            for (const auto& a : *table)
              t.attributes.emplace_back(a.first);
      static const char* const containers[] = {
          "group",        "packedGroup", "scrollGroup", "tabGroup", "window",
          "shapedWindow", "itemGroup",   "menu",        "browser",  "multiBrowser",
          "choice",       "cycleButton", "menuBar",     "popupMenu"};
      for (const char* c : containers)
        if (t.name == c) t.container = true;
      out.push_back(std::move(t));
    }
    return out;
  }();
  return tags;
}

std::string variedText(std::size_t n, unsigned salt) {
  static const char* const pieces[] = {"W",     "m", "@",  "\xc3\xa9", "\xe6\xbc\xa2", " ", "g",
                                       "&amp;", "|", "\t", "Q",        "&#10;"};
  std::string s;
  for (std::size_t i = 0; i < n; ++i)
    s += pieces[(i * 7 + salt) % (sizeof pieces / sizeof *pieces)];
  return s;
}

std::string value(Script& in, const std::string& attribute) {
  static const char* const edges[] = {
      "0",          "-1",          "1",           "2",          "3",
      "6",          "20",          "100",         "255",        "256",
      "1000",       "32767",       "65535",       "65536",      "2147483647",
      "2147483646", "-2147483648", "-2147483647", "1e30",       "0.5",
      "-0.5",       "0.001",       "1.5",         "-100",       "500",
      "1024",       "4294967295",  "@->",         "@\xc3\xa9",  "@0",
      "@",          "@@",          "@+9circle",   "@-3>",       "@$menu",
      "@#",         "@.",          "@-",          "@9",         "@+",
      "@\xff",      "&amp;x",      "a\tb",        "x&#10;y",    "red",
      "blue",       "#ff0000",     "0xff00ff00",  "4278190080", "i0",
      "i1",         "i2",          "top",         "true",       "false",
      "engraved",   "shadow",      "courier",     "flat",       "none",
      "group",      "button",      "input",       "widget",     "",
      "x",          "@@@",         "@>",          "@<->",       "@2",
      "@8->",       "@00",
  };
  // Image files, named from the repository's root, where draw-run.sh runs.
  static const char* const images[] = {
      "tests/data/images/blue.png", "tests/data/images/green.xpm", "tests/data/images/wide.png",
      "tests/data/images/oversized/wrapped.png", "tests/data/images/oversized/screen.gif"};
  if (attribute == "image_file") return images[in.pick(sizeof images / sizeof *images)];
  // Values of the extensions' kinds: keys, alignments, boxes, numbers.
  static const char* const words[] = {"Ctrl+Q",      "BackSpace", "Shift+Tab", "Alt+F4",
                                      "left|inside", "wrap|clip", "round_up",  "gtk_down",
                                      "1e15",        "-1e15",     "1e-300",    "none"};
  if (in.byte() < 24) return words[in.pick(sizeof words / sizeof *words)];
  unsigned k = in.pick(sizeof edges / sizeof *edges + 4);
  if (k < sizeof edges / sizeof *edges) return edges[k];
  static const std::size_t lengths[] = {40, 300, 1000, 4096, 5000, 20000};
  return variedText(lengths[in.pick(6)], in.byte());
}

void element(Script& in, std::string& out, int depth, int& budget, bool root) {
  const auto& tags = vocabulary();
  const Tag& tag = tags[in.pick(static_cast<unsigned>(tags.size()))];
  const Tag& t = root && in.byte() < 140 ? *[&] {
    for (const Tag& c : tags)
      if (c.name == "window") return &c;
    return &tag;
  }()
                                          : tag;
  out += '<';
  out += t.name;
  unsigned n = in.pick(7);
  // Geometry most of the time, so that something is on screen.
  if (in.byte() < 200) {
    static const char* const xy[] = {"0", "5", "10", "40"};
    static const char* const wh[] = {"20", "60", "150", "300"};
    out += std::string(" x='") + xy[in.pick(4)] + "' y='" + xy[in.pick(4)] + "' w='" +
           wh[in.pick(4)] + "' h='" + wh[in.pick(4)] + "'";
  }
  for (unsigned i = 0; i < n && !t.attributes.empty(); ++i) {
    const std::string& a = t.attributes[in.pick(static_cast<unsigned>(t.attributes.size()))];
    if (a == "id") continue;
    out += ' ' + a + "='" + value(in, a) + "'";
  }
  if (in.byte() < 60) out += " id='i" + std::to_string(in.pick(3)) + "'";
  if (!t.container || depth >= 4 || budget <= 0) {
    out += "/>";
    return;
  }
  out += '>';
  unsigned children = in.pick(6);
  for (unsigned i = 0; i < children && budget > 0; ++i) {
    --budget;
    element(in, out, depth + 1, budget, false);
  }
  out += "</" + t.name + '>';
}

std::string generate(Script& in) {
  std::string out;
  int budget = 30;
  element(in, out, 0, budget, true);
  return out;
}

// --- Events

void at(Fl_Window* w, int x, int y) {
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = w->x() + x;
  Fl::e_y_root = w->y() + y;
}

int coordinate(Script& in, int extent) {
  switch (in.pick(6)) {
    case 0:
      return -5;
    case 1:
      return extent + 5;
    default:
      return extent > 0 ? static_cast<int>(in.pick(static_cast<unsigned>(extent))) : 0;
  }
}

const int keys[] = {FL_Tab,     FL_Left,     FL_Right, FL_Up,        FL_Down,   FL_Page_Down,
                    FL_Page_Up, FL_Home,     FL_End,   FL_BackSpace, FL_Delete, FL_Enter,
                    ' ',        'a',         'Z',      '1',          '@',       FL_F + 1,
                    FL_Insert,  FL_KP_Enter, '-',      '.',          FL_Escape, FL_Shift_L};

// LODRA_DRAW_TRACE set: every event sent is written to stderr.
bool tracing() {
  static const bool on = std::getenv("LODRA_DRAW_TRACE") != nullptr;
  return on;
}

void key(Fl_Window* target, int k, int state) {
  if (tracing())
    std::fprintf(stderr, "key %#x state %#x at %d,%d to %s\n", k, state, Fl::e_x, Fl::e_y,
                 dynamic_cast<Fl_Menu_Window*>(target) ? "menu" : "window");
  static char text[2];
  Fl::e_keysym = k;
  Fl::e_state = state;
  text[0] = (k < 128 && k >= ' ') ? static_cast<char>(k) : (k == FL_BackSpace ? '\b' : 0);
  text[1] = 0;
  Fl::e_text = text;
  Fl::e_length = text[0] ? 1 : 0;
  Fl::handle(FL_KEYDOWN, target);
  Fl::handle(FL_KEYUP, target);
  Fl::e_state = 0;
}

// Drives an open menu from inside its own event loop, one event every two
// milliseconds, then closes it with Escape. One event at a time: the loop
// looks at its state between two, as it does between real events (a
// timeout due at once would run again before it looks).
struct MenuDriver {
  Script* in = nullptr;
  int steps = 0;
};
MenuDriver menuDriver;

void driveMenu(void*) {
  Script& in = *menuDriver.in;
  Fl_Window* grab = Fl::grab();
  if (!grab) return;
  if (menuDriver.steps < 40) Fl::add_timeout(0.002, driveMenu);
  if (menuDriver.steps++ < 6) {
    switch (in.pick(4)) {
      case 0:
        at(grab, coordinate(in, grab->w()), coordinate(in, grab->h()));
        if (tracing()) std::fprintf(stderr, "menu move %d,%d\n", Fl::e_x, Fl::e_y);
        Fl::handle(FL_MOVE, grab);
        break;
      case 1:
        at(grab, coordinate(in, grab->w()), coordinate(in, grab->h()));
        if (tracing()) std::fprintf(stderr, "menu drag %d,%d\n", Fl::e_x, Fl::e_y);
        Fl::handle(FL_DRAG, grab);
        break;
      default:
        key(grab, keys[in.pick(sizeof keys / sizeof *keys - 1)], 0);
        break;
    }
    return;
  }
  key(grab, FL_Escape, 0);
}

void collect(Fl_Widget* w, std::vector<Fl_Widget*>& out) {
  out.push_back(w);
  if (Fl_Group* g = w->as_group())
    for (int i = 0; i < g->children(); ++i)
      collect(g->child(i), out);
}

void exercise(Fl_Widget* root, Script& in) {
  lodra::apps::ShownRoot shown(root);
  Fl_Window* window = shown.window();
  if (window->w() > 4000 || window->h() > 4000) window->size(400, 300);
  window->show();
  window->wait_for_expose();
  Fl::flush();
  std::vector<Fl_Widget*> widgets;
  collect(window, widgets);
  unsigned ops = 10 + in.pick(30);
  for (unsigned i = 0; i < ops; ++i) {
    if (!window->shown()) {
      window->show();
      window->wait_for_expose();
    }
    at(window, coordinate(in, window->w()), coordinate(in, window->h()));
    // Any event may open a menu (a push, a key, a shortcut), whose loop runs
    // until the driver closes it.
    menuDriver.in = &in;
    menuDriver.steps = 0;
    Fl::add_timeout(0.002, driveMenu);
    unsigned op = in.pick(12);
    if (tracing()) std::fprintf(stderr, "op %u at %d,%d\n", op, Fl::e_x, Fl::e_y);
    switch (op) {
      case 0:
        Fl::handle(FL_MOVE, window);
        break;
      case 1:
      case 2: {
        Fl::e_keysym = FL_Button + 1 + static_cast<int>(in.pick(3));
        Fl::e_state = FL_BUTTON1 << (Fl::e_keysym - FL_Button - 1);
        Fl::e_clicks = static_cast<int>(in.pick(2));
        Fl::e_is_click = 1;
        Fl::handle(FL_PUSH, window);
        at(window, coordinate(in, window->w()), coordinate(in, window->h()));
        Fl::handle(FL_DRAG, window);
        Fl::handle(FL_RELEASE, window);
        Fl::e_state = 0;
        break;
      }
      case 3:
      case 4:
        key(window, keys[in.pick(sizeof keys / sizeof *keys)],
            in.byte() < 40 ? (in.byte() < 128 ? FL_CTRL : FL_SHIFT) : 0);
        break;
      case 5:
        Fl::e_dx = static_cast<int>(in.pick(5)) - 2;
        Fl::e_dy = static_cast<int>(in.pick(5)) - 2;
        Fl::handle(FL_MOUSEWHEEL, window);
        break;
      case 6: {
        Fl_Widget* w = widgets[in.pick(static_cast<unsigned>(widgets.size()))];
        if (w->take_focus()) key(window, keys[in.pick(sizeof keys / sizeof *keys)], 0);
        break;
      }
      case 7: {
        static const int sizes[] = {1, 2, 7, 50, 300, 1200};
        window->size(sizes[in.pick(6)], sizes[in.pick(6)]);
        break;
      }
      case 8: {
        // Click into a menu, through the window as a real click.
        std::vector<Fl_Menu_*> menus;
        for (Fl_Widget* w : widgets)
          if (auto* m = dynamic_cast<Fl_Menu_*>(w)) menus.push_back(m);
        if (menus.empty()) break;
        Fl_Menu_* m = menus[in.pick(static_cast<unsigned>(menus.size()))];
        at(window, static_cast<int>(m->x() + static_cast<long long>(m->w()) / 2),
           static_cast<int>(m->y() + static_cast<long long>(m->h()) / 2));
        Fl::e_keysym = FL_Button + 1;
        Fl::e_state = FL_BUTTON1;
        Fl::handle(FL_PUSH, window);
        Fl::handle(FL_RELEASE, window);
        Fl::e_state = 0;
        break;
      }
      case 9:
        Fl::e_keysym = keys[in.pick(sizeof keys / sizeof *keys)];
        Fl::handle(FL_SHORTCUT, window);
        break;
      case 10: {
        Fl_Widget* w = widgets[in.pick(static_cast<unsigned>(widgets.size()))];
        if (w != window) {
          if (w->visible())
            w->hide();
          else
            w->show();
        }
        break;
      }
      default:
        window->redraw();
        Fl::flush();
        break;
    }
    Fl::remove_timeout(driveMenu);
    Fl::check();
  }
  window->redraw();
  Fl::flush();
  window->hide();
  Fl::check();
}

// Documents loaded and inputs run by this process, written at exit to the
// file that LODRA_DRAW_COUNT names (one line per process), for the run's
// summary.
unsigned long documents = 0;
unsigned long inputs = 0;

void writeCount() {
  if (const char* file = std::getenv("LODRA_DRAW_COUNT"))
    if (std::FILE* f = std::fopen(file, "a")) {
      std::fprintf(f, "%lu %lu\n", documents, inputs);
      std::fclose(f);
    }
}

void loadAndShow(lodra::GUI& gui, const std::string& text, Script& in) {
  std::istringstream stream(text);
  stream >> gui;
  ++documents;
  if (gui.root()) exercise(gui.root(), in);
}

}  // namespace

// Writes the description(s) an input stands for, for reading a finding.
std::string lodraDrawDescriptions(const std::uint8_t* data, std::size_t size) {
  Script in(data, size);
  if (size && data[0] == '<') return std::string(reinterpret_cast<const char*>(data), size);
  std::string first = generate(in);
  return first + "\n\f\n" + generate(in);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "the draw fuzzer needs a display (run it under xvfb-run)\n");
    std::exit(2);
  }
  Fl::visual(FL_RGB);
  fl_open_display();
  vocabulary();
  std::atexit(writeCount);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script in(data, size);
  ++inputs;
  std::string first, second;
  if (size && data[0] == '<') {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t split = text.find('\f');
    first = text.substr(0, split);
    second = split == std::string::npos ? first : text.substr(split + 1);
  } else {
    first = generate(in);
    second = generate(in);
  }
  Fl_Group::current(nullptr);
  {
    std::istringstream firstStream(first);
    lodra::GUI gui(firstStream);
    ++documents;
    if (gui.root()) exercise(gui.root(), in);
    loadAndShow(gui, second, in);
  }
  Fl::check();
  return 0;
}
