// Building data types and the Scott encoding of their constructors.
#include "brontel/core/data_types_builder.hpp"

#include <memory>
#include <string>

#include "brontel/foundations/compilation_state.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Data_Types::Builder {

namespace {

// Data types and their label arrays live as long as the compilation state.
struct Keep {
  // Held through unique_ptr so that a growing vector moves the pointers and not the objects: the
  // address that Build stores in DT, and Result hands out, stays good.
  std::vector<std::unique_ptr<const Data_Types::Instance>> Data_Types;
  std::vector<std::unique_ptr<const Names::Name_Array>> Labels;
};

Keep& Kept() { return Compilation::Current_Part<Keep>(); }

// "$" followed by the character of code 96 + i.
Names::Name Dollar_Name(int i) {
  // The bound is 255 - 96 = 159, the same as Max_Letters. Index 1 gives $a, 26 gives $z, and 27
  // goes on past the letters to the character of code 123.
  Kelm::Require(i >= 1 && 96 + i <= 255, "too many constructors or fields for the encoding");
  return Names::To_Name(std::string{'$', static_cast<char>(static_cast<unsigned char>(96 + i))});
}

constexpr int Max_Letters = 159;

}  // namespace

void Start(Data_Type_Builder& builder, Core::Types::Reference typ, bool is_newtype) {
  Kelm::Require(typ != nullptr, "data type without a head");
  Core::Kinds::Kind k = Core::Kinds::Star;
  Core::Types::Reference t = typ;
  // One arrow is added for each parameter peeled off: T a b goes round twice, so k grows from * to
  // * -> * and then to * -> (* -> *). A bare T keeps kind *.
  while (t->Is_Application()) {
    t = t->Left();
    k = Core::Kinds::KFun(Core::Kinds::Star, k);
  }
  Kelm::Require(t->Is_Constructor(), "data type head that is not a type constructor applied to parameters");
  builder.Id = t->Constructor().Id();
  builder.Tycon = Core::Types::Constructor_Type(Core::Tycons::Tycon(builder.Id, k));
  builder.Kind = k;
  builder.Newtype = is_newtype;
  // The head rebuilt along its left spine over a constructor of the new kind.
  std::vector<Core::Types::Reference> parameters;
  // The left spine yields the last parameter first, b before a for T a b, which is why the
  // applications below are rebuilt in reverse.
  for (Core::Types::Reference s = typ; s->Is_Application(); s = s->Left()) parameters.push_back(s->Right());
  Core::Types::Reference applied = Core::Types::Constructor_Type(Core::Tycons::Tycon(builder.Id, k));
  for (auto p = parameters.rbegin(); p != parameters.rend(); ++p) applied = Core::Types::Application(applied, *p);
  builder.Applied = applied;
  // Clearing both lets one builder serve several types: no constructor of the previous one is
  // carried over, and Result is null again until the next Build.
  builder.Cons.clear();
  builder.DT = nullptr;
}

void Add_Constructor(Data_Type_Builder& builder, Names::Name name, const Core::Schemes::Instance* scheme,
                     const Names::Name_Array& labels, bool infix) {
  const Names::Name_Array* copy = nullptr;
  if (!labels.Is_Empty()) {
    // The record holds only a pointer, so the copy must outlive both the caller's array and the
    // builder.
    Kept().Labels.push_back(std::make_unique<const Names::Name_Array>(labels));
    copy = Kept().Labels.back().get();
  }
  builder.Cons.push_back({name, scheme, copy, infix});
}

void Build(Data_Type_Builder& builder) {
  const int n = static_cast<int>(builder.Cons.size());
  Kelm::Require(n >= 1 && n <= Max_Letters, "a data type needs 1 to 159 constructors");
  std::vector<Names::Name> k;
  for (int i = 1; i <= n; ++i) k.push_back(Dollar_Name(i));
  Kelm::Require(builder.Tycon != nullptr && builder.Applied != nullptr && builder.Tycon->Is_Constructor(),
                "Build of a data type before Start");
  auto dt = std::make_unique<Data_Types::Instance>();
  dt->Con_Count = n;
  dt->Id = builder.Tycon->Constructor().Id();
  dt->Tycon = builder.Tycon;
  dt->Applied = builder.Applied;
  dt->Kind = builder.Kind;
  dt->Is_Newtype = builder.Newtype;
  for (int j = 1; j <= n; ++j) {
    const Con_Record& c = builder.Cons[static_cast<std::size_t>(j) - 1];
    Kelm::Require(c.Id > 0 && c.Scheme != nullptr, "constructor without a name or a scheme");
    // The field count comes from the scheme's type and not from the labels: a -> b -> T gives 2.
    const int m = Arrow_Count(c.Scheme->Scheme_Type());
    Kelm::Require(n + m <= Max_Letters, "too many constructors and fields for the encoding");
    std::vector<Names::Name> x;
    // Fields take the letters after the N continuations, so the two never share a name. With n = 2
    // and m = 2 the continuations are $a, $b and the fields $c, $d.
    for (int i = 1; i <= m; ++i) x.push_back(Dollar_Name(n + i));
    Calculus::Term defn;
    if (builder.Newtype && m == 1) {
      defn = Calculus::Lambda(x[0], Calculus::Reference(x[0]));
    } else {
      defn = Calculus::Reference(k[static_cast<std::size_t>(j) - 1]);
      // The term grows from the inside out, so both lambda loops count down. Constructor 2 of 2
      // with one field starts as $b $c and ends as \$c. \$a. \$b. $b $c.
      for (Names::Name field : x) defn = Calculus::Apply(defn, Calculus::Reference(field));
      for (int i = n; i >= 1; --i) defn = Calculus::Lambda(k[static_cast<std::size_t>(i) - 1], defn);
      for (int i = m; i >= 1; --i) defn = Calculus::Lambda(x[static_cast<std::size_t>(i) - 1], defn);
    }
    dt->Cons.push_back({c.Id, c.Scheme, defn, c.Labels, c.Infix});
  }
  // The instance is handed over only when each constructor has passed its checks; an exception
  // before this point leaves DT as Start set it.
  Kept().Data_Types.push_back(std::move(dt));
  builder.DT = Kept().Data_Types.back().get();
}

const Data_Types::Instance* Result(const Data_Type_Builder& builder) { return builder.DT; }

}  // namespace Brontel::Data_Types::Builder
