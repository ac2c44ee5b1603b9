// lodra::check and the analysed load: lodra-check's Checker observing a
// real load, its findings in lodra-check's order and lines.
#include "check/Analysis.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <lodra/Check.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>

#include "common/Checker.h"
#include "common/Findings.h"

namespace lodra {

thread_local const char* describedFile = nullptr;

namespace {

// Unset, empty and exactly "0" mean no; any other text, even "00", means yes.
bool readEnvironment() {
  const char* value = std::getenv("LODRA_CHECK");
  return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace

bool checkAskedByEnvironment() {
  static const bool asked = readEnvironment();
  return asked;
}

std::istream& analysedLoad(std::istream& in, GUI& gui, const LoadOptions& options) {
  // Taken here, so that a load started inside this one names no file.
  const char* file = describedFile;
  describedFile = nullptr;
  check::Findings findings;
  check::Checker checker(findings, nullptr);
  // Declared out here so that the pair outlives the load that reports to it.
  std::unique_ptr<check::BothObservers> both;
  // The copy drops the request for findings, which this function answers itself, and leaves the
  // caller's options untouched.
  LoadOptions analysed = options;
  analysed.findings = nullptr;
  analysed.observer = &checker;
  if (options.observer) {
    both = std::make_unique<check::BothObservers>(checker, *options.observer);
    analysed.observer = both.get();
  }
  load(in, gui, analysed);
  // Reached only when the load returns: if it throws, the exception passes through and no findings
  // are handed over.
  checker.finish(gui.root() != nullptr);
  if (options.findings) {
    *options.findings = findings.ordered();
  } else {
    findings.write(std::cerr, file ? file : "<stream>");
  }
  return in;
}

// The GUI is made only for the load its constructor runs, and is gone again once the findings are
// returned.
std::vector<Finding> check(const char* file) {
  std::vector<Finding> found;
  LoadOptions options;
  options.findings = &found;
  GUI gui(file, options);
  return found;
}

void writeFindings(std::ostream& out, const char* file, const std::vector<Finding>& findings) {
  for (const Finding& f : findings)
    check::writeFinding(out, file, f);
}

// True means no finding at all, in which case no finding line is written.
bool check(const char* file, std::ostream& out) {
  const std::vector<Finding> findings = check(file);
  writeFindings(out, file, findings);
  return findings.empty();
}

}  // namespace lodra
