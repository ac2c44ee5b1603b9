// Live reload: the program keeps running while its description is edited.
// Each save of live.xml shows at once, and what the person typed, the slider
// and the chosen tab are kept (lodra::LiveReload). Greet prints a line made
// from the form; Quit ends.
//
//   lodra-live [FILE]    (FILE defaults to examples/live.xml in the source tree)
#include <iostream>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>
#include <lodra/LiveReload.h>

int main(int argc, char** argv) {
  const char* file = argc > 1 ? argv[1] : LODRA_LIVE_XML;
  // The widgets the program holds: found again when a save rebuilds the tree.
  Fl_Input* name = nullptr;
  Fl_Valuator* excitement = nullptr;
  lodra::Callbacks callbacks;
  callbacks
      .add("greet",
           [&] {
             std::string marks(excitement ? static_cast<std::size_t>(excitement->value()) : 0, '!');
             std::cout << "Hello, " << (name ? name->value() : "") << marks << std::endl;
           })
      .add("quit", [](Fl_Widget* w) { w->window()->hide(); });

  lodra::GUI gui(file, callbacks);
  std::cerr << gui.errors();
  if (!gui.root()) return 1;
  auto find = [&](lodra::GUI& g) {
    name = g.find<Fl_Input>("name");
    excitement = g.find<Fl_Valuator>("excitement");
  };
  find(gui);

  lodra::LiveReload live(gui, file, callbacks);
  if (!live.watching())
    std::cerr << "lodra-live: cannot watch " << file << ": " << live.why() << '\n';
  live.onRebuilt([&](lodra::GUI& g) {
    find(g);
    std::cerr << "lodra-live: " << file << " rebuilt\n";
  });
  gui.root()->show();
  return Fl::run();
}
