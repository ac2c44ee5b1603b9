// The kinds of attribute values: what a setter converts its text with, so
// that a tool can tell whether a text converts without applying it.
#ifndef LODRA_ATTRIBUTEKIND_H
#define LODRA_ATTRIBUTEKIND_H

#include <cstddef>

class Fl_Widget;

#include <lodra/Export.h>
#include <lodra/Factory.h>

namespace lodra {

// How a value text fares with the conversion of its kind.
struct ValueCheck {
  enum Result {
    Converts,    // the whole text is read (white space after it is no text)
    PartlyRead,  // a value is read from the first `read` characters; the rest is ignored
    Fails,       // no value: the setter applies its fallback (0, or nothing)
    NotHere      // not known to this process, but may be elsewhere (a system font
                 // needs a display to be found)
  };
  Result result = Converts;
  std::size_t read = 0;
};

// The kind of an attribute's value. Each attribute declares one (see
// declareKind); one kind object serves every attribute that converts alike.
struct AttributeKind {
  const char* name;      // "integer", "colour", "font", ...
  const char* accepted;  // what converts, for a person: "a decimal integer, such as 12"
  // Tells how `text` converts, with the very code the setters use; null
  // when every text is taken as it is (labels, tooltips).
  ValueCheck (*check)(const char* text);
  // An XML Schema type that accepts what converts ("xs:int"); null when the
  // names below, or any text, say it.
  const char* schemaType;
  // The names a kind of named objects knows, ending at a null; they match
  // without regard to case. Null for other kinds.
  const char* const* (*names)();
  // Names that a value may join with `separator` ("|"), or 0 for one name.
  char separator;
  // For a kind whose setters can fail where no text tells (a file that
  // cannot be read): how the value fared on the widget once applied. Null
  // for the others.
  ValueCheck (*applied)(const Fl_Widget* widget) = nullptr;
  // For a kind whose value is resolved only once the element's nested
  // elements are built (a child of the widget): how the value fared on the
  // widget then. Null for the others.
  ValueCheck (*ended)(const Fl_Widget* widget) = nullptr;
};

// Each kind of the format and of its extensions.
namespace kinds {
LODRA_API extern const AttributeKind text;     // any text, kept as it is
LODRA_API extern const AttributeKind boolean;  // 0 or 1
LODRA_API extern const AttributeKind integer;  // int
LODRA_API extern const AttributeKind unsignedInteger;
LODRA_API extern const AttributeKind longInteger;
LODRA_API extern const AttributeKind shortInteger;
LODRA_API extern const AttributeKind size;       // float: a font or line size
LODRA_API extern const AttributeKind seconds;    // long: a time
LODRA_API extern const AttributeKind colour;     // a decimal unsigned int
LODRA_API extern const AttributeKind font;       // a font name, with " bold" and " italic"
LODRA_API extern const AttributeKind style;      // a named style
LODRA_API extern const AttributeKind symbol;     // an "@" symbol or a box type
LODRA_API extern const AttributeKind labelType;  // a label type name
LODRA_API extern const AttributeKind widgetId;   // the id of a widget in the same container
LODRA_API extern const AttributeKind callback;   // the name of a function the program provides
// The kinds of the extension attributes; their texts convert whole or not at all.
LODRA_API extern const AttributeKind alignment;  // FLTK's alignment words joined with "|"
LODRA_API extern const AttributeKind box;        // a box type
LODRA_API extern const AttributeKind imageFile;  // an image file, beside the description
LODRA_API extern const AttributeKind decimal;    // a decimal number (a double)
LODRA_API extern const AttributeKind key;        // a shortcut: "Ctrl+Q", "F1", ...
LODRA_API extern const AttributeKind wholeFlag;  // 0 or 1, nothing after it
LODRA_API extern const AttributeKind when;       // FLTK's FL_WHEN_ words joined with "|"
}  // namespace kinds

// Declares that `setter` converts its text as `kind` says; every name bound to
// the setter, short or qualified, has that kind. A later declaration replaces
// an earlier one.
LODRA_API void declareKind(AttributeSetter setter, const AttributeKind& kind);
// The kind declared for `setter`, or null.
LODRA_API const AttributeKind* kindOf(AttributeSetter setter);
// Declares the kind of the attribute `name` (short or qualified) that `level`
// registers, whatever its setter: two attributes bound to one function (as a
// linker's identical code folding may bind them) keep their own kinds. The
// library declares every name it enters this way, the definitions of
// <lodra/Vocabulary.h> included.
LODRA_API void declareKind(const HierarhyWidgetFactory& level, const char* name,
                           const AttributeKind& kind);
// The kind of the attribute `name` that `level` registers: the one declared
// for the name, else the one declared for its setter there; null when neither is.
LODRA_API const AttributeKind* kindOf(const HierarhyWidgetFactory& level, const char* name);

// The conversions of fromString, told as a ValueCheck. Defined for bool, int,
// unsigned int, long, short and float.
template <class T>
LODRA_API ValueCheck checkConversion(const char* text);

}  // namespace lodra

#endif
