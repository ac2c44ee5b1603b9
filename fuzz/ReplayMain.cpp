// Feeds every file named on the command line, or found in a directory named
// there, through the fuzzing step, so that the corpus runs as an ordinary
// test with any compiler. Exits non-zero when nothing was found.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <vector>

#include "Inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

static void replay(const fs::path& file) {
  std::vector<char> bytes = lodra::fuzz::readBytes(file);
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

int main(int argc, char** argv) {
  std::vector<fs::path> files;
  if (!lodra::fuzz::inputFiles(1, argc, argv, files)) {
    std::cerr << "usage: " << argv[0] << " FILE_OR_DIR...\n";
    return 2;
  }
  // The name goes out first, so that a crash shows which input caused it.
  for (const auto& file : files) {
    std::cout << file.string() << std::endl;
    replay(file);
  }
  std::cout << "replayed " << files.size() << " inputs\n";
  return 0;
}
