// Test helper that opens a host folder through the host's directory services as a capability.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "kelm/host/file_services.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/paths.hpp"
#include "tests/support/files.hpp"

namespace Test_Support {

// The host folder at PATH opened with ACCESS and installed in the process; a
// folder that does not open is a test failure.
inline Kelm::Capability Host_Folder(const std::filesystem::path& path, Kelm::Host::Linux_Files::Access access) {
  Kelm::Host::Fault fault{};
  Kelm::Host::Object_Ref directory = Kelm::Host::File_Services::Open_Directory(path.string(), access, fault);
  EXPECT_TRUE(directory != nullptr) << path;
  return Kelm::Host::Install(directory);
}

alignas(16) inline std::byte Invoke_Buffer[4096];  // static, so below 4 GiB

// A fresh temporary folder bound as the process's current writable directory,
// for a fixture's SetUp and TearDown; an empty Root when it could not be made.
struct Current_Writable_Folder {
  std::filesystem::path Root;

  void Open(std::string_view prefix) {
    Kelm::System_Calls::Use_Buffer(Invoke_Buffer, sizeof Invoke_Buffer);
    Root = Temporary_Folder(prefix);
    ASSERT_FALSE(Root.empty());
    Kelm::Paths::Reset();
    Kelm::Paths::Bind_Role("Files.Current_Writable_Directory", Host_Folder(Root, Kelm::Host::Linux_Files::Access::WRITABLE));
  }
  void Close() {
    Kelm::Paths::Reset();
    if (!Root.empty()) std::filesystem::remove_all(Root);
  }
};

}  // namespace Test_Support
