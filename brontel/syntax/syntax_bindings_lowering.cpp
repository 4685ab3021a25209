// Syntax binding groups: equations and type declarations in the order added, and the lowering driver that makes one Core binding per name.
#include "brontel/syntax/syntax_bindings_lowering.hpp"

#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_bindings_dependencies.hpp"
#include "brontel/syntax/syntax_bindings_guards.hpp"
#include "brontel/syntax/syntax_bindings_transform.hpp"
#include "brontel/syntax/syntax_expressions.hpp"
#include "brontel/syntax/syntax_patterns.hpp"
#include "brontel/syntax/syntax_types.hpp"

namespace Brontel::Syntax::Bindings {

namespace {

// One name's lowered alternatives and, once its type declaration is met,
// its declared type.
struct Binding_Entry {
  std::int32_t Alt_Count = 0;
  Names::Name Name = 0;
  Core::Alts::Alt_Array Alts;
  const Core::Qualified_Types::Instance* T = nullptr;
};

// A map from a name's text to its entry that iterates in insertion order,
// so that the bindings and their components come out the same every run.
class Binding_Maps {
 public:
  bool Contains(const std::string& key) const { return index_.contains(key); }
  // Inserting a key the map holds is a Constraint_Error.
  void Insert(const std::string& key, Binding_Entry entry) {
    if (!index_.emplace(key, entries_.size()).second) throw Kelm::Constraint_Error("duplicate key " + key);
    entries_.push_back({key, std::move(entry), true});
  }
  Binding_Entry Take(const std::string& key) {
    const auto found = index_.find(key);
    Kelm::Require(found != index_.end(), "Brontel.Syntax.Bindings.Binding_Maps.Take: no such key");
    Slot& slot = entries_[found->second];
    slot.Live = false;
    index_.erase(found);
    return std::move(slot.Entry);
  }
  template <class Procedure>
  void For_Each(Procedure&& procedure) const {
    for (const Slot& slot : entries_)
      if (slot.Live) procedure(slot.Entry);
  }

