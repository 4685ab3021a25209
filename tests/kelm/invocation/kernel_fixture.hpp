// A fresh host kernel for each test, an invoke buffer, and a log of the records that enter the kernel.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"

namespace Kelm::Testing {

// The invoke buffer of the tests: static, so below 4 GiB in the -no-pie binary.
alignas(16) inline std::byte Test_Invoke_Buffer[4096];

class Kernel_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Kelm::Host::Reset();
    Kelm::System_Calls::Use_Buffer(Test_Invoke_Buffer, sizeof Test_Invoke_Buffer);
    Kelm::Host::Set_Entry_Observer([this](const Kelm::Invocation::Invocation_Record& r) { Entered.push_back(r); });
  }
  void TearDown() override { Kelm::Host::Reset(); }

  // The records that entered the kernel, as they entered.
  std::vector<Kelm::Invocation::Invocation_Record> Entered;
};

}  // namespace Kelm::Testing
