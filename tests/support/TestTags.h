// Small factories of the tests' own, registered beside the catalogue, and
// helpers to load inline descriptions.
#ifndef LODRA_TESTS_TESTTAGS_H
#define LODRA_TESTS_TESTTAGS_H

#include <memory>
#include <sstream>
#include <string>

#include <lodra/Factory.h>
#include <lodra/GUI.h>

class Fl_Widget;
class Fl_Group;

namespace lodra::test {

// Widgets built by the test tags count their own destruction.
extern int deletedWidgets;

// Loads a description from text.
std::unique_ptr<GUI> load(const std::string& xml);
// The error list as the viewer writes it.
std::string errorText(const GUI& gui);
// One line per widget, indented by depth: "label x,y wxh", children in order.
std::string tree(const Fl_Widget* widget);

// Puts the tag registry back as it was when the guard was made, for tests
// that register tags of their own: make it before their factories, so that
// it outlives them.
class RegistryGuard {
 public:
  RegistryGuard();
  ~RegistryGuard();
  RegistryGuard(const RegistryGuard&) = delete;
  RegistryGuard& operator=(const RegistryGuard&) = delete;

 private:
  TagRegistry saved_;
};

}  // namespace lodra::test

#endif
