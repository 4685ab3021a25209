// Core bindings and the compilation state's table of binding dictionaries.
#include "brontel/core/core_bindings.hpp"

#include <limits>

#include "brontel/core/core_inference.hpp"
#include "brontel/core/core_node_walks.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Bindings {

namespace {

// Dictionary_Vectors: element N (from 1) holds the predicates of the binding
// whose Dict_Id is N. Never shrinks, so Dict_Id values stay dense and stable.
struct Dictionary_Table {
  std::vector<std::vector<Predicates::Instance>> Predicates;
};

// The table belongs to the current compilation state, so a Dict_Id has meaning only within the
// compilation that issued it.
std::vector<std::vector<Predicates::Instance>>& Dictionary_Vectors() {
  return Compilation::Current_Part<Dictionary_Table>().Predicates;
}

// Appends an empty entry and returns the new size as its id: the first binding gets 1, stored at
// position 0. Readers therefore subtract 1.
std::int32_t New_Dict_Id() {
  auto& table = Dictionary_Vectors();
  // The limit keeps the new size within the range of the 32-bit id it is cast to.
  Kelm::Require(table.size() < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
                "binding dictionary table full");
  table.emplace_back();
  return static_cast<std::int32_t>(table.size());
}

// Runs before the Instance is constructed, so a rejected name or alternative takes no dictionary
// entry.
std::vector<Alts::Instance*> Checked_Alts(Names::Name name, const Alts::Alt_Array& alts) {
  if (name < 1) throw Kelm::Constraint_Error("binding name id " + std::to_string(name) + " not positive");
  for (Alts::Instance* a : alts.Elements()) Kelm::Require(a != nullptr, "Brontel.Core.Bindings: null alternative");
  return alts.Elements();
}

}  // namespace

// Members are initialised in declaration order, so Alt_Count reads the size before the
// alternatives are moved away. Each run of this constructor claims a new dictionary entry; a copy
// of the object keeps the same Dict_Id and shares that entry.
Instance::Instance(Names::Name name, std::vector<Alts::Instance*> alts, const Schemes::Instance* scheme,
                   bool monomorphic, Names::Name reported)
    : Alt_Count(static_cast<std::int32_t>(alts.size())),
      Name_Value(name),
      Alts_Value(std::move(alts)),
      Scheme_Value(scheme),
      Monomorphic_Value(monomorphic),
      Dict_Id(New_Dict_Id()),
      Reported_Name_Value(reported) {}

std::string Instance::Show() const { return Node_Walks::Show(Node_Walks::Of(*this)); }

const Schemes::Instance* Instance::Scheme() const {
  if (Scheme_Value == nullptr)
    throw Kelm::Constraint_Error("binding " + Names::To_String(Name_Value) + " has no declared scheme");
  return Scheme_Value;
}

const Instance* New_Explicit(Names::Name name, const Alts::Alt_Array& alts, const Schemes::Instance* scheme,
                             Names::Name reported) {
  std::vector<Alts::Instance*> checked = Checked_Alts(name, alts);
  // Checked here so that a null scheme can never pass for an implicit binding, which is recognised
  // by its null Scheme_Value.
  Kelm::Require(scheme != nullptr, "Brontel.Core.Bindings.New_Explicit: null scheme");
  return Bindings::Allocator().Allocate(Instance(name, std::move(checked), scheme, false, reported));
}

const Instance* New_Implicit(Names::Name name, const Alts::Alt_Array& alts, bool monomorphic, Names::Name reported) {
  std::vector<Alts::Instance*> checked = Checked_Alts(name, alts);
  return Bindings::Allocator().Allocate(Instance(name, std::move(checked), nullptr, monomorphic, reported));
}

bool Has_Scheme(const Instance& binding) { return binding.Scheme_Value != nullptr; }

bool Refers_To(const Instance& binding, Names::Name name) {
  return Node_Walks::Refers_To(Node_Walks::Of(binding), name);
}

bool Is_Recursive(const Instance& binding) { return Refers_To(binding, binding.Name_Value); }

// Empty until Set_Predicates has run for this binding. An id beyond the current table makes at
// throw.
Predicates::Predicate_Array Predicates(const Instance& binding) {
  return Predicates::Predicate_Array(Dictionary_Vectors().at(static_cast<std::size_t>(binding.Dict_Id - 1)));
}

// The binding can be const because the predicates live in the table; later calls to Predicates see
// the new list.
void Set_Predicates(const Instance& binding, const Predicates::Predicate_Array& predicates) {
  Dictionary_Vectors().at(static_cast<std::size_t>(binding.Dict_Id - 1)) = predicates.Elements();
}

// The binding holds pointers to mutable alternatives, so they are updated in place and everything
// sharing them sees the change.
void Update_Types(const Instance& binding, const Inference::Inference_Context& context) {
  for (Alts::Instance* alt : binding.Alts_Value) context.Update_Types(*alt);
}

}  // namespace Brontel::Core::Bindings
