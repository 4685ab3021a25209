// Type nodes: construction in the type pool, the predefined types, the fixed text and the walks.
#include "brontel/foundations/core_types.hpp"

#include <algorithm>
#include <new>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Types {

// Makes nodes: in the pool, on the heap for the predefined ones, or as values.
struct Node_Factory {
  static Reference Make(Type_Tag tag, std::int32_t first, std::int32_t second, Reference left, Reference right) {
    void* storage = Type_Pool::Allocate(sizeof(Instance), alignof(Instance));
    return new (storage) Instance(tag, first, second, left, right);
  }
  static Reference Make_Predefined(Type_Tag tag, std::int32_t first, std::int32_t second, Reference left,
                                   Reference right) {
    return new Instance(tag, first, second, left, right);  // lives until the process ends
  }
  static Instance Make_Value(Names::Name id, Kinds::Kind kind) {
    return Instance(Type_Tag::TCON, id, kind, nullptr, nullptr);
  }
};

namespace {

struct Predefined_Types {
  Reference Unit, Error, Char, Int, Integer, Float, Double, List, Arrow, Pair, String;
};

Reference Predefined_Constructor(const char* name, Kinds::Kind kind) {
  const Core::Tycons::Instance tycon = Core::Tycons::Tycon(Names::To_Name(name), kind);
  return Node_Factory::Make_Predefined(Type_Tag::TCON, tycon.Id(), tycon.Kind(), nullptr, nullptr);
}

const Predefined_Types& Predefined() {
  static const Predefined_Types* types = [] {
    const Kinds::Kind star_to_star = Kinds::KFun(Kinds::Star, Kinds::Star);
    const Kinds::Kind binary = Kinds::KFun(Kinds::Star, star_to_star);
    auto* t = new Predefined_Types();
    t->Unit = Predefined_Constructor("()", Kinds::Star);
    t->Error = Predefined_Constructor("#error", Kinds::Star);
    t->Char = Predefined_Constructor("Char", Kinds::Star);
    t->Int = Predefined_Constructor("Int", Kinds::Star);
    t->Integer = Predefined_Constructor("Integer", Kinds::Star);
    t->Float = Predefined_Constructor("Float", Kinds::Star);
    t->Double = Predefined_Constructor("Double", Kinds::Star);
    t->List = Predefined_Constructor("[]", star_to_star);
    t->Arrow = Predefined_Constructor("(->)", binary);
    t->Pair = Predefined_Constructor("(,)", binary);
    t->String = Node_Factory::Make_Predefined(Type_Tag::TAPP, 0, 0, t->List, t->Char);
    return t;
  }();
  return *types;
}

Reference Checked(Reference t) {
  Kelm::Require(t != nullptr, "null type reference");
  return t;
}

// An application whose left side is an application of the arrow node itself.
bool Is_Function(Reference t) {
  return t->Is_Application() && t->Left()->Is_Application() && t->Left()->Left() == Predefined().Arrow;
}

}  // namespace

std::int64_t Tuple_Arity(Reference t) {
  Checked(t);
  std::int64_t n = 0;
  while (t->Is_Application()) {
    ++n;
    t = t->Left();
  }
  if (!t->Is_Constructor() || n < 2) return 0;
  const std::string s = Names::To_String(t->Constructor_Name());
  if (static_cast<std::int64_t>(s.size()) != n + 1 || s.front() != '(' || s.back() != ')') return 0;
  if (!std::all_of(s.begin() + 1, s.end() - 1, [](char c) { return c == ','; })) return 0;
  return n;
}

