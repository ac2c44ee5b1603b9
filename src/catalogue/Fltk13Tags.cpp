// The setters of the FLTK 1.3 classes that the format has no tag for (rows of
// the vocabulary table): radio behaviour and down boxes for buttons and menus,
// nice and filled sliders, counters, spinners, progress bars and wizards.
// Numbers and flags convert as the other extensions' do: the whole text or
// nothing.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include <FL/Fl_Button.H>
#include <FL/Fl_Slider.H>

#include <lodra/AttributeKind.h>
#include <lodra/GUI.h>
#include <lodra/Vocabulary.h>

#include "attributes/Extensions.h"
#include "attributes/SchemaTypes.h"
#include "catalogue/Fltk13Tags.h"
#include "toolkit/Fltk13Widgets.h"

namespace lodra {

namespace {

namespace tk = toolkit;

// The setters that convert a number or a flag.
template <class W, void (*set)(W*, double)>
constexpr AttributeSetter numberSetter = parsed<W, double, parseNumber, set>;
template <class W, void (*set)(W*, bool)>
constexpr AttributeSetter flagSetter = parsed<W, bool, parseFlag, set>;

// A spinner's step: FLTK compares it with its int conversion, so the setter
// leaves the spinner as it was beyond kMaxSpinnerStep.
ValueCheck checkSpinnerStep(const char* text) {
  double value;
  bool fits = parseNumber(text, value) && std::fabs(value) <= tk::kMaxSpinnerStep;
  return {fits ? ValueCheck::Converts : ValueCheck::Fails, 0};
}

// What a wizard's "current" names: any text is taken, and one that fits no
// child shows the first; told once the children are built.
ValueCheck childChosen(const Fl_Widget* w) {
  auto* wizard = dynamic_cast<const tk::Wizard*>(w);
  return {!wizard || wizard->choiceFits() ? ValueCheck::Converts : ValueCheck::Fails, 0};
}

}  // namespace

const AttributeKind kSpinnerStep{"spinner step",
                                 "a decimal number of at most 2147483647 in magnitude, such as 1 "
                                 "or 0.25",
                                 checkSpinnerStep,
                                 LODRA_SCHEMA_DECIMAL("2147483647"),
                                 nullptr,
                                 0};

const AttributeKind kChild{"child", "the index of a child from 0, or the id of one",
                           nullptr, nullptr,
                           nullptr, 0,
                           nullptr, childChosen};

const AttributeSetter setRadio = flagSetter<Fl_Button, tk::radio>;
const AttributeSetter setDownBox = parsed<Fl_Widget, Fl_Boxtype, parseBox, tk::downBox>;
const AttributeSetter setNiceSlider = flagSetter<Fl_Slider, tk::niceSlider>;
const AttributeSetter setFillSlider = flagSetter<Fl_Slider, tk::fillSlider>;
const AttributeSetter counterLstep = numberSetter<Fl_Counter, tk::largeStep>;
const AttributeSetter spinnerMinimum = numberSetter<Fl_Spinner, tk::minimum>;
const AttributeSetter spinnerMaximum = numberSetter<Fl_Spinner, tk::maximum>;
const AttributeSetter spinnerStep = numberSetter<Fl_Spinner, tk::step>;
const AttributeSetter spinnerNumber = numberSetter<Fl_Spinner, tk::number>;
const AttributeSetter spinnerFloat = flagSetter<Fl_Spinner, tk::decimals>;
const AttributeSetter progressMinimum = numberSetter<Fl_Progress, tk::minimum>;
const AttributeSetter progressMaximum = numberSetter<Fl_Progress, tk::maximum>;
const AttributeSetter progressNumber = numberSetter<Fl_Progress, tk::number>;

// The child a wizard shows: kept until its children exist.
void wizardCurrent(Fl_Widget* w, const char* text, WidgetCreator*) {
  if (auto* wizard = dynamic_cast<tk::Wizard*>(w)) wizard->choose(text);
}

namespace {

// A child index: decimal digits only, blanks around them allowed; -1 for
// any other text and for an index beyond every group's size.
long childIndex(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  std::size_t end = text.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) return -1;
  std::string digits = text.substr(begin, end - begin + 1);
  for (char ch : digits)
    if (!std::isdigit(static_cast<unsigned char>(ch))) return -1;
  if (digits.size() > 9) return -1;  // more children than memory holds
  return std::strtol(digits.c_str(), nullptr, 10);
}

}  // namespace

// Once the children are built: the child that "current" names (a child
// index, or the id of one of the wizard's children) is shown alone; with
// none, or a name that fits no child, the first visible child is.
void wizardChildrenDone(Fl_Widget* w) {
  auto* wizard = dynamic_cast<tk::Wizard*>(w);
  if (!wizard) return;
  const std::string& choice = wizard->choice();
  Fl_Widget* child = nullptr;
  if (!choice.empty()) {
    long index = childIndex(choice);
    if (index >= 0) {
      if (index < wizard->children()) child = wizard->child(static_cast<int>(index));
    } else if (GUI* gui = loadingDocument()) {
      child = gui->find(choice.c_str());
    }
  }
  bool shown = tk::showChild(wizard, child);
  wizard->chosen(shown);
  if (!shown) tk::showFirst(wizard);
}

}  // namespace lodra
