// Start-up benchmark: time from a process's start to its window mapped on
// the X server, for two or more programs in interleaved rounds.
//
//   lodra_startup [--rounds N] [--stages LIB] -- PROGRAM ARGS... [-- PROGRAM ARGS...]...
//
// The measurer is an X client of the display in DISPLAY that watches the
// root window for its children (SubstructureNotify). For each run it reads
// the monotonic clock, forks and executes the program, and waits for the
// MapNotify of a top-level window whose CreateNotify came after the start;
// the time between is the run's. The program is then killed and reaped, and
// its windows' DestroyNotify awaited, before the next run starts. Rounds run
// the programs in turn, in an order that alternates, after one warm-up round
// that is not kept (it brings the files into the page cache). Printed: each
// program's median and range, and the median and quartiles of the per-round
// differences from the first program. With --stages, each program runs with
// LIB preloaded (bench/StartupStages.cpp), which notes the clock and the page
// faults at the points of its start and ends it once its window is mapped;
// the medians of each stage are printed too.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Waits up to `seconds` for an event; false on a timeout.
bool nextEvent(Display* display, XEvent& event, double seconds) {
  while (!XPending(display)) {
    int fd = ConnectionNumber(display);
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(fd, &fds);
    timeval wait{static_cast<long>(seconds), 0};
    if (select(fd + 1, &fds, nullptr, nullptr, &wait) <= 0) return false;
  }
  XNextEvent(display, &event);
  return true;
}

// What --stages gives each run: the library to preload and the file that
// collects the program's stages.
struct Stages {
  const char* library = nullptr;
  std::string out;
};

// One run: milliseconds from the fork to the window mapped, or -1.
double run(Display* display, const std::vector<char*>& argv, const Stages& stages) {
  Window root = DefaultRootWindow(display);
  std::set<Window> created;
  // What earlier runs left in the queue is not this run's.
  XSync(display, True);
  double start = now();
  char started[32];
  std::snprintf(started, sizeof started, "%.4f", start * 1e3);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    if (stages.library) {
      setenv("LD_PRELOAD", stages.library, 1);
      setenv("LODRA_STAGES_OUT", stages.out.c_str(), 1);
      setenv("LODRA_STAGES_T0", started, 1);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) return -1;
  double mapped = -1;
  XEvent event;
  while (mapped < 0 && nextEvent(display, event, 10)) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == root)
      created.insert(event.xcreatewindow.window);
    else if (event.type == MapNotify && event.xmap.event == root &&
             created.count(event.xmap.window))
      mapped = now();
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // The server destroys the program's windows once it sees the connection
  // close; wait for that so that the next run starts on a quiet server.
  while (!created.empty() && nextEvent(display, event, 2))
    if (event.type == DestroyNotify) created.erase(event.xdestroywindow.window);
  return mapped < 0 ? -1 : (mapped - start) * 1e3;
}

// The value a fraction q of the way through the sorted values, between
// neighbours.
double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  double at = q * static_cast<double>(v.size() - 1);
  size_t below = static_cast<size_t>(at);
  if (below + 1 >= v.size()) return v.back();
  return v[below] + (at - static_cast<double>(below)) * (v[below + 1] - v[below]);
}

double median(const std::vector<double>& v) {
  return quantile(v, 0.5);
}

int usage() {
  std::fprintf(stderr,
               "usage: lodra_startup [--rounds N] [--stages LIB] -- PROGRAM ARGS... [-- PROGRAM "
               "...]\n");
  return 2;
}

