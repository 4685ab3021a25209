// Calculus terms: the untyped lambda calculus between Core and the machine, with free-name walks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "brontel/foundations/names.hpp"

namespace Vorn::Terms {
struct Node;
}

namespace Brontel::Calculus {

enum class Term_Kind : std::uint8_t {
  Term_Integer = 0,
  Term_Float = 1,
  Term_Reference = 2,
  Term_Application = 3,
  Term_Lambda = 4,
  // A text of bytes, a leaf like a number; the machine holds it as one text
  // object.
  Term_Text = 5,
};

// An immutable node; its layout is private to calculus.cpp. Nodes are never
// freed, so any node may be shared by any number of terms.
struct Node;
using Term = const Node*;

// Constructors; each makes exactly one new node. A null sub-term, a name
// that is not positive or a negative number fails a precondition.
Term Integer_Constant(std::int32_t value);
Term Float_Constant(double value);
Term Text_Constant(std::string_view bytes);
Term Reference(Names::Name name);
Term Reference_Named(std::string_view text);
// The name of the fixed-point combinator Y wherever the translation, the
// linker or a pass emits it. No Haskell identifier spells it, so no name of a
// program (a constructor Y, say) takes its place.
inline constexpr std::string_view Fixed_Point_Name = "#Y";
// A reference to it.
Term Fixed_Point();
// The machine's primitive that reads a text constant as a list: T I is the
// list of T's bytes from I on, each a character code.
inline constexpr std::string_view Text_List_Name = "#textList";
// A reference to the name of the decimal digits of N: 7 gives the name 7.
Term Reference_Numbered(std::int64_t number);
Term Apply(Term left, Term right);
Term Lambda(Names::Name variable, Term body);
Term Lambda_Named(std::string_view text, Term body);
Term Lambda_Numbered(std::int64_t number, Term body);

// The fields of a node; an accessor used on a node of another kind fails
// its precondition.
Term_Kind Kind_Of(Term t);
std::int32_t Integer_Value(Term t);
double Float_Value(Term t);
// The bytes of a text constant, valid for the life of its compilation state.
std::string_view Text_Value(Term t);
Names::Name Name_Of(Term t);  // of a reference
Term Left(Term t);
Term Right(Term t);
Names::Name Variable(Term t);  // of a lambda
Term Body(Term t);

// The nodes of the term walked as a tree, a shared node once for each way
// to it, counted no further than LIMIT + 1: Tree_Size (T, N) > N tells a
// term larger than N without walking the rest of it.
std::size_t Tree_Size(Term t, std::size_t limit = SIZE_MAX - 1);

// Whether the name of the text occurs free in the term (the text is
// interned).
bool Occurs_Free(Term t, std::string_view text);
// The names that occur free, each once, in the order of first free
// occurrence, indexed from 1.
Names::Name_Array Free_References(Term t);
// From the text of a free name to the text of its replacement.
using Rename_Function = std::function<std::string(std::string_view)>;
// The term with every free reference replaced through Rename, called once
// per free occurrence in walk order. Unchanged sub-terms are returned
// themselves, so a term with nothing renamed comes back as the same node.
Term Rename_Free(Term t, const Rename_Function& rename);
// The equivalent machine term, built in the machine's term pool and valid
// until the pool is next reset. A float that is not finite fails a
// precondition.
const Vorn::Terms::Node* To_Vorn(Term t);
// The printed form: every application in parentheses, lambdas as "\x.body",
// numbers with a leading blank when not negative, a text constant between
// double quotes with \" \\ and \ddd (decimal) for a byte that is not printable.
std::string Show(Term t);

}  // namespace Brontel::Calculus
