// The layer on its own: finders, class defaults, text-attribute dispatch,
// orientation and the per-widget state, on real FLTK 1.3 classes. No display.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Fill_Slider.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Roller.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>

#include "catalogue/Styles.h"
#include "toolkit/Appearance.h"
#include "toolkit/Containers.h"
#include "toolkit/Finders.h"
#include "toolkit/Flags.h"
#include "toolkit/Geometry.h"
#include "toolkit/Label.h"
#include "toolkit/Widget.h"
#include "toolkit/WidgetState.h"

namespace tk = lodra::toolkit;

namespace {

// A widget of class T built outside every group, deleted with the pointer.
template <class T>
std::unique_ptr<Fl_Widget> make() {
  // FLTK adds a new widget to the current group, and a group deletes its children, so a widget
  // built under an open group would have two owners. With no current group during construction,
  // the unique_ptr is the only one.
  Fl_Group* saved = Fl_Group::current();
  Fl_Group::current(nullptr);
  std::unique_ptr<Fl_Widget> w(new T(0, 0, 100, 100, nullptr));
  // Needed even when nothing was current before: a group class such as Fl_Scroll makes itself
  // current in its constructor and would otherwise collect the widgets built after it.
  Fl_Group::current(saved);
  return w;
}

}  // namespace

// A font name is a family, then optionally bold, then optionally italic, each parted by exactly
// one blank and matched without regard to case. A second blank, a trailing blank or a style
// without a family is a miss.
TEST(Finders, Fonts) {
  struct Case {
    const char* name;
    int expected;  // -1: not found
  };
  const Case cases[] = {
      {"helvetica", FL_HELVETICA},
      {"HELVETICA BOLD", FL_HELVETICA_BOLD},
      {"arial italic", FL_HELVETICA_ITALIC},
      {"sans bold italic", FL_HELVETICA_BOLD_ITALIC},
      {"courier", FL_COURIER},
      {"mono italic", FL_COURIER_ITALIC},
      {"Times Bold Italic", FL_TIMES_BOLD_ITALIC},
      {"serif bold", FL_TIMES_BOLD},
      {"symbol", FL_SYMBOL},
      {"symbol bold", FL_SYMBOL},  // no variant: the family's font
      {"screen", FL_SCREEN},
      {"screen bold", FL_SCREEN_BOLD},
      {"screen italic", FL_SCREEN},
      {"dingbats", FL_ZAPF_DINGBATS},
      {"Zapf Dingbats", FL_ZAPF_DINGBATS},
      {"helvetica italic bold", -1},  // bold comes before italic
      {"helvetica  bold", -1},
      {"helvetica bold ", -1},
      {"bold", -1},
      {"", -1},
      {"DejaVu Sans", -1},  // system fonts need a display to be enumerated
  };
  for (const Case& c : cases) {
    // No row expects this start value, so a finder that returned true without writing the font
    // would fail the comparison below.
    Fl_Font font = -1;
    bool found = tk::findFont(c.name, font);
    // The limit is zero itself, because FL_HELVETICA is font 0 and counts as found.
    EXPECT_EQ(found, c.expected >= 0) << c.name;
    if (found) {
      EXPECT_EQ(font, c.expected) << c.name;
    }
  }
}

// Names match whole and in either case, so "normal " with its blank is a miss. The types multi,
// icon and image are misses too: FLTK draws those from a pointer to something other than text.
TEST(Finders, LabelTypes) {
  struct Case {
    const char* name;
    int expected;  // -1: not found
  };
  // The names with an underscore are the bare enumerators. FLTK's macros without it, such as
  // FL_SHADOW_LABEL, also register the drawing function, which a comparison of numbers does not
  // need.
  const Case cases[] = {
      {"normal", FL_NORMAL_LABEL},
      {"NONE", FL_NO_LABEL},
      {"shadow", _FL_SHADOW_LABEL},
      {"Engraved", _FL_ENGRAVED_LABEL},
      {"embossed", _FL_EMBOSSED_LABEL},
      {"symbol", FL_SYMBOL_LABEL},
      {"multi", -1},
      {"icon", -1},
      {"image", -1},
      {"", -1},
      {"normal ", -1},
  };
  for (const Case& c : cases) {
    Fl_Labeltype type = FL_FREE_LABELTYPE;
    EXPECT_EQ(tk::findLabeltype(c.name, type), c.expected >= 0) << c.name;
    if (c.expected >= 0) {
      EXPECT_EQ(type, c.expected) << c.name;
    }
  }
}

