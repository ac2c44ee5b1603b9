/*
 * Turns the live tag registry into an XML Schema on a stream. Attribute lists come from the tables
 * along a factory's chain of parents, while the nesting rules come from trial loads, in which an
 * observer notes what the loader made of the nested elements. writeSchema gathers tags, attributes
 * and kinds first, then writes the named types, then one element per tag. typeName supplies the
 * references to those types and writeKind their definitions, so both rest on the same test of
 * whether a kind has a type of its own.
 */
#include "check/Schema.h"

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>

namespace check {

namespace {

using lodra::AttributeKind;
using lodra::Placement;

// What loading a tag holding one element of every tag shows: whether it is a
// container, and which of the nested elements it takes as they should be.
struct Nesting : lodra::LoadObserver {
  bool container = false;
  std::set<std::string> allowed;
  void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override {}
  void elementDetails(const lodra::ElementReport& e) override {
    // Depth 0 is the probed tag itself and depth 1 the elements written directly inside it;
    // anything deeper says nothing about this tag.
    if (e.depth == 0) container = e.container;
    if (e.depth != 1) return;
    // The placements left out are those the checker warns about, such as an element after a leaf
    // or a non-group in a tab group, so the schema does not offer them.
    if (e.placement == Placement::Child || e.placement == Placement::Entry ||
        e.placement == Placement::Page || e.placement == Placement::TopLevel)
      allowed.insert(e.tag);
  }
};

Nesting probe(const std::string& tag, const std::vector<std::string>& tags) {
  // For a tag "row" among "row" and "box", the text is a row element holding an empty row and an
  // empty box. One load thus answers for all tags at once.
  std::string xml = "<" + tag + ">";
  for (const std::string& t : tags)
    xml += "<" + t + "/>";
  xml += "</" + tag + ">";
  std::istringstream in(xml);
  Nesting nesting;
  // The load runs inside this constructor, so the observer is filled when the next line returns
  // it. Problems of the load are not looked at; the placements are the answer.
  lodra::GUI gui(in, &nesting);
  return nesting;
}

// A pattern character: letters match either case, metacharacters escaped.
std::string patternOf(const std::string& name) {
  // "No-1" becomes [nN][oO]\-1. The result goes into a quoted attribute without further escaping,
  // which is why XML's own characters are replaced here and must not be replaced again by
  // escaped().
  std::string out;
  for (char c : name) {
    // The character functions take no negative value, which a plain char can hold for bytes above
    // 127.
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      out += '[';
      out += static_cast<char>(std::tolower(u));
      out += static_cast<char>(std::toupper(u));
      out += ']';
    } else if (std::string("\\|.-^?*+{}()[]").find(c) != std::string::npos) {
      out += '\\';
      out += c;
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

// The schema's name of a kind's type: "kind." and the kind's name, blanks
// as dashes ("kind.label-type"); xs:string for a kind that takes any text.
std::string typeName(const AttributeKind* kind) {
  // The same condition decides in writeSchema which kinds get a definition. If the two differed,
  // an attribute would refer to a type that the schema does not hold.
  if (!kind || !(kind->schemaType || kind->names)) return "xs:string";
  std::string name = std::string("kind.") + kind->name;
  for (char& c : name)
    if (c == ' ') c = '-';
  return name;
}

std::string escaped(const char* text) {
  std::string out;
  for (; *text; ++text) {
    if (*text == '&')
      out += "&amp;";
    else if (*text == '<')
      out += "&lt;";
    else if (*text == '"')
      out += "&quot;";
    else
      out += *text;
  }
  return out;
}

// Whether the kind's own check takes a name with XML's blanks around it
// (a box type does, a font does not), so that the schema takes what the
// load takes.
bool blanksAround(const AttributeKind& kind) {
  // Needs a kind that has names. The first name stands for all of them: it is tried once with
  // blanks on both sides, and a partial read counts as a refusal.
  const char* const* names = kind.names();
  if (!kind.check || !*names) return false;
  const std::string padded = std::string(" \t\r\n") + *names + " \t\r\n";
  return kind.check(padded.c_str()).result == lodra::ValueCheck::Converts;
}

void writeKind(std::ostream& out, const AttributeKind& kind) {
  out << "  <xs:simpleType name=\"" << typeName(&kind)
      << "\">\n    <xs:annotation><xs:documentation>" << escaped(kind.accepted)
      << "</xs:documentation></xs:annotation>\n    ";
  // A ready-made schema type wins over a list of names. A kind with neither must not come here,
  // since names is then called without a test.
  if (kind.schemaType) {
    out << kind.schemaType << '\n';
  } else {
    // The names as listed, for editors to offer, and in any case, to validate.
    std::string names;
    // A union takes a value that either member takes: the enumeration gives the exact spellings,
    // the pattern beside it any mixture of cases.
    out << "<xs:union>\n      <xs:simpleType><xs:restriction base=\"xs:string\">\n";
    for (const char* const* n = kind.names(); *n; ++n) {
      out << "        <xs:enumeration value=\"" << escaped(*n) << "\"/>\n";
      names += (names.empty() ? "" : "|") + patternOf(*n);
    }
    // The parentheses keep the alternatives together, so that the blanks and the repetition added
    // below apply to the whole list and not just to its first or last name.
    std::string pattern = "(" + names + ")";
    // With the names a and b and the separator '|', the pattern is
    // \s*([aA]|[bB])(\s*\|\s*([aA]|[bB]))*\s*: one name or more, with blanks allowed around them.
    // The separator goes through patternOf because it may be a metacharacter, as here.
    if (kind.separator) {
      std::string sep = patternOf(std::string(1, kind.separator));
      pattern = "\\s*" + pattern + "(\\s*" + sep + "\\s*" + pattern + ")*\\s*";
    } else if (blanksAround(kind)) {
      pattern = "\\s*" + pattern + "\\s*";
    }
    out << "      </xs:restriction></xs:simpleType>\n      <xs:simpleType><xs:restriction "
           "base=\"xs:string\"><xs:pattern value=\""
        << pattern << "\"/></xs:restriction></xs:simpleType>\n    </xs:union>\n";
  }
  out << "  </xs:simpleType>\n";
}

}  // namespace

void writeSchema(std::ostream& out) {
  std::vector<std::string> tags;
  for (const auto& entry : lodra::tagRegistry())
    tags.emplace_back(entry.first);

  // Each tag's attributes, nearest level first, and the kinds they use.
  std::map<std::string, std::vector<std::pair<std::string, const AttributeKind*>>> attributes;
  // Keyed by the kind's name, so a kind used by many tags is defined once and the types come out
  // in name order.
  std::map<std::string, const AttributeKind*> kinds;
  for (const std::string& tag : tags) {
    // A factory of another class gives null here; the loop below then does not run and the tag is
    // left with its id alone.
    auto* factory =
        dynamic_cast<const lodra::HierarhyWidgetFactory*>(lodra::findFactory(tag.c_str()));
    // Starts with "id" because that attribute is written by hand for each element below; a second
    // declaration of it would make the schema invalid.
    std::set<std::string> seen{"id"};
    auto& list = attributes[tag];
    for (const lodra::HierarhyWidgetFactory* f = factory; f; f = f->parent()) {
      const lodra::AttributeTable* tables[] = {&f->attributes(), lodra::extensionAttributes(*f)};
      for (const lodra::AttributeTable* table : tables) {
        if (!table) continue;
        for (const auto& entry : *table) {
          // The walk starts at the tag's own factory, so a name that a parent holds too keeps the
          // kind of the nearest level.
          if (!seen.insert(entry.first).second) continue;
          const AttributeKind* kind = lodra::kindOf(*f, entry.first);
          list.emplace_back(entry.first, kind);
          if (kind && (kind->schemaType || kind->names)) kinds.emplace(kind->name, kind);
        }
      }
    }
  }

  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!-- The vocabulary of lodra: every tag with the attributes it takes and the\n"
         "     elements it may hold, as lodra-check's registry has them. -->\n"
         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n";
  for (const auto& kind : kinds)
    writeKind(out, *kind.second);
  for (const std::string& tag : tags) {
    Nesting nesting = probe(tag, tags);
    out << "  <xs:element name=\"" << tag << "\">\n    <xs:complexType>\n";
    // Without a choice the element may hold no child elements. With one, the children may come in
    // any order and number, also none.
    if (nesting.container && !nesting.allowed.empty()) {
      out << "      <xs:choice minOccurs=\"0\" maxOccurs=\"unbounded\">\n";
      for (const std::string& child : nesting.allowed)
        out << "        <xs:element ref=\"" << child << "\"/>\n";
      out << "      </xs:choice>\n";
    }
    out << "      <xs:attribute name=\"id\" type=\"xs:string\"/>\n";
    for (const auto& a : attributes[tag]) {
      out << "      <xs:attribute name=\"" << escaped(a.first.c_str()) << "\" type=\""
          << typeName(a.second) << "\"/>\n";
    }
    out << "    </xs:complexType>\n  </xs:element>\n";
  }
  out << "</xs:schema>\n";
}

}  // namespace check