std::string Instance::Show() const {
  if (Tag_Value == Type_Tag::TAPP) {
    const std::int64_t n = Tuple_Arity(this);
    if (n >= 2) {
      std::vector<Reference> components;
      for (Reference t = this; t->Is_Application(); t = t->Left()) components.push_back(t->Right());
      std::string text = "(";
      for (auto c = components.rbegin(); c != components.rend(); ++c) {
        if (c != components.rbegin()) text += ",";
        text += (*c)->Show();
      }
      return text + ")";
    }
  }
  switch (Tag_Value) {
    case Type_Tag::TCON:
    case Type_Tag::TVAR:
      return Names::To_String(First_Value);
    case Type_Tag::TGEN:
      Kelm::Require(First_Value <= 159, "Show of a generic type whose index is above 159");
      return std::string(1, static_cast<char>(static_cast<unsigned char>(96 + First_Value)));
    case Type_Tag::TAPP:
      break;
  }
  if (Left_Value == Predefined().List) return "[" + Right_Value->Show() + "]";
  if (Is_Function(this)) {
    const Reference a = Left_Value->Right();
    if (Is_Function(a)) return "(" + a->Show() + ") -> " + Right_Value->Show();
    return a->Show() + " -> " + Right_Value->Show();
  }
  if (Right_Value->Is_Application()) return Left_Value->Show() + " (" + Right_Value->Show() + ")";
  return Left_Value->Show() + " " + Right_Value->Show();
}

Core::Tyvars::Instance Instance::Variable() const {
  Kelm::Require(Is_Variable(), "Variable of a type that is not a variable");
  return Core::Tyvars::Tyvar(First_Value, Second_Value);
}

Core::Tycons::Instance Instance::Constructor() const {
  Kelm::Require(Is_Constructor(), "Constructor of a type that is not a constructor");
  return Core::Tycons::Tycon(First_Value, Second_Value);
}

Names::Name Instance::Constructor_Name() const {
  Reference t = this;
  while (t->Is_Application()) t = t->Left();
  Kelm::Require(!t->Is_Variable(), "Constructor_Name of a type whose head is a variable");
  Kelm::Require(t->Is_Constructor(), "precondition false");
  return t->First_Value;
}

Reference Instance::Left() const {
  Kelm::Require(Is_Application(), "Left of a type that is not an application");
  return Left_Value;
}

Reference Instance::Right() const {
  Kelm::Require(Is_Application(), "Right of a type that is not an application");
  return Right_Value;
}

std::int32_t Instance::Index() const {
  Kelm::Require(Tag_Value == Type_Tag::TGEN, "Index of a type that is not generic");
  return First_Value;
}

Kinds::Kind Instance::Kind() const {
  switch (Tag_Value) {
    case Type_Tag::TVAR:
    case Type_Tag::TCON:
      return Second_Value;
    case Type_Tag::TGEN:
      return Kinds::Star;
    case Type_Tag::TAPP:
      break;
  }
  return Kinds::Right(Left_Value->Kind());
}

bool Instance::Contains(const Core::Tyvars::Instance& v) const {
  switch (Tag_Value) {
    case Type_Tag::TVAR:
      return First_Value == v.Id();
    case Type_Tag::TCON:
    case Type_Tag::TGEN:
      return false;
    case Type_Tag::TAPP:
      break;
  }
  return Left_Value->Contains(v) || Right_Value->Contains(v);
}

Core::Tyvars::Tyvar_Array Instance::Tyvars() const {
  switch (Tag_Value) {
    case Type_Tag::TVAR:
      return Core::Tyvars::Tyvar_Array({Variable()});
    case Type_Tag::TCON:
    case Type_Tag::TGEN:
      return {};
    case Type_Tag::TAPP:
      break;
  }
  return Core::Tyvars::Union(Left_Value->Tyvars(), Right_Value->Tyvars());
}

Reference Instance::Apply(const Substitutions::Instance& s) const {
  switch (Tag_Value) {
    case Type_Tag::TVAR: {
      const Reference bound = Substitutions::Lookup(s, First_Value);
      return bound != nullptr ? bound : this;
    }
    case Type_Tag::TCON:
    case Type_Tag::TGEN:
      return this;
    case Type_Tag::TAPP:
      break;
  }
  const Reference l = Left_Value->Apply(s);
  const Reference r = Right_Value->Apply(s);
  if (l == Left_Value && r == Right_Value) return this;
  return Application(l, r);
}

