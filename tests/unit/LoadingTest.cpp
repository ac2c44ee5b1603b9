// The document and the load: errors and their lines, root, ids, skipped
// subtrees, piece boundaries, reloading and the current group; null names
// and streams that throw.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadOptions.h>

#include "loading/IdIndex.h"
#include "loading/ParseDriver.h"
#include "support/TestTags.h"

using lodra::GUI;
using lodra::test::errorText;
using lodra::test::load;
using lodra::test::tree;

// Inside foo, bar and baz are unknown as well but add no errors, since one report covers the whole
// subtree. Tag names are compared with case, so Tbox is refused where tbox is built.
TEST(Load, UnknownElementsAreReportedWithTheirLineAndTheirSubtreeSkipped) {
  auto gui = load(
      "<tgroup label='g'>\n"
      "  <foo>\n"
      "    <tbox id='inner'/>\n"
      "    <bar><baz/></bar>\n"
      "  </foo>\n"
      "  <tbox id='b' label='b'/>\n"
      "  <Tbox/>\n"
      "</tgroup>\n");
  EXPECT_EQ(errorText(*gui),
            "2: \"foo\" is not valid widget name\n"
            "7: \"Tbox\" is not valid widget name\n");
  EXPECT_EQ(tree(gui->root()), "g 0,0 0x0\n  b 0,0 0x0\n");
  EXPECT_EQ(gui->find("inner"), nullptr);
  ASSERT_NE(gui->find("b"), nullptr);
  EXPECT_STREQ(gui->find("b")->label(), "b");
  EXPECT_EQ(gui->errors()[0]->code(), 3);
}

// The whole document is the subtree of the refused element. The valid tgroup inside it is not
// promoted to root.
TEST(Load, UnknownTopElementGivesOneErrorAndNoRoot) {
  auto gui = load("<foo>\n<tbox/>\n<tgroup><tbox/></tgroup>\n</foo>");
  EXPECT_EQ(errorText(*gui), "1: \"foo\" is not valid widget name\n");
  EXPECT_EQ(gui->root(), nullptr);
}

TEST(Load, EmptyStreamAndMissingFileReportNoElementFound) {
  std::istringstream empty("");
  GUI fromStream(empty);
  GUI fromFile("/nonexistent/dir/ui.xml");
  for (const GUI* gui : {&fromStream, &fromFile}) {
    EXPECT_EQ(errorText(*gui), "1: no element found\n");
    EXPECT_EQ(gui->errors()[0]->code(), 7);
    EXPECT_EQ(gui->root(), nullptr);
  }
}

TEST(Load, XmlErrorComesLastAndKeepsWhatWasBuilt) {
  auto gui = load(
      "<tgroup label='g'>\n"
      "  <nope/>\n"
      "  <tbox id='a' label='a'/>\n"
      "  <tgroup label='inner'>\n"
      "    <tbox label='c'>\n"
      "  </tgroup>\n");
  EXPECT_EQ(errorText(*gui),
            "2: \"nope\" is not valid widget name\n"
            "6: mismatched tag\n");
  EXPECT_EQ(tree(gui->root()), "g 0,0 0x0\n  a 0,0 0x0\n  inner 0,0 0x0\n    c 0,0 0x0\n");
  EXPECT_NE(gui->find("a"), nullptr);
}

TEST(Load, IdsKeepTheLastWidgetAndOwnTheirKeys) {
  auto gui = load(
      "<tgroup>\n"
      "  <tbox id='same' label='first'/>\n"
      "  <tbox id='same' label='second'/>\n"
      "  <tbox id='only'/>\n"
      "</tgroup>");
  // Three id attributes but two entries, because the second "same" replaces the widget of the
  // first.
  EXPECT_EQ(gui->ids().size(), 2u);
  EXPECT_STREQ(gui->find("same")->label(), "second");
  EXPECT_EQ(gui->find("only")->label(), nullptr);  // "id" is not applied
  EXPECT_EQ(gui->find("Same"), nullptr);
  EXPECT_EQ(gui->find("missing"), nullptr);
  // The key comes from another buffer than the document, so the lookup has to compare text and not
  // pointers.
  std::string key = "only";
  EXPECT_NE(gui->find(key.c_str()), nullptr);
  // Iteration gives every id once, in the order they first came.
  std::string seen;
  // The replaced id keeps its first place but shows its newest widget. A null label is printed as
  // "-", since appending a null pointer to a string is undefined.
  for (const lodra::IdEntry& entry : gui->ids())
    seen +=
        std::string(entry.key) + "=" + (entry.widget->label() ? entry.widget->label() : "-") + " ";
  EXPECT_EQ(seen, "same=second only=- ");
}

