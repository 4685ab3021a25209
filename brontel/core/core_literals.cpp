// Core literals: images, types and translation to calculus.
#include "brontel/core/core_literals.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "brontel/foundations/errors.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Literals {

namespace {

// Turns a literal's text into its type and its calculus term. The factories store the text without
// checking its form, so a malformed number shows up when To_Calculus converts it. Characters and
// integers go through To_Integer and Machine_Integer, floating literals through To_Real and
// Rounded, and strings become a list. Float_Fits runs the same two floating steps ahead of time,
// so its answer agrees with the later translation.
std::string_view Trim_Blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The standard text-to-integer conversion: blanks around an optional sign and
// decimal digits, single underscores allowed between digits.
std::int32_t To_Integer(std::string_view image) {
  std::string_view text = Trim_Blanks(image);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches an empty image and a lone sign.
  if (text.empty()) throw Kelm::Constraint_Error("bad integer image \"" + std::string(image) + "\"");
  std::int64_t value = 0;
  bool after_digit = false;
  for (const char c : text) {
    // An underscore must follow a digit: «1_000» is read as 1000, while «_1» and «1__0» are
    // refused.
    if (c == '_' && after_digit) {
      after_digit = false;
      continue;
    }
    if (c < '0' || c > '9') throw Kelm::Constraint_Error("bad integer image \"" + std::string(image) + "\"");
    value = value * 10 + (c - '0');
    // The bound is one above the largest 32-bit value, so that the digits of -2147483648 get
    // through before the sign is applied. Testing after each digit also keeps the 64-bit sum from
    // overflowing on a long image.
    if (value > std::int64_t{1} << 31) throw Kelm::Constraint_Error("integer image \"" + std::string(image) + "\" out of range");
    after_digit = true;
  }
  // Refuses an underscore at the end, as in «12_».
  if (!after_digit) throw Kelm::Constraint_Error("bad integer image \"" + std::string(image) + "\"");
  if (negative) value = -value;
  // A positive 2147483648 passed the test in the loop and is refused here.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw Kelm::Constraint_Error("integer image \"" + std::string(image) + "\" out of range");
  return static_cast<std::int32_t>(value);
}

// The standard text-to-real conversion: a decimal number, with an optional
// fraction and exponent, blanks around it.
long double To_Real(std::string_view image) {
  // The copy gives strtold the terminating null that a string_view does not promise.
  const std::string text(Trim_Blanks(image));
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // A digit must come before the point: «.5» is refused, «0.5» is read.
  if (i == digits) throw Kelm::Constraint_Error("bad real image \"" + std::string(image) + "\"");
  // Keeps out forms that strtold would accept, such as «0x10». The order of points, signs and
  // exponents is left to strtold.
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
      throw Kelm::Constraint_Error("bad real image \"" + std::string(image) + "\"");
  }
  // strtold sets errno on a range error but does not clear it on success, so an old ERANGE would
  // be taken for this conversion's.
  errno = 0;
  char* end = nullptr;
  const long double value = std::strtold(text.c_str(), &end);
  // Text left unread is an error: «1.5e» stops before the e.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
    throw Kelm::Constraint_Error("bad real image \"" + std::string(image) + "\"");
  return value;
}

// The value rounded to an integer (halves away from zero); none outside 32
// bits.
std::optional<std::int32_t> Rounded(long double value) {
  // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
  if (!(value >= -2147483648.0L && value < 2147483648.0L)) return std::nullopt;
  const long double rounded = std::round(value);
  // 2147483647.5 passes the first test but rounds to 2147483648, which does not fit.
  if (rounded > 2147483647.0L) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

// The integer constant, with a warning when the machine would wrap it.
Calculus::Term Machine_Integer(std::int32_t value) {
  // 536870911 passes silently; 536870912 gives the warning, which carries no source position, and
  // is still translated.
  if (value < Machine_Integer_First || value > Machine_Integer_Last)
    Errors::Error("", 0, 0,
                  "integer literal " + std::to_string(value) + " is outside the machine's range -536870912 .. 536870911 and wraps",
                  true);
  return Calculus::Integer_Constant(value);
}

}  // namespace

