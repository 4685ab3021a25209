// Test helpers for host files: whole-file writes and reads, and fresh temporary folders.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace Test_Support {

// Writes TEXT as the whole of FILE, making the folders above it first.
inline void Put(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The whole of FILE; empty when it cannot be read.
inline std::string Get(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A new empty folder "/tmp/PREFIX-XXXXXX" (the Xs made unique), or an empty path
// when none could be made.
inline std::filesystem::path Temporary_Folder(std::string_view prefix) {
  std::string pattern = "/tmp/" + std::string(prefix) + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace Test_Support
