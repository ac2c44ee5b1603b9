// Feeds every file named on the command line, or found in a directory named
// there, through the draw-path fuzzing step on the display, so that its
// regression inputs run as an ordinary test. With --print, writes the
// descriptions each input stands for instead.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "Inputs.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
std::string lodraDrawDescriptions(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  bool print = argc > 1 && std::string(argv[1]) == "--print";
  std::vector<fs::path> files;
  if (!lodra::fuzz::inputFiles(print ? 2 : 1, argc, argv, files)) {
    std::cerr << "usage: " << argv[0] << " [--print] FILE_OR_DIR...\n";
    return 2;
  }
  if (!print) LLVMFuzzerInitialize(&argc, &argv);
  for (const auto& file : files) {
    std::vector<char> bytes = lodra::fuzz::readBytes(file);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (print) {
      std::cout << "== " << file.string() << '\n'
                << lodraDrawDescriptions(data, bytes.size()) << '\n';
      continue;
    }
    // The name goes out first, so that a crash shows which input caused it.
    std::cout << file.string() << std::endl;
    LLVMFuzzerTestOneInput(data, bytes.size());
  }
  if (!print) std::cout << "replayed " << files.size() << " inputs\n";
  return 0;
}
