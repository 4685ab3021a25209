// The built-in Prelude environment.
#include "brontel/environment/environment_prelude.hpp"

#include <string>
#include <vector>

#include "brontel/core/data_types_builder.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_types.hpp"

namespace Brontel::Environment::Prelude {

namespace {

namespace CT = Core::Types;

// Fills a new environment by passing each built-in data type to Add, which runs a fresh builder
// from Start through Build and registers the result. Monomorphic constructors get their scheme
// from To_Scheme, polymorphic ones from Quantified. Each constructor's type ends in the same
// applied type that is given to Add, so both name the same variables.
struct Constructor {
  const char* Name;
  const Core::Schemes::Instance* Scheme;
};

void Add(Instance& env, CT::Reference applied, const std::vector<Constructor>& constructors) {
  Data_Types::Builder::Data_Type_Builder b;
  Data_Types::Builder::Start(b, applied, false);
  for (const Constructor& c : constructors)
    Data_Types::Builder::Add_Constructor(b, Names::To_Name(c.Name), c.Scheme, Names::Name_Array(), false);
  Data_Types::Builder::Build(b);
  env.Add_Data_Type(Data_Types::Builder::Result(b));
}

CT::Reference Variable(const std::string& name) {
  return CT::Variable_Type(Core::Tyvars::Tyvar(Names::To_Name(name), Core::Kinds::Star));
}

// Binds all the type variables of t under no predicates, so the type of (:) is quantified over a
// alone.
const Core::Schemes::Instance* Quantified(CT::Reference t) {
  return Core::Schemes::Generalize(t->Tyvars(), Core::Predicates::Predicate_Array(), t);
}

}  // namespace

std::unique_ptr<Instance> Create() {
  std::unique_ptr<Instance> env = Environment::Create("Prelude");
  const CT::Reference a = Variable("a");
  const CT::Reference b = Variable("b");
  const CT::Reference bool_type =
      CT::Constructor_Type(Core::Tycons::Tycon(Names::To_Name("Bool"), Core::Kinds::Star));
  const CT::Reference list_a = CT::List_Of(a);
  const CT::Reference pair_ab = CT::Pair_Type(a, b);

  Add(*env, CT::Unit_Type(), {{"()", Core::Schemes::To_Scheme(CT::Unit_Type())}});
  Add(*env, pair_ab, {{"(,)", Quantified(CT::Function_Type(a, CT::Function_Type(b, pair_ab)))}});
  for (int n = 3; n <= 15; ++n) {
    // A tuple name has one comma fewer than components: n = 3 gives "(,,)".
    const std::string name = "(" + std::string(static_cast<std::size_t>(n - 1), ',') + ")";
    std::vector<CT::Reference> vars;
    Core::Kinds::Kind kind = Core::Kinds::Star;
    for (int i = 1; i <= n; ++i) {
      vars.push_back(Variable("a" + std::to_string(i)));
      // Gains one arrow per variable, so three components give * -> * -> * -> *.
      kind = Core::Kinds::KFun(Core::Kinds::Star, kind);
    }
    CT::Reference applied = CT::Constructor_Type(Core::Tycons::Tycon(Names::To_Name(name), kind));
    for (const CT::Reference v : vars) applied = CT::Application(applied, v);
    CT::Reference con_type = applied;
    // Going backwards leaves a1 as the outermost argument: a1 -> a2 -> a3 -> (,,) a1 a2 a3.
    for (auto v = vars.rbegin(); v != vars.rend(); ++v) con_type = CT::Function_Type(*v, con_type);
    // The pointer borrows from name, which outlives the call; Add turns it into a Name before
    // returning.
    Add(*env, applied, {{name.c_str(), Quantified(con_type)}});
  }
  Add(*env, bool_type,
      {{"True", Core::Schemes::To_Scheme(bool_type)}, {"False", Core::Schemes::To_Scheme(bool_type)}});
  Add(*env, list_a, {{"[]", Quantified(list_a)}, {":", Quantified(CT::Function_Type(a, CT::Function_Type(list_a, list_a)))}});
  return env;
}

}  // namespace Brontel::Environment::Prelude
