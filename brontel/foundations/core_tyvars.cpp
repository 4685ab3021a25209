// Type variables, fresh variables and the set operations over their arrays.
#include "brontel/foundations/core_tyvars.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/core_substitutions.hpp"
#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Tyvars {

namespace {

// The number of the next fresh variable of the compilation state; never
// reset. The state's own, so that a handle's variables do not use up the
// numbers, nor grow the name table, for every handle after it.
struct Fresh_Variables {
  std::int32_t Counter = 1;
};

std::int32_t& Fresh_Counter() { return Compilation::Current_Part<Fresh_Variables>().Counter; }

// Membership among the names of some variables: a scan while they are few,
// a hash set once they are many, so that a set operation over the free
// variables of a large environment (one for every enclosing binding of a
// long do block) costs its two sizes and not their product.
class Names_Of {
 public:
  // QUERIES: how many names will be looked for; a few are cheaper scanned
  // for than a set of many is built.
  explicit Names_Of(const std::vector<Instance>& elements, std::size_t queries = SIZE_MAX)
      : Elements(elements), Scanning(queries <= Scanned) {
    if (!Scanning && elements.size() > Scanned) Sync();
  }
  bool Has(Names::Name id) const {
    if (Scanning || Elements.size() <= Scanned)
      return std::any_of(Elements.begin(), Elements.end(), [id](const Instance& v) { return v.Id() == id; });
    return Set.count(id) != 0;
  }
  // After an element was appended to the vector this reads.
  void Added() {
    if (!Scanning && Elements.size() > Scanned) Sync();
  }

 private:
  static constexpr std::size_t Scanned = 16;
  void Sync() {
    for (; Synced < Elements.size(); ++Synced) Set.insert(Elements[Synced].Id());
  }
  const std::vector<Instance>& Elements;
  const bool Scanning;
  std::unordered_set<Names::Name> Set;
  std::size_t Synced = 0;
};

void Require_Positive_First(const Tyvar_Array& a) {
  Kelm::Require(a.First() > 0, "array of type variables with a first index below 1");
}

}  // namespace

Instance::Instance(Names::Name id, Kinds::Kind kind) : Id_Value(id), Kind_Value(kind) {
  Kelm::Require(id > 0, "type variable with a name that is not positive");
  Kelm::Require(kind >= 0, "type variable with a negative kind");
}

Instance Instance::New_Tyvar(Names::Name id, Kinds::Kind kind) { return Tyvar(id, kind); }

Instance Instance::New_Fresh_Tyvar(Kinds::Kind kind) { return Fresh_Tyvar(kind); }

std::string Instance::Show() const { return Names::To_String(Id_Value); }

Instance Tyvar(Names::Name id, Kinds::Kind kind) { return Instance(id, kind); }

Instance Fresh_Tyvar(Kinds::Kind kind) {
  Kelm::Require(kind >= 0, "fresh type variable with a negative kind");
  std::int32_t& counter = Fresh_Counter();
  if (counter == std::numeric_limits<std::int32_t>::max())
    throw Kelm::Constraint_Error("fresh type variable counter overflow");
  std::string text = "$t_" + std::to_string(counter);
  ++counter;
  return Instance(Names::To_Name(text), kind);
}

Tyvar_Array Union(const Tyvar_Array& a, const Tyvar_Array& b) {
  if (!a.Is_Empty()) Require_Positive_First(a);
  else if (!b.Is_Empty()) Require_Positive_First(b);
  std::vector<Instance> result;
  Names_Of in_result(result);
  for (const Tyvar_Array* part : {&a, &b})
    for (const Instance& v : part->Elements())
      if (!in_result.Has(v.Id())) {
        result.push_back(v);
        in_result.Added();
      }
  return Tyvar_Array(std::move(result));
}

Tyvar_Array Difference(const Tyvar_Array& a, const Tyvar_Array& b) {
  Require_Positive_First(a);
  std::vector<Instance> result;
  const Names_Of in_b(b.Elements(), a.Length());
  for (const Instance& v : a.Elements())
    if (!in_b.Has(v.Id())) result.push_back(v);
  return Tyvar_Array(std::move(result));
}

Tyvar_Array Intersection(const Tyvar_Array& a, const Tyvar_Array& b) {
  Require_Positive_First(a);
  std::vector<Instance> result;
  const Names_Of in_b(b.Elements(), a.Length());
  for (const Instance& v : a.Elements())
    if (in_b.Has(v.Id())) result.push_back(v);
  return Tyvar_Array(std::move(result));
}

void Tyvar_Array_Builder::Include(const Instance& v) {
  if (std::find(Tyvar_Vectors.begin(), Tyvar_Vectors.end(), v) == Tyvar_Vectors.end()) Tyvar_Vectors.push_back(v);
}

void Tyvar_Array_Builder::Include_All(const Tyvar_Array& a) {
  for (const Instance& v : a.Elements()) Include(v);
}

Tyvar_Array Tyvar_Array_Builder::To_Array() const { return Tyvar_Array(Tyvar_Vectors); }

const Container_Abstraction* Replace_All(const Container_Abstraction& object) {
  const Tyvar_Array vars = object.Tyvars();
  Kelm::Require(vars.First() == 1, "free variables not indexed from 1");
  // Built from the last position down, each binding in front of the rest.
  Substitutions::Instance s = Substitutions::Empty();
  for (std::int64_t i = vars.Last(); i >= 1; --i)
    s = Substitutions::Bind(vars(i).Id(), Types::Generic_Type(static_cast<std::int32_t>(i)), s);
  return object.Apply(s);
}

}  // namespace Brontel::Core::Tyvars
