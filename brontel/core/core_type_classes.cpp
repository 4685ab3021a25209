// Type classes: class records, superclass collection, instance matching, entailment and reduction.
#include "brontel/core/core_type_classes.hpp"

#include <algorithm>
#include <list>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/foundations/compilation_state.hpp"

namespace Brontel::Core::Type_Classes {

namespace {

using Core::Predicates::Predicate_Array;
using Predicate_Vectors = std::vector<Core::Predicates::Instance>;

// Class records stay reachable for the life of the compilation state.
std::list<Instance>& Class_Records() { return Compilation::Current_Part<std::list<Instance>>(); }

// Turns the null that Get_Class may return into a contract failure, so that By_Super can follow
// superclass names without testing each one.
const Instance& Class_Of(const Class_Environment& e, Names::Name class_name) {
  const Instance* c = e.Get_Class(class_name);
  Kelm::Require(c != nullptr, "class environment has no class of that name");
  return *c;
}

No_Instance_Found No_Instance(const Core::Predicates::Instance& p) {
  return No_Instance_Found("No instance found for " + p.Show());
}

// Depth counts the instance contexts followed to reach P.
bool Entails_At(const Class_Environment& e, const Predicate_Vectors& ps, const Core::Predicates::Instance& p,
                int depth) {
  // Assumptions come before instances: P holds when an assumption on an equal type names P's class
  // or a class below it. With Ord a assumed and Eq a superclass of Ord, Eq a is proved here. No
  // type variable is bound in doing so, so Eq b stays unproved.
  for (const Core::Predicates::Instance& q : ps) {
    if (!Types::Equal(q.For_Type, p.For_Type)) continue;
    const Names::Name_Array supers = By_Super(e, q.Class_Name);
    const auto& names = supers.Elements();
    if (std::find(names.begin(), names.end(), p.Class_Name) != names.end()) return true;
  }
  // Tested after the assumptions, so a predicate reached at the limit can still be proved by one
  // of them; only following another instance is refused.
  if (depth >= Max_Instance_Depth) return false;
  const Instance_Result by_instance = By_Instance(e, p);
  if (!by_instance.Found) return false;
  // The whole context must hold, and an instance with an empty context proves P outright. Only the
  // first matching instance is tried: when its context fails, no later one is looked at.
  for (const Core::Predicates::Instance& r : by_instance.Predicates.Elements())
    if (!Entails_At(e, ps, r, depth + 1)) return false;
  return true;
}

// Appends to INTO the head-normal predicates P comes down to, left to right as the instance
// contexts list them. With an instance Eq a => Eq [a], Eq [[b]] takes two steps and leaves Eq b.
// On a throw, INTO keeps what was appended before.
void To_HNF_At(const Class_Environment& e, const Core::Predicates::Instance& p, int depth, Predicate_Vectors& into) {
  if (Types::In_Head_Normal_Form(p.For_Type)) {
    into.push_back(p);
    return;
  }
  // The exception names the predicate reached here, which may lie deep inside the one the caller
  // asked about.
  if (depth >= Max_Instance_Depth) throw No_Instance(p);
  const Instance_Result by_instance = By_Instance(e, p);
  if (!by_instance.Found) throw No_Instance(p);
  for (const Core::Predicates::Instance& r : by_instance.Predicates.Elements()) To_HNF_At(e, r, depth + 1, into);
}

}  // namespace

const Instance* Add_Class(Names::Name class_name, Names::Name var_name, const Predicate_Array& superclasses,
                          const Binding_Groups::Instance* bindings, const Names::Name_Array& defaulted) {
  Kelm::Require(class_name > 0, "class name not positive");
  Kelm::Require(var_name > 0, "class variable name not positive");
  Instance c;
  c.Class_Id = class_name;
  c.Var_Id = var_name;
  c.Predicates = superclasses.Elements();
  c.Bindings = bindings;
  c.Defaulted = defaulted.Elements();
  // A list never moves its elements, so the pointers handed out earlier stay valid as records are
  // added. The binding group is held by pointer, not copied, and must outlive the record.
  Class_Records().push_back(std::move(c));
  return &Class_Records().back();
}

Defaulted_Position Is_Defaulted(const Instance& c, Names::Name method) {
  // With defaults x and y, asking for y gives {true, 2} and asking for an unlisted z gives {false,
  // 2}; the position means something only together with Found.
  for (std::size_t i = 0; i < c.Defaulted.size(); ++i)
    if (c.Defaulted[i] == method) return {true, static_cast<std::int64_t>(i) + 1};
  return {false, c.Defaulted_Count()};
}

Names::Name_Array Methods(const Instance& c) {
  Kelm::Require(c.Bindings != nullptr, "class without a binding group");
  return Binding_Groups::Varids(*c.Bindings);
}

const Schemes::Instance* Method_Scheme(const Instance& c, Names::Name method) {
  Kelm::Require(c.Bindings != nullptr, "class without a binding group");
  const Bindings::Instance* binding = Binding_Groups::Binding(*c.Bindings, method);
  Kelm::Require(binding != nullptr, "Method_Scheme of a name that is not a method of the class");
  return binding->Scheme();
}

Names::Name_Array Superclass_Names(const Instance& c) {
  std::vector<Names::Name> names;
  names.reserve(c.Predicates.size());
  for (const Core::Predicates::Instance& p : c.Predicates) names.push_back(p.Class_Name);
  return Names::Name_Array(std::move(names));
}

Names::Name_Array By_Super(const Class_Environment& e, Names::Name class_name) {
  // An explicit path of classes being expanded, each with its next superclass.
  struct Frame {
    Names::Name Class_Name;
    std::vector<Names::Name> Supers;
    std::size_t Next;
  };
  std::vector<Names::Name> result{class_name};
  std::vector<Frame> path;
  path.push_back({class_name, Superclass_Names(Class_Of(e, class_name)).Elements(), 0});
  while (!path.empty()) {
    // This reference dies at the push_back below, which may move the frames. Next is therefore
    // advanced while the superclass is read, and the reference is not used after the push.
    Frame& top = path.back();
    if (top.Next == top.Supers.size()) {
      path.pop_back();
      continue;
    }
    const Names::Name super = top.Supers[top.Next++];
    // The test looks at the path, not at the result, so only cycles are cut. If A has superclasses
    // B and C, both under D, the result is A B D C D; if A and B are each other's superclass, it
    // is A B.
    const bool on_path =
        std::any_of(path.begin(), path.end(), [&](const Frame& f) { return f.Class_Name == super; });
    if (on_path) continue;
    result.push_back(super);
    std::vector<Names::Name> supers = Superclass_Names(Class_Of(e, super)).Elements();
    path.push_back({super, std::move(supers), 0});
  }
  return Names::Name_Array(std::move(result));
}

// Only variables of the head are bound: the head Eq [a] matches Eq [Int] with a bound to Int, but
// the head Eq [Int] does not match Eq [a].
Types::Match_Result Match_Predicate(const Core::Predicates::Instance& head, const Core::Predicates::Instance& p) {
  if (head.Class_Name != p.Class_Name) return {Substitutions::Empty(), false};
  return Types::Match(head.For_Type, p.For_Type);
}

Instance_Result By_Instance(const Class_Environment& e, const Core::Predicates::Instance& p) {
  const Instance_Array instances = e.Get_Instances(p.Class_Name);
  for (const Type_Instances::Instance* instance : instances.Elements()) {
    Kelm::Require(instance != nullptr, "class environment listed no instance");
    const Types::Match_Result match = Match_Predicate(instance->Predicate, p);
    // The substitution is applied to the instance's whole qualifier before its context is taken,
    // so the context speaks of P's types. Found tells an instance with an empty context from no
    // instance at all, since both give an empty array.
    if (match.Success) return {Qualifiers::Predicates(*instance->Qualifier->Apply(match.Subst)), true};
  }
  return {Predicate_Array(), false};
}

bool Entails(const Class_Environment& e, const Predicate_Array& ps, const Core::Predicates::Instance& p) {
  return Entails_At(e, ps.Elements(), p, 0);
}

Predicate_Array To_HNF(const Class_Environment& e, const Core::Predicates::Instance& p) {
  Predicate_Vectors result;
  To_HNF_At(e, p, 0, result);
  return Predicate_Array(std::move(result));
}

Predicate_Array To_HNFs(const Class_Environment& e, const Predicate_Array& ps) {
  Predicate_Vectors result;
  // The results are joined in the order of Ps with duplicates left in; Simplify is what drops
  // them.
  for (const Core::Predicates::Instance& p : ps.Elements()) To_HNF_At(e, p, 0, result);
  return Predicate_Array(std::move(result));
}

Predicate_Array Simplify(const Class_Environment& e, const Predicate_Array& ps) {
  const Predicate_Vectors& all = ps.Elements();
  Predicate_Vectors kept;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // A predicate is tested against those kept so far and those not yet tested, never against one
    // already dropped. Two equal predicates therefore cannot remove each other: of Eq a, Eq a the
    // first goes and the second, with nothing left to prove it, stays. Of Eq a, Ord a only Ord a
    // remains when Eq is a superclass of Ord.
    Predicate_Vectors others = kept;
    others.insert(others.end(), all.begin() + static_cast<std::ptrdiff_t>(i) + 1, all.end());
    if (!Entails_At(e, others, all[i], 0)) kept.push_back(all[i]);
  }
  return Predicate_Array(std::move(kept));
}

Reduce_Result Reduce(const Class_Environment& e, const Predicate_Array& ps) {
  // Head-normal form comes first, so that Simplify compares predicates already brought down to
  // variables; No_Instance_Found passes through to the caller.
  return {Simplify(e, To_HNFs(e, ps)), true};
}

}  // namespace Brontel::Core::Type_Classes
