#include "Header.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include <FL/Fl_Adjuster.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Fill_Dial.H>
#include <FL/Fl_Fill_Slider.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Line_Dial.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Radio_Light_Button.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Roller.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/Fl_Select_Browser.H>
#include <FL/Fl_Simple_Counter.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Tile.H>
#include <FL/Fl_Toggle_Button.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Wizard.H>

namespace check {

namespace {

// The public FLTK classes a widget may be shown as, each before the classes
// it derives from: the first one a widget is is its class in the header.
struct FltkClass {
  const char* name;
  bool (*is)(Fl_Widget*);
};

template <class W>
bool isA(Fl_Widget* widget) {
  return dynamic_cast<W*>(widget) != nullptr;
}

#define LODRA_CLASS(W) \
  { #W, isA < W> }
const FltkClass kClasses[] = {
    LODRA_CLASS(Fl_Simple_Counter),
    LODRA_CLASS(Fl_Counter),
    LODRA_CLASS(Fl_Adjuster),
    LODRA_CLASS(Fl_Fill_Dial),
    LODRA_CLASS(Fl_Line_Dial),
    LODRA_CLASS(Fl_Dial),
    LODRA_CLASS(Fl_Fill_Slider),
    LODRA_CLASS(Fl_Scrollbar),
    LODRA_CLASS(Fl_Value_Slider),
    LODRA_CLASS(Fl_Slider),
    LODRA_CLASS(Fl_Roller),
    LODRA_CLASS(Fl_Value_Input),
    LODRA_CLASS(Fl_Value_Output),
    LODRA_CLASS(Fl_Valuator),
    LODRA_CLASS(Fl_Radio_Light_Button),
    LODRA_CLASS(Fl_Round_Button),
    LODRA_CLASS(Fl_Check_Button),
    LODRA_CLASS(Fl_Light_Button),
    LODRA_CLASS(Fl_Repeat_Button),
    LODRA_CLASS(Fl_Return_Button),
    LODRA_CLASS(Fl_Toggle_Button),
    LODRA_CLASS(Fl_Button),
    LODRA_CLASS(Fl_Clock),
    LODRA_CLASS(Fl_Clock_Output),
    LODRA_CLASS(Fl_Input_Choice),
    LODRA_CLASS(Fl_Check_Browser),
    LODRA_CLASS(Fl_Multi_Browser),
    LODRA_CLASS(Fl_Hold_Browser),
    LODRA_CLASS(Fl_Select_Browser),
    LODRA_CLASS(Fl_Browser),
    LODRA_CLASS(Fl_Browser_),
    LODRA_CLASS(Fl_Choice),
    LODRA_CLASS(Fl_Menu_Bar),
    LODRA_CLASS(Fl_Menu_Button),
    LODRA_CLASS(Fl_Menu_),
    LODRA_CLASS(Fl_Pack),
    LODRA_CLASS(Fl_Scroll),
    LODRA_CLASS(Fl_Tabs),
    LODRA_CLASS(Fl_Tile),
    LODRA_CLASS(Fl_Tree),
    LODRA_CLASS(Fl_Wizard),
    LODRA_CLASS(Fl_Spinner),
    LODRA_CLASS(Fl_Window),
    LODRA_CLASS(Fl_Text_Editor),
    LODRA_CLASS(Fl_Text_Display),
    LODRA_CLASS(Fl_Group),
    LODRA_CLASS(Fl_Multiline_Input),
    LODRA_CLASS(Fl_Multiline_Output),
    LODRA_CLASS(Fl_Secret_Input),
    LODRA_CLASS(Fl_Output),
    LODRA_CLASS(Fl_Int_Input),
    LODRA_CLASS(Fl_Float_Input),
    LODRA_CLASS(Fl_Input),
    LODRA_CLASS(Fl_Progress),
    LODRA_CLASS(Fl_Box),
};
#undef LODRA_CLASS

const char* classOf(Fl_Widget* widget) {
  for (const FltkClass& c : kClasses)
    if (c.is(widget)) return c.name;
  return "Fl_Widget";
}

const char* const kKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char16_t", "char32_t", "char8_t", "class", "compl", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if",
    "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr",
    "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
    "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "while", "xor", "xor_eq",
    // The header's own names.
    "attach", "Callbacks", "embedded", "embeddedText", "embeddedSize", "embeddedPath"};

bool identifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The text as a C++ string literal.
std::string literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + '"';
}

std::string baseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The struct's name: the file's name without its folder and its last
// extension, as an identifier.
std::string structNameOf(const std::string& file) {
  std::string base = baseName(file);
  std::size_t dot = base.find_last_of('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return identifier(base, std::string());
}

// Adds an error for each name after the first that maps to one identifier.
void clashes(const std::vector<std::pair<std::string, lodra::SourcePosition>>& names,
             const char* what, const std::string& structName, Findings& findings) {
  std::map<std::string, std::pair<std::string, lodra::SourcePosition>> seen;
  for (const auto& entry : names) {
    const std::string mapped = identifier(entry.first, structName);
    auto found = seen.emplace(mapped, entry);
    if (found.second) continue;
    const auto& first = found.first->second;
    findings.error(entry.second.line, entry.second.column,
                   std::string(what) + " " + named(entry.first) + " is " + mapped +
                       " in the header, as " + what + " " + named(first.first) + " on line " +
                       std::to_string(first.second.line) + " is");
  }
}

}  // namespace

std::string identifier(const std::string& name, const std::string& structName) {
  std::string out;
  for (char c : name)
    out += identifierCharacter(c) ? c : '_';
  if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out.insert(out.begin(), '_');
  for (const char* keyword : kKeywords)
    if (out == keyword) return out + '_';
  if (!structName.empty() && out == structName) out += '_';
  return out;
}

void HeaderWriter::elementDetails(const lodra::ElementReport& element) {
  for (int i = 0; i < element.attributeCount; ++i) {
    const lodra::AttributeReport& a = element.attributes[i];
    if (a.outcome == lodra::AttributeReport::Id) {
      const char* className = classOf(element.widget);
      bool known = false;
      for (Named& id : ids_)
        if (id.name == a.value) {
          id.className = className;  // the widget that carries an id last is the one found
          known = true;
        }
      if (!known) ids_.push_back({a.value, className, a.position});
      continue;
    }
    if (a.outcome != lodra::AttributeReport::Applied || !*a.value) continue;
    const char* point = std::strrchr(a.name, '.');
    if (std::strcmp(point ? point + 1 : a.name, "callback") != 0) continue;
    bool known = false;
    for (const Named& callback : callbacks_)
      known = known || callback.name == a.value;
    if (!known) callbacks_.push_back({a.value, std::string(), a.position});
  }
}

bool HeaderWriter::write(const std::string& file, const std::string& headerFile,
                         const std::string& embedFile, Findings& findings, std::string& why) const {
  const std::string structName = structNameOf(file);
  std::vector<std::pair<std::string, lodra::SourcePosition>> ids, callbacks;
  for (const Named& id : ids_)
    ids.emplace_back(id.name, id.position);
  for (const Named& callback : callbacks_)
    callbacks.emplace_back(callback.name, callback.position);
  clashes(ids, "id", structName, findings);
  clashes(callbacks, "callback", structName, findings);
  if (findings.hasError()) return true;

  const bool embed = !embedFile.empty();
  const std::string from = baseName(file);
  std::ostringstream h;
  h << "// Generated by lodra-check --header from " << from
    << ": a typed member for each id\n// and a function for each callback. Do not edit: it is"
       " made again from the\n// description.\n";
  h << "#ifndef LODRA_UI_" << structName << "_H\n#define LODRA_UI_" << structName << "_H\n\n";
  if (embed) h << "#include <cstddef>\n#include <memory>\n";
  h << "#include <string>\n\n";
  std::set<std::string> headers{"Fl_Widget"};
  for (const Named& id : ids_)
    headers.insert(id.className);
  for (const std::string& name : headers)
    h << "#include <FL/" << name << ".H>\n";
  h << "\n#include <lodra/GUI.h>\n#include <lodra/Generated.h>\n\nnamespace ui {\n\n";
  h << "struct " << structName << " {\n";
  for (const Named& id : ids_)
    h << "  " << id.className << "* " << identifier(id.name, structName) << " = nullptr;  // id "
      << literal(id.name) << ", line " << id.position.line << "\n";
  if (!callbacks_.empty()) {
    h << "\n  // The callbacks " << from << " names: the program implements every one.\n"
      << "  struct Callbacks {\n    virtual ~Callbacks() = default;\n";
    for (const Named& callback : callbacks_)
      h << "    virtual void " << identifier(callback.name, structName)
        << "(Fl_Widget* widget) = 0;  // " << literal(callback.name) << ", line "
        << callback.position.line << "\n";
    h << "  };\n";
  }
  h << "\n  // Fills the members from `gui`" << (callbacks_.empty() ? "" : " and binds `callbacks`")
    << ". Returns the problems,\n  // one a line (an id missing or of another class, a callback"
       " left unbound),\n  // empty when there is none.\n";
  h << "  std::string attach(lodra::GUI& gui"
    << (callbacks_.empty() ? "" : ", Callbacks& callbacks") << ") {\n    std::string problems;\n";
  for (const Named& id : ids_)
    h << "    lodra::generated::find(gui, " << identifier(id.name, structName) << ", "
      << literal(id.name) << ", \"" << id.className << "\", problems);\n";
  if (!callbacks_.empty()) {
    h << "    lodra::Callbacks bound;\n";
    for (const Named& callback : callbacks_)
      h << "    bound.add(" << literal(callback.name) << ", [&callbacks](Fl_Widget* w) { callbacks."
        << identifier(callback.name, structName) << "(w); });\n";
    h << "    lodra::generated::bind(gui, bound, problems);\n";
  }
  h << "    return problems;\n  }\n";
  if (embed)
    h << "\n  // The text of " << from << ", built into the program, and its name.\n"
      << "  static const char embeddedText[];\n  static const std::size_t embeddedSize;\n"
      << "  static const char* const embeddedPath;\n"
      << "  // Loads the built-in text as the file embeddedPath: errors name it, and\n"
      << "  // files it names by relative name are read from its folder.\n"
      << "  static std::unique_ptr<lodra::GUI> embedded(const lodra::LoadOptions& options = {});\n";
  h << "};\n\n}  // namespace ui\n\n#endif\n";

  std::ofstream header(headerFile, std::ios::binary);
  header << h.str();
  header.close();
  if (!header) {
    why = headerFile + ": cannot write";
    return false;
  }
  if (!embed) return true;

  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || !in.is_open()) {
    why = file + ": cannot read";
    return false;
  }
  std::ofstream out(embedFile, std::ios::binary);
  out << "// Generated by lodra-check --embed from " << from << ". Do not edit.\n"
      << "#include \"" << baseName(headerFile) << "\"\n\n#include <sstream>\n\n"
      << "namespace ui {\n\nconst char " << structName << "::embeddedText[] = {";
  for (std::size_t i = 0; i < text.size(); ++i) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x,", static_cast<unsigned char>(text[i]));
    out << (i % 16 == 0 ? "\n    " : " ") << hex;
  }
  out << "\n    0};\nconst std::size_t " << structName << "::embeddedSize = " << text.size()
      << ";\n"
      << "const char* const " << structName << "::embeddedPath = " << literal(file) << ";\n\n"
      << "std::unique_ptr<lodra::GUI> " << structName
      << "::embedded(const lodra::LoadOptions& options) {\n"
      << "  std::istringstream in(std::string(embeddedText, embeddedSize));\n"
      << "  return std::unique_ptr<lodra::GUI>(new lodra::GUI(in, embeddedPath, options));\n"
      << "}\n\n"
      << "}  // namespace ui\n";
  out.close();
  if (!out) {
    why = embedFile + ": cannot write";
    return false;
  }
  return true;
}

}  // namespace check
