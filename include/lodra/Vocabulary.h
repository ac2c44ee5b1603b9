// A program's own tags and attributes beside the format's: a tag for a
// widget class of the program, or an attribute added to a tag that exists.
//
//   class Led : public Fl_Widget { ... };
//   void setLit(Fl_Widget* w, const char* v, lodra::WidgetCreator*) {
//     static_cast<Led*>(w)->lit(lodra::fromString<bool>(v));
//   }
//   lodra::defineLeaf<Led>("led", "widget", {{"lit", setLit}});
//
// Definitions are made on the thread that runs FLTK, before or between
// loads, also from static initialisers (the format's tags are built on first
// use); the next load sees them. They last for the rest of the run.
#ifndef LODRA_VOCABULARY_H
#define LODRA_VOCABULARY_H

#include <initializer_list>
#include <iosfwd>
#include <vector>

#include <lodra/Factory.h>

class Fl_Group;

namespace lodra {

// What became of a definition.
enum class Definition {
  Defined,          // entered; the next load sees it
  TagExists,        // a tag of that name is known already (the format's or the program's)
  UnknownParent,    // no tag of that name to inherit attributes from
  UnknownTag,       // an attribute for a tag that is not known
  AttributeExists,  // the tag registers that attribute name itself already
  Invalid,          // an empty name or one XML cannot write as a name, an
                    // attribute name with a point or named "id", a null setter,
                    // or no way to make the widget
};

// The result in a few words ("tag exists"), for messages.
LODRA_API const char* describe(Definition result);

struct AttributeKind;

// An attribute of a tag's own: its short name and its setter. The setter
// gets the widget as the tag (or a tag defined below it) made it. A kind
// (<lodra/AttributeKind.h>) says how the setter converts its text, so that
// a checker can tell a value that does not convert; null says nothing.
struct AttributeDefinition {
  const char* name;
  AttributeSetter setter;
  const AttributeKind* kind = nullptr;
};

// Leaf: elements nested in it are built as its later siblings. Container:
// they become children of its child group, and it is finished at its end tag.
enum class TagKind { Leaf, Container };

struct TagDefinition {
  // The element name, matched exactly.
  const char* tag = nullptr;
  // The tag whose attributes the new one accepts too, along its whole chain
  // up to "widget": any tag of the format or one defined earlier, or a level
  // of a chain that no element names, written as listings show it
  // ("(valuator)", the level above every valuator).
  const char* parent = "widget";
  TagKind kind = TagKind::Leaf;
  // Makes the widget at 0, 0 with size 0 and no label; the attributes set
  // the rest. Like every FLTK widget it joins the current group.
  Fl_Widget* (*make)() = nullptr;
  // The attributes of its own, each entered under its short name and under
  // "tag.name"; a short name shadows the same name of the parent chain.
  std::vector<AttributeDefinition> attributes;
  // The widget's class as listings show it ("Led"); may be null.
  const char* widgetClass = nullptr;
  // Whether a widget is of the class that the setters of the tag's own
  // attributes take it as (isWidgetOf<Led>): an element of the tag, or of a
  // tag defined below it, whose widget is not, and that names one of them,
  // is refused with an error line instead of reaching them (the load ends
  // there, as for a setter that throws). defineLeaf and defineContainer set
  // it to their widget class. Null: any widget.
  bool (*accepts)(const Fl_Widget* widget) = nullptr;
  // Containers: the group that receives the widgets of nested elements
  // (null: the widget itself, which must then be an Fl_Group), and what to
  // do once all of them are built (null: nothing).
  Fl_Group* (*childGroup)(Fl_Widget* container) = nullptr;
  void (*childrenDone)(Fl_Widget* container) = nullptr;
};

// Whether `widget` is a W, for TagDefinition::accepts.
template <class W>
bool isWidgetOf(const Fl_Widget* widget) {
  return dynamic_cast<const W*>(widget) != nullptr;
}

// Enters a new tag. Refused when the tag exists, the parent does not, or
// the definition is incomplete; nothing is entered then.
LODRA_API Definition defineTag(const TagDefinition& definition);

// Makes a W as the format's creators do: W(0, 0, 0, 0, nullptr).
template <class W>
Fl_Widget* makeWidget() {
  return new W(0, 0, 0, 0, nullptr);
}

// A leaf tag whose widget is a W(x, y, w, h, label).
template <class W>
Definition defineLeaf(const char* tag, const char* parent,
                      std::initializer_list<AttributeDefinition> attributes = {},
                      const char* widgetClass = nullptr) {
  TagDefinition d;
  d.tag = tag;
  d.parent = parent;
  d.make = makeWidget<W>;
  d.accepts = isWidgetOf<W>;
  d.attributes = attributes;
  d.widgetClass = widgetClass;
  return defineTag(d);
}

// A container tag whose widget is a W(x, y, w, h, label), an Fl_Group or a
// class derived from it; nested elements become its children.
template <class W>
Definition defineContainer(const char* tag, const char* parent,
                           std::initializer_list<AttributeDefinition> attributes = {},
                           const char* widgetClass = nullptr) {
  TagDefinition d;
  d.tag = tag;
  d.parent = parent;
  d.kind = TagKind::Container;
  d.make = makeWidget<W>;
  d.accepts = isWidgetOf<W>;
  d.attributes = attributes;
  d.widgetClass = widgetClass;
  return defineTag(d);
}

// Adds an attribute to a known tag, under `name` and "tag.name": elements of
// the tag and of every tag below it accept it, unless a nearer level
// registers the same short name. `tag` may also be a level that no element
// names, as listings show it: defineAttribute("(valuator)", "minimum", ...)
// enters "minimum" and "valuator.minimum" for every valuator. Refused when
// the level registers that name itself already.
LODRA_API Definition defineAttribute(const char* tag, const char* name, AttributeSetter setter,
                                     const AttributeKind* kind = nullptr);

// For setters and creators: enters a problem of the element being built in
// the error list of the load in progress, with the element's line and
// `code`, and the load goes on (a setter that throws ends it instead).
// False, and nothing entered, when no load is in progress.
LODRA_API bool reportProblem(const char* message, int code);

// For setters, creators and childrenDone: the document being loaded, whose
// find() knows every id met so far; null when no load is in progress.
LODRA_API GUI* loadingDocument();

// What a listing says of one attribute beside its names (its kind and
// meaning, in a few words), given the tag that registers it (null for a level
// that no element names) and its qualified name; null to say nothing. The
// text is copied before the next call.
using AttributeDescriber = const char* (*)(const char* tag, const char* qualified);

// What a listing says of a tag after its class (what it is, in a few words),
// or null to say nothing. The text is copied before the next call.
using TagDescriber = const char* (*)(const char* tag);

// Writes every tag, parents before children, with its parent, the class of
// its widget when known and what `describeTag` says of it, and the attribute
// names it registers itself, each followed by what `describe` says of it:
// what `lodra-check --tags` prints, with the program's own tags among the
// format's.
LODRA_API void writeVocabulary(std::ostream& out, AttributeDescriber describe = nullptr,
                               TagDescriber describeTag = nullptr);

// What lodra's vocabulary says of its own tags and attributes, for
// writeVocabulary (what `lodra-check --tags` prints): of an attribute, the
// kind its setter is declared with and its meaning ("flag: 0 hides the
// widget"), of a tag beyond the format's, what it is, followed by
// "(extension)". Null for the names of a program's own definitions and for a
// name `tag` does not register itself.
LODRA_API const char* attributeNote(const char* tag, const char* qualified);
LODRA_API const char* tagNote(const char* tag);

}  // namespace lodra

#endif
