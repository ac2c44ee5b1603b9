// Tags and attribute names registered or replaced after loads have already
// run are seen by the next load, exactly as a fresh lookup would see them.
// Each test registers factories of its own and gives the registry back.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Widget.H>

#include <lodra/Creators.h>
#include <lodra/GUI.h>

#include "support/TestTags.h"

using lodra::test::load;
using lodra::test::VocabularyGuard;

namespace {

template <char Mark>
void mark(Fl_Widget* w, const char* v, lodra::WidgetCreator*) {
  w->copy_label((std::string(1, Mark) + v).c_str());
}

std::string labelOf(const char* xml) {
  auto gui = load(xml);
  if (!gui->root()) return "no root";
  return gui->root()->label() ? gui->root()->label() : "";
}

// Appends the mark and the value, to see every setter that ran, in order.
template <char Mark>
void append(Fl_Widget* w, const char* v, lodra::WidgetCreator*) {
  w->copy_label((std::string(w->label() ? w->label() : "") + Mark + v).c_str());
}

struct BoxFactory : lodra::HierarhyWidgetFactory {
  BoxFactory(const char* tag, HierarhyWidgetFactory* parent) : HierarhyWidgetFactory(tag, parent) {}
  lodra::WidgetCreator* makeCreator(lodra::GUI* gui) override {
    return new lodra::HierarhyWidgetCreator<Fl_Box>(gui, this);
  }
};

template <int Width>
struct SizedFactory : lodra::HierarhyWidgetFactory {
  explicit SizedFactory(const char* tag) : HierarhyWidgetFactory(tag, nullptr) {}
  SizedFactory(const char* tag, lodra::ReplaceTag replace)
      : HierarhyWidgetFactory(tag, replace, nullptr) {}
  lodra::WidgetCreator* makeCreator(lodra::GUI* gui) override {
    return new lodra::HierarhyWidgetCreator<Sized>(gui, this);
  }
  struct Sized : Fl_Box {
    Sized(int x, int y, int, int h, const char* l) : Fl_Box(x, y, Width, h, l) {}
  };
};

std::string warnings;
void noteWarning(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  warnings += text;
  warnings += '\n';
}

int rootWidth(const char* xml) {
  auto gui = load(xml);
  return gui->root() ? gui->root()->w() : -1;
}

}  // namespace

TEST(Lookup, AttributesAddedOrReplacedAfterALoadReachTheNextOne) {
  VocabularyGuard guard;
  BoxFactory base("lbase", nullptr), mid("lmid", &base), leaf("lleaf", &mid);
  const char* xml = "<lleaf late='1' lbase.late='2'/>";

  EXPECT_EQ(labelOf(xml), "");  // neither name is known yet
  base.addAttribute("late", mark<'a'>);
  EXPECT_EQ(labelOf(xml), "a1");
  base.addAttribute("late", mark<'b'>);  // replaced in place, same size
  EXPECT_EQ(labelOf(xml), "b1");
  base.addAttribute("lbase.late", mark<'q'>);
  EXPECT_EQ(labelOf(xml), "q2");
  leaf.addAttribute("late", mark<'c'>);  // a nearer level now shadows the base
  EXPECT_EQ(labelOf("<lleaf late='1'/>"), "c1");
  EXPECT_EQ(labelOf("<lmid late='1'/>"), "b1");  // the middle level still reaches the base
  EXPECT_EQ(labelOf("<lleaf id='x' late='3'/>"), "c3");
}

TEST(Lookup, TagsRegisteredOrReplacedAfterALoadReachTheNextOne) {
  VocabularyGuard guard;
  EXPECT_EQ(lodra::findFactory("tlate"), nullptr);
  auto gui = load("<tlate/>");
  EXPECT_EQ(gui->errors().size(), 1u);

  SizedFactory<7> first("tlate");
  gui = load("<tlate/>");
  ASSERT_NE(gui->root(), nullptr);
  EXPECT_EQ(gui->root()->w(), 7);

  SizedFactory<9> second("tlate");  // same tag: the later factory serves it
  gui = load("<tlate/>");
  ASSERT_NE(gui->root(), nullptr);
  EXPECT_EQ(gui->root()->w(), 9);
  EXPECT_EQ(lodra::findFactory("tlate"), &second);
  EXPECT_EQ(lodra::findFactory("tlat"), nullptr);
  EXPECT_EQ(lodra::findFactory("tlatee"), nullptr);
  gui.reset();
}