const Qualified_Types::Instance* Instance::Qualified_Type() const {
  Types::Reference t = nullptr;
  switch (Tag) {
    case Literal_Tag::LCHAR: t = Types::Char_Type(); break;
    case Literal_Tag::LFLOAT: t = Types::Double_Type(); break;
    case Literal_Tag::LINTEGER: t = Types::Int_Type(); break;
    case Literal_Tag::LSTRING: t = Types::String_Type(); break;
  }
  // The empty qualifiers mean a literal's own type brings no class predicate to be solved.
  return Qualified_Types::Qualified_Type(Qualifiers::Empty(), t);
}

Calculus::Term Instance::To_Calculus() const {
  switch (Tag) {
    case Literal_Tag::LCHAR:
    // A character's image is its code in decimal, so both tags share one conversion; To_Integer
    // drops the leading blank.
    case Literal_Tag::LINTEGER: return Machine_Integer(To_Integer(Image));
    case Literal_Tag::LFLOAT: {
      const std::optional<std::int32_t> rounded = Rounded(To_Real(Image));
      if (!rounded) throw Kelm::Constraint_Error("floating literal " + Image + " out of range");
      return Calculus::Integer_Constant(*rounded);
    }
    case Literal_Tag::LSTRING: {
      // A long text is packed, read as a list when it is used; a short one
      // is the chain of its conses, cheaper than the reading it would need.
      if (Image.size() >= Packed_Text_Length)
        return Calculus::Apply(
            Calculus::Apply(Calculus::Reference_Named(Calculus::Text_List_Name), Calculus::Text_Constant(Image)),
            Calculus::Integer_Constant(0));
      Calculus::Term result = Calculus::Reference_Named("[]");
      const Calculus::Term cons = Calculus::Reference_Named(":");
      // Runs from the last character to the first, because each cons needs its finished tail: "ab"
      // becomes 97 : (98 : []). The cast keeps bytes from 128 up positive where char is signed.
      for (auto c = Image.rbegin(); c != Image.rend(); ++c)
        result = Calculus::Apply(
            Calculus::Apply(cons, Calculus::Integer_Constant(static_cast<unsigned char>(*c))), result);
      return result;
    }
  }
  // Reached only with a tag outside the four enumerators.
  throw Kelm::Program_Error("bad literal tag");
}

// A code too large for 32 bits is accepted here and fails in To_Calculus.
Instance Character_Literal(std::int64_t code) {
  if (code < 0) throw Kelm::Constraint_Error("negative character code");
  return Instance(Literal_Tag::LCHAR, " " + std::to_string(code));
}

Instance Integer_Literal(std::string_view text) { return Instance(Literal_Tag::LINTEGER, std::string(text)); }
Instance Float_Literal(std::string_view text) { return Instance(Literal_Tag::LFLOAT, std::string(text)); }
Instance String_Literal(std::string_view text) { return Instance(Literal_Tag::LSTRING, std::string(text)); }

bool Float_Fits(std::string_view image) {
  try {
    return Rounded(To_Real(image)).has_value();
  } catch (const Kelm::Constraint_Error&) {
    // A malformed image and one that strtold finds out of range both answer false; other
    // exceptions pass through.
    return false;
  }
}

// A tag outside the enumeration gives "?" here, where To_Calculus throws.
std::string Image(Literal_Tag tag) {
  switch (tag) {
    case Literal_Tag::LCHAR: return "LCHAR";
    case Literal_Tag::LFLOAT: return "LFLOAT";
    case Literal_Tag::LINTEGER: return "LINTEGER";
    case Literal_Tag::LSTRING: return "LSTRING";
  }
  return "?";
}

}  // namespace Brontel::Core::Literals
