// Defaulting of ambiguous predicates.
#include "brontel/core/core_inference_defaulting.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "brontel/core/core_type_classes.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_tycons.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/core_types_unification.hpp"
#include "brontel/foundations/source.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Inference::Defaulting {

namespace {

using Core::Predicates::Instance;
namespace TC = Core::Type_Classes;

// Settles type variables that class predicates leave open, and reports the predicates that cannot
// be settled. Default_Group reduces its predicates under the context's substitution, then
// Default_Variables binds the variables it may choose a type for. Default binds nothing: it makes
// one pass for missing instances and a second for ambiguous variables, and stops at the first
// report. Both read the predicates through the substitution as it stands, so bindings made by
// Default_Group are seen by a later Default on the same context. Report and Origin place the
// diagnostic.
constexpr std::string_view No_Instance_Prefix = "No instance found for ";

// The numeric classes count as standard too. A class outside both lists, such as one a program
// declares, keeps its variable from being defaulted.
bool Is_Standard_Class(std::string_view name) {
  static constexpr std::array<std::string_view, 7> others{"Eq", "Ord", "Show", "Read", "Enum", "Bounded", "Ix"};
  return Is_Numeric_Class(name) || std::find(others.begin(), others.end(), name) != others.end();
}

bool Has_Name(const Core::Tyvars::Tyvar_Array& vs, Names::Name name) {
  const auto& elements = vs.Elements();
  return std::any_of(elements.begin(), elements.end(), [name](const Core::Tyvars::Instance& v) { return v.Id() == name; });
}

Instance Substituted(const Inference_Context& context, const Instance& p) {
  return Core::Predicates::Predicate(p.Class_Name, p.For_Type->Apply(context.Substitution()));
}

// Whether an instance proves the class for the candidate. Without a class
// environment Int is taken to be in every class but the fractional ones.
bool Satisfies(const Inference_Context& context, Names::Name class_name, Types::Reference candidate) {
  // The empty predicate list means the instances alone must prove the class, with no assumption to
  // help.
  if (context.Classes() != nullptr)
    return TC::Entails(*context.Classes(), Core::Predicates::Predicate_Array(),
                       Core::Predicates::Predicate(class_name, candidate));
  static constexpr std::array<std::string_view, 4> fractional{"Fractional", "Floating", "RealFrac", "RealFloat"};
  const std::string name = Names::To_String(class_name);
  return std::find(fractional.begin(), fractional.end(), name) == fractional.end();
}

// Takes predicates already reduced where possible. For Num a and Show a, Int satisfies both and a
// becomes Int. For Fractional a, an environment without Fractional Int makes Int fail, and Ratio
// Int is tried next.
void Default_Variables(Inference_Context& context, const std::vector<Instance>& l,
                       const Core::Tyvars::Tyvar_Array& fixed) {
  std::vector<Names::Name> considered;
  // The order is the preference: the first candidate that satisfies all the classes is taken.
  const std::array<Types::Reference, 2> candidates{
      Types::Int_Type(),
      Types::Application(Types::Constructor_Type(Core::Tycons::Tycon(
                             Names::To_Name("Ratio"), Kinds::KFun(Kinds::Star, Kinds::Star))),
                         Types::Int_Type())};
  for (const Instance& p : l) {
    // The substitution is applied afresh in each round, because an earlier round may have bound
    // this variable.
    const Types::Reference t = p.For_Type->Apply(context.Substitution());
    if (!t->Is_Variable()) continue;
    const Core::Tyvars::Instance v = t->Variable();
    // Fixed variables are compared by name with types already under the substitution, so the
    // caller must give them as they stand under it too.
    if (Has_Name(fixed, v.Id())) continue;
    // One verdict covers all predicates on a variable, so a second predicate on it has nothing to
    // add, even when the variable was left open.
    if (std::find(considered.begin(), considered.end(), v.Id()) != considered.end()) continue;
    considered.push_back(v.Id());
    bool simple = true;
    bool numeric = false;
    bool standard = true;
    std::vector<Names::Name> classes;
    // Gathers what all the predicates say about v, including those where it is only part of a
    // larger type.
    for (const Instance& q : l) {
      const Types::Reference qt = q.For_Type->Apply(context.Substitution());
      if (!qt->Contains(v)) continue;
      const std::string name = Names::To_String(q.Class_Name);
      // A predicate such as Show (m a) mentions a without being directly on it. It makes simple
      // false, and a stays open.
      simple = simple && qt->Is_Variable() && qt->Variable().Id() == v.Id();
      numeric = numeric || Is_Numeric_Class(name);
      standard = standard && Is_Standard_Class(name);
      classes.push_back(q.Class_Name);
    }
    // Show a alone is not numeric, so it leaves a open. Num a together with a class that is not
    // standard does the same.
    if (!simple || !numeric || !standard) continue;
    for (const Types::Reference candidate : candidates) {
      const bool all = std::all_of(classes.begin(), classes.end(),
                                   [&](Names::Name k) { return Satisfies(context, k, candidate); });
      if (!all) continue;
      Types::Unification::Unify_Under(context, Types::Variable_Type(v), candidate);
      break;
    }
  }
}

// The reduced form's missing piece: empty when the predicate reduces.
std::string Missing_Instance(const TC::Class_Environment& classes, const Instance& p) {
  // The reduction is run just to see whether it throws; its result is dropped.
  try {
    (void)TC::To_HNF(classes, p);
    return std::string();
  } catch (const TC::No_Instance_Found& failure) {
    const std::string_view message = failure.what();
    // Reduction can fail on a part of the predicate, and the text after the prefix names that
    // part. With any other wording the whole predicate is shown instead.
    if (message.substr(0, No_Instance_Prefix.size()) == No_Instance_Prefix)
      return std::string(message.substr(No_Instance_Prefix.size()));
    return p.Show();
  }
}

// The first node under ROOT whose own predicates (a variable's, a
// constructor's or a literal's, as instantiated) hold P under the context's
// substitution: where the program asks for P. Null when none does.
const Expressions::Instance* Origin(const Inference_Context& context, const Instance& p,
                                    Core::Typeable::Abstraction& root) {
  const Expressions::Instance* found = nullptr;
  root.Visit_Typed([&](Core::Typeable::Abstraction& node) {
    // The visit is not cut short from here, so later nodes are skipped once one is found.
    if (found != nullptr) return;
    const auto* e = dynamic_cast<const Expressions::Instance*>(&node);
    if (e == nullptr || !e->Has_QT()) return;
    for (const Instance& q : Qualified_Types::Predicates(*e->QT()).Elements()) {
      // A node keeps its predicates as instantiated, while P comes with the substitution applied.
      // Both must be under it before they can compare equal.
      const Instance r = Substituted(context, q);
      if (r.Class_Name == p.Class_Name && Types::Equal(r.For_Type, p.For_Type)) {
        found = e;
        return;
      }
    }
  });
  return found;
}

// The report is at the node that asks for the predicate P, when one does.
void Report(Inference_Context& context, const std::string& message, const std::string& predicate_text, const Instance& p,
            const Bindings::Instance* binding, Expressions::Instance* place) {
  std::string text = message + Parenthesize(predicate_text);
  // Without a binding the context itself fails. With one, the diagnostic is issued apart from the
  // context, which is then marked rejected and keeps its Success.
  if (binding == nullptr) {
    const Expressions::Instance* origin = place != nullptr ? Origin(context, p, *place) : nullptr;
    if (origin != nullptr) Error_At(context, *origin, text);
    else if (place != nullptr) Error_At(context, *place, text);
    else Error(context, text);
    return;
  }
  const std::string name = Names::To_String(binding->Name());
  if (!Names::Is_Generated_Name(name)) text += ", needed by " + name;
  const Expressions::Instance* origin = nullptr;
  // The alternatives are searched in order, and the first that holds an origin decides the
  // position.
  for (Alts::Instance* alt : binding->Alts_Value)
    if (origin == nullptr) origin = Origin(context, p, *alt);
  if (origin != nullptr) Source::Error_At(*origin, text);
  else Source::Error_At(*binding->Alts_Value.front()->Expr(), text);
  context.Reject();
}

}  // namespace

