// The code point writer and cursor over stream writers and readers.
#include "kelm/runtime/code_point_lists.hpp"

#include <cstring>

#include "kelm/invocation/lists.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::Lists::Code_Points {

// A capacity of 0 is allowed: Put then sends each encoding straight to the target.
Writer::Writer(Kelm::Interfaces::Streams::Writer::Writer_Object& target, std::size_t capacity)
    : target_(target), bytes_(capacity) {}

void Writer::Put(Code_Point c) {
  Kelm::UTF_8::Encoding e = Kelm::UTF_8::Encode(c);
  const std::size_t n = static_cast<std::size_t>(e.Length);
  // Flushing before a direct write keeps the order, since the earlier bytes reach the target
  // first.
  if (bytes_.size() - used_ < n) Flush();
  if (bytes_.size() - used_ >= n) {
    std::memcpy(bytes_.data() + used_, e.Bytes.data(), n);
    used_ += n;
  } else {
    target_.Write(std::span<const std::byte>(reinterpret_cast<const std::byte*>(e.Bytes.data()), n));
  }
}

void Writer::Put(std::span<const std::uint32_t> text) {
  // A separate pass before the first Put, so that a bad character late in the text leaves nothing
  // half written.
  for (std::uint32_t c : text)
    if (!Kelm::Code_Points::Is_Code_Point(c)) throw Constraint_Error("not a code point");
  for (std::uint32_t c : text) Put(static_cast<Code_Point>(c));
}

// The destructor does not flush, so the owner calls this after the last Put.
void Writer::Flush() {
  if (used_ == 0) return;
  target_.Write(std::span<const std::byte>(bytes_.data(), used_));
  // Reset after Write returns: if Write throws, the bytes are still held.
  used_ = 0;
}

Cursor::Cursor(Kelm::Interfaces::Streams::Reader::Reader_Object& source, std::size_t capacity)
    : source_(source), buffer_(capacity) {
  // With an empty buffer a read could bring no bytes, which Advance takes for the end of the
  // stream.
  Require(capacity > 0, "Kelm.Lists.Code_Points.Cursor: a chunk buffer of no bytes");
}

void Cursor::Start() {
  if (started_) return;
  started_ = true;
  Advance();
}

bool Cursor::Has_Element() const { return has_element_; }

// Does not mark the cursor as started, so Start has to come first; a Start after it would skip an
// element.
void Cursor::Next() { Advance(); }

Code_Point Cursor::Element() const {
  Require(has_element_, "Kelm.Lists.Code_Points.Element: the cursor has no element");
  return element_;
}

void Cursor::Advance() {
  // Cleared first, so that the end of the text and both format errors leave the cursor without an
  // element.
  has_element_ = false;
  Kelm::UTF_8::Decoded d;
  do {
    // position_ counts from 1 and the chunk is used up once it passes last_. The initial 1 and 0
    // make the first call read.
    while (position_ > last_) {
      if (at_end_) {
        // The decoder keeps its state between chunks, so a character may be split over two reads;
        // one still open at the end of the stream is an error.
        if (Kelm::UTF_8::In_Sequence(decoder_)) throw Kelm::Lists::Format_Error("text ends in a code point");
        return;
      }
      std::size_t count = source_.Read(std::span<std::byte>(buffer_.data(), buffer_.size()));
      if (count > buffer_.size()) count = buffer_.size();
      position_ = 1;
      last_ = count;
      // The loop then runs once more and leaves through the at_end_ branch; later calls take it
      // without reading again.
      if (count == 0) at_end_ = true;
    }
    d = Kelm::UTF_8::Decode_Byte(decoder_, static_cast<std::uint8_t>(buffer_[position_ - 1]));
    ++position_;
  } while (d.Status == Kelm::UTF_8::Decode_Status::INCOMPLETE);
  if (d.Status == Kelm::UTF_8::Decode_Status::NOT_UTF_8) throw Kelm::Lists::Format_Error("text is not UTF-8");
  element_ = d.Value;
  has_element_ = true;
}

}  // namespace Kelm::Lists::Code_Points
