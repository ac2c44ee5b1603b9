// FLTK 1.3 classes beyond the format's 46 tags: round buttons and radio
// behaviour for every button, counters, spinners, progress bars, tiles,
// wizards, subwindows and multi-line inputs. Defined through
// <lodra/Vocabulary.h> only, as a program defines its own tags. Numbers and
// flags convert as the other extensions' do: the whole text or nothing.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include <lodra/AttributeKind.h>
#include <lodra/GUI.h>
#include <lodra/Vocabulary.h>

#include "attributes/Extensions.h"
#include "attributes/SchemaTypes.h"
#include "catalogue/Extensions.h"
#include "toolkit/MoreWidgets.h"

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
const AttributeKind kSpinnerStep{"spinner step",
                                 "a decimal number of at most 2147483647 in magnitude, such as 1 "
                                 "or 0.25",
                                 checkSpinnerStep,
                                 LODRA_SCHEMA_DECIMAL("2147483647"),
                                 nullptr,
                                 0};

// What a wizard's "current" names: any text is taken, and one that fits no
// child shows the first; told once the children are built.
ValueCheck childChosen(const Fl_Widget* w) {
  auto* wizard = dynamic_cast<const tk::Wizard*>(w);
  return {!wizard || wizard->choiceFits() ? ValueCheck::Converts : ValueCheck::Fails, 0};
}
const AttributeKind kChild{"child", "the index of a child from 0, or the id of one",
                           nullptr, nullptr,
                           nullptr, 0,
                           nullptr, childChosen};

// The child a wizard shows: kept until its children exist.
void wizardCurrent(Fl_Widget* w, const char* text, WidgetCreator*) {
  if (auto* wizard = dynamic_cast<tk::Wizard*>(w)) wizard->choose(text);
}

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

// `accepts`: the FLTK class that the tag's own setters take the widget as.
TagDefinition tag(const char* name, const char* parent, TagKind kind, Fl_Widget* (*make)(),
                  const char* widgetClass, std::vector<AttributeDefinition> attributes = {},
                  bool (*accepts)(const Fl_Widget*) = nullptr) {
  TagDefinition d;
  d.accepts = accepts;
  d.tag = name;
  d.parent = parent;
  d.kind = kind;
  d.make = make;
  d.widgetClass = widgetClass;
  d.attributes = std::move(attributes);
  return d;
}

}  // namespace

void defineMoreTags() {
  using K = TagKind;
  // Every button kind, the format's and these, can be one of a radio set.
  defineAttribute("button", "radio", flagSetter<Fl_Button, tk::radio>, &kinds::wholeFlag);
  defineTag(
      tag("roundButton", "lightButton", K::Leaf, makeWidget<tk::RoundButton>, "Fl_Round_Button"));
  // The box of a button that is on, of a menu's chosen entry.
  constexpr AttributeSetter downBox = parsed<Fl_Widget, Fl_Boxtype, parseBox, tk::downBox>;
  for (const char* t : {"button", "choice", "menuBar", "popupMenu", "cycleButton"})
    defineAttribute(t, "down_box", downBox, &kinds::box);
  // FLTK's nice sliders, horizontal or vertical, plain or with the number.
  defineAttribute("slider", "nice", flagSetter<Fl_Slider, tk::niceSlider>, &kinds::wholeFlag);
  // A value slider filled up to its value, as FLTK's fill sliders.
  defineAttribute("valueSlider", "fill", flagSetter<Fl_Slider, tk::fillSlider>, &kinds::wholeFlag);

  // A counter is a valuator: its range, step and number are the valuators'.
  defineTag(tag("counter", "(valuator)", K::Leaf, makeWidget<tk::Counter>, "Fl_Counter",
                {{"lstep", numberSetter<Fl_Counter, tk::largeStep>, &kinds::decimal}},
                isWidgetOf<Fl_Counter>));
  defineTag(
      tag("simpleCounter", "counter", K::Leaf, makeWidget<tk::SimpleCounter>, "Fl_Simple_Counter"));
  // FLTK 1.3's spinner is a group of an input and two buttons, not a
  // valuator: it has the same names of its own.
  defineTag(tag("spinner", "widget", K::Leaf, makeWidget<tk::Spinner>, "Fl_Spinner",
                {{"minimum", numberSetter<Fl_Spinner, tk::minimum>, &kinds::decimal},
                 {"maximum", numberSetter<Fl_Spinner, tk::maximum>, &kinds::decimal},
                 {"step", numberSetter<Fl_Spinner, tk::step>, &kSpinnerStep},
                 {"number", numberSetter<Fl_Spinner, tk::number>, &kinds::decimal},
                 {"float", flagSetter<Fl_Spinner, tk::decimals>, &kinds::wholeFlag}},
                isWidgetOf<Fl_Spinner>));
  defineTag(tag("progress", "widget", K::Leaf, makeWidget<tk::Progress>, "Fl_Progress",
                {{"minimum", numberSetter<Fl_Progress, tk::minimum>, &kinds::decimal},
                 {"maximum", numberSetter<Fl_Progress, tk::maximum>, &kinds::decimal},
                 {"number", numberSetter<Fl_Progress, tk::number>, &kinds::decimal}},
                isWidgetOf<Fl_Progress>));

  defineTag(tag("multiLineInput", "input", K::Leaf, makeWidget<tk::MultiLineInput>,
                "Fl_Multiline_Input"));

  defineTag(tag("tile", "group", K::Container, makeWidget<tk::Tile>, "Fl_Tile"));
  // The wizard's setter checks its class itself.
  TagDefinition wizard = tag("wizard", "group", K::Container, makeWidget<tk::Wizard>, "Fl_Wizard",
                             {{"current", wizardCurrent, &kChild}});
  wizard.childrenDone = wizardChildrenDone;
  defineTag(wizard);
  // The format's window is always top-level; this one is a child of the
  // container it stands in, a window of its own inside that window.
  defineTag(tag("subwindow", "window", K::Container, makeWidget<tk::Subwindow>, "Fl_Window"));
}

}  // namespace lodra
