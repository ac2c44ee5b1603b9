// The load observer: every element in document order with its depth, its
// line, its attributes as written and its widget; refused subtrees once.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <lodra/AttributeKind.h>
#include <lodra/Error.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/Vocabulary.h>

#include "loading/ParseDriver.h"
#include "support/TestTags.h"

namespace {

// Flattens the load's events into one string, a line per event, so a test can check order, depth,
// line and attributes with one comparison. Widgets are kept apart, because their addresses differ
// from run to run and can't stand in an expected text.
struct Recorder : lodra::LoadObserver {
  std::string events;
  std::vector<Fl_Widget*> widgets;
  void elementBuilt(const char* tag, const char** attributes, Fl_Widget* widget, int depth,
                    int line) override {
    events +=
        "built " + std::string(tag) + " d" + std::to_string(depth) + " l" + std::to_string(line);
    // The attributes lie in one flat array, name then value, closed by a null name, hence the step
    // of two. An element with none still needs an array whose first entry is null, since the
    // pointer itself isn't tested.
    for (; *attributes; attributes += 2)
      events += std::string(" ") + attributes[0] + "=" + attributes[1];
    events += '\n';
    // Skipped elements add nothing here, so an index counts built elements only. The pointers
    // aren't owned and must not be used once the GUI has deleted its tree.
    widgets.push_back(widget);
  }
  void elementSkipped(const char* tag, int depth, int line) override {
    events += "skipped " + std::string(tag) + " d" + std::to_string(depth) + " l" +
              std::to_string(line) + '\n';
  }
};

}  // namespace

// Depth is nesting in the document, counted from 0 at the root: the tbox inside another tbox is
// d2. The element inside nope leaves no event, as the one skip line stands for the whole subtree.
TEST(LoadObserver, SeesEveryElementInDocumentOrder) {
  std::istringstream in(
      "<tgroup id='g' label='top'>\n"
      "  <tbox x='1' id='a'/>\n"
      "  <nope>\n"
      "    <tbox id='hidden'/>\n"
      "  </nope>\n"
      "  <tbox>\n"
      "    <tbox label='after a leaf'/>\n"
      "  </tbox>\n"
      "</tgroup>\n");
  Recorder recorder;
  lodra::GUI gui(in, &recorder);
  EXPECT_EQ(recorder.events,
            "built tgroup d0 l1 id=g label=top\n"
            "built tbox d1 l2 x=1 id=a\n"
            "skipped nope d1 l3\n"
            "built tbox d1 l6\n"
            "built tbox d2 l7 label=after a leaf\n");
  // Five events but four widgets, since nope has none. The check has to stop the test, because the
  // lines below index the vector.
  ASSERT_EQ(recorder.widgets.size(), 4u);
  EXPECT_EQ(recorder.widgets[0], gui.root());
  EXPECT_EQ(recorder.widgets[1], gui.find("a"));
  EXPECT_EQ(lodra::test::errorText(gui), "3: \"nope\" is not valid widget name\n");
}

TEST(LoadObserver, TooDeepElementsAreSkippedWhereTheyStart) {
  std::string xml;
  // The bound is inclusive, so this opens one group more than the limit: depths 0 to kMaxDepth.
  // With a limit of 1000, d999 is the last one built and d1000 the first refused. The tbox inside
  // the refused group must then give no event of its own.
  for (int i = 0; i <= lodra::kMaxDepth; ++i)
    xml += "<tgroup>";
  xml += "<tbox/>";
  for (int i = 0; i <= lodra::kMaxDepth; ++i)
    xml += "</tgroup>";
  xml += "\n";
  std::istringstream in(xml);
  Recorder recorder;
  lodra::GUI gui(in, &recorder);
  // Cuts the text from the last "built" line to the end, so the comparison also proves that
  // exactly one skip line follows it.
  std::string last = recorder.events.substr(recorder.events.rfind("built"));
  EXPECT_EQ(last, "built tgroup d999 l1\nskipped tgroup d1000 l1\n");
}

TEST(LoadObserver, LoadFunctionObservesAReload) {
  std::istringstream first("<tbox id='one'/>"), second("<tgroup id='two'/>");
  Recorder recorder;
  lodra::GUI gui(first);
  // The first load had no observer, so the recorder holds the events of the second load alone.
  lodra::load(second, gui, &recorder);
  EXPECT_EQ(recorder.events, "built tgroup d0 l1 id=two\n");
  EXPECT_EQ(gui.find("one"), nullptr);
  EXPECT_EQ(gui.find("two"), gui.root());
}

