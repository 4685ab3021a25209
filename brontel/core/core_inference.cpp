// The inference context: recorded types, environment stack, substitution, deferred predicates and the outcome.
#include "brontel/core/core_inference.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/errors.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Inference {

// Holds the state that inference carries from step to step: a stack of type environments, one
// growing substitution, the deferred predicates, the recorded types and the outcome. Predicates
// are stored as they were added, and some readers apply the current substitution on the way out
// while others hand them back untouched. Positions in the predicate list count from 1. A failure
// replaces the error text and clears the success flag, after which enclosing nodes may add their
// context lines.
std::unique_ptr<Inference_Context> Inference_Context::Create(Type_Env_Reference environment) const {
  return std::make_unique<Inference_Context>(environment);
}

// The current environment stays in force as well, so a caller can go on to change it and have
// Pop_Type_Env bring back the saved one.
void Inference_Context::Save_Type_Env() { Env_Stack.push_back(Type_Env_Value); }

void Inference_Context::Push_Type_Env(Type_Env_Reference environment) {
  Save_Type_Env();
  Type_Env_Value = environment;
}

// Each call undoes one save or push; one too many fails the check rather than leaving a stale
// environment.
void Inference_Context::Pop_Type_Env() {
  Kelm::Require(!Env_Stack.empty(), "Brontel.Core.Inference.Pop_Type_Env: no saved type environment");
  Type_Env_Value = Env_Stack.back();
  Env_Stack.pop_back();
}

// One counter for the whole process, shared by all contexts; the first call gives 1.
std::uint64_t Substitution_Owner::Next() {
  static std::uint64_t count = 0;
  return ++count;
}

Substitutions::Instance Inference_Context::Current_Substitution() const { return Subst; }

// Merges U binding by binding. A name new to the substitution is bound; a name bound on both sides
// has its two types unified. An exception from the unification leaves the bindings merged before
// it in place.
void Inference_Context::Extend_Substitution(const Substitutions::Instance& u) {
  // U's own hold on its bindings: U may be this very substitution, which
  // changes as U is walked.
  const Substitutions::Instance bindings = u;
  std::unordered_set<Names::Name> seen;
  for (const Substitutions::Binding& binding : bindings) {
    // Only the binding that lookup finds, the first of its name, counts.
    if (!seen.insert(binding.Name).second) continue;
    const Types::Reference e = Substitutions::Lookup(Subst, binding.Name);
    if (e == nullptr) {
      const Types::Reference t2 = binding.Ref->Apply(Subst);
      // A variable must not be bound to itself. If the substitution holds b := a and U brings a :=
      // b, the new type works out to a, and there is nothing to record.
      if (t2->Is_Variable() && t2->Variable().Id() == binding.Name) continue;
      Substitutions::Bind_Into(Subst, binding.Name, t2);
      continue;
    }
    // Both types are brought up to date first, so the unifier speaks only of what is still open: a
    // list of b against a list of Int yields b := Int, which is then composed in.
    const Substitutions::Instance unifier = Types::Unification::Unify(e->Apply(Subst), binding.Ref->Apply(Subst));
    Substitutions::Compose_Into(unifier, Subst);
  }
}

std::unique_ptr<Inference_Context> Inference_Context::Copy_Without_Predicates() const {
  // The predicates step aside while the rest is copied; the object itself
  // is not const, only this view of it.
  auto& self = const_cast<Inference_Context&>(*this);
  Predicate_Lists held;
  // Swapping exchanges the lists without copying a predicate, which is the point of the detour.
  // Until the swap back, this context appears to have none.
  held.swap(self.Predicates_Value);
  std::unique_ptr<Inference_Context> copy;
  try {
    copy = std::make_unique<Inference_Context>(*this);
  } catch (...) {
    // Without this the predicates would be destroyed together with the local list when the copy
    // fails.
    held.swap(self.Predicates_Value);
    throw;
  }
  held.swap(self.Predicates_Value);
  return copy;
}

// Appends only, so positions noted earlier keep their meaning.
void Inference_Context::Add_Predicates(const Predicate_Array& predicates) {
  const std::vector<Core::Predicates::Instance>& ps = predicates.Elements();
  Predicates_Value.insert(Predicates_Value.end(), ps.begin(), ps.end());
}