// One finder serves two vocabularies. A symbol may be given with or without its "@" and comes back
// in FLTK's own spelling, so "@uparrow" gives "@UpArrow". A box may end in "_box" once but takes
// no "@", hence the misses "@flat" and "up_frame_box_box" further down.
TEST(Finders, SymbolsAndBoxes) {
  struct Case {
    const char* name;
    const char* symbol;  // null for a box
    Fl_Boxtype box;
  };
  const Case cases[] = {
      {"@->", "@->", FL_NO_BOX},
      {"->", "@->", FL_NO_BOX},
      {"@uparrow", "@UpArrow", FL_NO_BOX},
      {"filesaveas", "@filesaveas", FL_NO_BOX},
      {"@<->", "@<->", FL_NO_BOX},
      {"flat", nullptr, FL_FLAT_BOX},
      {"FLAT_BOX", nullptr, FL_FLAT_BOX},
      {"engraved", nullptr, FL_ENGRAVED_BOX},
      {"round_up", nullptr, FL_ROUND_UP_BOX},
      {"plastic_up_box", nullptr, FL_PLASTIC_UP_BOX},
      {"none", nullptr, FL_NO_BOX},
  };
  for (const Case& c : cases) {
    // The cast gives null both for a miss and for an image of another class, so the one assertion
    // covers both before the pointer is used.
    auto* image = dynamic_cast<tk::SymbolImage*>(tk::findSymbol(c.name, 16));
    ASSERT_NE(image, nullptr) << c.name;
    EXPECT_EQ(image->symbol(), c.symbol ? c.symbol : "") << c.name;
    // In symbol rows the box is only a filler. In the "none" row FL_NO_BOX is a real result, so
    // the null symbol, not the box, tells the two kinds of row apart.
    if (!c.symbol) {
      EXPECT_EQ(image->boxtype(), c.box) << c.name;
    }
    EXPECT_EQ(image->w(), 16);
    EXPECT_EQ(image->h(), 16);
  }
  for (const char* unknown : {"", "@", "@@", "@flat", "flat_boxx", "arrows", "up_frame_box_box"})
    EXPECT_EQ(tk::findSymbol(unknown, 16), nullptr) << unknown;
  // Shared per name and size, since widgets do not own their images.
  EXPECT_EQ(tk::findSymbol("Flat", 16), tk::findSymbol("flat_box", 16));
  // The size is part of the key: 16 and 17 give two images, while two spellings of one name at one
  // size give the same one.
  EXPECT_NE(tk::findSymbol("flat", 16), tk::findSymbol("flat", 17));
  // Sizes are held between 1 and 1024, so 0 gives a width of 1 and 1 << 30 a width of 1024.
  EXPECT_EQ(tk::findSymbol("flat", 0)->w(), 1);
  EXPECT_EQ(tk::findSymbol("flat", 1 << 30)->w(), 1024);
  // A copy belongs to the caller, unlike the shared image it is made from, so only the copy goes
  // into a unique_ptr. It takes the size asked for, here not square, and must still be a
  // SymbolImage with the same symbol.
  std::unique_ptr<Fl_Image> copy(tk::findSymbol("@circle", 16)->copy(30, 20));
  auto* scaled = dynamic_cast<tk::SymbolImage*>(copy.get());
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->symbol(), "@circle");
  EXPECT_EQ(scaled->w(), 30);
  EXPECT_EQ(scaled->h(), 20);
}

