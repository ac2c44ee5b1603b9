/*
 * Gives each dynamic error its own heap copy of the message, freed with the error, and prints
 * errors singly or as a list.
 */
#include <lodra/Error.h>

#include <cstring>
#include <ostream>
#include <string>

#include <lodra/CString.h>

namespace lodra {

GeneralDynamicError::GeneralDynamicError(const char* message, int line, int code)
    : Error(line, code), message_(copyString(message)) {}

GeneralDynamicError::GeneralDynamicError(const GeneralDynamicError& other)
    : Error(other), message_(copyString(other.message_)) {}

GeneralDynamicError& GeneralDynamicError::operator=(const GeneralDynamicError& other) {
  if (this != &other) {
    // Copied before anything changes: if this throws, the error keeps its old message.
    char* copy = copyString(other.message_);
    Error::operator=(other);
    delete[] message_;
    message_ = copy;
  }
  return *this;
}

GeneralDynamicError::~GeneralDynamicError() {
  delete[] message_;
}

static std::string quotedTagMessage(const char* name) {
  std::string message;
  // The fixed text takes 27 characters, so the name "box" makes 30 and fits without regrowth.
  message.reserve(std::strlen(name) + 28);
  message += '"';
  message += name;
  message += "\" is not valid widget name";
  return message;
}

// The temporary string outlives the base constructor call, which copies its text.
InvalidTagError::InvalidTagError(const char* name, int line, int code)
    : GeneralDynamicError(quotedTagMessage(name).c_str(), line, code) {}

std::ostream& operator<<(std::ostream& out, const Error& error) {
  return out << error.what();
}

// Writes one row per error, in list order; no pointer may be null.
std::ostream& operator<<(std::ostream& out, const std::vector<Error*>& errors) {
  for (const Error* error : errors)
    out << error->line() << ": " << *error << std::endl;
  return out;
}

}  // namespace lodra
