// Tags and attribute names registered or replaced after loads have already
// run are seen by the next load, exactly as a fresh lookup would see them.
#include <gtest/gtest.h>

#include <string>

#include <FL/Fl_Box.H>
#include <FL/Fl_Widget.H>

#include <lodra/Creators.h>
#include <lodra/GUI.h>

#include "support/TestTags.h"

using lodra::test::load;

namespace {

template <char Mark>
void mark(Fl_Widget* w, const char* v, lodra::WidgetCreator*) {
  w->copy_label((std::string(1, Mark) + v).c_str());
}

lodra::HierarhyWidgetFactory* factory(const char* tag) {
  return dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory(tag));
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

template <int Width>
struct SizedFactory : lodra::HierarhyWidgetFactory {
  explicit SizedFactory(const char* tag) : HierarhyWidgetFactory(tag, nullptr) {}
  lodra::WidgetCreator* makeCreator(lodra::GUI* gui) override {
    return new lodra::HierarhyWidgetCreator<Sized>(gui, this);
  }
  struct Sized : Fl_Box {
    Sized(int x, int y, int, int h, const char* l) : Fl_Box(x, y, Width, h, l) {}
  };
};

}  // namespace

TEST(Lookup, AttributesAddedOrReplacedAfterALoadReachTheNextOne) {
  lodra::HierarhyWidgetFactory* leaf = factory("tleaf");
  lodra::HierarhyWidgetFactory* base = factory("tbase");
  ASSERT_NE(leaf, nullptr);
  ASSERT_NE(base, nullptr);
  const char* xml = "<tleaf late='1' tbase.late='2'/>";

  EXPECT_EQ(labelOf(xml), "");  // neither name is known yet
  base->addAttribute("late", mark<'a'>);
  EXPECT_EQ(labelOf(xml), "a1");
  base->attributes()["late"] = mark<'b'>;  // replaced in place, same size
  EXPECT_EQ(labelOf(xml), "b1");
  base->attributes()["tbase.late"] = mark<'q'>;  // a new key straight into the table
  EXPECT_EQ(labelOf(xml), "q2");
  leaf->attributes().emplace("late", mark<'c'>);  // a nearer level now shadows the base
  EXPECT_EQ(labelOf("<tleaf late='1'/>"), "c1");
  EXPECT_EQ(labelOf("<tmid late='1'/>"), "b1");  // the middle level still reaches the base
  EXPECT_EQ(labelOf("<tleaf id='x' late='3'/>"), "c3");
}

TEST(Lookup, TagsRegisteredOrReplacedAfterALoadReachTheNextOne) {
  EXPECT_EQ(lodra::findFactory("tlate"), nullptr);
  auto gui = load("<tlate/>");
  EXPECT_EQ(gui->errors().size(), 1u);

  // Factories live for the rest of the run, as the registry expects.
  static SizedFactory<7> first("tlate");
  gui = load("<tlate/>");
  ASSERT_NE(gui->root(), nullptr);
  EXPECT_EQ(gui->root()->w(), 7);

  static SizedFactory<9> second("tlate");  // same tag: the later factory serves it
  gui = load("<tlate/>");
  ASSERT_NE(gui->root(), nullptr);
  EXPECT_EQ(gui->root()->w(), 9);
  EXPECT_EQ(lodra::findFactory("tlate"), &second);
  EXPECT_EQ(lodra::findFactory("tlat"), nullptr);
  EXPECT_EQ(lodra::findFactory("tlatee"), nullptr);
}

TEST(Lookup, OnlyTheExactNameIdIsSkipped) {
  lodra::HierarhyWidgetFactory* leaf = factory("tleaf");  // registers "id" itself
  ASSERT_NE(leaf, nullptr);
  leaf->addAttribute("i", append<'a'>);
  leaf->addAttribute("idd", append<'b'>);
  leaf->addAttribute("Id", append<'c'>);
  leaf->addAttribute("tleaf.id", append<'d'>);
  EXPECT_EQ(labelOf("<tleaf i='1' id='x' idd='2' Id='3' tleaf.id='4'/>"), "a1b2c3d4");
}