// Works on the text alone: the class name ends at the first blank and the rest is the type.
std::string Parenthesize(const std::string& x) {
  const std::size_t blank = x.find(' ');
  if (blank == std::string::npos) return x;
  const std::string r = x.substr(blank + 1);
  // A type without a blank, as in «Num a», reads as one word already.
  if (r.find(' ') == std::string::npos) return x;
  if (!r.empty() && (r.front() == '(' || r.front() == '[')) {
    // One bracketed group: the bracket that closes the first one ends R.
    int depth = 0;
    std::size_t close = std::string::npos;
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (r[i] == '(' || r[i] == '[') ++depth;
      if (r[i] == ')' || r[i] == ']') --depth;
      if (depth == 0) {
        close = i;
        break;
      }
    }
    // «(a, b)» closes at its last character and stays. In «(f a) b» the first group closes
    // earlier, so the whole type is wrapped.
    if (close == r.size() - 1) return x;
  }
  return x.substr(0, blank + 1) + "(" + r + ")";
}

void Default_Group(Inference_Context& context, const Core::Predicates::Predicate_Array& predicates,
                   const Core::Tyvars::Tyvar_Array& fixed) {
  if (predicates.Is_Empty()) return;
  std::vector<Instance> l;
  // Reducing first exposes the variables: with Num a and Show [a], the second becomes Show a, and
  // a can be defaulted. Left as Show [a], it would keep a open.
  for (const Instance& p : predicates.Elements()) {
    const Instance reduced = Substituted(context, p);
    if (context.Classes() == nullptr) {
      l.push_back(reduced);
      continue;
    }
    try {
      const Core::Predicates::Predicate_Array hnf = TC::To_HNF(*context.Classes(), reduced);
      l.insert(l.end(), hnf.Elements().begin(), hnf.Elements().end());
    } catch (const TC::No_Instance_Found&) {
      // A predicate without an instance is kept as it is, so that its variables still count as
      // constrained by it. Reporting it is left to Default.
      l.push_back(reduced);
    }
  }
  Default_Variables(context, l, fixed);
}

