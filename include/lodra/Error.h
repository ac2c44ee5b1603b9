// The problems met while loading a description.
#ifndef LODRA_ERROR_H
#define LODRA_ERROR_H

#include <exception>
#include <iosfwd>
#include <vector>

namespace lodra {

// One problem of a load: the 1-based line where it was met, its kind and a message.
class Error : public std::exception {
 public:
  // Kinds of problem.
  enum {
    InvalidTag = 3,  // an element name that no factory serves
    TooDeep = 4,     // an element refused where it stands: nested deeper than can be built
    XmlError = 7     // the text is not well-formed XML (or could not be read)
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
class GeneralStaticError : public Error {
 public:
  GeneralStaticError(const char* message, int line, int code)
      : Error(line, code), message_(message) {}
  const char* what() const noexcept override { return message_; }

 private:
  const char* message_;
};

// An error that owns a copy of its message.
class GeneralDynamicError : public Error {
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
class InvalidTagError : public GeneralDynamicError {
 public:
  InvalidTagError(const char* name, int line, int code = InvalidTag);
};

// Writes the error's message.
std::ostream& operator<<(std::ostream& out, const Error& error);
// Writes one line per error: "LINE: MESSAGE", each followed by std::endl.
std::ostream& operator<<(std::ostream& out, const std::vector<Error*>& errors);

}  // namespace lodra

#endif
