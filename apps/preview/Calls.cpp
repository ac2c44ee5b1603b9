#include "Calls.h"

#include <cstdio>
#include <iostream>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>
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
  if (auto* valuator = dynamic_cast<Fl_Valuator*>(w)) {
    char number[64];
    std::snprintf(number, sizeof number, "%g", valuator->value());
    return number;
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
