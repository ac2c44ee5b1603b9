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

// Tells two observers every event, the first before the second (the checker
// and a program's observer, or lodra-check's printers).
class BothObservers : public lodra::LoadObserver {
 public:
  BothObservers(lodra::LoadObserver& a, lodra::LoadObserver& b) : a_(a), b_(b) {}
  void loadStarted(const lodra::GUI& gui) override {
    a_.loadStarted(gui);
    b_.loadStarted(gui);
  }
  void elementBuilt(const char* tag, const char** attributes, Fl_Widget* widget, int depth,
                    int line) override {
    a_.elementBuilt(tag, attributes, widget, depth, line);
    b_.elementBuilt(tag, attributes, widget, depth, line);
  }
  void elementSkipped(const char* tag, int depth, int line) override {
    a_.elementSkipped(tag, depth, line);
    b_.elementSkipped(tag, depth, line);
  }
  void textMet(const char* text, const char* context, const char* comment, int line) override {
    a_.textMet(text, context, comment, line);
    b_.textMet(text, context, comment, line);
  }
  void elementDetails(const lodra::ElementReport& element) override {
    a_.elementDetails(element);
    b_.elementDetails(element);
  }
  void elementEnded(const char* tag, Fl_Widget* widget, int depth) override {
    a_.elementEnded(tag, widget, depth);
    b_.elementEnded(tag, widget, depth);
  }
  void errorRecorded(const lodra::Error& error, const lodra::ErrorReport& where) override {
    a_.errorRecorded(error, where);
    b_.errorRecorded(error, where);
  }
  void textIgnored(const char* tag, Fl_Widget* widget, lodra::SourcePosition position) override {
    a_.textIgnored(tag, widget, position);
    b_.textIgnored(tag, widget, position);
  }

 private:
  lodra::LoadObserver& a_;
  lodra::LoadObserver& b_;
};

}  // namespace check

#endif