 private:
  struct Slot {
    std::string Key;
    Binding_Entry Entry;
    bool Live;
  };
  std::vector<Slot> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

constexpr std::string_view No_Value = ": no value for type binding";

// A variable that the patterns of one equation bind more than once, or
// empty; the wildcard binds nothing.
std::string Repeated_Variable(const Pattern_Array& patterns) {
  std::unordered_set<std::string> seen;
  std::vector<Patterns::Reference> pending(patterns.Elements().begin(), patterns.Elements().end());
  while (!pending.empty()) {
    const Patterns::Reference p = pending.back();
    pending.pop_back();
    std::string bound;
    if (p->Is_Variable()) {
      bound = p->Variable_Name();
    } else if (p->Is_As_Pattern()) {
      bound = p->As_Name();
      pending.push_back(p->Inner());
    } else if (p->Is_Constructor()) {
      for (const Patterns::Reference a : p->Arguments().Elements()) pending.push_back(a);
    }
    if (bound.empty() || bound == "_") continue;
    if (!seen.insert(bound).second) return bound;
  }
  return {};
}

// The alternatives of one name's equations, or Binding_Error naming it; the
// faults a programmer makes are named after a colon.
Core::Alts::Alt_Array Lower_Name(const Name_Binding& binding) {
  const std::string name = Names::To_String(binding.Name);
  const std::string problem = "problem in binding for " + name;
  const Binding_Record_Lists& equations = binding.Equations;
  // Every equation must take the same number of arguments: a shorter or
  // longer one would otherwise lose patterns without a word.
  for (const Binding_Record& equation : equations)
    if (equation.Pat_Count != equations.front().Pat_Count)
      throw Binding_Error(problem + ": its equations take different numbers of arguments");
  // A variable has one definition; a second would never be used.
  if (equations.size() > 1 && equations.front().Pat_Count == 0)
    throw Binding_Error(problem + ": it is defined more than once");
  for (const Binding_Record& equation : equations) {
    const std::string repeated = Repeated_Variable(equation.Pats);
    if (!repeated.empty()) throw Binding_Error(problem + ": " + repeated + " is bound twice in one equation");
  }
  try {
    Binding_Record_Lists copy = equations;
    Guards::Lower_Equations(binding.Name, copy);
    return Transform::Transform_Equations(copy);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const Binding_Error&) {
    // A local group's, which names its own binding.
    throw;
  } catch (const Kelm::Constraint_Error& e) {
    // A local type declaration without a value: its message names its place.
    if (std::string_view(e.what()).ends_with(No_Value)) throw;
    throw Binding_Error(problem);
  } catch (const std::exception&) {
    throw Binding_Error(problem);
  }
}

}  // namespace

Group::Group(Context context, const Core::Predicates::Predicate_Array& predicates, bool monomorphic)
    : Instance(Source::Source_Location{}),
      Group_Context(context),
      Predicates(predicates.Elements()),
      Monomorphic(monomorphic) {}

void Group::Add_Equation(const Source::Source_Location&, std::string_view name, const Pattern_Array& patterns,
                         const Expressions::Instance* expression, std::string_view fallthrough) {
  const Names::Name interned = Names::To_Name(name);
  if (Bindings.empty() || Bindings.back().Name != interned) Bindings.push_back(Name_Binding{interned, {}});
  Bindings.back().Equations.push_back(Binding_Record{static_cast<std::int32_t>(patterns.Length()),
                                                     Pattern_Array(patterns.Elements()), expression,
                                                     std::string(fallthrough)});
}

void Group::Add_Equation(const Source::Source_Location& location, const Function_Head& head,
                         const Expressions::Instance* expression, std::string_view fallthrough) {
  Add_Equation(location, head.Name, head.Patterns, expression, fallthrough);
}

bool Group::Has_Binding(std::string_view name) const {
  const Names::Name interned = Names::To_Name(name);
  for (const Name_Binding& binding : Bindings)
    if (binding.Name == interned) return true;
  for (const Type_Binding& binding : Types)
    if (binding.Name == interned) return true;
  return false;
}

void Group::Add_Type_Binding(const Source::Source_Location&, std::string_view name,
                             const Qualified_Types::Instance* type) {
  Kelm::Require(type != nullptr, "Brontel.Syntax.Bindings.Add_Type_Binding: no type");
  if (Group_Context == Context::Class_Context) {
    std::vector<Core::Predicates::Instance> predicates = Predicates;
    for (const Core::Predicates::Instance& p : Qualified_Types::Predicates(*type).Elements()) predicates.push_back(p);
    type = Qualified_Types::Qualified_Type(Core::Predicates::Predicate_Array(std::move(predicates)), type->T);
  }
  Types.push_back(Type_Binding{Names::To_Name(name), type});
}

const Core::Binding_Groups::Instance* Group::To_Core() const {
  Binding_Maps defined;
  Binding_Maps typed;
  for (const Name_Binding& binding : Bindings) {
    const std::string key = Names::To_String(binding.Name);
    Core::Alts::Alt_Array alts = Lower_Name(binding);
    if (defined.Contains(key))
      throw Binding_Error("problem in binding for " + key + ": it is defined again after other declarations");
    defined.Insert(key, Binding_Entry{static_cast<std::int32_t>(alts.Length()), binding.Name, std::move(alts), nullptr});
  }
  for (const Type_Binding& declaration : Types) {
    const std::string key = Names::To_String(declaration.Name);
    const Core::Qualified_Types::Instance* t = Qualified_Types::To_Core(*declaration.Type_Expr);
    if (defined.Contains(key)) {
      Binding_Entry entry = defined.Take(key);
      entry.T = t;
      typed.Insert(key, std::move(entry));
    } else if (Group_Context != Context::Class_Context) {
      throw Kelm::Constraint_Error(Source::Show(declaration.Type_Expr->Location) + std::string(No_Value));
    } else {
      typed.Insert(key, Binding_Entry{0, declaration.Name, Core::Alts::Alt_Array(), t});
    }
  }

  std::vector<const Core::Bindings::Instance*> implicit;
  defined.For_Each([&](const Binding_Entry& entry) {
    implicit.push_back(Core::Bindings::New_Implicit(entry.Name, entry.Alts, Monomorphic));
  });
  const Core::Bindings::Binding_Array implicit_array(implicit);
  const bool instance_group = Group_Context == Context::Instance_Context;
  // In an instance group a method depends on another only when each
  // mentions the other: methods reach each other through the dictionary.
  const auto depends = [&](std::int64_t v, std::int64_t w) {
    if (!Core::Bindings::Refers_To(*implicit_array(v), implicit_array(w)->Name())) return false;
    if (instance_group) return Core::Bindings::Refers_To(*implicit_array(w), implicit_array(v)->Name());
    return true;
  };
  const Core::Bindings::Dependencies::Component_Array components =
      Core::Bindings::Dependencies::Components(implicit_array, depends);

  Core::Binding_Groups::Instance_Builder builder;
  std::vector<const Core::Bindings::Instance*> explicit_bindings;
  typed.For_Each([&](const Binding_Entry& entry) {
    explicit_bindings.push_back(Core::Bindings::New_Explicit(entry.Name, entry.Alts, Type_Binding_Scheme(entry.T)));
  });
  Core::Binding_Groups::Add_Explicit(builder, Core::Bindings::Binding_Array(std::move(explicit_bindings)));
  const std::int32_t count = Core::Bindings::Dependencies::Component_Count(components);
  for (std::int32_t c = 1; c <= count; ++c) {
    std::vector<const Core::Bindings::Instance*> component;
    for (std::size_t i = 0; i < implicit.size(); ++i)
      if (components(static_cast<std::int64_t>(i) + 1) == c) component.push_back(implicit[i]);
    Core::Binding_Groups::Add_Implicit(builder, Core::Bindings::Binding_Array(std::move(component)));
  }
  return Core::Binding_Groups::Build(builder);
}

std::string Group::Show() const {
  std::string text;
  const auto separate = [&text] {
    if (!text.empty()) text += "; ";
  };
  for (const Name_Binding& binding : Bindings) {
    for (const Binding_Record& equation : binding.Equations) {
      separate();
      text += Names::To_String(binding.Name);
      for (const Patterns::Instance* p : equation.Pats.Elements())
        text += " " + (p->Level() == Show_Level::Atom ? p->Show() : "(" + p->Show() + ")");
      text += " = " + equation.Expr->Show();
    }
  }
  for (const Type_Binding& declaration : Types) {
    separate();
    text += Names::To_String(declaration.Name) + " :: " + declaration.Type_Expr->Show();
  }
  return text;
}

Group* New_Group(Context context, const Core::Predicates::Predicate_Array& predicates, bool monomorphic) {
  return Syntax::Allocate(Group(context, predicates, monomorphic));
}

Instance* New_Bindings(Context context, const Core::Predicates::Predicate_Array& predicates, bool monomorphic) {
  return New_Group(context, predicates, monomorphic);
}

}  // namespace Brontel::Syntax::Bindings
