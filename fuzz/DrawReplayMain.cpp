// Feeds every file named on the command line, or found in a directory named
// there, through the draw-path fuzzing step on the display, so that its
// regression inputs run as an ordinary test. With --print, writes the
// descriptions each input stands for instead.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
std::string lodraDrawDescriptions(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  bool print = argc > 1 && std::string(argv[1]) == "--print";
  std::vector<fs::path> files;
  for (int i = print ? 2 : 1; i < argc; ++i) {
    fs::path path = argv[i];
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (fs::is_regular_file(path)) {
      files.push_back(path);
    } else {
      std::cerr << path.string() << ": not found\n";
      return 2;
    }
  }
  if (files.empty()) {
    std::cerr << "usage: " << argv[0] << " [--print] FILE_OR_DIR...\n";
    return 2;
  }
  if (!print) LLVMFuzzerInitialize(&argc, &argv);
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