void Instance::Visit(const std::function<void(const Traverseable::Abstraction&)>& procedure) const {
  procedure(*this);
  if (Is_Application()) {
    Left_Value->Visit(procedure);
    Right_Value->Visit(procedure);
  }
}

Reference Unit_Type() { return Predefined().Unit; }
Reference Error_Type() { return Predefined().Error; }
Reference Char_Type() { return Predefined().Char; }
Reference Int_Type() { return Predefined().Int; }
Reference Integer_Type() { return Predefined().Integer; }
Reference Float_Type() { return Predefined().Float; }
Reference Double_Type() { return Predefined().Double; }
Reference List_Type_Constructor() { return Predefined().List; }
Reference Arrow_Type() { return Predefined().Arrow; }
Reference Pair_Type_Constructor() { return Predefined().Pair; }
Reference String_Type() { return Predefined().String; }

Reference Application(Reference left, Reference right) {
  Kelm::Require(left != nullptr && right != nullptr, "application with a null side");
  return Node_Factory::Make(Type_Tag::TAPP, 0, 0, left, right);
}

Reference Function_Type(Reference a, Reference b) { return Application(Application(Arrow_Type(), a), b); }

Reference Pair_Type(Reference a, Reference b) { return Application(Application(Pair_Type_Constructor(), a), b); }

Reference List_Of(Reference t) { return Application(List_Type_Constructor(), t); }

Reference Constructor_Type(const Core::Tycons::Instance& tycon) {
  return Node_Factory::Make(Type_Tag::TCON, tycon.Id(), tycon.Kind(), nullptr, nullptr);
}

Reference Generic_Type(std::int32_t index) {
  Kelm::Require(index > 0, "generic type with an index that is not positive");
  return Node_Factory::Make(Type_Tag::TGEN, index, 0, nullptr, nullptr);
}

Reference Variable_Type(const Core::Tyvars::Instance& tyvar) {
  return Node_Factory::Make(Type_Tag::TVAR, tyvar.Id(), tyvar.Kind(), nullptr, nullptr);
}

Reference Fresh_Variable() { return Variable_Type(Core::Tyvars::Fresh_Tyvar(Kinds::Star)); }

bool Equal(Reference a, Reference b) {
  Checked(a);
  Checked(b);
  if (a->Tag() != b->Tag()) return false;
  switch (a->Tag()) {
    case Type_Tag::TCON:
      return a->Constructor().Id() == b->Constructor().Id();
    case Type_Tag::TVAR:
      return a->Variable().Id() == b->Variable().Id();
    case Type_Tag::TGEN:
      return a->Index() == b->Index();
    case Type_Tag::TAPP:
      break;
  }
  return Equal(a->Left(), b->Left()) && Equal(a->Right(), b->Right());
}

bool In_Head_Normal_Form(Reference t) {
  Checked(t);
  while (t->Is_Application()) t = t->Left();
  return !t->Is_Constructor();
}

Reference Instantiate(Reference t, const Type_Array& ts) {
  Checked(t);
  switch (t->Tag()) {
    case Type_Tag::TGEN:
      return Checked(ts(t->Index()));
    case Type_Tag::TCON:
    case Type_Tag::TVAR:
      return t;
    case Type_Tag::TAPP:
      break;
  }
  const Reference l = Instantiate(t->Left(), ts);
  const Reference r = Instantiate(t->Right(), ts);
  if (l == t->Left() && r == t->Right()) return t;
  return Application(l, r);
}

Instance Constructor_Value(Names::Name id, Kinds::Kind kind) {
  const Core::Tycons::Instance tycon = Core::Tycons::Tycon(id, kind);
  return Node_Factory::Make_Value(tycon.Id(), tycon.Kind());
}

bool Is_Basic_Type_Name(std::string_view text) {
  return text == "Char" || text == "Int" || text == "Integer" || text == "Float" || text == "Double";
}

}  // namespace Brontel::Core::Types
