#include "Findings.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <expat.h>

#include <lodra/GUI.h>

namespace lodra::preview {

namespace {

// Where the problems of a load stand in its text. expat counts columns from
// 0, in characters; a finding's column counts from 1.
struct Locator {
  XML_Parser parser = nullptr;
  // Refused elements still to be placed: their line and tag, and where the
  // column goes once the start tag is met.
  struct Wanted {
    int line;
    std::string tag;
    int* column;
  };
  std::vector<Wanted> wanted;

  static void XMLCALL start(void* data, const char* name, const char**) {
    auto* self = static_cast<Locator*>(data);
    int line = static_cast<int>(XML_GetCurrentLineNumber(self->parser));
    for (Wanted& w : self->wanted) {
      if (*w.column == 0 && w.line == line && w.tag == name) {
        *w.column = static_cast<int>(XML_GetCurrentColumnNumber(self->parser)) + 1;
        break;
      }
    }
  }
  // The loader refuses external entities where they stand; do the same so
  // that the error is met at the same place.
  static int XMLCALL refuse(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                            const XML_Char*) {
    return XML_STATUS_ERROR;
  }
};

// The tag that an error about a refused element names: its message starts
// with the tag in double quotes.
std::string quotedTag(const char* message) {
  if (message[0] != '"') return {};
  const char* end = std::strchr(message + 1, '"');
  return end ? std::string(message + 1, end) : std::string();
}

// Fills in the columns of the findings that come from `errors` (one finding
// per error, in the same order).
void locate(const std::vector<Error*>& errors, std::vector<Finding>& findings,
            const std::string& text) {
  Locator locator;
  Finding* xmlError = nullptr;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    int code = errors[i]->code();
    if (code == Error::InvalidTag || code == Error::TooDeep) {
      std::string tag = quotedTag(errors[i]->what());
      if (!tag.empty()) locator.wanted.push_back({errors[i]->line(), tag, &findings[i].column});
    } else if (code == Error::XmlError) {
      xmlError = &findings[i];
    }
  }
  if (locator.wanted.empty() && !xmlError) return;

  XML_Parser parser = XML_ParserCreate(nullptr);
  if (!parser) return;
  locator.parser = parser;
  XML_SetUserData(parser, &locator);
  XML_SetStartElementHandler(parser, Locator::start);
  XML_SetExternalEntityRefHandler(parser, Locator::refuse);
  bool failed =
      XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_ERROR;
  // The same error at the same line as the loader's: take its column.
  if (xmlError && failed && static_cast<int>(XML_GetCurrentLineNumber(parser)) == xmlError->line &&
      xmlError->message == XML_ErrorString(XML_GetErrorCode(parser)))
    xmlError->column = static_cast<int>(XML_GetCurrentColumnNumber(parser)) + 1;
  XML_ParserFree(parser);
}

}  // namespace

std::vector<Finding> findingsOf(const lodra::GUI& gui, const std::string& text) {
  std::vector<Finding> findings;
  for (const Error* error : gui.errors()) {
    Finding finding;
    finding.line = error->line();
    finding.message = error->what();
    findings.push_back(std::move(finding));
  }
  // expat takes an int length; a text that long is located by lines only.
  if (!findings.empty() && text.size() < static_cast<std::size_t>(INT32_MAX))
    locate(gui.errors(), findings, text);
  for (Finding& finding : findings)
    if (finding.column == 0) finding.column = 1;
  if (!gui.root()) {
    Finding none;
    none.message = "no root widget found";
    findings.push_back(std::move(none));
  }
  return findings;
}

std::string format(const std::string& file, const Finding& finding) {
  std::string out = file + ':';
  if (finding.line > 0) {
    out += std::to_string(finding.line) + ':';
    if (finding.column > 0) out += std::to_string(finding.column) + ':';
  }
  return out + ' ' + finding.severity + ": " + finding.message;
}

}  // namespace lodra::preview
