// Test tags:
//   "tbox"      a leaf; attributes x, y, w, h (as "widget" has them), label,
//               and "action", which names a callback and does nothing
//   "tgroup"    a container; the same plus resizable
//   "twindow"   a top-level window; the same
//   "tbase" <- "tmid" <- "tleaf", a chain of three with shadowed "mark",
//   under an untagged factory that registers "deep".
#include "support/TestTags.h"

#include <cstdlib>
#include <fstream>
#include <mutex>

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>

#include <lodra/AttributeKind.h>
#include <lodra/Attributes.h>
#include <lodra/Creators.h>

#include "factories/Checkpoint.h"
#include "factories/Registry.h"
#include "toolkit/Geometry.h"
#include "toolkit/Label.h"

namespace lodra {

VocabularySnapshot::VocabularySnapshot() {
  ensureCatalogue();
  std::lock_guard<std::recursive_mutex> lock(vocabularyLock());
  checkpoint_ = std::make_unique<VocabularyCheckpoint>();
}

VocabularySnapshot::~VocabularySnapshot() {
  std::lock_guard<std::recursive_mutex> lock(vocabularyLock());
  checkpoint_->restore();
}

}  // namespace lodra

namespace lodra::test {

int deletedWidgets = 0;

namespace {

struct CountedBox : Fl_Box {
  CountedBox(int x, int y, int w, int h, const char* l) : Fl_Box(x, y, w, h, l) {}
  ~CountedBox() override { ++deletedWidgets; }
};

// The layer's geometry: x and y relative to the enclosing container.
using toolkit::setH;
using toolkit::setW;
using toolkit::setX;
using toolkit::setY;
void setLabel(Fl_Widget* w, const char* v, WidgetCreator*) {
  toolkit::label(w, v);
}
// Records on the label which setter ran, to see dispatch along a chain.
template <char Mark>
void mark(Fl_Widget* w, const char* v, WidgetCreator*) {
  std::string text = w->label() ? w->label() : "";
  text += Mark;
  text += v;
  w->copy_label(text.c_str());
}

void addGeometry(HierarhyWidgetFactory& f) {
  f.addAttribute("x", setValueAttribute<Fl_Widget, int, setX>);
  f.addAttribute("y", setValueAttribute<Fl_Widget, int, setY>);
  f.addAttribute("w", setValueAttribute<Fl_Widget, int, setW>);
  f.addAttribute("h", setValueAttribute<Fl_Widget, int, setH>);
  f.addAttribute("label", setLabel);
  f.addAttribute("id", mark<'!'>);  // must never run: "id" is not an attribute
}

struct BoxFactory : HierarhyWidgetFactory {
  BoxFactory(const char* tag, HierarhyWidgetFactory* parent) : HierarhyWidgetFactory(tag, parent) {}
  WidgetCreator* makeCreator(GUI* gui) override {
    return new HierarhyWidgetCreator<CountedBox>(gui, this);
  }
};

struct GroupFactory : HierarhyWidgetFactory {
  GroupFactory() : HierarhyWidgetFactory("tgroup", nullptr) {
    addGeometry(*this);
    addAttribute("resizable", setGroupResizable);
    addAttribute("group.resizable", setGroupResizable);
  }
  WidgetCreator* makeCreator(GUI* gui) override { return new GroupWidgetCreatorBase(gui, this); }
};

struct WindowFactory : HierarhyWidgetFactory {
  WindowFactory() : HierarhyWidgetFactory("twindow", nullptr) {
    addGeometry(*this);
    addAttribute("resizable", setGroupResizable);
  }
  WidgetCreator* makeCreator(GUI* gui) override { return new WindowCreator(gui, this); }
};

struct Untagged : HierarhyWidgetFactory {
  Untagged() : HierarhyWidgetFactory(nullptr, nullptr) { addAttribute("deep", mark<'U'>); }
  WidgetCreator* makeCreator(GUI*) override { return nullptr; }
};

void action(Fl_Widget*, const char*, WidgetCreator*) {}

struct TBox : BoxFactory {
  TBox() : BoxFactory("tbox", nullptr) {
    addGeometry(*this);
    addAttribute("action", action);
    declareKind(action, kinds::callback);
  }
};

Untagged untagged;
TBox tbox;
GroupFactory tgroup;
WindowFactory twindow;

struct Base : BoxFactory {
  Base() : BoxFactory("tbase", &untagged) {
    addAttribute("mark", mark<'B'>);
    addAttribute("tbase.mark", mark<'B'>);
    addAttribute("only.base", mark<'b'>);
  }
} tbase;
struct Mid : BoxFactory {
  Mid() : BoxFactory("tmid", &tbase) {}
} tmid;
struct Leaf : BoxFactory {
  Leaf() : BoxFactory("tleaf", &tmid) {
    addAttribute("mark", mark<'L'>);
    addAttribute("id", mark<'!'>);
  }
} tleaf;

}  // namespace

std::unique_ptr<GUI> load(const std::string& xml) {
  // With LODRA_DUMP_DESCRIPTIONS=DIR every description a test loads is also
  // written to DIR, to seed the fuzzer's corpus.
  if (const char* dir = std::getenv("LODRA_DUMP_DESCRIPTIONS")) {
    static int count = 0;
    std::ofstream(std::string(dir) + "/test-" + std::to_string(++count) + ".xml", std::ios::binary)
        << xml;
  }
  std::istringstream in(xml);
  return std::make_unique<GUI>(in);
}

std::string errorText(const GUI& gui) {
  std::ostringstream out;
  out << gui.errors();
  return out.str();
}

static void appendTree(const Fl_Widget* w, int depth, std::string& out) {
  out.append(2 * depth, ' ');
  out += w->label() ? w->label() : "-";
  out += ' ' + std::to_string(w->x()) + ',' + std::to_string(w->y()) + ' ' +
         std::to_string(w->w()) + 'x' + std::to_string(w->h()) + '\n';
  if (const Fl_Group* g = const_cast<Fl_Widget*>(w)->as_group())
    for (int i = 0; i < g->children(); ++i)
      appendTree(g->child(i), depth + 1, out);
}

std::string tree(const Fl_Widget* widget) {
  std::string out;
  if (widget) appendTree(widget, 0, out);
  return out;
}

}  // namespace lodra::test
