// Escape decoding: backslash escapes, string gaps and the empty escape, over 8-bit characters.
#include "brontel/parser/escapes.hpp"

#include <cstdint>

namespace Brontel::Parser::Escapes {

namespace {

// Turns the written content of a character or string literal into the bytes it denotes, or into
// one error message. Both entry points run a Decoder once over the content and then move its
// result and error out. A single position moves forward through the text: plain characters are
// copied, and a backslash hands over to the routine for that kind of escape, which leaves the
// position just past what it read. The first error ends the decoding, and an empty error string
// means success.
struct Control_Name {
  std::string_view Name;
  std::uint8_t Code;
};

// Table order decides only between matches of equal length.
constexpr Control_Name Control_Names[] = {
    {"NUL", 0},  {"SOH", 1},  {"STX", 2},  {"ETX", 3},  {"EOT", 4},  {"ENQ", 5},  {"ACK", 6},
    {"BEL", 7},  {"BS", 8},   {"HT", 9},   {"LF", 10},  {"VT", 11},  {"FF", 12},  {"CR", 13},
    {"SO", 14},  {"SI", 15},  {"DLE", 16}, {"DC1", 17}, {"DC2", 18}, {"DC3", 19}, {"DC4", 20},
    {"NAK", 21}, {"SYN", 22}, {"ETB", 23}, {"CAN", 24}, {"EM", 25},  {"SUB", 26}, {"ESC", 27},
    {"FS", 28},  {"GS", 29},  {"RS", 30},  {"US", 31},  {"SP", 32},  {"DEL", 127},
};

// Codes 9 to 13 include line feed and carriage return, so a string gap may run across lines.
bool Is_White(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

// The value of a hexadecimal digit, 16 for anything else.
int Digit_Value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 16 is not below any base in use, so the one test against the base also ends a number at a
  // non-digit. In base 8 the digit 8 ends it too: \o78 is code 7 followed by a plain 8.
  return 16;
}

class Decoder {
 public:
  Decoder(std::string_view content, bool in_string) : content_(content), in_string_(in_string) {}

  void Decode() {
    while (position_ < content_.size() && error_.empty()) {
      char c = content_[position_];
      if (c != '\\') {
        result_.push_back(c);
        ++position_;
        continue;
      }
      ++position_;
      if (position_ >= content_.size()) {
        Set_Error("unterminated escape");
      } else {
        Decode_Escape();
      }
    }
  }

  std::string& Result() { return result_; }
  std::string& Error() { return error_; }

 private:
  bool At_End() const { return position_ >= content_.size(); }
  // Does no bounds check, so callers must know that the end is not reached. The cast keeps bytes
  // above 127 from comparing as negative.
  unsigned char Current() const { return static_cast<unsigned char>(content_[position_]); }

  void Set_Error(std::string message) {
    // The first message wins: a gap in a character literal that is also unterminated is reported
    // as not allowed there.
    if (error_.empty()) error_ = std::move(message);
  }

  // Codes from fixed escapes are all below 256; only a numeric escape can be
  // out of range, and it reports itself (Append_Written_Code).
  void Append_Code(std::int32_t code) { result_.push_back(static_cast<char>(static_cast<unsigned char>(code))); }

  // The message names the code as written (digits and base letter), since
  // its value may be too large for any integer type.
  void Append_Written_Code(std::int32_t code, std::string_view written) {
    if (code <= 255) {
      Append_Code(code);
    } else {
      Set_Error("character code " + std::string(written) + " is out of range (Latin-1 only)");
    }
  }

