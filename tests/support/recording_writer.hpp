// A writer for tests that keeps each Write as one piece.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "kelm/invocation/runtime_interfaces.hpp"

namespace Test_Support {

class Recording_Writer final : public Kelm::Interfaces::Streams::Writer::Writer_Object {
 public:
  std::vector<std::string> Writes;
  Kelm::Capability Writer_Cap() override { return 0; }
  void Write(std::span<const std::byte> bytes) override {
    Writes.emplace_back(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
};

}  // namespace Test_Support