TEST(Finders, StylesAreTheClassDefaultsAndLeaveTheCurrentGroupAlone) {
  struct Case {
    const char* name;
    Fl_Boxtype box;
    Fl_Color color;
  };
  const Case cases[] = {
      {"widget", FL_DOWN_BOX, FL_WHITE},
      {"button", FL_UP_BOX, FL_BACKGROUND_COLOR},
      {"Input", FL_DOWN_BOX, FL_BACKGROUND2_COLOR},
      {"invisiblebox", FL_NO_BOX, FL_BACKGROUND_COLOR},
      {"browser", FL_NO_BOX, FL_BACKGROUND2_COLOR},
      {"WINDOW", FL_FLAT_BOX, FL_BACKGROUND_COLOR},
      {"menuBar", FL_UP_BOX, FL_BACKGROUND_COLOR},
      {"scrollGroup", FL_NO_BOX, FL_BACKGROUND_COLOR},
  };
  Fl_Group host(0, 0, 10, 10);  // current, as a host's group may be
  for (const Case& c : cases) {
    const tk::Defaults* style = lodra::findStyle(c.name);
    ASSERT_NE(style, nullptr) << c.name;
    EXPECT_EQ(style->box, c.box) << c.name;
    EXPECT_EQ(style->color, c.color) << c.name;
    EXPECT_EQ(style->labelsize, FL_NORMAL_SIZE) << c.name;
  }
  // A lookup that built a widget under the open group would show up here, either as a child of
  // host or as a new current group.
  EXPECT_EQ(Fl_Group::current(), &host);
  EXPECT_EQ(host.children(), 0);
  // Makes the parent, here none, current again, so that no later widget is added to this local
  // group.
  host.end();
  // The same record is returned, not an equal one: the case of the name does not matter, but its
  // whole length does, as "buttons" shows.
  EXPECT_EQ(lodra::findStyle("BUTTON"), lodra::findStyle("button"));
  EXPECT_EQ(lodra::findStyle("buttons"), nullptr);
  EXPECT_EQ(lodra::findStyle(""), nullptr);
  const tk::Defaults* input = lodra::findStyle("input");
  EXPECT_EQ(input->textsize, FL_NORMAL_SIZE);
  EXPECT_EQ(input->textcolor, FL_FOREGROUND_COLOR);
}

// A value of 0 asks for the default. Were defaults read from a widget at the first such request,
// this button would already be red with size 30, and red and 30 would be taken for the defaults of
// its class.
TEST(Defaults, AreTakenFromTheConstructorNotFromTheFirstWidgetAsChanged) {
  // The first round button of the run: its colour is changed before any 0.
  auto first = make<tk::Adapt<Fl_Round_Button>>();
  tk::setColor(first.get(), FL_RED);
  tk::setLabelsize(first.get(), 30);
  tk::setColor(first.get(), 0);
  tk::setLabelsize(first.get(), 0);
  // An untouched FLTK button supplies the expected values, so the test repeats none of FLTK's
  // numbers.
  Fl_Round_Button plain(0, 0, 0, 0);
  EXPECT_EQ(first->color(), plain.color());
  EXPECT_EQ(first->labelsize(), plain.labelsize());

  // A subclass that changes visual values in its constructor has its own.
  auto widget = make<tk::Widget>();
  tk::setColor(widget.get(), FL_RED);
  tk::setColor(widget.get(), 0);
  // A plain Fl_Widget starts grey and without a box. White and the down box come from the
  // constructor of tk::Widget, so the defaults must be those after the most derived constructor
  // has run.
  EXPECT_EQ(widget->color(), FL_WHITE);
  EXPECT_EQ(widget->box(), FL_DOWN_BOX);
  // Still its own once it holds state of the layer.
  auto sized = make<tk::Widget>();
  tk::setLabelsize(sized.get(), 30);
  tk::setColor(sized.get(), FL_RED);
  tk::setColor(sized.get(), 0);
  EXPECT_EQ(sized->color(), FL_WHITE);
  EXPECT_EQ(tk::extended(sized.get())->defaults().box, FL_DOWN_BOX);
  auto box = make<tk::Adapt<Fl_Box>>();
  // Defaults are held per class: the down box of tk::Widget does not reach the adapted Fl_Box.
  EXPECT_EQ(tk::extended(box.get())->defaults().box, FL_NO_BOX);
}