  // Precondition: position_ is at the character after the backslash, which Decode has checked to
  // exist.
  void Decode_Escape() {
    unsigned char c = Current();
    switch (c) {
      // Adds no character but separates its neighbours: \SO\&H is code 14 and then H, where \SOH
      // is code 1.
      case '&':
        if (!in_string_) Set_Error("\\& is only allowed in a string");
        ++position_;
        return;
      case 'a': Append_Code(7); ++position_; return;
      case 'b': Append_Code(8); ++position_; return;
      case 'f': Append_Code(12); ++position_; return;
      case 'n': Append_Code(10); ++position_; return;
      case 'r': Append_Code(13); ++position_; return;
      case 't': Append_Code(9); ++position_; return;
      case 'v': Append_Code(11); ++position_; return;
      case '\\':
      case '"':
      case '\'':
        Append_Code(c);
        ++position_;
        return;
      case 'o':
        ++position_;
        Decode_Numeric_Escape(8);
        return;
      case 'x':
        ++position_;
        Decode_Numeric_Escape(16);
        return;
      case '^':
        ++position_;
        // Maps @ to _ onto codes 0 to 31: \^A is 65 - 64 = 1.
        if (!At_End() && Current() >= 64 && Current() <= 95) {
          Append_Code(Current() - 64);
          ++position_;
        } else {
          Set_Error("bad control escape \\^");
        }
        return;
      default:
        break;
    }
    if (c >= '0' && c <= '9') {
      Decode_Numeric_Escape(10);
    } else if (c >= 'A' && c <= 'Z') {
      Decode_Control_Name();
    } else if (Is_White(c)) {
      Skip_Gap();
    } else {
      Set_Error(std::string("unknown escape \\") + static_cast<char>(c));
    }
  }

  // Precondition: position_ is at the first digit, past the base letter o
  // or x if any.
  void Decode_Numeric_Escape(int base) {
    std::int32_t value = 0;
    std::size_t start = position_;
    // The value stops growing once past 255, so it never overflows however
    // many digits follow.
    while (!At_End() && Digit_Value(Current()) < base) {
      // \x1000 goes 1, 16, 256 and stays there, which is enough to fail the range check; the
      // remaining digits are still consumed so that the message shows them all.
      if (value <= 255) value = value * base + Digit_Value(Current());
      ++position_;
    }
    if (position_ == start) {
      Set_Error("missing digits in numeric escape");
    } else {
      const std::size_t written_start = base == 10 ? start : start - 2;  // with the backslash and base letter
      Append_Written_Code(value, content_.substr(written_start, position_ - written_start));
    }
  }

  void Decode_Control_Name() {
    std::string_view rest = content_.substr(position_);
    const Control_Name* match = nullptr;
    for (const Control_Name& entry : Control_Names) {
      // The longest name wins, so \SOH matches both SO and SOH and yields 1, not 14 and an H.
      if (rest.starts_with(entry.Name) && (match == nullptr || entry.Name.size() > match->Name.size())) match = &entry;
    }
    if (match == nullptr) {
      Set_Error(std::string("unknown escape \\") + static_cast<char>(Current()));
      return;
    }
    Append_Code(match->Code);
    position_ += match->Name.size();
  }

  void Skip_Gap() {
    if (!in_string_) Set_Error("a gap is only allowed in a string");
    while (!At_End() && Is_White(Current())) ++position_;
    if (!At_End() && Current() == '\\') {
      ++position_;
    } else {
      Set_Error("unterminated string gap");
    }
  }

  // A view, so the caller's text must outlive the decoder.
  std::string_view content_;
  bool in_string_;
  std::size_t position_ = 0;
  std::string result_;
  std::string error_;
};

}  // namespace

char Decode_Character(std::string_view content, std::string& error) {
  Decoder decoder(content, false);
  decoder.Decode();
  error = std::move(decoder.Error());
  const std::string& result = decoder.Result();
  // A blank is also a valid result, so callers must test error to tell failure.
  if (!error.empty()) return ' ';
  if (result.empty()) {
    error = "empty character literal";
    return ' ';
  }
  // Counts decoded bytes, not written ones: \x41 is four characters long but yields one.
  if (result.size() >= 2) {
    error = "character literal holds more than one character";
    return ' ';
  }
  return result[0];
}

void Decode_String(std::string_view content, std::string& result, std::string& error) {
  Decoder decoder(content, true);
  decoder.Decode();
  // After an error the result still holds what was decoded before it: ab\q gives ab and a message.
  result = std::move(decoder.Result());
  error = std::move(decoder.Error());
}

}  // namespace Brontel::Parser::Escapes
