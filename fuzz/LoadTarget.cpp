// One fuzzing step: loads arbitrary bytes as a description, loads them again
// into the same document with every text translated, and deletes it.
// Besides the sanitizers' own checks it aborts when a load breaks a promise
// that users rely on: the current group is given back as it was found,
// errors carry a line and a known code, and an XML error, if any, comes last.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include <FL/Fl_Group.H>

#include <lodra/GUI.h>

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
              code == lodra::Error::XmlError,
          "unknown error code");
    check(code != lodra::Error::XmlError || i + 1 == errors.size(), "XML error not last");
    check(e->what() && *e->what(), "empty message");
  }
}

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
    lodra::load(second, gui, translating);
    check(Fl_Group::current() == nullptr, "current group changed by a reload");
    checkErrors(gui);
    check(gui.errors().size() == errorCount, "reload gave other errors");
    check((gui.root() != nullptr) == hadRoot, "reload gave another root");
  }
  check(Fl_Group::current() == nullptr, "current group left after delete");
  return 0;
}