TEST(Load, IdNeverReachesASetterButOtherNamesGoThrough) {
  // tleaf registers "id" itself; only the exact name is skipped.
  auto gui = load("<tleaf id='x' xid='y' mark='1'/>");
  EXPECT_STREQ(gui->root()->label(), "L1");
}

// The XML declaration takes 21 bytes, so the body starts at 21 + pad: at 421 for the first padding
// and at 512 exactly for 491. The body is 92 bytes long, so the range of paddings moves it
// completely across both boundaries. The spaces follow the declaration because XML allows nothing
// before it.
TEST(Load, PiecesOf512BytesReadAsOneDocument) {
  // Moves the same elements, a multi-byte label and line breaks across every
  // offset around the 512 and 1024 byte boundaries, and checks documents of
  // exactly 512 and 513 bytes.
  const std::string body =
      "<tgroup id='g' label='gr\xC3\xBC\xC3\x9F'>\n<tbox id='a' label='\xE2\x82\xAC'/>\n"
      "<tbox\nid='b'\nlabel='b'/>\n</tgroup>";
  auto reference = load(body);
  const std::string expected = tree(reference->root());
  // Checked by hand first; a reference that was itself misread would make the comparisons below
  // worthless.
  ASSERT_EQ(expected, "gr\xC3\xBC\xC3\x9F 0,0 0x0\n  \xE2\x82\xAC 0,0 0x0\n  b 0,0 0x0\n");
  for (std::size_t pad = 400; pad < 1100; ++pad) {
    std::string xml = "<?xml version='1.0'?>" + std::string(pad, ' ') + body;
    auto gui = load(xml);
    ASSERT_EQ(tree(gui->root()), expected) << "padding " << pad;
    ASSERT_TRUE(gui->errors().empty()) << "padding " << pad << ": " << errorText(*gui);
    ASSERT_NE(gui->find("b"), nullptr);
  }
  // The filler is line breaks after the root, which XML permits. The subtraction is unsigned, so
  // the body must stay shorter than 512 bytes. The last size, 4103, is eight pieces of 512 and a
  // rest of 7.
  for (std::size_t size : {512u, 513u, 4096u + 7}) {
    std::string xml = body + std::string(size - body.size(), '\n');
    ASSERT_EQ(xml.size(), size);
    auto gui = load(xml);
    EXPECT_EQ(tree(gui->root()), expected) << size;
    EXPECT_TRUE(gui->errors().empty()) << size << ": " << errorText(*gui);
  }
}

TEST(Load, FileAndStreamGiveTheSameDocument) {
  const std::string xml = "<tgroup label='g'>\n  <tbox label='a'/>\n  <nope/>\n</tgroup>\n";
  std::string path = ::testing::TempDir() + "lodra_load_test.xml";
  // The temporary stream is destroyed at the end of this statement, which writes out and closes
  // the file before the GUI opens it.
  std::ofstream(path) << xml;
  GUI fromFile(path.c_str());
  auto fromStream = load(xml);
  EXPECT_EQ(tree(fromFile.root()), tree(fromStream->root()));
  EXPECT_EQ(errorText(fromFile), "3: \"nope\" is not valid widget name\n");
  std::remove(path.c_str());
}

TEST(Load, ReloadingReplacesTreeIdsAndErrors) {
  auto gui = load("<tgroup><tbox id='old'/><tbox/><nope/></tgroup>");
  ASSERT_EQ(gui->errors().size(), 1u);
  // The counter runs on across tests, so only the difference counts. It rises by 2 here for a
  // group with two boxes: the group itself is not counted.
  int before = lodra::test::deletedWidgets;
  std::istringstream second("<tbox id='new' label='n'/>");
  second >> *gui;
  EXPECT_EQ(lodra::test::deletedWidgets - before, 2);
  EXPECT_EQ(gui->find("old"), nullptr);
  EXPECT_STREQ(gui->find("new")->label(), "n");
  EXPECT_TRUE(gui->errors().empty());
}

// Unlike a reload, clear leaves the error list alone, so the messages can still be read once the
// widgets are gone.
TEST(Load, ClearDeletesTheTreeAndKeepsErrors) {
  auto gui = load("<tgroup><tbox id='a'/><nope/></tgroup>");
  int before = lodra::test::deletedWidgets;
  gui->clear();
  EXPECT_EQ(lodra::test::deletedWidgets - before, 1);
  EXPECT_EQ(gui->root(), nullptr);
  EXPECT_EQ(gui->find("a"), nullptr);
  EXPECT_EQ(gui->errors().size(), 1u);
  gui->clear();  // no root: nothing to do
  EXPECT_EQ(gui->root(), nullptr);
}

