// The start-up comparison's floor: the program that fluid -c made from the
// form (its main renamed fluidMain), which first parses the description the
// way lodra reads it, and builds nothing from it: expat fed from a
// std::ifstream in 512-byte pieces through XML_GetBuffer, with element
// handlers that count. What it takes over the FLUID program is what reading
// the description costs any program that does, before a widget is made.
//
//   expat-floor FILE [FLUID PROGRAM'S ARGUMENTS...]
#include <expat.h>

#include <cstdio>
#include <fstream>

int fluidMain(int argc, char** argv);

namespace {

void XMLCALL started(void* elements, const XML_Char*, const XML_Char**) {
  ++*static_cast<long*>(elements);
}

void XMLCALL ended(void*, const XML_Char*) {}

// The number of elements, or -1 when the file does not parse.
long parse(const char* file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return -1;
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (!parser) return -1;
  long elements = 0;
  XML_SetUserData(parser, &elements);
  XML_SetElementHandler(parser, started, ended);
  for (;;) {
    void* buffer = XML_GetBuffer(parser, 512);
    if (!buffer) {
      elements = -1;
      break;
    }
    in.read(static_cast<char*>(buffer), 512);
    auto count = in.gcount();
    bool last = count < 512;
    if (XML_ParseBuffer(parser, static_cast<int>(count), last) == XML_STATUS_ERROR) {
      elements = -1;
      break;
    }
    if (last) break;
  }
  XML_ParserFree(parser);
  return elements;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: expat-floor FILE [ARGUMENTS...]\n");
    return 2;
  }
  if (parse(argv[1]) <= 0) {
    std::fprintf(stderr, "expat-floor: %s does not parse\n", argv[1]);
    return 1;
  }
  // The FLUID program sees its own name and the arguments after the file.
  argv[1] = argv[0];
  return fluidMain(argc - 1, argv + 1);
}