// The position is that of the first predicate dropped: 1 empties the list, 4 keeps three, and one
// past the end changes nothing.
void Inference_Context::Truncate_Predicates(std::int64_t position) {
  Kelm::Require(position >= 1, "Brontel.Core.Inference.Truncate_Predicates: position below 1");
  const std::size_t keep = static_cast<std::size_t>(position - 1);
  if (Predicates_Value.size() > keep)
    Predicates_Value.erase(Predicates_Value.begin() + static_cast<std::ptrdiff_t>(keep), Predicates_Value.end());
}

// All predicates with the current substitution applied, unlike Deferred_Predicates, which gives
// them as stored.
Predicate_Array Inference_Context::Predicates() const { return Predicates_From(1); }

Predicate_Array Inference_Context::Deferred_Predicates() const { return Predicate_Array(Predicates_Value); }

namespace {

// The offset of the position in the list, at most its length.
std::size_t From(std::int64_t position, std::size_t length) {
  Kelm::Require(position >= 1, "Brontel.Core.Inference: predicate position below 1");
  // A position past the end is cut to the length and so denotes an empty tail: position 9 of 3
  // predicates gives offset 3.
  return std::min(static_cast<std::size_t>(position - 1), length);
}

std::int64_t Predicates_Taken = 0;

}  // namespace

std::int64_t Predicate_Work() { return Predicates_Taken; }

Predicate_Array Inference_Context::Predicates_From(std::int64_t position) const {
  std::vector<Core::Predicates::Instance> result;
  const std::size_t from = From(position, Predicates_Value.size());
  // Counted by the length of the tail taken, so repeated reading of long tails shows up in
  // Predicate_Work.
  Predicates_Taken += static_cast<std::int64_t>(Predicates_Value.size() - from);
  result.reserve(Predicates_Value.size() - from);
  for (std::size_t i = from; i < Predicates_Value.size(); ++i) {
    const Core::Predicates::Instance& p = Predicates_Value[i];
    // A new predicate is built with the substituted type; the stored one stays as it was.
    result.push_back(Core::Predicates::Predicate(p.Class_Name, p.For_Type->Apply(Subst)));
  }
  return Predicate_Array(std::move(result));
}

// No substitution is applied, so the result can be put back after Truncate_Predicates without
// altering the predicates, as Finish_Binding_Term does.
Predicate_Array Inference_Context::Deferred_Predicates_From(std::int64_t position) const {
  const std::size_t from = From(position, Predicates_Value.size());
  Predicates_Taken += static_cast<std::int64_t>(Predicates_Value.size() - from);
  return Predicate_Array(std::vector<Core::Predicates::Instance>(
      Predicates_Value.begin() + static_cast<std::ptrdiff_t>(from), Predicates_Value.end()));
}

// Counts as an error but leaves the success flag and the error text alone, so a rejection has to
// be asked for separately.
void Inference_Context::Reject() {
  Rejected_Value = true;
  Errors::Count_Error();
}

// The message first, then the context lines in the order they were added, each on its own line
// without a trailing break.
std::string Inference_Context::Error_Message() const {
  std::string message = Error_Text;
  for (const std::string& line : Error_Context) {
    message += '\n';
    message += line;
  }
  return message;
}

Types::Reference Inference_Context::Type_Of(const Typeable::Abstraction& object) const {
  if (!Expr_Types.Contains(object)) throw Kelm::Constraint_Error("no binding for expression: " + object.Show());
  return Expr_Types.Element(object);
}

Types::Reference Inference_Context::Checked_Type_Of(const Typeable::Abstraction& object) const {
  Kelm::Require(Expr_Types.Contains(object), "Brontel.Core.Inference.Checked_Type_Of: no recorded type");
  const Types::Reference t = Expr_Types.Element(object);
  Kelm::Require(t != nullptr, "Brontel.Core.Inference.Checked_Type_Of: null recorded type");
  return t;
}

// Takes every predicate of the context, not just those of this object, and substitutes in each, so
// the cost grows with the whole list.
const Qualified_Types::Instance* Inference_Context::Qualified_Type_Of(const Typeable::Abstraction& object) const {
  return Qualified_Types::Qualified_Type(Predicates(), Checked_Type_Of(object));
}

