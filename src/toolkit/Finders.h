// FLTK 2.0's finders of named objects, on tables of the layer's own. Every
// lookup ignores case; an unknown name finds nothing.
#ifndef LODRA_TOOLKIT_FINDERS_H
#define LODRA_TOOLKIT_FINDERS_H

#include <FL/Enumerations.H>
#include <FL/Fl_Image.H>

#include <string>

class Fl_Widget;

namespace lodra::toolkit {

// A symbol drawn as a widget's image: one of FLTK's "@" symbols (written with
// or without the "@": "->", "@circle", "UpArrow") or a box type ("flat",
// "engraved", "round_up"; also with FLTK 1.3's "_box" ending). The image is a
// `size` square; instances are shared and live for the whole run, since
// FLTK 1.3 widgets do not own their images. Null for an unknown name.
Fl_Image* findSymbol(const char* name, int size);
// Gives a widget's symbol image (one that findSymbol made) the side of the
// widget's label size again, once that size changed: the image follows the
// label size whichever of the two was set first.
void fitSymbolImage(Fl_Widget* widget);

// A box type by the names findSymbol knows for boxes ("flat", "engraved",
// "round_up", ...), also with FLTK 1.3's "_box" ending and "fl_" prefix
// ("up_box", "FL_UP_BOX"). False for any other name.
bool findBoxtype(const char* name, Fl_Boxtype& type);

// A font as "name", "name bold", "name italic" or "name bold italic", where
// name is one of FLTK's standard families (helvetica, arial, sans, courier,
// mono, times, serif, symbol, screen, dingbats, zapf dingbats). Other names
// are looked up among the system's fonts, but only once a display is open:
// enumerating them needs one. False when nothing is found.
bool findFont(const char* name, Fl_Font& font);

// "normal", "none", "shadow", "engraved", "embossed" or "symbol". False for
// any other name.
bool findLabeltype(const char* name, Fl_Labeltype& type);

// The spellings each finder knows, ending at a null; they match without
// regard to case. Symbols come with and without their "@", box types with and
// without "_box"; fonts are the standard families with their " bold",
// " italic" and " bold italic" forms.
const char* const* symbolNames();
const char* const* fontNames();
const char* const* labeltypeNames();
// The box types as findBoxtype knows them: each name, with "_box", with
// "fl_" and with both.
const char* const* boxNames();
// True when findFont can know no font besides the standard families: no
// display is open, so the system's fonts cannot be listed.
bool onlyStandardFonts();

// An "@" symbol or a box type drawn as an image, in the current colour.
class SymbolImage : public Fl_Image {
 public:
  // A symbol: `symbol` is its FLTK name without the "@".
  SymbolImage(const char* symbol, int size);
  // A box type.
  SymbolImage(Fl_Boxtype box, int size);

  using Fl_Image::copy;
  using Fl_Image::draw;
  Fl_Image* copy(int w, int h) override;
  void draw(int x, int y, int w, int h, int cx = 0, int cy = 0) override;

  // The "@" label drawn, or empty for a box.
  const std::string& symbol() const { return symbol_; }
  Fl_Boxtype boxtype() const { return box_; }

 private:
  std::string symbol_;
  Fl_Boxtype box_ = FL_NO_BOX;
};

}  // namespace lodra::toolkit

#endif