std::optional<Instance> Default(Inference_Context& context, const Core::Predicates::Predicate_Array& predicates,
                                const Core::Tyvars::Tyvar_Array& fixed, const Bindings::Instance* binding,
                                Expressions::Instance* place) {
  Kelm::Require(binding == nullptr || binding->Alt_Count >= 1,
                "Brontel.Core.Inference.Defaulting.Default: binding without alternatives");
  if (context.Classes() == nullptr) return std::nullopt;
  // After a failure the alternatives are no longer unified with their
  // types, so variables stay open that a sound program would have fixed:
  // reporting them as ambiguous would only bury the failure's own message.
  if (!context.Success()) return std::nullopt;
  const TC::Class_Environment& classes = *context.Classes();
  // This pass runs over all the predicates before ambiguity is looked at, so a missing instance is
  // reported ahead of an ambiguous variable, even one in an earlier predicate.
  for (const Instance& p : predicates.Elements()) {
    const Instance now = Substituted(context, p);
    // Without variables the predicate must be proved outright. With variables it need only reduce:
    // Show [a] passes here when it comes down to Show a.
    if (now.For_Type->Tyvars().Is_Empty()) {
      if (!TC::Entails(classes, Core::Predicates::Predicate_Array(), now)) {
        Report(context, "no instance for ", now.Show(), now, binding, place);
        return now;
      }
      continue;
    }
    const std::string missing = Missing_Instance(classes, now);
    if (!missing.empty()) {
      // The text names the missing part, but the whole predicate is passed along, since that is
      // what a node of the program asks for.
      Report(context, "no instance for ", missing, now, binding, place);
      return now;
    }
  }
  for (const Instance& p : predicates.Elements()) {
    const Instance now = Substituted(context, p);
    const Core::Predicates::Predicate_Array hnf = TC::To_HNF(classes, now);
    for (const Instance& q : hnf.Elements()) {
      const Core::Tyvars::Tyvar_Array free = q.For_Type->Tyvars();
      if (free.Is_Empty()) continue;
      // With a fixed, a predicate reduced to Show a and Show b is reported for b. The message
      // names just the first open variable.
      const Core::Tyvars::Tyvar_Array d = Core::Tyvars::Difference(free, fixed);
      if (d.Is_Empty()) continue;
      // After a rejected binding (a signature its body does not meet), a
      // variable it would have fixed stays open where it is used: the
      // ambiguity is the rejection's echo, not an error of its own.
      if (context.Rejected()) return std::nullopt;
      Report(context, "ambiguous type variable " + d(d.First()).Show() + " in ", q.Show(), now, binding, place);
      return now;
    }
  }
  return std::nullopt;
}

}  // namespace Brontel::Core::Inference::Defaulting
