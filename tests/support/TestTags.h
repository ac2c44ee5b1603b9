// Small factories of the tests' own, registered beside the catalogue, and
// helpers to load inline descriptions.
#ifndef LODRA_TESTS_TESTTAGS_H
#define LODRA_TESTS_TESTTAGS_H

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <lodra/Factory.h>
#include <lodra/GUI.h>

class Fl_Widget;
class Fl_Group;

namespace lodra {

class VocabularyCheckpoint;

// Puts the vocabulary back as it was when it was made: the registry, the
// attribute table of every factory it could reach and the names programs
// added (a VocabularyCheckpoint restored). For tests that define tags or
// attributes: make it before their own factories, so that it outlives them.
class VocabularySnapshot {
 public:
  VocabularySnapshot();
  ~VocabularySnapshot();
  VocabularySnapshot(const VocabularySnapshot&) = delete;
  VocabularySnapshot& operator=(const VocabularySnapshot&) = delete;

 private:
  std::unique_ptr<VocabularyCheckpoint> checkpoint_;
};

}  // namespace lodra

namespace lodra::test {

using VocabularyGuard = VocabularySnapshot;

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