// A factory of one of lodra's own tags (the format's, the extensions')
// replaces lodra's, and FLTK's warning names the tag unless the factory was
// constructed to replace it. A program's own tag is replaced silently.
TEST(Lookup, ReplacingLodrasOwnTagsIsNotSilent) {
  VocabularyGuard guard;
  lodra::WidgetFactory* button = lodra::findFactory("button");
  lodra::WidgetFactory* flex = lodra::findFactory("flex");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(flex, nullptr);
  const int formatWidth = rootWidth("<button/>");
  warnings.clear();
  auto* saved = Fl::warning;
  Fl::warning = noteWarning;
  SizedFactory<7> unasked("button");
  SizedFactory<8> unaskedExtension("flex");
  EXPECT_EQ(lodra::findFactory("button"), &unasked);
  EXPECT_EQ(lodra::findFactory("flex"), &unaskedExtension);
  EXPECT_EQ(rootWidth("<button/>"), 7);
  EXPECT_NE(warnings.find("\"button\" replaces lodra's own"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("\"flex\" replaces lodra's own"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("lodra::replaceTag"), std::string::npos) << warnings;
  EXPECT_NE(formatWidth, 7);

  warnings.clear();
  SizedFactory<9> asked("button", lodra::replaceTag);
  EXPECT_EQ(lodra::findFactory("button"), &asked);
  EXPECT_EQ(rootWidth("<button/>"), 9);
  SizedFactory<10> again("button");  // a program's factory is replaced silently
  EXPECT_EQ(lodra::findFactory("button"), &again);
  EXPECT_EQ(rootWidth("<button/>"), 10);
  Fl::warning = saved;
  EXPECT_EQ(warnings, "");
}

TEST(Lookup, OnlyTheExactNameIdIsSkipped) {
  VocabularyGuard guard;
  BoxFactory leaf("lleaf", nullptr);
  leaf.addAttribute("id", append<'!'>);  // never runs: "id" is not an attribute
  leaf.addAttribute("i", append<'a'>);
  leaf.addAttribute("idd", append<'b'>);
  leaf.addAttribute("Id", append<'c'>);
  leaf.addAttribute("lleaf.id", append<'d'>);
  EXPECT_EQ(labelOf("<lleaf i='1' id='x' idd='2' Id='3' lleaf.id='4'/>"), "a1b2c3d4");
}

// The dispatch remembers name pointers it met; a pointer that holds another
// name by now must be looked up by its text (names from a program's own
// array, and names a load started by a setter hands out meanwhile).
TEST(Lookup, NamesAreMatchedByTheirTextWhateverTheirPointer) {
  VocabularyGuard guard;
  BoxFactory leaf("lleaf", nullptr);
  leaf.addAttribute("aa", append<'a'>);
  leaf.addAttribute("bb", append<'b'>);
  Fl_Box box(0, 0, 0, 0);
  char name[3] = "aa";
  const char* attributes[] = {name, "1", nullptr};
  leaf.setAttributes(&box, attributes, nullptr);
  std::strcpy(name, "bb");
  leaf.setAttributes(&box, attributes, nullptr);
  EXPECT_STREQ(box.label(), "a1b1");

  // A setter that loads another description between two attributes.
  leaf.addAttribute("nest", [](Fl_Widget* w, const char* v, lodra::WidgetCreator*) {
    auto inner = load(std::string("<lleaf bb='") + v + "' aa='" + v + "'/>");
    w->copy_label((std::string(w->label() ? w->label() : "") + "[" +
                   (inner->root() ? inner->root()->label() : "none") + "]")
                      .c_str());
  });
  EXPECT_EQ(labelOf("<lleaf aa='1' nest='n' bb='2'/>"), "a1[bnan]b2");
  auto gui =
      load("<group><lleaf id='p' bb='3' nest='m' aa='4'/><lleaf id='q' aa='5' bb='6'/></group>");
  ASSERT_NE(gui->find("q"), nullptr);
  EXPECT_STREQ(gui->find("p")->label(), "b3[bmam]a4");
  EXPECT_STREQ(gui->find("q")->label(), "a5b6");
}

// Tags go through buckets before the hash table; with hundreds of tags many
// buckets are shared. Every tag must still find its own factory, and names
// that differ in length, a byte or letter case none.
TEST(Lookup, ManyTagsEachFindTheirFactory) {
  VocabularyGuard guard;
  std::vector<std::string> tags;
  tags.reserve(600);
  for (int i = 0; i < 600; ++i)
    tags.push_back("tg" + std::to_string(i));
  std::vector<std::unique_ptr<BoxFactory>> factories;
  for (const std::string& tag : tags)
    factories.push_back(std::make_unique<BoxFactory>(tag.c_str(), nullptr));
  for (std::size_t i = 0; i < tags.size(); ++i)
    EXPECT_EQ(lodra::findFactory(tags[i].c_str()), factories[i].get()) << tags[i];
  for (const char* unknown : {"tg600", "tg", "t", "TG1", "tg1 ", "tg01", "gt1", ""})
    EXPECT_EQ(lodra::findFactory(unknown), nullptr) << unknown;
  auto gui = load("<tg599 id='z'/>");
  EXPECT_NE(gui->find("z"), nullptr);
}
