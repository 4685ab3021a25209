// Checks shared by the program tests: the manifest section of a built executable.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace Program_Checks {

// The contents of section Name of the ELF64 file at Path, if it has one.
inline std::optional<std::string> Elf_Section(const std::string& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto read = [&](std::size_t at, std::size_t size) -> std::uint64_t {
    std::uint64_t v = 0;
    if (at + size > file.size()) return 0;
    std::memcpy(&v, file.data() + at, size);
    return v;
  };
  if (file.size() < 64 || file.compare(0, 4, "\x7f" "ELF") != 0 || file[4] != 2) return std::nullopt;
  const std::uint64_t shoff = read(0x28, 8), shentsize = read(0x3A, 2), shnum = read(0x3C, 2), shstrndx = read(0x3E, 2);
  if (shentsize < 64 || shstrndx >= shnum) return std::nullopt;
  const std::uint64_t names = read(shoff + shstrndx * shentsize + 0x18, 8);
  for (std::uint64_t i = 0; i < shnum; ++i) {
    const std::uint64_t header = shoff + i * shentsize;
    const std::uint64_t name_at = names + read(header, 4);
    if (name_at >= file.size() || std::strncmp(file.data() + name_at, name.c_str(), file.size() - name_at) != 0)
      continue;
    const std::uint64_t offset = read(header + 0x18, 8), size = read(header + 0x20, 8);
    if (offset + size > file.size()) return std::nullopt;
    return file.substr(offset, size);
  }
  return std::nullopt;
}

}  // namespace Program_Checks