// What a checking tool is told: positions, placements, attribute outcomes
// with their kinds and conversions, ends, and the context of errors.
namespace {

// The words are part of the expected texts below. A placement without a case comes out as "?" and
// so fails a comparison instead of passing unnoticed.
const char* placementName(lodra::Placement p) {
  switch (p) {
    case lodra::Placement::Root:
      return "root";
    case lodra::Placement::Child:
      return "child";
    case lodra::Placement::AfterLeaf:
      return "after-leaf";
    case lodra::Placement::Entry:
      return "entry";
    case lodra::Placement::NotAnEntry:
      return "not-an-entry";
    case lodra::Placement::Page:
      return "page";
    case lodra::Placement::NotAPage:
      return "not-a-page";
    case lodra::Placement::TopLevel:
      return "top-level";
  }
  return "?";
}

std::string at(const lodra::SourcePosition& p) {
  return std::to_string(p.line) + ":" + std::to_string(p.column);
}

// Writes one line for each element, attribute, end and error, in the order the load tells them. It
// leaves out whatever is absent, so a missing word in an expected text is itself a check.
struct Details : lodra::LoadObserver {
  std::string events;
  void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override {}
  void elementDetails(const lodra::ElementReport& e) override {
    // The enclosing tag is null for the root, which is why "root" is never followed by "in".
    events += std::string(e.tag) + "@" + at(e.position) + " " + placementName(e.placement) +
              (e.enclosingTag ? std::string(" in ") + e.enclosingTag : "") +
              (e.container ? " container" : "") + "\n";
    for (int i = 0; i < e.attributeCount; ++i) {
      const lodra::AttributeReport& a = e.attributes[i];
      events += "  " + std::string(a.name) + "@" + at(a.position);
      // Only these two outcomes have a word. An attribute with any other outcome shows by its kind
      // and conversion, or by its bare name and position if it has neither.
      if (a.outcome == lodra::AttributeReport::Id) events += " id";
      if (a.outcome == lodra::AttributeReport::Unknown) events += " unknown";
      if (a.kind) events += std::string(" ") + a.kind->name;
      if (a.check) {
        // Indexed by the numeric value of the result, so the order of the words must match the
        // enumerators of ValueCheck. Reordering them would mislabel results, and a fifth would
        // read past the end.
        static const char* const results[] = {"converts", "partly", "fails", "not-here"};
        events += std::string(" ") + results[a.check->result];
        // Adds how much of the value was taken: the integer "2x" and the flag "1.9" both give
        // "partly 1".
        if (a.check->result == lodra::ValueCheck::PartlyRead)
          events += " " + std::to_string(a.check->read);
      }
      events += "\n";
    }
  }
  void elementEnded(const char* tag, Fl_Widget*, int depth) override {
    events += "end " + std::string(tag) + " d" + std::to_string(depth) + "\n";
  }
  // The tag, the end tag and the open elements are each written only when the report has them. An
  // unknown name brings its tag, a mismatched end brings the end tag, and text that stops early
  // brings "ended".
  void errorRecorded(const lodra::Error& error, const lodra::ErrorReport& where) override {
    events += "error " + std::string(error.what()) + "@" + at(where.position);
    if (where.tag) events += std::string(" tag ") + where.tag;
    if (where.endTag) events += std::string(" end ") + where.endTag;
    if (where.textEnded) events += " ended";
    // The open elements are listed from the outermost inwards, each with the position of its name.
    for (int i = 0; i < where.openCount; ++i)
      events += std::string(" open ") + where.open[i].tag + "@" + at(where.open[i].position);
    events += "\n";
  }
};

// Loads the text and hands back the log. The observer is declared before the GUI, so it outlives
// it, and the returned string stays valid after both are gone.
std::string details(const std::string& xml) {
  std::istringstream in(xml);
  Details d;
  lodra::GUI gui(in, &d);
  return d.events;
}

}  // namespace