TEST(TextAttributes, GoToTheClassThatHasThemAndAreKeptOtherwise) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Fl_Widget>()> make;
    std::function<int(Fl_Widget*)> fltkTextsize;  // null: the class has none
  };
  // The FLTK classes with a textsize() share no base that declares it, so the lambda takes any
  // pointer type and each row casts to the class that has the member.
  auto sizeOf = [](auto* t) { return t->textsize(); };
  const Case cases[] = {
      {"browser", make<tk::Adapt<Fl_Hold_Browser>>,
       [=](Fl_Widget* w) { return sizeOf(static_cast<Fl_Browser*>(w)); }},
      {"input", make<tk::Adapt<Fl_Input>>,
       [=](Fl_Widget* w) { return sizeOf(static_cast<Fl_Input_*>(w)); }},
      {"choice", make<tk::Adapt<Fl_Choice>>,
       [=](Fl_Widget* w) { return sizeOf(static_cast<Fl_Menu_*>(w)); }},
      {"value input", make<tk::Adapt<Fl_Value_Input>>,
       [=](Fl_Widget* w) { return sizeOf(&static_cast<Fl_Value_Input*>(w)->input); }},
      {"value output", make<tk::Adapt<Fl_Value_Output>>,
       [=](Fl_Widget* w) { return sizeOf(static_cast<Fl_Value_Output*>(w)); }},
      {"value slider", make<tk::Adapt<Fl_Value_Slider>>,
       [=](Fl_Widget* w) { return sizeOf(static_cast<Fl_Value_Slider*>(w)); }},
      {"widget", make<tk::Widget>, nullptr},
  };
  for (const Case& c : cases) {
    auto w = c.make();
    // Taken before any change, as the values that a later 0 must bring back.
    tk::Defaults fresh = tk::snapshotDefaults(w.get());
    // FLTK's font size is an integer. The class's own member therefore gets 12, while the layer
    // keeps the fraction and answers 12.5.
    tk::setTextsize(w.get(), 12.5f);
    tk::setTextcolor(w.get(), FL_RED);
    tk::setTextfont(w.get(), FL_COURIER);
    EXPECT_FLOAT_EQ(tk::textsize(w.get()), 12.5f) << c.name;
    EXPECT_EQ(tk::textcolor(w.get()), FL_RED) << c.name;
    EXPECT_EQ(tk::textfont(w.get()), FL_COURIER) << c.name;
    // The values above are kept for tk::Widget as well, so a successful read does not show that
    // the FLTK class has text attributes; this query does.
    EXPECT_EQ(tk::hasTextAttributes(w.get()), c.fltkTextsize != nullptr) << c.name;
    if (c.fltkTextsize) {
      EXPECT_EQ(c.fltkTextsize(w.get()), 12) << c.name;
    }
    // The font is not reset this way: 0 is FL_HELVETICA, a font one can ask for, and not a request
    // for the default.
    tk::setTextsize(w.get(), 0);
    tk::setTextcolor(w.get(), 0);
    EXPECT_EQ(tk::textcolor(w.get()), fresh.textcolor) << c.name;
    EXPECT_FLOAT_EQ(tk::textsize(w.get()), fresh.textsize) << c.name;
  }
}

