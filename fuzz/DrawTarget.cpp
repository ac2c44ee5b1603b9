// One step of the draw-path fuzzer: a description is loaded with callbacks
// bound by name, shown on the display, drawn, resized and given pointer,
// key, shortcut, wheel and focus events, its menus are opened and driven,
// and a second description is then loaded into the same document and shown
// the same way. The callbacks do what programs do from them: delete the
// document, clear it, release its tree, reload it (`in >> gui`), hide the
// window, bind the callbacks again, show or focus another widget, run the
// event loop.
//
// An input that starts with '<' is a description as written (a form feed
// separates the second one; without it the same text loads twice). Any other
// input drives a generator over the live vocabulary read from the registry:
// every registered tag (the format's, the extensions' and a few of the
// program's own, defined here as a program would, before the vocabulary is
// first read, also when only printing), whether its elements are
// containers, and the attributes along its factory's chain with their kinds;
// values are names of the attribute's kind, callback names or edge cases
// (0, -1, 1, 2^31-1, huge and '@' texts...). What the generator does not
// consume, followed by a generator seeded from the input, scripts the
// events, so that every input replays the same way.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Wizard.H>
#include <FL/fl_draw.H>

#include <lodra/AttributeKind.h>
#include <lodra/Callbacks.h>
#include <lodra/Creators.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadOptions.h>
#include <lodra/Vocabulary.h>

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

struct Attribute {
  std::string name;
  const lodra::AttributeKind* kind;  // null when the setter declares none
};

struct Tag {
  std::string name;
  std::vector<Attribute> attributes;
  bool container = false;
};

// Every registered tag (the format's, the extensions' and the program's own,
// defined in LLVMFuzzerInitialize) with the attribute names its chain knows
// and their kinds; a tag is a container when its creator builds one (nested
// elements become its children), as the loader tells them apart.
void defineProgramTags();

const std::vector<Tag>& vocabulary() {
  static const std::vector<Tag> tags = [] {
    defineProgramTags();
    std::vector<Tag> out;
    std::istringstream nothing;
    lodra::GUI probe(nothing);
    for (const auto& entry : lodra::tagRegistry()) {
      Tag t;
      t.name = entry.first;
      std::set<std::string> seen;
      for (auto* f = dynamic_cast<lodra::HierarhyWidgetFactory*>(entry.second); f; f = f->parent())
        for (const auto* table : {&f->attributes(), lodra::extensionAttributes(*f)})
          if (table)
            for (const auto& a : *table)
              if (seen.insert(a.first).second)
                t.attributes.push_back({a.first, lodra::kindOf(a.second)});
      std::unique_ptr<lodra::WidgetCreator> creator(entry.second->makeCreator(&probe));
      t.container = dynamic_cast<lodra::GroupWidgetCreatorBase*>(creator.get()) != nullptr;
      out.push_back(std::move(t));
    }
    return out;
  }();
  return tags;
}

// The callback names the description may use; "missing" is bound to nothing.
const char* const callbackNames[] = {"delete", "reload", "clear",  "release", "hide",
                                     "rebind", "show",   "focus",  "check",   "nothing",
                                     "delete", "reload", "missing"};

std::string variedText(std::size_t n, unsigned salt) {
  static const char* const pieces[] = {"W",     "m", "@",  "\xc3\xa9", "\xe6\xbc\xa2", " ", "g",
                                       "&amp;", "|", "\t", "Q",        "&#10;"};
  std::string s;
  for (std::size_t i = 0; i < n; ++i)
    s += pieces[(i * 7 + salt) % (sizeof pieces / sizeof *pieces)];
  return s;
}

