#include "Strings.h"

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>

#include "Files.h"
#include "common/Findings.h"

namespace lodra::apps {

namespace {

// One message of the template: a text in its context.
struct Message {
  bool hasContext;
  std::string context;
  std::string text;
  std::vector<std::string> references;  // FILE:LINE, each once
  std::vector<std::string> comments;    // each once
};

// The messages of all files, in the order first met.
class Catalogue {
 public:
  void add(const char* text, const char* context, const char* comment, const std::string& where) {
    auto key =
        std::make_tuple(context != nullptr, std::string(context ? context : ""), std::string(text));
    auto found = index_.find(key);
    if (found == index_.end()) {
      found = index_.emplace(key, messages_.size()).first;
      messages_.push_back({context != nullptr, std::get<1>(key), text, {}, {}});
    }
    Message& m = messages_[found->second];
    addOnce(m.references, where);
    if (comment) addOnce(m.comments, comment);
  }

  const std::vector<Message>& messages() const { return messages_; }

 private:
  static void addOnce(std::vector<std::string>& list, const std::string& item) {
    for (const std::string& s : list)
      if (s == item) return;
    list.push_back(item);
  }

  std::map<std::tuple<bool, std::string, std::string>, std::size_t> index_;
  std::vector<Message> messages_;
};

// Collects the texts of one file's load, and its problems where they stand
// (as the checker places them: a rootless file's at its first element).
class TextCollector : public LoadObserver {
 public:
  TextCollector(Catalogue& catalogue, const char* file) : catalogue_(catalogue), file_(file) {}
  void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override {}
  void elementDetails(const ElementReport& element) override { meet(element.position); }
  void textMet(const char* text, const char* context, const char* comment, int line) override {
    catalogue_.add(text, context, comment, file_ + ':' + std::to_string(line));
  }
  void errorRecorded(const Error& error, const ErrorReport& where) override {
    if (where.tag) meet(where.position);
    problems.error(where.position.line, where.position.column, error.what());
  }
  void noRoot() { problems.closing(first_.line, first_.column, "no root widget found"); }

  check::Findings problems;

 private:
  void meet(const SourcePosition& position) {
    if (!met_) first_ = position, met_ = true;
  }

  Catalogue& catalogue_;
  std::string file_;
  SourcePosition first_{1, 1};
  bool met_ = false;
};

// `keyword "text"`; a text with a line break before its end is written as
// gettext's tools write it, one quoted line per line of text.
void writeString(std::ostream& out, const char* keyword, const std::string& text) {
  using check::escaped;
  std::size_t n = text.find('\n');
  if (n == std::string::npos || n + 1 == text.size()) {
    out << keyword << " \"" << escaped(text) << "\"\n";
    return;
  }
  out << keyword << " \"\"\n";
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    out << '"' << escaped(text.substr(at, end - at)) << "\"\n";
    at = end;
  }
}

// Automatic comments ("#."), one line per line of the comment.
void writeComment(std::ostream& out, const std::string& comment) {
  for (std::size_t at = 0;;) {
    std::size_t end = comment.find('\n', at);
    std::string line = comment.substr(at, end == std::string::npos ? end : end - at);
    out << "#." << (line.empty() ? "" : " ") << line << '\n';
    if (end == std::string::npos) break;
    at = end + 1;
  }
}

// References, as many to a "#:" line as fit in 79 columns.
void writeReferences(std::ostream& out, const std::vector<std::string>& references) {
  std::string line = "#:";
  for (const std::string& r : references) {
    if (line.size() > 2 && line.size() + 1 + r.size() > 79) {
      out << line << '\n';
      line = "#:";
    }
    line += ' ' + r;
  }
  out << line << '\n';
}

const char kHeader[] =
    "# Texts of lodra descriptions for translation, written by lodra-check --strings.\n"
    "#, fuzzy\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: PACKAGE VERSION\\n\"\n"
    "\"Report-Msgid-Bugs-To: \\n\"\n"
    "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
    "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
    "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
    "\"Language: \\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n";

}  // namespace

int writeStrings(const std::vector<const char*>& files, std::istream& standardInput,
                 std::ostream& out, std::ostream& problems, std::size_t mostProblems) {
  Catalogue catalogue;
  bool clean = true;
  for (const char* file : files) {
    const bool piped = std::strcmp(file, "-") == 0;
    std::ifstream in;
    const std::string unreadable = piped ? standardInputProblem() : openDescription(file, in);
    if (piped) file = "<stdin>";
    if (!unreadable.empty()) {
      problems << file << ": " << unreadable << '\n';
      clean = false;
      continue;
    }
    TextCollector collector(catalogue, file);
    LoadOptions options;
    options.observer = &collector;
    std::unique_ptr<GUI> loaded(piped ? new GUI(standardInput, options) : new GUI(file, options));
    if (!loaded->root()) collector.noRoot();
    collector.problems.write(problems, file, mostProblems);
    if (!collector.problems.empty()) clean = false;
  }
  out << kHeader;
  for (const Message& m : catalogue.messages()) {
    out << '\n';
    for (const std::string& comment : m.comments)
      writeComment(out, comment);
    writeReferences(out, m.references);
    // gettext marks a text that reads like a C format ("%d"); texts of a
    // description are never formats.
    if (m.text.find('%') != std::string::npos) out << "#, no-c-format\n";
    if (m.hasContext) writeString(out, "msgctxt", m.context);
    writeString(out, "msgid", m.text);
    out << "msgstr \"\"\n";
  }
  out.flush();
  return clean ? 0 : 1;
}

}  // namespace lodra::apps
