/*
 * Turns a style name into the look that a new widget of that class has, and puts that look on
 * another widget. The vocabulary table becomes a constant array of names and maker functions, and
 * a row's style is built only when its name is first asked for. Setting a style and checking one
 * go through the same lookup, so they accept the same names.
 */
#include "catalogue/Styles.h"

#include <memory>
#include <type_traits>

#include <FL/Fl_Adjuster.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Fill_Dial.H>
#include <FL/Fl_Fill_Slider.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Line_Dial.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Radio_Light_Button.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Roller.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Toggle_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>

#include <lodra/AttributeKind.h>

#include "factories/Registry.h"
#include "toolkit/Appearance.h"
#include "toolkit/Menus.h"
#include "toolkit/Widget.h"
#include "toolkit/WidgetState.h"

namespace lodra {

namespace {

namespace tk = toolkit;

// The style column of a level that no element names.
struct NoStyle;

using Maker = Fl_Widget* (*)();
template <class T>
constexpr Maker styleMaker = tk::newForStyle<T>;
template <>
constexpr Maker styleMaker<NoStyle> = nullptr;

struct Style {
  const char* name;
  Maker make;
  bool named;  // false for a level that no element names
};

constexpr Style rows[] = {
#define LODRA_TAG(Name, tag, Parent, Creator, fltkClass, Checked, StyleClass) \
  {tag, styleMaker<StyleClass>, !std::is_same_v<StyleClass, NoStyle>},
#include "catalogue/Vocabulary.table"
};
constexpr std::size_t kRows = sizeof rows / sizeof rows[0];

}  // namespace

const tk::Defaults* findStyle(const char* name) {
  // One slot per row, under the same index; a filled slot is never reset, so the pointers handed
  // out stay valid.
  static std::unique_ptr<const tk::Defaults> built[kRows];
  for (std::size_t i = 0; i < kRows; ++i) {
    // The named test also guards the maker, which is null in a row without a style.
    if (!rows[i].named || !sameStyleName(rows[i].name, name)) continue;
    if (!built[i]) built[i] = std::make_unique<const tk::Defaults>(tk::styleOf(rows[i].make));
    return built[i].get();
  }
  return definedStyle(name);
}

const char* const* styleNames() {
  static constexpr auto names = [] {
    struct Names {
      // One place more than there are rows, all null at first, so the list ends at a null even if
      // every row is named; with three rows, one of them unnamed, n stops at 2 and all[2] is the
      // end.
      const char* all[kRows + 1] = {};
    } list;
    std::size_t n = 0;
    for (const Style& row : rows)
      if (row.named) list.all[n++] = row.name;
    return list;
  }();
  return names.all;
}

void setStyle(Fl_Widget* w, const char* name, WidgetCreator*) {
  if (const tk::Defaults* style = findStyle(name)) tk::applyStyle(w, *style);
}

namespace {

ValueCheck checkStyle(const char* text) {
  return {findStyle(text) ? ValueCheck::Converts : ValueCheck::Fails, 0};
}

}  // namespace

namespace kinds {

// The names listed are the format's alone, while the check also accepts those of tags defined at
// run time.
const AttributeKind style{"style",    "the name of a widget class's style, such as button or input",
                          checkStyle, nullptr,
                          styleNames, 0};

}  // namespace kinds

}  // namespace lodra