TEST(TextAttributes, ScrollbarWidthIsTheWidgetsOwnNeverTheGlobal) {
  // This size is shared by the scrolling widgets of the whole program that have none of their own,
  // so writing it for one widget would change others.
  int global = Fl::scrollbar_size();
  auto browser = make<tk::Adapt<Fl_Hold_Browser>>();
  auto scroll = make<tk::Adapt<Fl_Scroll>>();
  auto widget = make<tk::Widget>();
  for (Fl_Widget* w : {browser.get(), scroll.get(), widget.get()}) {
    tk::setScrollbarWidth(w, 30);
    EXPECT_EQ(tk::scrollbarWidth(w), 30);
  }
  // Read through FLTK's own members, to show that the width reached the widget and is not just
  // remembered by the layer. The plain widget has no such member and only has to give the value
  // back.
  EXPECT_EQ(static_cast<Fl_Browser_*>(browser.get())->scrollbar_size(), 30);
  EXPECT_EQ(static_cast<Fl_Scroll*>(scroll.get())->scrollbar_size(), 30);
  EXPECT_EQ(Fl::scrollbar_size(), global);
}

// FLTK marks a horizontal slider, scrollbar or roller by the lowest bit of its type:
// FL_VERT_FILL_SLIDER is 2 and its horizontal form 3. Setting the orientation may change that bit
// only, or a fill slider would turn into another kind.
TEST(Orientation, OneFlagAndTheTypeBitOfSlidersScrollbarsAndRollers) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Fl_Widget>()> make;
    int verticalType;  // -1: no orientation type
  };
  const Case cases[] = {
      {"slider", make<tk::Adapt<Fl_Slider>>, FL_VERT_SLIDER},
      {"fill slider", make<tk::Adapt<Fl_Fill_Slider>>, FL_VERT_FILL_SLIDER},
      {"value slider", make<tk::Adapt<Fl_Value_Slider>>, FL_VERT_SLIDER},
      {"scrollbar", make<tk::Adapt<Fl_Scrollbar>>, FL_VERTICAL},
      {"roller", make<tk::Adapt<Fl_Roller>>, FL_VERTICAL},
      {"widget", make<tk::Widget>, -1},
  };
  for (const Case& c : cases) {
    auto w = c.make();
    // Horizontal comes first so that the vertical checks see a change and not just the starting
    // type.
    tk::set_horizontal(w.get());
    EXPECT_FALSE(tk::vertical(w.get())) << c.name;
    if (c.verticalType >= 0) {
      EXPECT_EQ(w->type(), c.verticalType | 1) << c.name;
    }
    tk::set_vertical(w.get());
    EXPECT_TRUE(tk::vertical(w.get())) << c.name;
    EXPECT_TRUE(tk::peekState(w.get())->vertical) << c.name;  // what packed groups read
    if (c.verticalType >= 0) {
      EXPECT_EQ(w->type(), c.verticalType) << c.name;
    }
  }
}

// The setters up to the first check pass values that FLTK's own fields hold, or that equal what a
// widget without State reports, such as a cleared flag or a zero. None of them may allocate.
TEST(State, IsAllocatedOnlyForValuesFltk13CannotHold) {
  auto w = make<tk::Widget>();
  tk::setX(w.get(), 5);
  tk::setW(w.get(), 50);
  tk::label(w.get(), "label");
  tk::tooltip(w.get(), "tip");
  tk::setColor(w.get(), FL_RED);
  tk::setLabelcolor(w.get(), 0);
  tk::setLabelsize(w.get(), 12);
  tk::setLabelfont(w.get(), FL_TIMES);
  tk::setLabeltype(w.get(), _FL_SHADOW_LABEL);
  tk::set_tab_to_focus(w.get());
  tk::clear_tab_to_focus(w.get());
  tk::clear_selected(w.get());
  tk::set_horizontal(w.get());
  tk::setHighlightColor(w.get(), 0);
  tk::setLeading(w.get(), 0);
  EXPECT_EQ(tk::peekState(w.get()), nullptr);
  EXPECT_EQ(tk::labelsize(w.get()), 12);
  // The first value that does not fit: FLTK's label size is an integer, so 12.5 needs State.
  tk::setLabelsize(w.get(), 12.5f);
  ASSERT_NE(tk::peekState(w.get()), nullptr);
  EXPECT_EQ(tk::labelsize(w.get()), 12.5f);
  // The new size must replace the fraction held in State, or the reader would go on answering
  // 12.5.
  tk::setLabelsize(w.get(), 13);  // an integer now, with State at hand
  EXPECT_EQ(tk::labelsize(w.get()), 13);
}

