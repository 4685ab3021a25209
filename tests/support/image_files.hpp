// Helpers for the tests of machine images and of the module images written in
// them: a temporary folder bound as the process's current writable directory,
// image bytes patched field by field with their checksum made right again, and
// failure messages caught by type.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "kelm/host/file_services.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/paths.hpp"
#include "tests/support/files.hpp"
#include "tests/support/host_folders.hpp"
#include "tests/support/messages.hpp"
#include "vorn/images/images.hpp"

namespace Image_Test_Support {

using Vorn::Handles::Images::Byte_Vectors;

inline std::uint32_t Get_U32(const Byte_Vectors& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::uint64_t Get_U64(const Byte_Vectors& b, std::size_t at) {
  return Get_U32(b, at) | (static_cast<std::uint64_t>(Get_U32(b, at + 4)) << 32);
}
inline void Set_U16(Byte_Vectors& b, std::size_t at, std::uint16_t x) {
  b[at] = static_cast<std::uint8_t>(x);
  b[at + 1] = static_cast<std::uint8_t>(x >> 8);
}
inline void Set_U32(Byte_Vectors& b, std::size_t at, std::uint32_t x) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(x >> (8 * k));
}
inline void Set_U64(Byte_Vectors& b, std::size_t at, std::uint64_t x) {
  for (int k = 0; k < 8; ++k) b[at + k] = static_cast<std::uint8_t>(x >> (8 * k));
}

// The checksum trailer made right for the bytes before it.
inline void Reseal(Byte_Vectors& b) {
  if (b.size() < 6) return;
  Set_U32(b, b.size() - 4, Vorn::Handles::Images::FNV_1a(b.data(), b.size() - 6));
}

// The offset of the table entry of the kind in an image the writer made (the
// first entry of that kind).
inline std::size_t Section_Offset(const Byte_Vectors& b, std::uint16_t kind) {
  const std::uint16_t n = static_cast<std::uint16_t>(b[18] | (b[19] << 8));
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t entry = 20 + 18 * k;
    if ((b[entry] | (b[entry + 1] << 8)) == kind) return static_cast<std::size_t>(Get_U64(b, entry + 2));
  }
  ADD_FAILURE() << "no section of kind " << kind;
  return 0;
}

using Test_Support::Message_Of;

template <typename F>
std::string Image_Error_Of(F&& action) {
  return Message_Of<Vorn::Handles::Images::Image_Error>(action);
}

// A fresh temporary folder as the current writable directory of the process.
class Folder_Test : public ::testing::Test {
 protected:
  explicit Folder_Test(std::string prefix = "vorn-images") : prefix_(std::move(prefix)) {}
  void SetUp() override {
    folder.Open(prefix_);
    root = folder.Root;
  }
  void TearDown() override { folder.Close(); }
  // The file's bytes as the host folder holds them.
  Byte_Vectors Host_Bytes(const std::string& name) {
    std::ifstream in(root / name, std::ios::binary);
    return Byte_Vectors(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Put_Host_Bytes(const std::string& name, const Byte_Vectors& bytes) {
    std::ofstream(root / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                       static_cast<std::streamsize>(bytes.size()));
  }
  bool Host_Exists(const std::string& name) { return std::filesystem::exists(root / name); }
  Test_Support::Current_Writable_Folder folder;
  std::filesystem::path root;

 private:
  std::string prefix_;
};

}  // namespace Image_Test_Support
