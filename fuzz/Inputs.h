// The inputs a replay program is given: files named on its command line and
// the files found below directories named there.
#ifndef LODRA_FUZZ_INPUTS_H
#define LODRA_FUZZ_INPUTS_H

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace lodra::fuzz {

// The files of argv[first..argc); false (with a message) when a name is
// neither a file nor a directory, or when none is found.
inline bool inputFiles(int first, int argc, char** argv,
                       std::vector<std::filesystem::path>& files) {
  namespace fs = std::filesystem;
  for (int i = first; i < argc; ++i) {
    fs::path path = argv[i];
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (fs::is_regular_file(path)) {
      files.push_back(path);
    } else {
      std::cerr << path.string() << ": not found\n";
      return false;
    }
  }
  return !files.empty();
}

inline std::vector<char> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace lodra::fuzz

#endif
