// Small factories of the tests' own, registered beside the catalogue, and
// helpers to load inline descriptions.
#ifndef LODRA_TESTS_TESTTAGS_H
#define LODRA_TESTS_TESTTAGS_H

#include <memory>
#include <sstream>
#include <string>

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

}  // namespace lodra::test

#endif
