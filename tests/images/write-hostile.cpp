// Writes the hostile image files into a folder and prints their names, one
// a line, for the tests that run the tools on them.
#include <iostream>
#include <string>

#include "support/ImageFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lodra-test-hostile-images FOLDER\n";
    return 2;
  }
  for (const lodra::test::HostileImage& image : lodra::test::hostileImages()) {
    if (!lodra::test::writeImageFile(std::string(argv[1]) + "/" + image.name, image.bytes,
                                     image.size)) {
      std::cerr << "cannot write " << image.name << '\n';
      return 1;
    }
    std::cout << image.name << '\n';
  }
  return 0;
}
