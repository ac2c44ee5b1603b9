// The observer of a load that turns what the library tells about each
// element, attribute and error into findings.
#ifndef LODRA_APPS_CHECKER_H
#define LODRA_APPS_CHECKER_H

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <lodra/LoadObserver.h>

#include "common/Findings.h"
#include "common/LayoutChecks.h"

namespace lodra {
class GUI;
}

namespace check {

class Checker : public lodra::LoadObserver {
 public:
  // `callbacks`: the names the program defines, or null when not told.
  Checker(Findings& findings, const std::set<std::string>* callbacks)
      : findings_(findings), callbacks_(callbacks) {}
  // After the load: a finding when nothing was built.
  void finish(bool built);

  // The document is asked for the widget an id names when a container ends.
  void loadStarted(const lodra::GUI& gui) override { gui_ = &gui; }
  void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override {}
  void elementDetails(const lodra::ElementReport& element) override;
  void elementEnded(const char* tag, Fl_Widget* widget, int depth) override;
  void errorRecorded(const lodra::Error& error, const lodra::ErrorReport& where) override;
  void textIgnored(const char* tag, Fl_Widget* widget, lodra::SourcePosition position) override;

 private:
  struct Built {
    int serial;
    std::string tag;
    lodra::SourcePosition position;
  };
  // A "resizable" waiting for its container's end.
  struct Pending {
    Fl_Widget* container;
    int serial;
    std::string tag;
    std::string id;
    lodra::SourcePosition position;
  };

  // A value told only once its element has ended (a wizard's child).
  struct Unresolved {
    std::string name;
    std::string value;
    lodra::SourcePosition position;
    const lodra::AttributeKind* kind;
  };

  void placement(const lodra::ElementReport& element);
  void attribute(const lodra::ElementReport& element, const lodra::AttributeReport& a);
  void unknownAttribute(const lodra::ElementReport& element, const lodra::AttributeReport& a);
  bool xmlOwn(const char* name) const;

  Findings& findings_;
  const std::set<std::string>* callbacks_;
  const lodra::GUI* gui_ = nullptr;
  int serial_ = 0;
  lodra::SourcePosition first_{1, 1};  // of the first element met
  bool met_ = false;
  std::unordered_map<const Fl_Widget*, Built> widgets_;
  std::set<std::string> schemaInstancePrefixes_;
  std::map<std::string, int> idLines_;                     // the line where each id was first given
  std::unordered_map<const Fl_Widget*, Pending> pending_;  // by container
  std::unordered_map<const Fl_Widget*, std::vector<Unresolved>> unresolved_;  // by element
  // Every attribute name of the last factory an unknown attribute was met in.
  const lodra::HierarhyWidgetFactory* namesFactory_ = nullptr;
  std::vector<std::string> names_;
  LayoutChecks layouts_;
};

}  // namespace check

#endif