TEST(Load, LeavesTheHostsCurrentGroupAsItFoundIt) {
  // FLTK groups make themselves current when constructed, so a load has to put the old group back.
  // The texts cover a complete load, one that breaks off inside open groups, a window as root, and
  // a group placed inside a leaf and left open.
  for (const char* xml : {"<tgroup><tbox/></tgroup>", "<tgroup><tgroup><tbox>",
                          "<twindow><tgroup><tbox/></tgroup></twindow>", "<tbox><tgroup>"}) {
    Fl_Group host(0, 0, 100, 100);
    host.end();
    Fl_Group::current(&host);
    {
      auto gui = load(xml);
      EXPECT_EQ(Fl_Group::current(), &host) << xml;
    }
    Fl_Group::current(nullptr);
    Fl_Group::current(nullptr);
    // The same text again with no current group: null has to be restored just like a real group.
    auto gui = load(xml);
    EXPECT_EQ(Fl_Group::current(), nullptr) << xml;
  }
}

TEST(Load, RootThatIsNotAWindowJoinsTheHostsGroupAndLeavesItOnDelete) {
  Fl_Group host(0, 0, 100, 100);
  host.end();
  Fl_Group::current(&host);
  {
    auto gui = load("<tgroup><tbox/></tgroup>");
    EXPECT_EQ(host.children(), 1);
    EXPECT_EQ(host.child(0), gui->root());
  }
  // The GUI has been destroyed by now, and deleting its root also took it out of host, which would
  // otherwise keep a dangling child.
  EXPECT_EQ(host.children(), 0);
  Fl_Group::current(nullptr);
}

// The outer group is at depth 0 and the 1050 others at 1 to 1050. With the limit at 1000, those
// from depth 1000 on are refused, 51 in all, yet one error is reported. The box after them is at
// depth 1 and must load, so the count has to come back up correctly.
TEST(Load, DeepNestingIsRefusedOnceAndTheRestLoads) {
  const int depth = lodra::kMaxDepth + 50;
  std::string xml;
  for (int i = 0; i < depth; ++i)
    xml += "<tgroup>";
  for (int i = 0; i < depth; ++i)
    xml += "</tgroup>";
  xml = "<tgroup>\n" + xml + "\n<tbox id='after'/>\n</tgroup>";
  auto gui = load(xml);
  ASSERT_EQ(gui->errors().size(), 1u);
  EXPECT_EQ(gui->errors()[0]->code(), lodra::Error::TooDeep);
  EXPECT_EQ(errorText(*gui), "2: \"tgroup\" is nested deeper than 1000 levels\n");
  EXPECT_NE(gui->find("after"), nullptr);
}

TEST(Errors, WritersAndCopies) {
  lodra::InvalidTagError tag("foo", 12);
  EXPECT_EQ(tag.code(), 3);
  std::ostringstream one;
  // A single error is written without its line number; the list writer below adds the line and a
  // line break.
  one << tag;
  EXPECT_EQ(one.str(), "\"foo\" is not valid widget name");

  std::vector<lodra::Error*> errors{&tag};
  std::ostringstream list;
  list << errors;
  EXPECT_EQ(list.str(), "12: \"foo\" is not valid widget name\n");
  std::ostringstream none;
  none << std::vector<lodra::Error*>{};
  EXPECT_EQ(none.str(), "");

  auto* original = new lodra::GeneralDynamicError("message", 4, 9);
  lodra::GeneralDynamicError copy(*original);
  // Compares the pointers while both objects live: different addresses show that the text was
  // copied, which the check after the delete relies on.
  EXPECT_NE(copy.what(), original->what());
  delete original;  // the copy keeps its own text
  EXPECT_STREQ(copy.what(), "message");
  EXPECT_EQ(copy.line(), 4);
  EXPECT_EQ(copy.code(), 9);
}

