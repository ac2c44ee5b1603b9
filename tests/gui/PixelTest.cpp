// Descriptions of "widget" elements shown in a real window: the pixels read
// back must have the colour the description gives where its geometry says.
// The screenshots are written to the artifacts directory as PPM files.
#include <gtest/gtest.h>

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <lodra/GUI.h>

#include "support/Screenshot.h"
#include "support/TestTags.h"
#include "toolkit/Finders.h"

namespace {

bool isRed(lodra::test::Rgb c) {
  return c.r > 200 && c.g < 60 && c.b < 60;
}
bool isWhite(lodra::test::Rgb c) {
  return c.r > 240 && c.g > 240 && c.b > 240;
}

}  // namespace

TEST(Pixels, ARedWidgetIsRedWhereItsContainerPutsIt) {
  auto gui = lodra::test::load(
      "<twindow id='win' w='240' h='160' label='pixels'>\n"
      "  <tgroup x='20' y='30' w='200' h='120'>\n"
      "    <widget x='10' y='10' w='60' h='40' color='4278190080' labeltype='engraved' "
      "label='a'/>\n"
      "    <widget x='100' y='10' w='60' h='40' color='4278190080' widget.color='0'/>\n"
      "    <widget x='100' y='60' w='60' h='50' image='flat' labelcolor='4278190080'\n"
      "            labelsize='20'/>\n"
      "    <widget x='10' y='60' w='60' h='50' label=' ' labelsize='100000'/>\n"
      "  </tgroup>\n"
      "</twindow>\n");
  ASSERT_TRUE(gui->errors().empty()) << lodra::test::errorText(*gui);
  auto* win = gui->find("win")->as_window();
  ASSERT_NE(win, nullptr);
  lodra::test::Screenshot shot(win);
  shot.write("pixels-widgets.ppm");

  // The red widget covers 30..89 x 40..79 of the window; its sunken box takes
  // two pixels at each edge, its label the middle.
  for (auto [x, y] : {std::pair{35, 45}, {86, 76}})
    EXPECT_TRUE(isRed(shot.at(x, y))) << x << ',' << y;
  for (auto [x, y] : {std::pair{27, 60}, {92, 60}, {60, 37}, {60, 82}, {10, 10}})
    EXPECT_FALSE(isRed(shot.at(x, y))) << x << ',' << y;
  // Colour 0 is the plain widget's own white, not black. (Drawing at all
  // shows that a label size FLTK 1.3 cannot open a font for did not end the
  // process; the label is a blank, since at the size drawn, 128 pixels, a
  // letter would cover most of the window.)
  EXPECT_TRUE(isWhite(shot.at(150, 60)));
  // The flat-box symbol drawn as a 20-pixel image in the label colour, in the
  // middle of the widget at 120..179 x 90..139.
  EXPECT_TRUE(isRed(shot.at(150, 115)));
  EXPECT_TRUE(isWhite(shot.at(125, 95)));
}

TEST(Pixels, SystemFontsAreFoundOnceADisplayIsOpen) {
  fl_open_display();
  Fl_Font count = Fl::set_fonts(nullptr);
  if (count <= FL_FREE_FONT) GTEST_SKIP() << "no system fonts beyond the standard ones";
  std::string name = Fl::get_font_name(FL_FREE_FONT);
  for (char& c : name)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Fl_Font font = -1;
  ASSERT_TRUE(lodra::toolkit::findFont(name.c_str(), font)) << name;
  EXPECT_EQ(std::string(Fl::get_font_name(font)).size(), name.size());
  EXPECT_FALSE(lodra::toolkit::findFont("no such font at all", font));
}

// Alignment moves an image read from a file and a label inside or outside
// the widget; a box type decides which pixels the widget covers.
TEST(Pixels, AlignmentBoxAndImageFromAFile) {
  std::string xml =
      "<twindow id='win' w='200' h='120' label='form pixels'>\n"
      "  <invisibleBox x='10' y='10' w='60' h='40' image_file='PNG' align='top|left|inside'/>\n"
      "  <invisibleBox x='10' y='60' w='60' h='40' image_file='PNG'\n"
      "                align='bottom | right | inside'/>\n"
      "  <widget x='80' y='10' w='20' h='20' box='none' label='@square' labelsize='16'\n"
      "          labelcolor='4278190080' align='right'/>\n"
      "  <widget x='130' y='10' w='60' h='40' box='flat' color='4278190080'/>\n"
      "  <widget x='130' y='60' w='60' h='40' color='4278190080' box='nosuchbox'/>\n"
      "</twindow>\n";
  for (std::size_t at; (at = xml.find("PNG")) != std::string::npos;)
    xml.replace(at, 3, LODRA_TEST_DATA "/images/blue.png");
  auto gui = lodra::test::load(xml);
  ASSERT_TRUE(gui->errors().empty()) << lodra::test::errorText(*gui);
  lodra::test::Screenshot shot(gui->find("win")->as_window());
  shot.write("pixels-form.ppm");
  auto isBlue = [](lodra::test::Rgb c) { return c.r < 40 && c.g < 40 && c.b > 200; };

  // The 12-pixel image in the top left corner of the first box, in the
  // bottom right corner of the second, and nowhere else (FLTK keeps labels
  // aligned left or right three pixels off the side).
  EXPECT_TRUE(isBlue(shot.at(14, 11)));
  EXPECT_TRUE(isBlue(shot.at(24, 20)));
  EXPECT_FALSE(isBlue(shot.at(40, 30)));
  EXPECT_FALSE(isBlue(shot.at(64, 44)));
  EXPECT_TRUE(isBlue(shot.at(64, 94)));
  EXPECT_FALSE(isBlue(shot.at(12, 62)));
  // The square symbol label right of its widget, which draws no box.
  EXPECT_TRUE(isRed(shot.at(110, 20)));
  EXPECT_FALSE(isRed(shot.at(90, 20)));
  // A flat box is red up to its edges; an unknown box name keeps the plain
  // widget's sunken box, whose edges are not red.
  EXPECT_TRUE(isRed(shot.at(130, 10)));
  EXPECT_TRUE(isRed(shot.at(189, 49)));
  EXPECT_TRUE(isRed(shot.at(160, 80)));
  EXPECT_FALSE(isRed(shot.at(130, 60)));
}
