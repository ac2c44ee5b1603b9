// Two threads loading into their own documents as the program's first use of
// lodra: nothing is built yet, neither the catalogue nor the indexes over it,
// and both threads ask for them at once. The status says whether both
// documents came out whole.
#include <atomic>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <lodra/GUI.h>

int main() {
  std::atomic<int> ready{0};
  std::atomic<bool> whole[2] = {{false}, {false}};
  auto work = [&](int which) {
    const std::string id = which == 0 ? "first" : "second";
    std::string xml = "<window id='" + id + "' w='300' h='200'>";
    for (int i = 0; i < 200; ++i)
      xml += "<group><button label='b' w='30' h='20'/><spinner minimum='1'/></group>";
    xml += "</window>";
    ++ready;
    while (ready < 2) {
    }
    std::istringstream in(xml);
    lodra::GUI gui(in);
    Fl_Widget* root = gui.find(id.c_str());
    bool ok = gui.errors().empty() && root && root == gui.root() && root->as_group() &&
              root->as_group()->children() == 200;
    for (int i = 0; ok && i < 200; ++i)
      ok = root->as_group()->child(i)->as_group()->children() == 2;
    whole[which] = ok;
  };
  std::thread a(work, 0), b(work, 1);
  a.join();
  b.join();
  for (int i = 0; i < 2; ++i)
    if (!whole[i]) std::cout << "FAIL the document of thread " << i << '\n';
  return whole[0] && whole[1] ? 0 : 1;
}
