// Vorn terms: the immutable trees a program takes before it becomes cells, and
// the process-wide term pool, a bump allocator emptied as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vorn/objects.hpp"

namespace Vorn::Terms {

enum class Term_Kind : std::uint8_t {
  Apply = 0,
  Lambda = 1,
  Const_Integer = 2,
  Const_Float = 3,
  Primitive = 4,
  Symbol = 5,
  // The bytes of a text constant, installed as one foreign text object.
  Const_Text = 6,
};

// A term node in the term pool; its layout is private to vorn/terms.cpp.
struct Node;

// A reference to a term node; nullptr is no term. Nodes never change once
// built, so terms may be shared freely.
using Term = const Node*;

// Constructors: each takes exactly one node from the term pool.
Term New_Apply(Term left, Term right);
Term New_Lambda(std::string_view name, Term body);
Term New_Integer(std::int32_t value);
Term New_Float(double value);
Term New_Primitive(Object object);
Term New_Symbol(std::string_view name);
// Bytes of any value, shorter than a pool block (a longer text is a
// Constraint_Error).
Term New_Text(std::string_view bytes);

// Queries. A null term or a kind outside 0..6 is a Constraint_Error; an
// accessor used on a term of another kind fails its precondition.
Term_Kind Kind_Of(Term t);
bool Is_Apply(Term t);
bool Is_Lambda(Term t);
bool Is_Symbol(Term t);
bool Is_Constant(Term t);
// Whether the term is a Primitive node holding exactly this object.
bool Is_Object(Term t, Object object);

Term Left(Term t);
Term Right(Term t);
std::string Lambda_Name(Term t);
Term Body(Term t);
std::string Symbol_Name(Term t);
// The name of a Lambda or Symbol node without a copy; valid until the pool
// is reset.
std::string_view Name_Of(Term t);
// The integer value of a Const_Integer node, the value of a Const_Float node.
std::int32_t Integer_Value(Term t);
double Float_Value(Term t);
// The object of a Primitive node.
Object Primitive_Object_Of(Term t);
// The bytes of a Const_Text node, without a copy; valid until the pool is reset.
std::string_view Text_Of(Term t);

// The machine object of a constant (Const_Integer, Const_Float or Primitive).
Object To_Object(Term t);

// The text of a term: applications to the left, only an argument that is an
// application bracketed («f (g x)»), lambdas as "\x.body", a text constant
// between double quotes with \" \\ and \ddd (decimal) for a byte that is not
// printable.
std::string Image(Term t);

// The term pool.
inline constexpr std::uint32_t Block_Size = 16 * 1024 * 1024;
inline constexpr std::uint32_t Max_Blocks = 100;
inline constexpr std::uint32_t Storage_Size = Block_Size * Max_Blocks;

// The pool's counters, as tests and the developer tool read them.
struct Pool_State {
  std::uint32_t Capacity = 0;
  std::uint32_t Next = 0;
  std::uint32_t Block_Start = 0;
  std::uint32_t Count = 0;
};
Pool_State Pool_Status();

// Takes size bytes with the given alignment (a power of two up to 8) from the
// pool. A request larger than a block, or one that needs a block beyond the
// last, is a Constraint_Error that leaves the pool as it was.
void* Allocate(std::size_t size, std::size_t alignment);

// Frees every block; every term made before is invalid afterwards.
void Reset_Pool();

// A use of the pool for the terms of one step (build, compile, install):
// what the step made goes when the scope ends, also by an exception, and
// the terms made before it stay. Scopes nest, the inner ending first, so a
// step that installs another on the way (a link that compiles a binding
// while a term is installed) frees only its own. The first block the step
// took past the mark is kept for the next step rather than freed.
class Pool_Scope {
 public:
  Pool_Scope();
  Pool_Scope(const Pool_Scope&) = delete;
  Pool_Scope& operator=(const Pool_Scope&) = delete;
  ~Pool_Scope();

 private:
  Pool_State mark_;
  std::uint64_t resets_;
};

}  // namespace Vorn::Terms
