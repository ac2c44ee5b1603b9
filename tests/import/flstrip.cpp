// Writes a .fl design without what lodra-import reports as left out, so
// that FLUID builds the program that the import's descriptions should look
// like: each window imported becomes a function lodra_root_N() of its own,
// and lodra_show_root(N) makes the N-th; a property the import keeps part
// of keeps that part. Callbacks and widget names go too
// (they draw nothing, and code that named them is gone). The names of the
// descriptions, in the same order, go to ROOTS, one a line.
//   lodra-test-flstrip IN.fl OUT.fl ROOTS
#include <cctype>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "FlFile.h"
#include "Import.h"

namespace {

using lodra_import::Node;
using lodra_import::Property;

// A word as FLUID writes it: bare when it is an identifier, else in braces.
std::string word(const std::string& w) {
  if (w.empty()) return "{}";
  bool bare = true;
  for (unsigned char c : w)
    if (!std::isalnum(c) && c != '_') bare = false;
  if (bare) return w;
  int depth = 0;
  bool mismatched = false;
  for (char c : w) {
    if (c == '{') ++depth;
    if (c == '}' && --depth < 0) mismatched = true;
  }
  mismatched = mismatched || depth != 0;
  std::string out = "{";
  for (char c : w) {
    if (c == '\\' || c == '#' || (mismatched && (c == '{' || c == '}'))) out += '\\';
    out += c;
  }
  return out + "}";
}

struct Removed {
  std::set<const Node*> nodes;
  std::set<const Property*> properties;
  std::map<const Node*, std::string> built;
  std::map<const Property*, std::string> kept;  // the value left of a property
};

bool isWidget(const Node& node) {
  static const char* const code[] = {"Function", "code",    "codeblock", "decl",        "declblock",
                                     "data",     "comment", "class",     "widget_class"};
  for (const char* c : code)
    if (node.type == c) return false;
  return true;
}

void write(std::ostream& out, const Node& node, const Removed& removed, int depth) {
  if (!isWidget(node) || removed.nodes.count(&node)) return;
  std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  auto built = removed.built.find(&node);
  out << indent << (built != removed.built.end() ? built->second : node.type) << " {} {";
  for (const Property& p : node.properties) {
    auto kept = removed.kept.find(&p);
    if (kept != removed.kept.end()) {
      out << " " << p.name << " " << word(kept->second);
      continue;
    }
    if (removed.properties.count(&p)) continue;
    if (p.name == "callback" || p.name == "user_data" || p.name == "user_data_type" ||
        p.name == "comment")
      continue;
    out << " " << p.name;
    if (p.hasValue) out << " " << word(p.value);
  }
  out << "\n" << indent << "}";
  if (node.hasChildren) {
    out << " {\n";
    for (const Node& child : node.children)
      write(out, child, removed, depth + 1);
    out << indent << "}";
  }
  out << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: lodra-test-flstrip IN.fl OUT.fl ROOTS\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << argv[1] << ": cannot read\n";
    return 2;
  }
  lodra_import::FlFile file = lodra_import::parseFl(text.str());
  if (!file.errors.empty()) {
    std::cerr << argv[1] << ": " << file.errors[0].message << "\n";
    return 1;
  }
  lodra_import::ImportOptions options;
  std::string inName = argv[1];
  options.flName = inName.substr(inName.rfind('/') + 1);
  lodra_import::Import imported = lodra_import::importFl(file, options);
  Removed removed;
  for (const lodra_import::Warning& w : imported.warnings) {
    if (w.node) removed.nodes.insert(w.node);
    if (w.property) removed.properties.insert(w.property);
    if (w.property && !w.kept.empty()) removed.kept[w.property] = w.kept;
  }
  // A class built in place of another: find its node by the warning's line.
  std::map<int, std::string> builtAt;
  for (const lodra_import::Warning& w : imported.warnings)
    if (!w.built.empty()) builtAt[w.line] = w.built;

  std::ofstream out(argv[2], std::ios::binary);
  std::ofstream roots(argv[3], std::ios::binary);
  out << "# data file for the Fltk User Interface Designer (fluid)\nversion 1.0308\n"
         "header_name {.h}\ncode_name {.cxx}\n";
  // A class named by a widget's "class", which FLUID does not include.
  std::set<std::string> headers;
  std::function<void(const Node&)> classes = [&](const Node& node) {
    for (const Property& p : node.properties)
      if (p.name == "class" && !removed.properties.count(&p)) headers.insert(p.value);
    for (const Node& child : node.children)
      classes(child);
  };
  for (const lodra_import::Description& d : imported.descriptions)
    classes(*d.node);
  for (const std::string& h : headers)
    out << "decl " << word("#include <FL/" + h + ".H>") << " {public global\n}\n";
  int n = 0;
  for (const lodra_import::Description& d : imported.descriptions) {
    std::function<void(const Node&)> mark = [&](const Node& node) {
      auto at = builtAt.find(node.line);
      if (at != builtAt.end()) removed.built[&node] = at->second;
      for (const Node& child : node.children)
        mark(child);
    };
    mark(*d.node);
    out << "Function {lodra_root_" << n++ << "()} {open\n} {\n";
    write(out, *d.node, removed, 1);
    out << "}\n";
    roots << d.name << "\n";
  }
  out << "Function {lodra_show_root(int n)} {open return_type {Fl_Window*}\n} {\n"
         "  code {switch (n) {\n";
  for (int i = 0; i < n; ++i)
    out << "  case " << i << ": return lodra_root_" << i << "();\n";
  out << "}\nreturn 0;} {}\n}\n";
  out.close();
  roots.close();
  return out && roots ? 0 : 2;
}