// Traced on the first line: label starts at column 22 and its value at 29. There the accented
// letter takes one column, though it is two bytes, and the entity takes five, so the closing quote
// is at 39 and lable at 41. The \r\n further down counts as one line break.
TEST(LoadObserver, DetailsLocateEveryNameAndTellWhatBecameOfIt) {
  // Columns count characters (a tab, a UTF-8 sequence and an entity as
  // written count as they stand in the text); attributes may span lines.
  EXPECT_EQ(details("<window w='1'\th=\"2x\" label='caf\xc3\xa9 &amp;' lable='x'\n"
                    "  id='w' color='red'>\r\n"
                    "  <button value='1.9'\n"
                    "     labelfont='comic sans' dial.angle1='3'/>\n"
                    "</window>"),
            "window@1:2 root container\n"
            "  w@1:9 integer converts\n"
            "  h@1:15 integer partly 1\n"
            "  label@1:22 text\n"
            "  lable@1:41 unknown\n"
            "  id@2:3 id\n"
            "  color@2:10 colour fails\n"
            "button@3:4 child in window\n"
            "  value@3:11 flag partly 1\n"
            "  labelfont@4:6 font not-here\n"
            "  dial.angle1@4:29 unknown\n"
            "end button d1\n"
            "end window d0\n");
}

// The text is a single line, so columns alone tell the elements apart. A placement is judged
// against the nearest enclosing element: itemGroup is an entry of choice, and its own children are
// then entries of itemGroup or not. The box yields an error and no details, because it is not a
// known name.
TEST(LoadObserver, PlacementsSayWhatANestedWidgetIsToItsContainer) {
  EXPECT_EQ(details("<group>"
                    "<choice><item/><divider/><button/>"
                    "<itemGroup><item/><input/></itemGroup></choice>"
                    "<tabGroup><group/><button/></tabGroup>"
                    "<button><input/></button>"
                    "<window/><box/>"
                    "</group>"),
            "group@1:2 root container\n"
            "choice@1:9 child in group container\n"
            "item@1:17 entry in choice\n"
            "end item d2\n"
            "divider@1:24 entry in choice\n"
            "end divider d2\n"
            "button@1:34 not-an-entry in choice\n"
            "end button d2\n"
            "itemGroup@1:43 entry in choice container\n"
            "item@1:54 entry in itemGroup\n"
            "end item d3\n"
            "input@1:61 not-an-entry in itemGroup\n"
            "end input d3\n"
            "end itemGroup d2\n"
            "end choice d1\n"
            "tabGroup@1:90 child in group container\n"
            "group@1:100 page in tabGroup container\n"
            "end group d2\n"
            "button@1:108 not-a-page in tabGroup\n"
            "end button d2\n"
            "end tabGroup d1\n"
            "button@1:128 child in group\n"
            "input@1:136 after-leaf in button\n"
            "end input d2\n"
            "end button d1\n"
            "window@1:153 top-level in group container\n"
            "end window d1\n"
            "error \"box\" is not valid widget name@1:162 tag box\n"
            "end group d0\n");
}

// The error comes before the end lines of group and window: widgets already built are still ended,
// innermost first. The elements nope and button appear among the open ones but get no end line, as
// no widget was built for them.
TEST(LoadObserver, AnXmlErrorNamesTheElementsLeftOpen) {
  // A skipped element is open too; a mismatched end tag is named.
  EXPECT_EQ(details("<window>\n  <group>\n    <nope><button>\n  </group>"),
            "window@1:2 root container\n"
            "group@2:4 child in window container\n"
            "error \"nope\" is not valid widget name@3:6 tag nope\n"
            "error mismatched tag@4:5 end group open window@1:2 open group@2:4 open nope@3:6 "
            "open button@3:12\n"
            "end group d1\n"
            "end window d0\n");
  // Here the text simply stops. The error stands at 3:1, just after the last line break, and there
  // is no end tag to name.
  EXPECT_EQ(details("<window>\n  <group>\n"),
            "window@1:2 root container\n"
            "group@2:4 child in window container\n"
            "error no element found@3:1 ended open window@1:2 open group@2:4\n"
            "end group d1\n"
            "end window d0\n");
}

TEST(LoadObserver, AttributesThatTheTextDoesNotShowTakeTheElementsPosition) {
  // An element brought by an entity is not in the text where it stands, and
  // neither are its attributes: they are placed at the element's name.
  std::string events = details(
      "<!DOCTYPE window [<!ENTITY b \"<button x='1' lable='2'/>\">]>\n"
      "<window>\n  &b;</window>");
  EXPECT_NE(events.find("  x@"), std::string::npos) << events;
  EXPECT_NE(events.find("  lable@"), std::string::npos) << events;
  std::size_t button = events.find("button@");
  // Must stop the test on failure, since the next line does arithmetic with this offset.
  ASSERT_NE(button, std::string::npos) << events;
  // Takes what lies between "button@" (7 characters) and the next space, so "button@3:4 child"
  // would give "3:4". The attribute is compared with the position the element really got, not with
  // a fixed one.
  std::string where = events.substr(button + 7, events.find(' ', button) - button - 7);
  EXPECT_NE(events.find("  x@" + where + " integer converts"), std::string::npos) << events;
}