// A plain Fl_Box has no place for State. Setters that need it do nothing and their readers answer
// false or 0, while values with an FLTK field of their own, such as colour and label type, are
// still set.
TEST(State, WidgetsTheLayerDidNotBuildKeepWhatFltk13Holds) {
  Fl_Box foreign(0, 0, 10, 10);
  foreign.color(FL_RED);
  tk::setColor(&foreign, 0);  // no default known: unchanged, never black
  EXPECT_EQ(foreign.color(), FL_RED);
  tk::setLabelsize(&foreign, 0);
  EXPECT_EQ(foreign.labelsize(), FL_NORMAL_SIZE);
  tk::set_selected(&foreign);
  tk::set_vertical(&foreign);
  tk::setHighlightColor(&foreign, FL_RED);
  tk::setTextfont(&foreign, FL_TIMES);
  EXPECT_FALSE(tk::selected(&foreign));
  EXPECT_FALSE(tk::vertical(&foreign));
  EXPECT_EQ(tk::highlightColor(&foreign), 0u);
  tk::setColor(&foreign, FL_BLUE);
  tk::setLabeltype(&foreign, _FL_ENGRAVED_LABEL);
  EXPECT_EQ(foreign.color(), FL_BLUE);
  EXPECT_EQ(foreign.labeltype(), _FL_ENGRAVED_LABEL);
  // Values outside FLTK 1.3's plain-text label types are never applied.
  tk::setLabeltype(&foreign, static_cast<Fl_Labeltype>(200));
  // The fallback is the normal type, not the engraved one set just before.
  EXPECT_EQ(foreign.labeltype(), FL_NORMAL_LABEL);
}

// label() gives every widget a copy of its own, whichever way the text goes
// (short and plain, cut, escaped, a window's title), and takes the widget's
// own label again as well as nothing.
TEST(Labels, AreTheWidgetsOwnCopies) {
  const std::string longLine(70, 'x');
  struct Case {
    std::string text;
    std::string shown;
  };
  // Two rows change the text. FLTK reads "@" as the start of a symbol and draws "@@" as one "@",
  // so "@0" is stored doubled. 1030 characters are cut to 1024.
  const Case cases[] = {
      {"Button 12", "Button 12"}, {"", ""},
      {longLine, longLine},       {"@0", "@@0"},
      {"a\nb", "a\nb"},           {std::string(1030, 'y'), std::string(1024, 'y')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12));
    for (auto maker : {make<tk::Widget>, make<Fl_Box>}) {
      std::unique_ptr<Fl_Widget> w = maker();
      std::vector<char> source(c.text.begin(), c.text.end());
      source.push_back('\0');
      tk::label(w.get(), source.data());
      // The size stays the same, so the buffer is overwritten in place and a label that had only
      // kept the pointer would now read "#".
      source.assign(source.size(), '#');
      ASSERT_NE(w->label(), nullptr);
      EXPECT_EQ(w->label(), c.shown);
      EXPECT_TRUE(w->is_label_copied());
      // The shown text goes in again, so "@@0" must stay "@@0" and not be escaped a second time.
      tk::label(w.get(), w->label());  // its own text, freed only once copied again
      EXPECT_EQ(w->label(), c.shown);
    }
  }
  // A window is a group and makes itself current, so the group from before is put back by hand, as
  // make() does.
  Fl_Group* saved = Fl_Group::current();
  tk::Window window(100, 100);
  Fl_Group::current(saved);
  std::string title = "Title";
  tk::label(&window, title.c_str());
  title = "other";
  EXPECT_STREQ(window.label(), "Title");
  auto w = make<tk::Widget>();
  tk::label(w.get(), "x");
  // Null takes the label away, whereas the empty text in the table leaves an empty label that is
  // not null.
  tk::label(w.get(), nullptr);
  EXPECT_EQ(w->label(), nullptr);
}
