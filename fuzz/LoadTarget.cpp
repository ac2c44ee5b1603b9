// One fuzzing step: loads arbitrary bytes as a description, loads them again
// into the same document with every text translated and an observer told
// every detail, and deletes it; then loads them as programs do, binding every
// callback named, once wrapping the root in a group of the program's that is
// deleted first, once releasing the tree. Besides the sanitizers' own checks
// it aborts when a load breaks a promise that users rely on: the current
// group is given back as it was found, errors carry a line and a known code,
// and an XML error, if any, comes last; and what the observer is told must be
// sound: every place inside the text, attributes after their element, one
// report for every error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

void checkErrors(const lodra::GUI& gui) {
  const auto& errors = gui.errors();
  for (std::size_t i = 0; i < errors.size(); ++i) {
    const lodra::Error* e = errors[i];
    check(e->line() >= 1, "error line below 1");
    int code = e->code();
    check(code == lodra::Error::InvalidTag || code == lodra::Error::TooDeep ||
              code == lodra::Error::XmlError || code == lodra::Error::UnboundCallback,
          "unknown error code");
    check(code != lodra::Error::XmlError || i + 1 == errors.size(), "XML error not last");
    check(e->what() && *e->what(), "empty message");
  }
}

struct Observer : lodra::LoadObserver {
  std::size_t errors = 0;
  int open = 0;
  void elementBuilt(const char*, const char**, Fl_Widget* widget, int, int) override {
    check(widget != nullptr, "no widget built");
  }
  void elementDetails(const lodra::ElementReport& e) override {
    check(e.position.line >= 1 && e.position.column >= 2, "element outside the text");
    for (int i = 0; i < e.attributeCount; ++i) {
      const lodra::SourcePosition& a = e.attributes[i].position;
      check(
          a.line > e.position.line || (a.line == e.position.line && a.column >= e.position.column),
          "attribute before its element");
      check(e.attributes[i].outcome != lodra::AttributeReport::Applied || e.attributes[i].level,
            "applied through no factory");
    }
    ++open;
  }
  void elementEnded(const char*, Fl_Widget*, int) override {
    --open;
    check(open >= 0, "more ends than elements");
  }
  void errorRecorded(const lodra::Error&, const lodra::ErrorReport& where) override {
    check(where.position.line >= 1 && where.position.column >= 1, "error outside the text");
    check(where.openCount >= 0 && (where.openCount == 0 || where.open), "open elements lost");
    ++errors;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Fl_Group::current(nullptr);
  {
    std::istringstream first(text);
    lodra::GUI gui(first);
    check(Fl_Group::current() == nullptr, "current group changed by a load");
    checkErrors(gui);
    const std::size_t errorCount = gui.errors().size();
    const bool hadRoot = gui.root() != nullptr;

    // The reload translates every text: it must build the same.
    lodra::LoadOptions translating;
    translating.translator = lodra::Translator([](const char* text, const char* context) {
      return std::string(context ? context : "") + '|' + text;
    });
    std::istringstream second(text);
    Observer observer;
    translating.observer = &observer;
    lodra::load(second, gui, translating);
    check(observer.errors == gui.errors().size(), "an error not told to the observer");
    check(observer.open == 0, "an element not ended");
    check(Fl_Group::current() == nullptr, "current group changed by a reload");
    checkErrors(gui);
    check(gui.errors().size() == errorCount, "reload gave other errors");
    check((gui.root() != nullptr) == hadRoot, "reload gave another root");
  }
  check(Fl_Group::current() == nullptr, "current group left after delete");

  int fired = 0;
  lodra::Callbacks callbacks;
  callbacks.fallback([&](Fl_Widget*, const lodra::CallbackUse&) { ++fired; });
  std::size_t uses = 0;
  {
    std::istringstream in(text);
    lodra::GUI gui(in, callbacks);
    checkErrors(gui);
    // Every callback named runs the fallback.
    for (const lodra::CallbackUse& use : gui.callbacks())
      use.widget->do_callback();
    uses = gui.callbacks().size();
    check(fired == static_cast<int>(uses), "a named callback did not run");
    // Declared after the document, so deleted first, with the root in it.
    Fl_Group host(0, 0, 10, 10);
    host.end();
    if (gui.root()) host.add(gui.root());
  }
  Fl_Group::current(nullptr);
  Fl_Widget* root = nullptr;
  std::vector<Fl_Widget*> released;
  {
    std::istringstream in(text);
    lodra::GUI gui(in, callbacks);
    root = gui.release();
    check(gui.root() == nullptr, "a root after release");
    for (const lodra::CallbackUse& use : gui.callbacks())
      if (root && (use.widget == root || root->contains(use.widget)))
        released.push_back(use.widget);
  }
  // The document is gone; the callables of the tree it handed over are not.
  fired = 0;
  for (Fl_Widget* w : released)
    w->do_callback();
  check(fired == static_cast<int>(released.size()), "a released callback did not run");
  delete root;
  Fl_Group::current(nullptr);
  return 0;
}