std::string value(Script& in, const Attribute& attribute) {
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
  const lodra::AttributeKind* kind = attribute.kind;
  if (attribute.name == "image_file" || kind == &lodra::kinds::imageFile)
    return images[in.pick(sizeof images / sizeof *images)];
  if (kind == &lodra::kinds::callback && in.byte() < 230)
    return callbackNames[in.pick(sizeof callbackNames / sizeof *callbackNames)];
  if (kind == &lodra::kinds::widgetId && in.byte() < 200) return "i" + std::to_string(in.pick(3));
  // A name of its kind (boxes, fonts, alignments, keys...), at times joined
  // with its separator.
  if (kind && kind->names && in.byte() < 150) {
    const char* const* names = kind->names();
    unsigned n = 0;
    while (names[n])
      ++n;
    if (n) {
      std::string v = names[in.pick(n)];
      while (kind->separator && in.byte() < 70)
        v += std::string(1, kind->separator) + names[in.pick(n)];
      return v;
    }
  }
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
  // The top element is a window most of the time, else any container.
  const Tag& t = !root || tag.container ? tag : in.byte() < 170 ? *[&] {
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
    const Attribute& a = t.attributes[in.pick(static_cast<unsigned>(t.attributes.size()))];
    if (a.name == "id" || (a.name.find('.') != std::string::npos && in.byte() < 200)) continue;
    out += ' ' + a.name + "='" + value(in, a) + "'";
  }
  if (in.byte() < 60) out += " id='i" + std::to_string(in.pick(3)) + "'";
  // A leaf may hold elements too: they are built as its later siblings.
  if ((!t.container && in.byte() >= 12) || depth >= 5 || budget <= 0) {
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

const int keys[] = {FL_Tab,  FL_Left, FL_Right,     FL_Up,     FL_Down,   FL_Page_Down, FL_Page_Up,
                    FL_Home, FL_End,  FL_BackSpace, FL_Delete, FL_Enter,  ' ',          'a',
                    'Z',     '1',     '@',          FL_F + 1,  FL_Insert, FL_KP_Enter,  '-',
                    '.',     'q',     't',          'x',       'v',       FL_Escape,    FL_Shift_L};

// LODRA_DRAW_TRACE set: every event sent is written to stderr.
bool tracing() {
  static const bool on = std::getenv("LODRA_DRAW_TRACE") != nullptr;
  return on;
}

void collect(Fl_Widget* w, std::vector<Fl_Widget*>& out) {
  out.push_back(w);
  if (Fl_Group* g = w->as_group())
    for (int i = 0; i < g->children(); ++i)
      collect(g->child(i), out);
}

// Documents loaded and inputs run by this process, written at exit to the
// file that LODRA_DRAW_COUNT names (one line per process), for the run's
// summary.
unsigned long documents = 0;
unsigned long inputs = 0;

// --- The document, which the description's callbacks may delete or reload

// What one input shows: the document (null once a callback deleted it), the
// window wrapped around a root that is no window, and a generation that
// grows whenever a callback deletes, clears, releases or reloads the tree,
// so that the driver stops touching widgets that may be gone.
struct Stage {
  std::unique_ptr<lodra::GUI> gui;
  std::unique_ptr<Fl_Window> wrapper;
  Fl_Widget* shown = nullptr;  // the root in the wrapper
  unsigned generation = 0;
  std::string texts[2];  // what "reload" loads, in turn
  int reloads = 0;
  // A callback outside a button or an entry asked for this: done after the
  // event, as a program does with Fl::delete_widget.
  enum class Later { Nothing, Delete, Reload, Clear } pending = Later::Nothing;
  // A tree that went held a repeat button or a tree, whose FLTK timeouts
  // would fire after it: the seconds until the last of them is due.
  double timers = 0;
};
Stage stage;
lodra::Callbacks callbacks;

void noteTimers() {
  if (!stage.gui || !stage.gui->root()) return;
  std::vector<Fl_Widget*> widgets;
  collect(stage.gui->root(), widgets);
  for (Fl_Widget* w : widgets) {
    if (dynamic_cast<Fl_Repeat_Button*>(w)) stage.timers = 0.55;                // its first repeat
    if (dynamic_cast<Fl_Tree*>(w) && stage.timers < 0.15) stage.timers = 0.15;  // its redraw
  }
}

// Takes the root out of the wrapper before the tree goes.
void detach() {
  if (stage.wrapper && stage.shown) {
    stage.wrapper->resizable(nullptr);
    stage.wrapper->remove(stage.shown);
  }
  stage.shown = nullptr;
}

void deleteDocument() {
  noteTimers();
  detach();
  stage.gui.reset();
  ++stage.generation;
}

void clearDocument() {
  if (!stage.gui) return;
  noteTimers();
  detach();
  stage.gui->clear();
  ++stage.generation;
}

void reloadDocument() {
  if (!stage.gui || stage.reloads >= 4) return;
  noteTimers();
  detach();
  std::istringstream text(stage.texts[stage.reloads++ % 2]);
  lodra::LoadOptions options;
  options.callbacks = &callbacks;
  lodra::load(text, *stage.gui, options);
  ++documents;
  ++stage.generation;
}

// A button's or an entry's callback may delete its document at once (lodra
// keeps that safe); another widget's must leave its tree until the event is
// over, FLTK's rule for any widget.
bool mayDeleteNow(Fl_Widget* w) {
  return dynamic_cast<Fl_Button*>(w) || lodra::menuOf(w);
}

void handlePending() {
  Stage::Later p = stage.pending;
  stage.pending = Stage::Later::Nothing;
  if (p == Stage::Later::Delete) deleteDocument();
  if (p == Stage::Later::Clear) clearDocument();
  if (p == Stage::Later::Reload) reloadDocument();
}

void bindCallbacks() {
  auto later = [](Fl_Widget* w, Stage::Later p, void (*now)()) {
    if (!stage.gui) return;
    if (mayDeleteNow(w))
      now();
    else
      stage.pending = p;
  };
  callbacks.add("delete", [later](Fl_Widget* w) { later(w, Stage::Later::Delete, deleteDocument); })
      .add("reload", [later](Fl_Widget* w) { later(w, Stage::Later::Reload, reloadDocument); })
      .add("clear", [later](Fl_Widget* w) { later(w, Stage::Later::Clear, clearDocument); })
      .add("release",
           [] {
             if (!stage.gui) return;
             noteTimers();
             detach();
             if (Fl_Widget* tree = stage.gui->release()) Fl::delete_widget(tree);
             ++stage.generation;
           })
      .add("hide",
           [](Fl_Widget* w) {
             Fl_Widget* menu = lodra::menuOf(w);
             if (Fl_Window* win = (menu ? menu : w)->top_window()) win->hide();
           })
      .add("rebind",
           [] {
             if (stage.gui) stage.gui->bind(callbacks);
           })
      .add("show",
           [] {
             if (!stage.gui) return;
             if (Fl_Widget* w = stage.gui->find("i1")) {
               if (Fl_Window* win = w->as_window())
                 win->show();
               else
                 w->show();
             }
           })
      .add("focus",
           [] {
             if (!stage.gui) return;
             if (Fl_Widget* w = stage.gui->find("i0")) w->take_focus();
           })
      .add("check",
           [] {
             // FLTK 1.3 points the event's text at X's buffers, which a
             // nested loop frees: the event being handled keeps its own.
             char* text = Fl::e_text;
             int length = Fl::e_length;
             Fl::check();
             Fl::e_text = text;
             Fl::e_length = length;
           })
      .add("nothing", [] {});
}

// Loads `text` into the document, making one if a callback deleted it.
void load(const std::string& text) {
  Fl_Group::current(nullptr);
  if (!stage.gui) {
    std::istringstream nothing;
    stage.gui = std::make_unique<lodra::GUI>(nothing);
  }
  std::istringstream stream(text);
  lodra::LoadOptions options;
  options.callbacks = &callbacks;
  lodra::load(stream, *stage.gui, options);
  ++documents;
  ++stage.generation;
}

// Drops the wrapper of a tree that went, and, when a callback took away a
// repeat button or a tree, lets FLTK's timeouts fire (a repeat button's
// first one is due after half a second), so that one left behind is seen
// with the input that caused it.
void settle() {
  detach();
  if (stage.wrapper) {
    stage.wrapper->hide();
    stage.wrapper.reset();
  }
  Fl::check();
  if (stage.timers > 0) {
    // Fl::wait returns early for any event; the clock says when it is over.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(stage.timers);
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now())
      Fl::wait(std::chrono::duration<double>(end - now).count());
  }
  stage.timers = 0;
}

// Shows the document's root: its own window, or one wrapped around it.
Fl_Window* show(Fl_Widget* root) {
  Fl_Window* window = root->as_window();
  if (!window) {
    if (!stage.wrapper) {
      auto side = [](long long position, long long size) {
        long long v = position + size;
        return v < 1 ? 1 : v > 32767 ? 32767 : static_cast<int>(v);
      };
      stage.wrapper =
          std::make_unique<Fl_Window>(side(root->x(), root->w()), side(root->y(), root->h()));
      stage.wrapper->end();
    }
    stage.wrapper->resizable(root);
    stage.wrapper->add(root);
    stage.shown = root;
    window = stage.wrapper.get();
  }
  if (window->w() > 4000 || window->h() > 4000) window->size(400, 300);
  window->show();
  window->wait_for_expose();
  Fl::flush();
  return window;
}

// Sends an event and tells whether the tree is still the one being driven.
bool send(int event, Fl_Window* window, unsigned generation) {
  if (stage.generation != generation) return false;
  Fl::handle(event, window);
  return stage.generation == generation;
}

// Sets the key, the state and the text of a key event as X would: every key
// event carries its text (FLTK's own text of an earlier paste is gone by then).
void setKey(int k, int state) {
  static char text[2];
  Fl::e_keysym = k;
  Fl::e_state = state;
  text[0] = (k < 128 && k >= ' ' && !(state & FL_CTRL)) ? static_cast<char>(k)
                                                        : (k == FL_BackSpace ? '\b' : 0);
  text[1] = 0;
  Fl::e_text = text;
  Fl::e_length = text[0] ? 1 : 0;
}

bool key(Fl_Window* target, int k, int state, unsigned generation) {
  if (tracing())
    std::fprintf(stderr, "key %#x state %#x at %d,%d to %s\n", k, state, Fl::e_x, Fl::e_y,
                 dynamic_cast<Fl_Menu_Window*>(target) ? "menu" : "window");
  setKey(k, state);
  bool live = send(FL_KEYDOWN, target, generation) && send(FL_KEYUP, target, generation);
  Fl::e_state = 0;
  return live;
}

int modifiers(Script& in) {
  static const int states[] = {FL_CTRL, FL_SHIFT, FL_ALT, FL_CTRL | FL_SHIFT, FL_META};
  return in.byte() < 60 ? states[in.pick(5)] : 0;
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
  if (!Fl::grab()) return;
  // X reports the events of a grab to the window that was shown last (the
  // menus' grab window is never shown itself).
  Fl_Window* grab = Fl::first_window();
  if (!grab) return;
  if (menuDriver.steps < 40) Fl::add_timeout(0.002, driveMenu);
  unsigned generation = stage.generation;
  if (menuDriver.steps++ < 6) {
    switch (in.pick(5)) {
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
      case 2:
        at(grab, coordinate(in, grab->w()), coordinate(in, grab->h()));
        if (tracing()) std::fprintf(stderr, "menu release %d,%d\n", Fl::e_x, Fl::e_y);
        Fl::e_keysym = FL_Button + 1;
        Fl::handle(FL_RELEASE, grab);
        break;
      default:
        key(grab, keys[in.pick(sizeof keys / sizeof *keys - 1)], in.byte() < 20 ? FL_CTRL : 0,
            generation);
        break;
    }
    return;
  }
  key(grab, FL_Escape, 0, generation);
}

// Gives the shown tree `ops` events; false when a callback took the tree
// away (deleted, cleared, released or reloaded it) meanwhile.
bool drive(Fl_Window* window, Script& in, unsigned ops) {
  const unsigned generation = stage.generation;
  std::vector<Fl_Widget*> widgets;
  collect(window, widgets);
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
    unsigned op = in.pick(13);
    if (tracing()) std::fprintf(stderr, "op %u at %d,%d\n", op, Fl::e_x, Fl::e_y);
    switch (op) {
      case 0:
        send(FL_MOVE, window, generation);
        break;
      case 1:
      case 2: {
        Fl::e_keysym = FL_Button + 1 + static_cast<int>(in.pick(3));
        Fl::e_state = (FL_BUTTON1 << (Fl::e_keysym - FL_Button - 1)) | modifiers(in);
        Fl::e_clicks = static_cast<int>(in.pick(2));
        Fl::e_is_click = 1;
        if (send(FL_PUSH, window, generation)) {
          at(window, coordinate(in, window->w()), coordinate(in, window->h()));
          if (send(FL_DRAG, window, generation)) send(FL_RELEASE, window, generation);
        }
        Fl::e_state = 0;
        break;
      }
      case 3:
      case 4:
        key(window, keys[in.pick(sizeof keys / sizeof *keys)], modifiers(in), generation);
        break;
      case 5:
        Fl::e_dx = static_cast<int>(in.pick(5)) - 2;
        Fl::e_dy = static_cast<int>(in.pick(5)) - 2;
        send(FL_MOUSEWHEEL, window, generation);
        break;
      case 6: {
        Fl_Widget* w = widgets[in.pick(static_cast<unsigned>(widgets.size()))];
        if (w->take_focus() && stage.generation == generation)
          key(window, keys[in.pick(sizeof keys / sizeof *keys)], modifiers(in), generation);
        break;
      }
      case 7: {
        static const int sizes[] = {1, 2, 7, 50, 300, 1200};
        window->size(sizes[in.pick(6)], sizes[in.pick(6)]);
        break;
      }
      case 8:
      case 12: {
        // Click into a menu or a button, through the window as a real click.
        std::vector<Fl_Widget*> targets;
        for (Fl_Widget* w : widgets)
          if (dynamic_cast<Fl_Menu_*>(w) || (op == 12 && dynamic_cast<Fl_Button*>(w)))
            targets.push_back(w);
        if (targets.empty()) break;
        Fl_Widget* m = targets[in.pick(static_cast<unsigned>(targets.size()))];
        at(window, static_cast<int>(m->x() + static_cast<long long>(m->w()) / 2),
           static_cast<int>(m->y() + static_cast<long long>(m->h()) / 2));
        Fl::e_keysym = FL_Button + 1;
        Fl::e_state = FL_BUTTON1;
        if (send(FL_PUSH, window, generation)) send(FL_RELEASE, window, generation);
        Fl::e_state = 0;
        break;
      }
      case 9: {
        const int k = keys[in.pick(sizeof keys / sizeof *keys)];
        setKey(k, modifiers(in));
        send(FL_SHORTCUT, window, generation);
        Fl::e_state = 0;
        break;
      }
      case 10: {
        // A page of a tab group or wizard is chosen as FLTK has it, with
        // value(): hiding the page shown leaves the group none to show.
        Fl_Widget* w = widgets[in.pick(static_cast<unsigned>(widgets.size()))];
        if (auto* tabs = dynamic_cast<Fl_Tabs*>(w->parent())) {
          tabs->value(w);
        } else if (auto* wizard = dynamic_cast<Fl_Wizard*>(w->parent())) {
          wizard->value(w);
        } else if (w != window) {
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
    if (stage.generation == generation) Fl::check();
    handlePending();
    if (stage.generation != generation) return false;
  }
  window->redraw();
  Fl::flush();
  return true;
}

// Shows and drives the document until it is done with, following the
// reloads of its callbacks.
void exercise(Script& in) {
  for (int round = 0; round < 6 && stage.gui && stage.gui->root(); ++round) {
    Fl_Window* window = show(stage.gui->root());
    if (drive(window, in, 10 + in.pick(30))) {
      window->hide();
      detach();
      Fl::check();
      return;
    }
    settle();
  }
}

void writeCount() {
  if (const char* file = std::getenv("LODRA_DRAW_COUNT"))
    if (std::FILE* f = std::fopen(file, "a")) {
      std::fprintf(f, "%lu %lu\n", documents, inputs);
      std::fclose(f);
    }
}

// Program tags, defined as a program defines its own: a container, leaves
// below a tag of the format and one of the extensions, and attributes added
// to existing tags, so that the generator meets them among the format's.
void setFlag(Fl_Widget* w, const char* v, lodra::WidgetCreator*) {
  if (v && *v == '1')
    w->set_visible_focus();
  else
    w->clear_visible_focus();
}

// A step within what FLTK converts to int, as a program keeps its own values.
void setSpinStep(Fl_Widget* w, const char* v, lodra::WidgetCreator*) {
  double step = std::atof(v);
  if (step > 0.001 && step < 1e6) static_cast<Fl_Spinner*>(w)->step(step);
}

void defineProgramTags() {
  lodra::defineContainer<Fl_Pack>("fuzzPack", "group",
                                  {{"fuzzFlag", setFlag, &lodra::kinds::boolean}}, "Fl_Pack");
  lodra::defineLeaf<Fl_Box>("fuzzLed", "widget", {{"fuzzLit", setFlag, &lodra::kinds::boolean}});
  lodra::defineLeaf<Fl_Spinner>("fuzzSpin", "spinner",
                                {{"fuzzStep", setSpinStep, &lodra::kinds::decimal}}, "Fl_Spinner");
  lodra::defineContainer<Fl_Scroll>("fuzzScroll", "scrollGroup");
  lodra::defineAttribute("button", "fuzzMark", setFlag, &lodra::kinds::boolean);
  lodra::defineAttribute("(valuator)", "fuzzFocus", setFlag, &lodra::kinds::boolean);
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
  // A window of the program's own, shown for the whole run as a program's
  // main window is: FLTK 1.3.8 asks for a paste's text for the window shown
  // last and reads a null one when none is shown (another job on the same
  // display owning the selection answers after the description's window
  // was hidden), a fault of FLTK's alone.
  static Fl_Window* keeper = new Fl_Window(0, 0, 8, 8);
  keeper->end();
  keeper->show();
  vocabulary();
  bindCallbacks();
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
  stage.texts[0] = second;
  stage.texts[1] = first;
  stage.reloads = 0;
  load(first);
  exercise(in);
  load(second);
  exercise(in);
  stage.gui.reset();
  settle();
  Fl::check();
  return 0;
}