namespace {

// `utf8` written in another encoding: "UTF-16LE", "UTF-16BE" or
// "ISO-8859-1" (whose characters it must keep to), after a byte order mark
// when `mark` is set.
std::string encoded(const std::string& utf8, const std::string& encoding, bool mark) {
  std::string out;
  // Appends one 16-bit unit in the byte order of the encoding. For a name other than the two
  // UTF-16 ones it writes nothing.
  auto unit = [&](unsigned long u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    if (encoding == "UTF-16LE") out += std::string{low, high};
    if (encoding == "UTF-16BE") out += std::string{high, low};
  };
  if (mark && encoding == "UTF-8") out += "\xEF\xBB\xBF";
  if (mark && encoding != "UTF-8") unit(0xFEFF);
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Strips the length bits from the lead byte; the loop then adds six bits per following byte.
    // For C3 A9 the mask is 1F, leaving 3, and 3 << 6 | 29 hex gives E9.
    unsigned long c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    if (encoding == "UTF-8") {
      out.append(utf8, i, static_cast<std::size_t>(length));
    } else if (encoding == "ISO-8859-1") {
      // The cast keeps the low eight bits, so a character above U+00FF would turn into another
      // one.
      out += static_cast<char>(c);
    } else if (c >= 0x10000) {
      // Characters beyond 16 bits become a surrogate pair. For U+1F600 the remainder is F600,
      // giving D83D and then DE00.
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace

TEST(LoadObserver, PositionsCountCharactersInEveryEncodingTheParserReads) {
  // A character is one column however many bytes it takes (a UTF-16
  // surrogate pair, a byte of ISO-8859-1), and a byte order mark none.
  const std::string body =
      "<window label='LABEL' lable='x'\n"
      "  caf\xC3\xA9='1' w='2'>\n"
      "  <button x='1' bogus='2'/>\n"
      "  </group>";
  const std::string positions =
      "window@1:2 root container\n"
      "  label@1:9 text\n"
      "  lable@1:20 unknown\n"
      "  caf\xC3\xA9@2:3 unknown\n"
      "  w@2:12 integer converts\n"
      "button@3:4 child in window\n"
      "  x@3:11 integer converts\n"
      "  bogus@3:17 unknown\n"
      "end button d1\n"
      "error mismatched tag@4:5 end group open window@1:2\n"
      "end window d0\n";
  // Replaces the five letters of LABEL, which lie at offsets 15 to 19, just inside the quotes.
  // Both labels used below are two characters long, so one list of positions fits them: the value
  // fills columns 16 and 17, and lable starts at 20.
  auto text = [&](const std::string& label) {
    return body.substr(0, 15) + label + body.substr(20);
  };
  const std::string wide = text("\xF0\x9F\x98\x80\xC2\xA9");  // U+1F600 U+00A9
  const std::string narrow = text("\xC2\xA9\xC3\xA9");        // U+00A9 U+00E9
  // None of these texts carries an XML declaration, so the parser has to tell the encoding from
  // the first bytes, with or without a mark.
  struct Case {
    const char* encoding;
    bool mark;
    std::string text;
  } cases[] = {{"UTF-8", false, wide},     {"UTF-8", true, wide},    {"UTF-16LE", false, wide},
               {"UTF-16BE", false, wide},  {"UTF-16LE", true, wide}, {"UTF-16BE", true, wide},
               {"UTF-16LE", false, narrow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + (c.mark ? " with a byte order mark" : ""));
    EXPECT_EQ(details(encoded(c.text, c.encoding, c.mark)), positions);
  }
  // Declared: the positions are those of the same text in UTF-8, a line down.
  std::string down = details("<?xml version='1.0'?>\n" + narrow);
  // The declaration adds a line, moving lable from 1:20 to 2:20. Checking this first keeps the
  // loop from comparing against a log that is itself wrong.
  ASSERT_NE(down.find("lable@2:20"), std::string::npos) << down;
  for (const char* encoding : {"ISO-8859-1", "UTF-16"}) {
    SCOPED_TRACE(encoding);
    const std::string declared = "<?xml version='1.0' encoding='" + std::string(encoding) + "'?>\n";
    // The declared name "UTF-16" leaves the byte order open, so that text is written big-endian
    // behind a mark. It is passed as "UTF-16BE", because encoded() would write nothing for the
    // bare name.
    EXPECT_EQ(details(encoded(declared + narrow, encoding[0] == 'I' ? encoding : "UTF-16BE",
                              encoding[0] != 'I')),
              down);
  }
}

// A program's own attribute may declare its kind; the observer then tells
// how its values convert, as for the format's attributes. The kind belongs
// to the setter, which converts every text it is given alike.
namespace {
// The setters do nothing: the reported conversion comes from the kind given at the definition, not
// from running them.
void setLevel(Fl_Widget*, const char*, lodra::WidgetCreator*) {}
void setPlain(Fl_Widget*, const char*, lodra::WidgetCreator*) {}
}  // namespace

TEST(LoadObserver, AProgramsAttributeTellsItsKind) {
  lodra::test::VocabularyGuard guard;
  ASSERT_EQ(
      lodra::defineLeaf<Fl_Box>("kindedBox", "widget",
                                {{"level", setLevel, &lodra::kinds::integer}, {"plain", setPlain}}),
      lodra::Definition::Defined);
  // The name prefixed with the tag reaches the same attribute, so both report the integer kind,
  // one failing on "x" and one converting "3". The attribute defined without a kind shows only its
  // position.
  EXPECT_EQ(details("<kindedBox level='x' kindedBox.level='3' plain='y'/>"),
            "kindedBox@1:2 root\n"
            "  level@1:12 integer fails\n"
            "  kindedBox.level@1:22 integer converts\n"
            "  plain@1:42\n"
            "end kindedBox d0\n");
}

namespace {

// Throws from one of its calls.
struct Throwing : lodra::LoadObserver {
  // Chosen per instance, so each case below tests a throw from a single callback.
  enum Where { Started, Recorded, Ended } where;
  explicit Throwing(Where w) : where(w) {}
  void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override {}
  void loadStarted(const lodra::GUI&) override {
    if (where == Started) throw std::runtime_error("not now");
  }
  void errorRecorded(const lodra::Error&, const lodra::ErrorReport&) override {
    if (where == Recorded) throw std::runtime_error("no list");
  }
  void elementEnded(const char*, Fl_Widget*, int) override {
    if (where == Ended) throw std::runtime_error("no end");
  }
};

}  // namespace

// An observer that throws ends the load as a throwing setter does, also when
// it is told outside the parser's handlers (the load starting, an XML error
// at the end): nothing leaves the load by throwing, the parser and what was
// built are released, the program's group is current again.
TEST(LoadObserver, OneThatThrowsEndsTheLoadWithoutThrowing) {
  // The throw adds an error only in some cases. While an element is being built or finished, it is
  // reported against that element; when thrown as a final XML error is recorded, it leaves just
  // that XML error in the list.
  struct Case {
    Throwing::Where where;
    const char* xml;
    const char* errors;
  } cases[] = {
      {Throwing::Started, "<group><button/></group>", "1: the load could not start: not now\n"},
      {Throwing::Recorded, "<group>\n<button/>\n<group><button/>", "3: no element found\n"},
      {Throwing::Recorded, "<group/>\n<x", "2: junk after document element\n"},
      {Throwing::Recorded, "<group>\n<nonsense/></group>",
       "2: \"nonsense\" is not valid widget name\n2: \"nonsense\" could not be built: no list\n"},
      {Throwing::Ended, "<group>\n<button/></group>",
       "2: \"button\" could not be finished: no end\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    Fl_Group host(0, 0, 100, 100);
    host.end();
    // Made current so that a root that is not a window joins this group, which lets the test see
    // whether anything stays behind.
    Fl_Group::current(&host);
    // An earlier document is loaded first, to show that even a load that fails at its start has
    // replaced it.
    auto gui = lodra::test::load("<button id='old'/>");
    Throwing observer(c.where);
    std::istringstream in(c.xml);
    EXPECT_NO_THROW(lodra::load(in, *gui, &observer));
    EXPECT_EQ(lodra::test::errorText(*gui), c.errors);
    EXPECT_EQ(Fl_Group::current(), &host);
    EXPECT_EQ(gui->find("old"), nullptr);
    // Deleting the GUI must take its widgets out of the host; a child left over would be something
    // built that nobody released.
    gui.reset();
    EXPECT_EQ(host.children(), 0);
    // The host dies at the end of this pass and must not remain the current group.
    Fl_Group::current(nullptr);
  }
}
