// A document at namespace scope, loaded during static initialisation (in
// Early.cpp, linked before lodra, so initialised first): the catalogue is
// built on first use, so it finds every tag. The status says what failed.
#include <iostream>

#include <FL/Fl_Spinner.H>
#include <FL/Fl_Widget.H>

#include <lodra/Error.h>
#include <lodra/GUI.h>

#include "static/Early.h"

int main() {
  int failures = 0;
  auto check = [&failures](bool ok, const char* what) {
    if (!ok) {
      std::cout << "FAIL " << what << '\n';
      ++failures;
    }
  };
  for (const lodra::Error* error : early.errors())
    std::cout << error->line() << ": " << error->what() << '\n';
  check(earlyTagDefined(), "the program's tag defined during static initialisation");
  check(early.errors().empty(), "no errors");
  check(early.root() && early.root()->as_group() && early.root()->as_group()->as_window(),
        "a window at the root");
  check(early.find("ok") != nullptr, "the button");
  auto* spinner = dynamic_cast<Fl_Spinner*>(early.find("count"));
  check(spinner && spinner->minimum() == 1 && spinner->maximum() == 9, "the spinner's range");
  check(early.find("box") != nullptr, "the program's tag");
  return failures == 0 ? 0 : 1;
}