// The medians of each program's stages, from the lines the preloaded library
// wrote: five times, five fault counts and the CPU time.
void printStages(const std::vector<Stages>& stages, const std::vector<std::string>& commands) {
  const char* names[] = {"start to loaded", "to parser made", "parse", "to display opened",
                         "to window mapped"};
  std::printf("\nStages (the preloaded library's clocks): medians in ms, minor page faults\n\n");
  std::printf("%-20s", "");
  for (size_t k = 0; k < stages.size(); ++k)
    std::printf("  %16s", ("program " + std::to_string(k + 1)).c_str());
  std::printf("\n");
  std::vector<std::vector<std::vector<double>>> columns(stages.size());
  for (size_t k = 0; k < stages.size(); ++k) {
    FILE* file = std::fopen(stages[k].out.c_str(), "r");
    std::vector<double> row(11);
    while (file && std::fscanf(file, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &row[0],
                               &row[1], &row[2], &row[3], &row[4], &row[5], &row[6], &row[7],
                               &row[8], &row[9], &row[10]) == 11) {
      // Each stage as the difference from the point before it.
      std::vector<double> stage(11);
      for (int i = 0; i < 5; ++i) {
        stage[i] = row[i] - (i ? row[i - 1] : 0);
        stage[5 + i] = row[5 + i] - (i ? row[4 + i] : 0);
      }
      stage[10] = row[10];
      columns[k].push_back(stage);
    }
    if (file) std::fclose(file);
  }
  auto column = [&](size_t k, int i) {
    std::vector<double> v;
    for (auto& stage : columns[k])
      v.push_back(stage[i]);
    return v;
  };
  for (int i = 0; i < 5; ++i) {
    std::printf("%-20s", names[i]);
    for (size_t k = 0; k < stages.size(); ++k)
      std::printf("  %9.3f (%4.0f)", median(column(k, i)), median(column(k, 5 + i)));
    std::printf("\n");
  }
  std::printf("%-20s", "CPU time to mapped");
  for (size_t k = 0; k < stages.size(); ++k)
    std::printf("  %16.3f", median(column(k, 10)));
  std::printf("\n\n");
  for (size_t k = 0; k < stages.size(); ++k)
    std::printf("program %zu: %s (%zu runs)\n", k + 1, commands[k].c_str(), columns[k].size());
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 40;
  int i = 1;
  const char* stagesLibrary = nullptr;
  for (;;) {
    if (i + 1 < argc && std::strcmp(argv[i], "--rounds") == 0) {
      rounds = std::atoi(argv[i + 1]);
      i += 2;
    } else if (i + 1 < argc && std::strcmp(argv[i], "--stages") == 0) {
      stagesLibrary = argv[i + 1];
      i += 2;
    } else {
      break;
    }
  }
  std::vector<std::vector<char*>> programs;
  for (; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0)
      programs.emplace_back();
    else if (!programs.empty())
      programs.back().push_back(argv[i]);
    else
      return usage();
  }
  if (rounds <= 0 || programs.empty()) return usage();
  for (auto& p : programs) {
    if (p.empty()) return usage();
    p.push_back(nullptr);
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "lodra_startup: cannot open the display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  size_t n = programs.size();
  std::vector<Stages> stages(n);
  char folder[] = "/tmp/lodra-stages-XXXXXX";
  if (stagesLibrary) {
    if (!mkdtemp(folder)) {
      std::fprintf(stderr, "lodra_startup: cannot make a folder for the stages\n");
      return 1;
    }
    for (size_t k = 0; k < n; ++k) {
      stages[k].library = stagesLibrary;
      stages[k].out = std::string(folder) + "/" + std::to_string(k);
    }
  }
  std::vector<std::vector<double>> times(n);
  std::vector<std::vector<double>> differences(n);
  for (int round = 0; round <= rounds; ++round) {
    std::vector<double> took(n);
    for (size_t k = 0; k < n; ++k) {
      size_t which = round % 2 ? n - 1 - k : k;
      took[which] = run(display, programs[which], stages[which]);
      if (took[which] < 0) {
        std::fprintf(stderr, "lodra_startup: %s showed no window\n", programs[which][0]);
        return 1;
      }
    }
    if (round == 0) {  // warm-up
      for (auto& stage : stages)
        if (stage.library) std::remove(stage.out.c_str());
      continue;
    }
    for (size_t k = 0; k < n; ++k) {
      times[k].push_back(took[k]);
      differences[k].push_back(took[k] - took[0]);
    }
  }
  XCloseDisplay(display);

  std::printf("From process start to its window mapped: ms over %d interleaved rounds\n\n", rounds);
  std::vector<std::string> commands;
  std::printf("%8s  %8s  %8s  %15s  %17s  program\n", "median", "min", "max", "- first, median",
              "quartiles of it");
  for (size_t k = 0; k < n; ++k) {
    auto [lo, hi] = std::minmax_element(times[k].begin(), times[k].end());
    std::string command;
    for (char* const* a = programs[k].data(); *a; ++a)
      command += (command.empty() ? "" : " ") + std::string(*a);
    std::printf("%8.3f  %8.3f  %8.3f  %+15.3f  %+8.3f %+8.3f  %s\n", median(times[k]), *lo, *hi,
                median(differences[k]), quantile(differences[k], 0.25),
                quantile(differences[k], 0.75), command.c_str());
    commands.push_back(command);
  }
  if (stagesLibrary) {
    printStages(stages, commands);
    for (auto& stage : stages)
      std::remove(stage.out.c_str());
    rmdir(folder);
  }
  return 0;
}