TEST(Ids, ManyIdsInAnyOrderWithReplacementsAndReuse) {
  lodra::IdIndex index;
  std::vector<std::unique_ptr<Fl_Box>> widgets;
  for (int i = 0; i < 3; ++i)
    widgets.emplace_back(new Fl_Box(0, 0, 0, 0));
  // Enough ids that the table grows past the size from which it is mapped
  // on its own, and then once more.
  const int n = 9000;
  const std::string last = "id" + std::to_string(n - 1), beyond = "id" + std::to_string(n);
  for (int round = 0; round < 2; ++round) {
    // Keys that share prefixes and differ in one byte, in a scrambled order.
    for (int i = 0; i < n; ++i) {
      // 7919 and 9000 have no common factor, so k takes each value below n once, in the order 0,
      // 7919, 6838 and so on. The largest product is about 71 million and fits an int.
      int k = (i * 7919) % n;
      index.assign(("id" + std::to_string(k)).c_str(), widgets[0].get());
    }
    // Reassigning the even ids must change their widgets without adding entries or moving them, so
    // the size below is still n plus the long key.
    for (int i = 0; i < n; i += 2)
      index.assign(("id" + std::to_string(i)).c_str(), widgets[1].get());
    index.assign(std::string(100000, 'x').c_str(), widgets[2].get());
    EXPECT_EQ(index.size(), n + 1u);
    // Every entry once, in the order the ids first came.
    std::vector<std::string> seen;
    lodra::IdEntry entry{};
    // next fills entry and returns its position, or end() when none is left; after gives the
    // position to go on from.
    for (std::uint64_t at = index.next(0, entry); at != index.end();
         at = index.next(index.after(at), entry)) {
      seen.emplace_back(entry.key);
      EXPECT_EQ(index.find(entry.key), entry.widget);
    }
    ASSERT_EQ(seen.size(), n + 1u);
    EXPECT_EQ(seen[0], "id0");
    EXPECT_EQ(seen[1], "id" + std::to_string(7919 % n));
    EXPECT_EQ(seen[n], std::string(100000, 'x'));
    // 8998 is even and was reassigned, 8999 is odd and keeps its first widget, and id9000 was
    // never assigned.
    EXPECT_EQ(index.find(("id" + std::to_string(n - 2)).c_str()), widgets[1].get());
    EXPECT_EQ(index.find(last.c_str()), widgets[0].get());
    EXPECT_EQ(index.find(std::string(100000, 'x').c_str()), widgets[2].get());
    EXPECT_EQ(index.find(beyond.c_str()), nullptr);
    EXPECT_EQ(index.find("ID1"), nullptr);
    EXPECT_EQ(index.find(""), nullptr);
    // The second round uses the same index again, so clearing must leave no old ids behind and
    // bring the end position back to 0.
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find("id1"), nullptr);
    EXPECT_EQ(index.end(), 0u);
  }
}

// A program started without an argument hands argv[1], a null pointer, to
// the constructor: that is a file that cannot be opened, not a crash.
TEST(Load, ANullFileNameIsAFileThatCannotBeOpened) {
  const char* noName = nullptr;
  lodra::GUI plain(noName);
  lodra::GUI withOptions(noName, lodra::LoadOptions());
  for (const lodra::GUI* gui : {&plain, &withOptions}) {
    EXPECT_EQ(errorText(*gui), "1: no element found\n");
    ASSERT_EQ(gui->errors().size(), 1u);
    EXPECT_EQ(gui->errors()[0]->code(), 7);
    EXPECT_EQ(gui->root(), nullptr);
  }
  // A stream's text with no file name behind it loads as any stream does.
  std::istringstream in("<button id=\"b\"/>");
  lodra::GUI fromStream(in, noName);
  EXPECT_TRUE(fromStream.errors().empty());
  EXPECT_NE(fromStream.find("b"), nullptr);
}

// No text is no name: finding nothing, rather than reading through null.
TEST(Load, ANullIdOrTagFindsNothing) {
  auto gui = load("<group id=\"g\"><button id=\"b\"/></group>");
  ASSERT_NE(gui->find("b"), nullptr);
  EXPECT_EQ(gui->find(nullptr), nullptr);
  EXPECT_EQ(lodra::findFactory(nullptr), nullptr);
  EXPECT_EQ(lodra::creatorFor(nullptr, gui.get()), nullptr);
}

namespace {

// Hands out its text, then fails the next read by throwing, as a stream
// buffer over a device that goes away does.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::runtime_error("device gone"); }

 private:
  std::string text_;
};

}  // namespace

// A stream whose exceptions() mask makes a failed read throw (reading to the
// end sets failbit) loads like any other: no exception leaves the load, the
// parser and the document are released, and the next load works.
TEST(Load, StreamsThatThrowWhenReadsFailLoadWithoutThrowing) {
  std::istringstream whole("<group id=\"g\"><button id=\"b\"/></group>");
  whole.exceptions(std::ios::failbit | std::ios::badbit);
  std::unique_ptr<lodra::GUI> gui;
  ASSERT_NO_THROW(gui = std::make_unique<lodra::GUI>(whole));
  EXPECT_EQ(errorText(*gui), "");
  EXPECT_NE(gui->find("b"), nullptr);

  std::istringstream empty("");
  empty.exceptions(std::ios::failbit);
  ASSERT_NO_THROW(empty >> *gui);
  EXPECT_EQ(errorText(*gui), "1: no element found\n");
  EXPECT_EQ(gui->root(), nullptr);

  // The first piece comes whole; the read after it throws, and what that
  // read had taken is lost with the exception.
  FailingBuffer cut("<group id=\"g\">\n<button id=\"b\"/>\n" + std::string(600, ' '));
  std::istream device(&cut);
  device.exceptions(std::ios::badbit);
  ASSERT_NO_THROW(device >> *gui);
  EXPECT_EQ(errorText(*gui), "3: no element found\n");
  EXPECT_NE(gui->find("b"), nullptr);
  EXPECT_EQ(Fl_Group::current(), nullptr);
}
