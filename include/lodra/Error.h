// The problems met while loading a description.
#ifndef LODRA_ERROR_H
#define LODRA_ERROR_H

#include <exception>
#include <iosfwd>
#include <vector>

#include <lodra/Export.h>

namespace lodra {

// One problem of a load: the 1-based line where it was met, its kind and a message.
class LODRA_API Error : public std::exception {
 public:
  // Kinds of problem.
  enum {
    InvalidTag = 3,      // an element name that no factory serves
    TooDeep = 4,         // an element refused where it stands: nested deeper than can be built
    XmlError = 7,        // the load ended early: the text is not well-formed XML (or could
                         // not be read), or a setter or creator threw
    UnboundCallback = 8  // a "callback" attribute names a callback that the load's
                         // set of callbacks does not hold
  };

  Error(int line, int code) : line_(line), code_(code) {}
  ~Error() override = default;
  virtual int code() const { return code_; }
  int line() const { return line_; }

 private:
  int line_;
  int code_;
};

// An error whose message is static text that outlives it (expat's messages).
class LODRA_API GeneralStaticError : public Error {
 public:
  GeneralStaticError(const char* message, int line, int code)
      : Error(line, code), message_(message) {}
  const char* what() const noexcept override { return message_; }

 private:
  const char* message_;
};

// An error that owns a copy of its message.
class LODRA_API GeneralDynamicError : public Error {
 public:
  GeneralDynamicError(const char* message, int line, int code);
  GeneralDynamicError(const GeneralDynamicError& other);
  GeneralDynamicError& operator=(const GeneralDynamicError& other);
  ~GeneralDynamicError() override;
  const char* what() const noexcept override { return message_; }

 private:
  char* message_;
};

// "\"name\" is not valid widget name": an element name that no factory serves.
class LODRA_API InvalidTagError : public GeneralDynamicError {
 public:
  InvalidTagError(const char* name, int line, int code = InvalidTag);
};

// Writes the error's message.
LODRA_API std::ostream& operator<<(std::ostream& out, const Error& error);
// Writes one line per error: "LINE: MESSAGE", each followed by std::endl.
LODRA_API std::ostream& operator<<(std::ostream& out, const std::vector<Error*>& errors);

}  // namespace lodra

#endif
