// Layouts in real windows: drawn exactly as the same widgets placed by hand
// at the geometry the layout computes; labels measured in their fonts, so
// that the contact-book example fits in English and in German; a label a
// program changes measured again; a window sized by its layout, whose size
// range follows the layout's least size.
#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <lodra/GUI.h>
#include <lodra/LoadOptions.h>

#include "support/Screenshot.h"
#include "support/TestTags.h"
#include "toolkit/Layout.h"

namespace tk = lodra::toolkit;

namespace {

const std::string kContacts = LODRA_EXAMPLES "/contacts.xml";

void showAndDraw(Fl_Window* win) {
  win->show();
  for (int i = 0; i < 100 && !(win->shown() && win->visible() && !win->damage()); ++i)
    Fl::wait(0.05);
  Fl::flush();
}

// German for the life of the object, as a user chooses it (LANGUAGE).
class German {
 public:
  German() {
    const char* language = std::getenv("LANGUAGE");
    const char* all = std::getenv("LC_ALL");
    language_ = language ? language : "";
    all_ = all ? all : "";
    hadLanguage_ = language != nullptr;
    hadAll_ = all != nullptr;
    setenv("LANGUAGE", "de", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    previous_ = std::setlocale(LC_MESSAGES, nullptr);
    ok_ = std::setlocale(LC_MESSAGES, "") != nullptr;
  }
  ~German() {
    if (hadLanguage_)
      setenv("LANGUAGE", language_.c_str(), 1);
    else
      unsetenv("LANGUAGE");
    if (hadAll_)
      setenv("LC_ALL", all_.c_str(), 1);
    else
      unsetenv("LC_ALL");
    std::setlocale(LC_MESSAGES, previous_.c_str());
  }
  bool ok() const { return ok_; }

 private:
  std::string language_, all_, previous_;
  bool hadLanguage_, hadAll_, ok_ = false;
};

// Every label drawn inside a button or a box of the tree fits in it, as
// fl_measure measures it in the label's font; returns how many were checked.
int checkLabelsFit(Fl_Widget* w, const std::string& language) {
  int checked = 0;
  bool inside = (w->align() & FL_ALIGN_INSIDE) ||
                !(w->align() & (FL_ALIGN_LEFT | FL_ALIGN_RIGHT | FL_ALIGN_TOP | FL_ALIGN_BOTTOM));
  if ((dynamic_cast<Fl_Button*>(w) || dynamic_cast<Fl_Box*>(w)) && inside && w->label() &&
      *w->label()) {
    fl_font(w->labelfont(), w->labelsize());
    int tw = 0, th = 0;
    fl_measure(w->label(), tw, th);
    EXPECT_GE(w->w() - Fl::box_dw(w->box()), tw) << language << ": " << w->label();
    EXPECT_GE(w->h() - Fl::box_dh(w->box()), th) << language << ": " << w->label();
    ++checked;
  }
  if (Fl_Group* g = w->as_group())
    for (int i = 0; i < g->children(); ++i)
      checked += checkLabelsFit(g->child(i), language);
  return checked;
}

XSizeHints hintsOf(Fl_Window* win) {
  XSizeHints hints{};
  long supplied = 0;
  XGetWMNormalHints(fl_display, fl_xid(win), &hints, &supplied);
  return hints;
}

}  // namespace

// A flex and a grid drawn by lodra against the same boxes placed by hand
// with FLTK at the geometry the layouts compute: the pixels are the same.
TEST(LayoutShow, DrawsAsWidgetsPlacedByHand) {
  auto gui = lodra::test::load(
      "<window w='240' h='120' color='7'><flex type='row' margin='10,8,6,4' gap='5'>"
      "<widget box='flat' color='88' fixed='40'/>"
      "<grid layout='2,2' gap='3' col_weight='1,2'>"
      "<widget box='flat' color='63' row='0' col='0' colspan='2'/>"
      "<widget box='flat' color='216' row='1' col='1'/></grid>"
      "<widget box='flat' color='95' fixed='30'/></flex></window>");
  ASSERT_EQ(lodra::test::errorText(*gui), "");
  auto drawn = lodra::test::Screenshot::thenHidden(gui->root()->as_window());

  // By hand: the row is 240 - 16 wide, 108 high at 10, 8; 40 + 5 + g + 5 + 30
  // leaves g = 144 for the grid; its columns share 141 as 1 to 2 (47 and
  // 94), its rows 105 equally (53 and 52).
  Fl_Window by_hand(240, 120);
  by_hand.color(7);
  auto add = [&](int x, int y, int w, int h, Fl_Color c) {
    auto* b = new Fl_Box(FL_FLAT_BOX, x, y, w, h, nullptr);
    b->color(c);
  };
  add(10, 8, 40, 108, 88);
  add(55, 8, 144, 53, 63);
  add(55 + 47 + 3, 8 + 53 + 3, 94, 52, 216);
  add(204, 8, 30, 108, 95);
  by_hand.end();
  auto expected = lodra::test::Screenshot::thenHidden(&by_hand);
  ASSERT_EQ(drawn.size(), expected.size());
  EXPECT_TRUE(drawn == expected);
}

// The contact book fits its texts in English and in German: every label
// drawn inside its widget fits as fl_measure measures it, the window opens
// at least at its layout's least size and cannot be made smaller.
TEST(LayoutShow, ContactBookFitsInEnglishAndGerman) {
  int widths[2] = {0, 0};
  for (int german = 0; german < 2; ++german) {
    std::unique_ptr<German> language;
    lodra::LoadOptions options;
    if (german) {
      language = std::make_unique<German>();
      ASSERT_TRUE(language->ok()) << "the locale C.UTF-8 is missing";
      options.translator = lodra::Translator::gettext("lodra-contacts", LODRA_LOCALE);
    }
    lodra::GUI gui(kContacts.c_str(), options);
    ASSERT_TRUE(gui.errors().empty());
    if (german) {
      EXPECT_STREQ(gui.find("cancel")->label(), "Abbrechen");
    }
    auto* win = gui.root()->as_window();
    showAndDraw(win);
    std::string name = german ? "German" : "English";
    auto* all = dynamic_cast<tk::Layout*>(gui.find("all"));
    tk::Extent least = all->minimum();
    EXPECT_GE(win->w(), least.w) << name;
    EXPECT_GE(win->h(), least.h) << name;
    EXPECT_EQ(all->w(), win->w()) << name;
    XSizeHints hints = hintsOf(win);
    EXPECT_EQ(hints.min_width, least.w) << name;
    EXPECT_EQ(hints.min_height, least.h) << name;
    EXPECT_EQ(checkLabelsFit(win, name), 9) << name;  // six boxes, three buttons
    // OK and Cancel at the right, the list at the left, at any size.
    for (int grow : {0, 150, 400}) {
      win->size(least.w + grow, least.h + grow / 2);
      Fl::flush();
      EXPECT_EQ(gui.find("cancel")->x() + gui.find("cancel")->w(), win->w() - 10) << name;
      EXPECT_EQ(gui.find("people")->w(), 160) << name;
      checkLabelsFit(win, name);
    }
    widths[german] = least.w;
    win->hide();
    Fl::wait(0.02);
  }
  EXPECT_GT(widths[1], widths[0]);  // the German texts asked for more room
}

// A window without a size opens at its layout's size, texts measured; a
// label that the program changes is measured again at the next draw.
TEST(LayoutShow, ChangedLabelsAreMeasuredAgain) {
  auto gui = lodra::test::load(
      "<window><flex id='row' type='row' margin='5' gap='5'>"
      "<button id='b' label='OK' fixed='auto'/><button id='rest' fixed='50'/>"
      "<invisibleBox/></flex></window>");
  ASSERT_EQ(lodra::test::errorText(*gui), "");
  auto* win = gui->root()->as_window();
  showAndDraw(win);
  Fl_Widget* b = gui->find("b");
  fl_font(b->labelfont(), b->labelsize());
  int tw = 0, th = 0;
  fl_measure("OK", tw, th);
  EXPECT_GE(b->w() - Fl::box_dw(b->box()), tw);
  EXPECT_EQ(win->w(), 5 + b->w() + 5 + 50 + 5 + 0 + 5);  // opened at the layout's size
  EXPECT_EQ(win->h(), 5 + b->h() + 5);
  int before = b->w();
  win->size(500, win->h());  // room for the longer label
  b->label("A much longer label than before");
  win->redraw();
  Fl::flush();
  fl_font(b->labelfont(), b->labelsize());
  fl_measure(b->label(), tw, th);
  EXPECT_GT(b->w(), before);
  EXPECT_GE(b->w() - Fl::box_dw(b->box()), tw);
  EXPECT_EQ(gui->find("rest")->x(), b->x() + b->w() + 5);
  // Hidden by the program: the others take its room at the next draw.
  int restAt = gui->find("rest")->x();
  b->hide();
  Fl::flush();
  EXPECT_EQ(gui->find("rest")->x(), 5);
  b->show();
  Fl::flush();
  EXPECT_EQ(gui->find("rest")->x(), restAt);
  win->hide();
  Fl::wait(0.02);
}
