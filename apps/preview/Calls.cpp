#include "Calls.h"

#include <cstdio>
#include <iostream>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Tree_Item.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

namespace lodra::apps {

namespace {

std::string quote(const char* text) {
  std::string out = "\"";
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    if (*c == '\n') {
      out += "\\n";
      continue;
    }
    out += *c;
  }
  return out + '"';
}

std::string number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::string valueText(Fl_Widget* w) {
  if (Fl_Widget* menu = menuOf(w)) w = menu;  // an item: the entry picked
  if (auto* input = dynamic_cast<Fl_Input_*>(w)) return quote(input->value());
  if (auto* menu = dynamic_cast<Fl_Menu_*>(w)) {
    const Fl_Menu_Item* picked = menu->mvalue();
    return picked ? quote(picked->label()) : "-";
  }
  if (auto* browser = dynamic_cast<Fl_Browser*>(w)) {
    int line = browser->value();
    return line > 0 ? std::to_string(line) + ' ' + quote(browser->text(line)) : "0";
  }
  if (auto* valuator = dynamic_cast<Fl_Valuator*>(w)) return number(valuator->value());
  // The classes of the extension tags that have a value but are none of the
  // above: the line clicked and whether its box is checked, the text, the
  // number, the item picked.
  if (auto* checks = dynamic_cast<Fl_Check_Browser*>(w)) {
    int line = checks->value();
    return line > 0 ? std::to_string(line) + ' ' + quote(checks->text(line)) + ' ' +
                          std::to_string(checks->checked(line))
                    : "0";
  }
  if (auto* choice = dynamic_cast<Fl_Input_Choice*>(w)) return quote(choice->value());
  if (auto* spinner = dynamic_cast<Fl_Spinner*>(w)) return number(spinner->value());
  if (auto* progress = dynamic_cast<Fl_Progress*>(w)) return number(progress->value());
  if (auto* tree = dynamic_cast<Fl_Tree*>(w)) {
    Fl_Tree_Item* item = tree->callback_item();
    return item ? quote(item->label()) : "-";
  }
  if (auto* button = dynamic_cast<Fl_Button*>(w)) return std::to_string(button->value());
  return "-";
}

std::string callLine(Fl_Widget* widget, const CallbackUse& use) {
  std::string line = use.name + ": " + use.tag;
  if (!use.id.empty()) line += '#' + use.id;
  return line + " = " + valueText(widget);
}

Callbacks printingCallbacks() {
  Callbacks callbacks;
  callbacks.fallback([](Fl_Widget* widget, const CallbackUse& use) {
    std::cout << callLine(widget, use) << std::endl;
    // A window's callback closes it (Escape, the close button): so it still
    // does, once the call is told.
    if (Fl_Window* window = widget->as_window()) Fl::default_atclose(window, nullptr);
  });
  return callbacks;
}

}  // namespace lodra::apps