void Inference_Context::Update_Types(Traverseable::Abstraction& object) const {
  // The substitution does not change during the walk: every node takes it
  // as it stands, with the same results as a fresh copy per node.
  const Substitutions::Instance& s = Subst;
  object.Visit_Typed([&s](Typeable::Abstraction& node) {
    auto* typed = dynamic_cast<Qualified_Types::Has_Qualified_Type*>(&node);
    Kelm::Require(typed != nullptr, "Brontel.Core.Inference.Update_Types: a visited node carries no qualified type");
    // Nodes that never received a qualified type are passed over; they are no error.
    if (!typed->Has_QT()) return;
    const Qualified_Types::Instance* qt = typed->QT();
    Kelm::Require(qt != nullptr, "Brontel.Core.Inference.Update_Types: Has_QT without a qualified type");
    typed->Set_QT(qt->Apply(s));
  });
}

Inference_Context Initial_Context(Type_Env_Reference environment) { return Inference_Context(environment); }

void Set_Type(Inference_Context& context, const Typeable::Abstraction& object, Types::Reference type) {
  context.Expr_Types.Insert(object, type);
}

void Set_Inferred_Type(Inference_Context& context, Types::Reference type) { context.Inferred_Type_Value = type; }

namespace {

// The text cut to the width in columns (characters, not bytes), its last
// column then "…".
std::string Cut_To_Width(std::string_view text, std::size_t width) {
  std::size_t columns = 0;
  std::size_t cut = 0;  // where the last column kept ends
  for (std::size_t k = 0; k < text.size(); ++k) {
    if ((static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) continue;  // within a character
    // Remembers the byte where the last allowed column starts, since the ellipsis will need that
    // column. At width 5, "abcde" stays whole and "abcdef" becomes "abcd…".
    if (columns == width - 1) cut = k;
    if (++columns > width) return std::string(text.substr(0, cut)) + "\u2026";
  }
  return std::string(text);
}

}  // namespace

void Error(Inference_Context& context, std::string_view message) {
  context.Success_Value = false;
  // A new error starts afresh: context lines collected for an earlier one would not belong to it.
  context.Error_Text.assign(message);
  context.Error_Context.clear();
  Errors::Error("", 0, 0, message);
}

void Error_At(Inference_Context& context, const Source::Has_Source_Location& object, std::string_view message) {
  context.Success_Value = false;
  context.Error_Text.assign(message);
  context.Error_Context.clear();
  Source::Error_At(object, message);
}

// On a context that is still successful the line becomes the error itself, diagnostic included.
// Otherwise it is added, cut to width, and dropped once the limit is reached.
void Add_Error_Line(Inference_Context& context, std::string_view text) {
  if (context.Success_Value) {
    Error(context, text);
    return;
  }
  if (context.Error_Context.size() < Error_Context_Lines)
    context.Error_Context.push_back(Cut_To_Width(text, Error_Line_Width));
}

void Add_Error_Context(Inference_Context& context, const Showable::Abstraction& object) {
  // A line past the kept ones costs nothing: the object is not shown.
  if (!context.Success_Value && context.Error_Context.size() >= Error_Context_Lines) return;
  Add_Error_Line(context, "in " + object.Show());
}

std::string Unbound_Message(const Inference_Context& context, Names::Name name, std::string_view unbound) {
  const std::string text = Names::To_String(name);
  // The class environment of a module's inference is its module environment.
  if (const auto* env = dynamic_cast<const Environment::Abstraction*>(context.Reducing_Classes())) {
    std::string ambiguity = env->Ambiguity(text);
    if (!ambiguity.empty()) return ambiguity;
  }
  return std::string(unbound) + text;
}

// Compares whole unqualified names: "Num" matches, "M.Num" does not.
bool Is_Numeric_Class(std::string_view class_name) {
  static constexpr std::array<std::string_view, 7> numeric{"Num",      "Real",     "Integral", "Fractional",
                                                           "Floating", "RealFrac", "RealFloat"};
  return std::find(numeric.begin(), numeric.end(), class_name) != numeric.end();
}

}  // namespace Brontel::Core::Inference
