// The explicit stack on which Core is translated to calculus: expressions,
// lets, bindings and the match compiler schedule one another as tasks here
// instead of calling one another, so that no native recursion grows with the
// program's nesting.
#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_expressions.hpp"
#include "brontel/core/core_node_walks.hpp"
#include "brontel/core/core_inference.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/calculus.hpp"

namespace Brontel::Core::Alts::Compiler {
class Builder;
}

namespace Brontel::Core::Translation {

// A case over data, \v. v K1 .. Kn [D], as the match compiler leaves it:
// for each argument of v, in order, how many of its leading lambdas bind
// what the value hands it (its fields, and the shared default D), or
// Forwards for a continuation that passes what follows it on to D.
struct Case_Site {
  static constexpr int Forwards = -1;
  std::vector<int> Bound;
};
using Case_Sites = std::unordered_map<Calculus::Term, Case_Site>;

// The term with the variables that the continuations of each case site
// take from the function around it lifted (core_translation_lifting.cpp):
// \v. v K1' .. Kn' [D'] y1 .. yk, each continuation taking y1 .. yk after
// what the value hands it. Turner's abstraction would carry each such
// variable along the whole spine of continuations at every run of the case;
// passed after the selection, it costs a few steps, and the continuations
// are constants, built once.
Calculus::Term Lift_Case_Sites(Calculus::Term t, const Case_Sites& sites);
// The work of a lifting: the nodes of the sub-terms whose texts it made to
// tell equal expressions apart.
struct Lifting_Counts {
  std::size_t Shown_Nodes = 0;
};
// The same, adding its work to COUNTS.
Calculus::Term Lift_Case_Sites(Calculus::Term t, const Case_Sites& sites, Lifting_Counts& counts);

// Tasks run last pushed first; each leaves its result, if any, on the value
// stack. An expression node is open from its start to its end: a failure
// raised meanwhile is reported at every open node, innermost first (a
// translation error, already reported, at none), and then passed on.
class Machine {
 public:
  using Task = std::function<void(Machine&)>;

  void Push(Task task) { Tasks.push_back(std::move(task)); }
  void Push_Value(Calculus::Term t) { Values.push_back(t); }
  Calculus::Term Pop_Value();
  // The last N values, the earliest pushed first.
  std::vector<Calculus::Term> Pop_Values(std::size_t n);
  void Open(const Expressions::Instance& node) { Open_Nodes.push_back(&node); }
  void Close() { Open_Nodes.pop_back(); }
  // The names that the lets open around the node being translated bind, each
  // as often as they bind it.
  void Bind_Let_Name(Names::Name n) { ++Let_Names[n]; }
  void Unbind_Let_Name(Names::Name n) {
    const auto found = Let_Names.find(n);
    if (found != Let_Names.end() && --found->second == 0) Let_Names.erase(found);
  }
  bool Is_Let_Bound(Names::Name n) const { return Let_Names.count(n) != 0; }
  // Whether the binding refers to its own name (Bindings::Is_Recursive), found
  // for it and every binding nested in it in one walk, the first time one of
  // them is asked: a chain of lets is walked once, not once per level.
  bool Is_Self_Referring(const Bindings::Instance& b) {
    if (Walked_Bindings.count(&b) == 0) Node_Walks::Self_Referring_Bindings(b, Walked_Bindings, Self_Referring);
    return Self_Referring.count(&b) != 0;
  }
  // Records a case site of the terms being made (the match compiler's).
  void Add_Case_Site(Calculus::Term site, Case_Site info) { Sites.emplace(site, std::move(info)); }
  // Runs every task; the one value they leave, with its case sites lifted
  // (Lift_Case_Sites), is the result.
  Calculus::Term Run();

 private:
  Case_Sites Sites;
  std::vector<Task> Tasks;
  std::vector<Calculus::Term> Values;
  std::vector<const Expressions::Instance*> Open_Nodes;
  std::unordered_map<Names::Name, int> Let_Names;
  std::unordered_set<const Bindings::Instance*> Walked_Bindings;
  std::unordered_set<const Bindings::Instance*> Self_Referring;
};

using Context = Core::Inference::Inference_Context;
using Environment_Reference = Environment::Abstraction&;

// Each schedules the tasks that leave one term: the expression's, the
// binding term's, the recursive group's, the binding's, the builder's.
void Schedule_Expression(Machine& m, Expressions::Instance& x, Context& ctx, Environment_Reference e);
void Schedule_Binding_Term(Machine& m, const Binding_Groups::Instance& g, const Bindings::Instance& b, bool single,
                           Context& ctx, Environment_Reference e);
void Schedule_Recursive_Group(Machine& m, const Binding_Groups::Instance& g, std::int64_t n, Context& ctx,
                              Environment_Reference e);
void Schedule_Binding(Machine& m, const Bindings::Instance& b, Context& ctx, Environment_Reference e, bool recursive);
// The builder must outlive the machine's run.
void Schedule_Compile(Machine& m, Alts::Compiler::Builder& builder);

}  // namespace Brontel::Core::Translation
