// Core literals: the constant of a literal expression or pattern, kept as text until it is translated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "brontel/core/core_qualified_types.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/showable.hpp"

namespace Brontel::Core::Literals {

enum class Literal_Tag : std::uint8_t { LCHAR = 0, LFLOAT = 1, LINTEGER = 2, LSTRING = 3 };

// The machine's integers are 30 bits wide; a constant outside this range
// wraps when it is loaded.
inline constexpr std::int64_t Machine_Integer_First = -536'870'912;
inline constexpr std::int64_t Machine_Integer_Last = 536'870'911;

// A string literal at least this long is packed (see To_Calculus).
inline constexpr std::size_t Packed_Text_Length = 16;

// A value: copying it copies its image. Equal when tag and image are equal.
class Instance : public Showable::Abstraction {
 public:
  Instance(Literal_Tag tag, std::string image) : Tag(tag), Image(std::move(image)) {}

  // The image, unchanged.
  std::string Show() const override { return Image; }
  // The type of the tag (Char, Double, Int, String) with no predicates.
  virtual const Qualified_Types::Instance* Qualified_Type() const;
  // The value as a calculus term. A character or integer is its number, a
  // floating literal its value rounded to an integer (halves away from zero),
  // a string shorter than Packed_Text_Length a chain of ":" ending in "[]",
  // a longer one the machine's list over its packed bytes (the text list
  // primitive applied to the text constant and 0). An image that does not convert,
  // or a value outside 32 bits, is a Constraint_Error. A number outside the
  // machine's range is translated all the same, with a warning that it wraps.
  virtual Calculus::Term To_Calculus() const;
  virtual bool Is_Integer() const { return Tag == Literal_Tag::LINTEGER; }

  friend bool operator==(const Instance& a, const Instance& b) { return a.Tag == b.Tag && a.Image == b.Image; }

  Literal_Tag Tag;
  std::string Image;
};

// The code's standard integer image, with its leading blank: " 65" for 'A'.
// A negative code is a Constraint_Error.
Instance Character_Literal(std::int64_t code);
Instance Integer_Literal(std::string_view text);
Instance Float_Literal(std::string_view text);
// The characters themselves, without quotes, one byte each.
Instance String_Literal(std::string_view text);

// Whether a floating image converts to a value within 32 bits, as To_Calculus
// requires: the parser refuses one that does not where it reads it.
bool Float_Fits(std::string_view image);

// The tag's name: "LCHAR", "LFLOAT", "LINTEGER", "LSTRING".
std::string Image(Literal_Tag tag);

}  // namespace Brontel::Core::Literals
