// Preloaded into each program by `lodra_startup --stages LIB`: it notes the
// monotonic clock and the minor page faults at five points of the start,
//   its constructor (the libraries loaded, relocated and initialised; the
//     program's own static constructors not yet run),
//   the first XML_ParserCreate and XML_ParserFree (a program that parses
//     none gives the constructor's figures),
//   XOpenDisplay, and the first XMapWindow,
// appends one line to the file that LODRA_STAGES_OUT names (times in ms
// since LODRA_STAGES_T0, the measurer's clock before it forked, then the
// faults, then the CPU time), maps the window, waits for the server (XSync)
// and ends the program. The calls are found with dlsym(RTLD_NEXT) and cost a few
// microseconds in all.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <expat.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

enum Point { kLoaded, kParserMade, kParserFreed, kDisplay, kMapped, kPoints };

double stamps[kPoints];
long faults[kPoints];

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void note(Point point) {
  if (stamps[point] != 0) return;
  stamps[point] = now();
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  faults[point] = usage.ru_minflt;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void loaded() {
  note(kLoaded);
}

}  // namespace

extern "C" {

XML_Parser XML_ParserCreate(const XML_Char* encoding) {
  static auto real = next<XML_Parser (*)(const XML_Char*)>("XML_ParserCreate");
  note(kParserMade);
  return real(encoding);
}

void XML_ParserFree(XML_Parser parser) {
  static auto real = next<void (*)(XML_Parser)>("XML_ParserFree");
  note(kParserFreed);
  real(parser);
}

Display* XOpenDisplay(const char* name) {
  static auto real = next<Display* (*)(const char*)>("XOpenDisplay");
  note(kDisplay);
  return real(name);
}

int XMapWindow(Display* display, Window window) {
  static auto real = next<int (*)(Display*, Window)>("XMapWindow");
  note(kMapped);
  // Written before the window is mapped: the measurer ends the program as
  // soon as it sees the map.
  const char* out = std::getenv("LODRA_STAGES_OUT");
  const char* t0 = std::getenv("LODRA_STAGES_T0");
  FILE* file = out ? std::fopen(out, "a") : nullptr;
  if (!file) return real(display, window);
  double start = t0 ? std::atof(t0) : stamps[kLoaded];
  for (Point p : {kParserMade, kParserFreed})
    if (stamps[p] == 0) {
      stamps[p] = stamps[kLoaded];
      faults[p] = faults[kLoaded];
    }
  for (double stamp : stamps)
    std::fprintf(file, "%.4f ", stamp - start);
  for (long count : faults)
    std::fprintf(file, "%ld ", count);
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(file, "%.4f\n",
               static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3);
  std::fclose(file);
  real(display, window);
  XSync(display, False);
  _exit(0);
}

}  // extern "C"
