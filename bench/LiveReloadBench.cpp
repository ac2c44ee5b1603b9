// Time from a save to the change on screen with lodra::LiveReload: a
// description (default: the gallery) shown by this program, saved SAVES
// times as an editor saves (a new file renamed over it), first with a new
// window title (the same tree: the running widgets are given the change),
// then written in place with a new title, then renamed over with an
// element added and taken away in turn (the tree is built again). Each time runs from just before
// the rename to the moment the change is drawn and the X server has processed the drawing (XSync).
// The same saves are then loaded by LiveReload::reload() directly, which is the work the save
// costs, without the watch's wait for the writes to settle. Not a test: it asserts no speed.
//
//   lodra_live_bench [FILE [SAVES]]     (run under a display: bench/live.sh)
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <lodra/GUI.h>
#include <lodra/LiveReload.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Draws what is damaged and waits for the server to have drawn it.
void drawn() {
  Fl::flush();
  XSync(fl_display, False);
}

template <class F>
bool waitFor(F done) {
  auto end = Clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (Clock::now() > end) return false;
    Fl::wait(0.0005);
  }
  return true;
}

void writeFile(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

// The text with the first window title prefixed by `title`, and, when
// `extra`, one element more at the top of the window.
std::string variant(const std::string& text, const std::string& title, bool extra) {
  std::string out = text;
  std::size_t at = out.find("<window");
  if (at == std::string::npos) return out;
  std::size_t label = out.find("label=\"", at);
  std::size_t end = out.find('>', at);
  if (label != std::string::npos && label < end) {
    out.insert(label + 7, title);
    end += title.size();
  }
  if (extra) out.insert(end + 1, "\n<button label=\"extra\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>");
  return out;
}

void report(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("  %-34s %6.1f  (%.1f-%.1f)\n", what, times[times.size() / 2], times.front(),
              times.back());
}

}  // namespace

int main(int argc, char** argv) {
  const char* source = argc > 1 ? argv[1] : LODRA_GALLERY_XML;
  int saves = argc > 2 ? std::atoi(argv[2]) : 30;
  if (saves < 1) saves = 1;
  std::ifstream in(source, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || text.empty()) {
    std::cerr << source << ": cannot read\n";
    return 2;
  }
  if (!std::getenv("DISPLAY")) {
    std::cerr << "lodra_live_bench needs a display (bench/live.sh runs it under Xvfb)\n";
    return 2;
  }
  fl_open_display();

  // A copy beside links to the files beside the description (the images it names).
  char pattern[] = "/tmp/lodra-live-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 2;
  std::string dir = pattern, file = dir + "/ui.xml";
  std::string folder = source;
  folder = folder.find('/') == std::string::npos ? "." : folder.substr(0, folder.rfind('/'));
  std::vector<std::string> links;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::string link = dir + "/" + e->d_name;
      char* real = realpath((folder + "/" + e->d_name).c_str(), nullptr);
      if (real && symlink(real, link.c_str()) == 0) links.push_back(link);
      std::free(real);
    }
    closedir(d);
  }
  writeFile(file, text);

  int status = 0;
  {
    lodra::GUI gui(file.c_str());
    if (!gui.root() || !gui.root()->as_window()) {
      std::cerr << source << ": no window to show\n";
      return 2;
    }
    lodra::LiveReload live(gui, file);
    if (!live.watching()) {
      std::cerr << "cannot watch " << file << ": " << live.why() << "\n";
      return 2;
    }
    int rebuilds = 0, failures = 0;
    live.onRebuilt([&](lodra::GUI&) { ++rebuilds; });
    live.onFailed([&](const std::string&, const std::vector<lodra::Finding>&) { ++failures; });
    gui.root()->show();
    waitFor([&] { return gui.root()->as_window()->shown() && !gui.root()->damage(); });
    drawn();

    std::vector<double> applied, inPlace, rebuilt, appliedWork, rebuiltWork;
    auto save = [&](const std::string& next) {
      writeFile(file + ".new", next);
      auto start = Clock::now();
      std::rename((file + ".new").c_str(), file.c_str());
      return start;
    };
    for (int i = 0; i < saves && status == 0; ++i) {
      std::string title = "save " + std::to_string(i) + ": ";
      auto start = save(variant(text, title, false));
      bool ok = waitFor([&] {
        const char* label = gui.root()->label();
        return label && std::strncmp(label, title.c_str(), title.size()) == 0;
      });
      drawn();
      applied.push_back(msSince(start));
      if (!ok || live.lastOutcome() != lodra::LiveReload::Outcome::Applied) status = 1;
      Fl::wait(0.05);
    }
    // Saves in place: the watch waits for the writer's other steps.
    for (int i = 0; i < saves && status == 0; ++i) {
      std::string title = "in place " + std::to_string(i) + ": ";
      std::string next = variant(text, title, false);
      auto start = Clock::now();
      writeFile(file, next);
      bool ok = waitFor([&] {
        const char* label = gui.root()->label();
        return label && std::strncmp(label, title.c_str(), title.size()) == 0;
      });
      drawn();
      inPlace.push_back(msSince(start));
      if (!ok || live.lastOutcome() != lodra::LiveReload::Outcome::Applied) status = 1;
      Fl::wait(0.05);
    }
    for (int i = 0; i < saves && status == 0; ++i) {
      int before = rebuilds;
      auto start = save(variant(text, "", i % 2 == 0));
      bool ok = waitFor([&] {
        Fl_Window* w = gui.root()->as_window();
        return rebuilds > before && w->shown() && !w->damage();
      });
      drawn();
      rebuilt.push_back(msSince(start));
      if (!ok) status = 1;
      Fl::wait(0.05);
    }
    // The work of a save alone.
    for (int i = 0; i < saves && status == 0; ++i) {
      writeFile(file, variant(text, "work " + std::to_string(i) + ": ", false));
      auto start = Clock::now();
      live.reload();
      drawn();
      appliedWork.push_back(msSince(start));
    }
    for (int i = 0; i < saves && status == 0; ++i) {
      writeFile(file, variant(text, "", i % 2 == 0));
      auto start = Clock::now();
      live.reload();
      Fl_Window* w = gui.root()->as_window();
      waitFor([&] { return w->shown() && !w->damage(); });
      drawn();
      rebuiltWork.push_back(msSince(start));
    }
    if (status || failures) {
      std::cerr << "a save did not show as it should (" << failures << " failed to load)\n";
      status = 1;
    } else {
      std::printf("%s, %d saves of each kind (milliseconds, median and range):\n", source, saves);
      report("renamed over, same tree", applied);
      report("written in place, same tree", inPlace);
      report("renamed over, tree rebuilt", rebuilt);
      report("the work alone, same tree", appliedWork);
      report("the work alone, tree rebuilt", rebuiltWork);
      std::printf(
          "  the rest is the watch's wait for the writes to settle (2 ms after a\n"
          "  rename, 20 ms after a write in place) and the event's way through\n"
          "  inotify and FLTK's loop\n");
    }
  }
  for (const std::string& link : links)
    unlink(link.c_str());
  std::remove((file + ".new").c_str());
  std::remove(file.c_str());
  rmdir(dir.c_str());
  return status;
}
