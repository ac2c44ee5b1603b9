// The texts of a gettext domain as lodra-preview shows them. The preview
// reads the catalogue file itself, into memory: gettext maps the file, and a
// catalogue rewritten in place while it is mapped (cp, msgfmt -o) takes the
// mapping with it (SIGBUS); nor does gettext read a file it has loaded
// again, so that a new catalogue would be shown only after a restart.
#ifndef LODRA_APPS_PREVIEW_CATALOGUE_H
#define LODRA_APPS_PREVIEW_CATALOGUE_H

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <lodra/LoadOptions.h>

namespace lodra::preview {

// The translations of one catalogue (.mo) file, in UTF-8, by the text as
// written ("CONTEXT\004TEXT" for a text with a context, as pgettext asks).
class Texts {
 public:
  // Reads the bytes of a catalogue file; false with the reason when they are
  // none, or when their character set cannot be converted to UTF-8.
  bool parse(const std::string& bytes, std::string& reason);
  // The translation of `key`; null when it has none.
  const std::string* find(const std::string& key) const;
  std::size_t size() const { return map_.size(); }

 private:
  std::unordered_map<std::string, std::string> map_;
};

// The names under which gettext looks for the catalogues of `language`
// (ll[_CC][.CODESET][@MODIFIER]), most specific first.
std::vector<std::string> languageVariants(const std::string& language);

// The languages gettext takes for messages, first wanted first: `list`
// (colon-separated, as LANGUAGE), when not null; otherwise LANGUAGE, unless the
// locale of LC_MESSAGES is "C" (then none), or that locale's name. The list
// ends before "C" or "POSIX".
std::vector<std::string> messageLanguages(const char* list);

class Catalogue {
 public:
  // The catalogue of `domain` in `folder` (FOLDER/VARIANT/LC_MESSAGES/DOMAIN.mo)
  // for the first of `languages` that has one.
  Catalogue(const std::string& domain, const std::string& folder,
            const std::vector<std::string>& languages);

  // The files looked for, in that order.
  const std::vector<std::string>& files() const { return files_; }
  // Reads the first of the files that exists; true when what it translates
  // changed since the last time. A file that cannot be read, or is not a
  // catalogue, keeps the texts read before, and `problem` says why; with no
  // file there are no texts (and `problem` stays empty).
  bool refresh(std::string& problem);
  // The file the texts are from; empty when none was found.
  const std::string& file() const { return file_; }
  // Translates through the texts of the latest refresh; the catalogue must
  // outlive it.
  lodra::Translator translator() const;

 private:
  std::vector<std::string> files_;
  std::string file_;
  std::string bytes_;  // of the file read, to tell a change
  bool read_ = false;
  Texts texts_;
};

}  // namespace lodra::preview

#endif
