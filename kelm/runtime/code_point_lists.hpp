// Text as a stream of code points: a writer that packs them as UTF-8 into a
// buffer for a stream writer, and a cursor that decodes a stream in chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kelm/invocation/runtime_interfaces.hpp"
#include "kelm/runtime/utf_8.hpp"

namespace Kelm::Lists::Code_Points {

using Kelm::Code_Points::Code_Point;

class Writer {
 public:
  // Target is not owned; Capacity is the size of the buffer.
  Writer(Kelm::Interfaces::Streams::Writer::Writer_Object& target, std::size_t capacity);
  virtual ~Writer() = default;

  // Encodes c; flushes first when it does not fit in what is left; a buffer too
  // small for the encoding writes it straight to the target.
  virtual void Put(Code_Point c);
  // Checks every character first: one that is not a code point fails with
  // Constraint_Error "not a code point" before anything is written.
  virtual void Put(std::span<const std::uint32_t> text);
  // Writes the buffered bytes in one Write, when there are any.
  virtual void Flush();

  std::size_t Used() const { return used_; }

 private:
  Kelm::Interfaces::Streams::Writer::Writer_Object& target_;
  std::vector<std::byte> bytes_;
  std::size_t used_ = 0;
};

class Cursor {
 public:
  // Source is not owned; Capacity is the size of the chunk buffer.
  Cursor(Kelm::Interfaces::Streams::Reader::Reader_Object& source, std::size_t capacity);
  virtual ~Cursor() = default;

  // Advances once, the first time only.
  virtual void Start();
  virtual bool Has_Element() const;
  virtual void Next();
  // Requires Has_Element (Assertion_Error otherwise).
  virtual Code_Point Element() const;

 private:
  // Fails with Kelm::Lists::Format_Error "text is not UTF-8" or "text ends in a code point".
  void Advance();

  Kelm::Interfaces::Streams::Reader::Reader_Object& source_;
  std::vector<std::byte> buffer_;
  std::size_t position_ = 1;
  std::size_t last_ = 0;
  bool at_end_ = false;
  bool started_ = false;
  bool has_element_ = false;
  Code_Point element_ = 32;
  Kelm::UTF_8::Decoder decoder_;
};

}  // namespace Kelm::Lists::Code_Points
