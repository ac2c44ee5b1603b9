// The XML Schema types of the number kinds (AttributeKind::schemaType), as
// literals. Each accepts exactly what its kind's conversion reads whole:
// blanks around the number (which XML Schema's numbers collapse), a sign,
// leading zeros.
#ifndef LODRA_ATTRIBUTES_SCHEMATYPES_H
#define LODRA_ATTRIBUTES_SCHEMATYPES_H

// An integer from MIN to MAX. xs:integer and its range rather than xs:int
// and its kin, whose values libxml2 2.9 refuses with blanks around them.
#define LODRA_SCHEMA_INTEGER(MIN, MAX)                                \
  "<xs:restriction base=\"xs:integer\"><xs:minInclusive value=\"" MIN \
  "\"/><xs:maxInclusive value=\"" MAX "\"/></xs:restriction>"

// An integer from 0 to MAX, without a minus sign (not even "-0").
#define LODRA_SCHEMA_UNSIGNED(MAX)                                         \
  "<xs:restriction base=\"xs:integer\"><xs:pattern value=\"\\+?[0-9]+\"/>" \
  "<xs:minInclusive value=\"0\"/><xs:maxInclusive value=\"" MAX "\"/></xs:restriction>"

// The decimal notation the number scanners read: digits with a point, an
// exponent; no "INF" or "NaN".
#define LODRA_SCHEMA_DECIMAL_PATTERN \
  "<xs:pattern value=\"[+\\-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+\\-]?[0-9]+)?\"/>"

// A decimal number of at most MAX in magnitude, read as a double: a text of
// zero, or a number at least as far from 0 as the least double (a nonzero
// text nearer 0 does not convert, as one beyond the range does not).
#define LODRA_SCHEMA_DECIMAL(MAX)                                                      \
  "<xs:union>"                                                                         \
  "<xs:simpleType><xs:restriction base=\"xs:string\"><xs:pattern "                     \
  "value=\"\\s*[+\\-]?(0+(\\.0*)?|\\.0+)([eE][+\\-]?[0-9]+)?\\s*\"/></xs:restriction>" \
  "</xs:simpleType>"                                                                   \
  "<xs:simpleType><xs:restriction base=\"xs:double\">" LODRA_SCHEMA_DECIMAL_PATTERN    \
  "<xs:minInclusive value=\"-" MAX                                                     \
  "\"/><xs:maxInclusive value=\"-4.9406564584124654e-324\"/>"                          \
  "</xs:restriction></xs:simpleType>"                                                  \
  "<xs:simpleType><xs:restriction base=\"xs:double\">" LODRA_SCHEMA_DECIMAL_PATTERN    \
  "<xs:minInclusive value=\"4.9406564584124654e-324\"/><xs:maxInclusive value=\"" MAX  \
  "\"/>"                                                                               \
  "</xs:restriction></xs:simpleType>"                                                  \
  "</xs:union>"

#endif
