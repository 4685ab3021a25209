// Test helper that opens a host folder through the host's directory services as a capability.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "kelm/host/file_services.hpp"
#include "kelm/host/kernel.hpp"

namespace Test_Support {

// The host folder at PATH opened with ACCESS and installed in the process; a
// folder that does not open is a test failure.
inline Kelm::Capability Host_Folder(const std::filesystem::path& path, Kelm::Host::Linux_Files::Access access) {
  Kelm::Host::Fault fault{};
  Kelm::Host::Object_Ref directory = Kelm::Host::File_Services::Open_Directory(path.string(), access, fault);
  EXPECT_TRUE(directory != nullptr) << path;
  return Kelm::Host::Install(directory);
}

}  // namespace Test_Support
