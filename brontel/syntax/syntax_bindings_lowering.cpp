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

// The message of a failure to lower the equations of BINDING, after the
// checks of its equations that fail with Binding_Error at once.
std::string Check_Name(const Name_Binding& binding) {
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
  return problem;
}

// Rethrows the exception being handled as the failure of lowering one
// binding, which PROBLEM names; the faults a programmer makes are named
// after a colon, and keep their own message.
[[noreturn]] void Rethrow_For(const std::string& problem) {
  try {
    throw;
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

struct Group_Lowering::Maps {
  Binding_Maps Defined;
  Binding_Maps Typed;
};

Group_Lowering::Group_Lowering(const Group& group) : group_(group), maps_(std::make_unique<Maps>()) {}

Group_Lowering::~Group_Lowering() = default;

const Expressions::Instance* Group_Lowering::Next() {
  while (result_ == nullptr) {
    if (in_binding_) {
      if (row_ < row_count_) return rows_[row_].Expr;
      End_Binding();
    } else if (binding_ < group_.Bindings.size()) {
      Begin_Binding();
    } else {
      Finish();
    }
  }
  return nullptr;
}

// The equations of a binding are lowered here when they match at most one
// argument; the match compiler takes those of more, and lowers their
// right-hand sides itself.
void Group_Lowering::Begin_Binding() {
  const Name_Binding& binding = group_.Bindings[binding_];
  problem_ = Check_Name(binding);
  in_binding_ = true;
  alts_.clear();
  row_ = 0;
  row_count_ = 0;
  try {
    rows_ = binding.Equations;
    Guards::Lower_Equations(binding.Name, rows_);
    Kelm::Require(!rows_.empty(), "Brontel.Syntax.Bindings.Transform.Transform_Equations: no equations");
    const std::int32_t columns = rows_.front().Pat_Count;
    if (columns == 0) {
      row_count_ = 1;
    } else if (columns == 1) {
      row_count_ = rows_.size();
    } else {
      const Core::Alts::Alt_Array alts = Transform::Transform_Equations(rows_, binding.Name);
      alts_.assign(alts.Elements().begin(), alts.Elements().end());
    }
  } catch (...) {
    Rethrow_For(problem_);
  }
}

// A row's pattern is lowered after its right-hand side.
void Group_Lowering::Give(Core::Expressions::Instance* core) {
  Kelm::Require(in_binding_ && row_ < row_count_, "Brontel.Syntax.Bindings.Group_Lowering.Give: no row waits");
  try {
    if (rows_.front().Pat_Count == 0)
      alts_.push_back(Core::Alts::New_Body_Alt(core));
    else
      alts_.push_back(Core::Alts::New_Alt(rows_[row_].Pats(1)->To_Core(), core, rows_[row_].Pats(1)->Location));
  } catch (...) {
    Rethrow_For(problem_);
  }
  ++row_;
}

void Group_Lowering::Rethrow() const {
  if (in_binding_) Rethrow_For(problem_);
  throw;
}

void Group_Lowering::End_Binding() {
  in_binding_ = false;
  const Name_Binding& binding = group_.Bindings[binding_++];
  const std::string key = Names::To_String(binding.Name);
  Core::Alts::Alt_Array alts(std::move(alts_));
  alts_.clear();
  if (maps_->Defined.Contains(key))
    throw Binding_Error("problem in binding for " + key + ": it is defined again after other declarations");
  maps_->Defined.Insert(key, Binding_Entry{static_cast<std::int32_t>(alts.Length()), binding.Name, std::move(alts), nullptr});
}

void Group_Lowering::Finish() {
  for (const Type_Binding& declaration : group_.Types) {
    const std::string key = Names::To_String(declaration.Name);
    const Core::Qualified_Types::Instance* t = Qualified_Types::To_Core(*declaration.Type_Expr);
    if (maps_->Defined.Contains(key)) {
      Binding_Entry entry = maps_->Defined.Take(key);
      entry.T = t;
      maps_->Typed.Insert(key, std::move(entry));
    } else if (group_.Group_Context != Context::Class_Context) {
      throw Kelm::Constraint_Error(Source::Show(declaration.Type_Expr->Location) + std::string(No_Value));
    } else {
      maps_->Typed.Insert(key, Binding_Entry{0, declaration.Name, Core::Alts::Alt_Array(), t});
    }
  }

  std::vector<const Core::Bindings::Instance*> implicit;
  maps_->Defined.For_Each([&](const Binding_Entry& entry) {
    implicit.push_back(Core::Bindings::New_Implicit(entry.Name, entry.Alts, group_.Monomorphic));
  });
  const Core::Bindings::Binding_Array implicit_array(implicit);
  // In an instance group a method depends on another only when each
  // mentions the other: methods reach each other through the dictionary.
  // Elsewhere a binding depends on those it mentions, which the analysis
  // finds in one walk of each binding rather than one per pair.
  const auto mutual = [&](std::int64_t v, std::int64_t w) {
    return Core::Bindings::Refers_To(*implicit_array(v), implicit_array(w)->Name()) &&
           Core::Bindings::Refers_To(*implicit_array(w), implicit_array(v)->Name());
  };
  const Core::Bindings::Dependencies::Component_Array components =
      group_.Group_Context == Context::Instance_Context
          ? Core::Bindings::Dependencies::Components(implicit_array, mutual)
          : Core::Bindings::Dependencies::Components(implicit_array);

  Core::Binding_Groups::Instance_Builder builder;
  std::vector<const Core::Bindings::Instance*> explicit_bindings;
  maps_->Typed.For_Each([&](const Binding_Entry& entry) {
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
  result_ = Core::Binding_Groups::Build(builder);
}


const Core::Binding_Groups::Instance* Group::To_Core() const {
  Group_Lowering lowering(*this);
  while (const Expressions::Instance* e = lowering.Next()) {
    Core::Expressions::Instance* core = nullptr;
    try {
      core = e->To_Core();
    } catch (...) {
      lowering.Rethrow();
    }
    lowering.Give(core);
  }
  return lowering.Result();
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
