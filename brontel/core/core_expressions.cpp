// Core expressions: builders, texts, walks and the name test.
#include "brontel/core/core_expressions.hpp"

#include "brontel/core/core_node_walks.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Expressions {

namespace {
// The variant fields that no builder sets carry this placeholder.
Literals::Instance No_Literal() { return Literals::Integer_Literal(""); }
}  // namespace

// The tag decides where the shared arguments go: name to one of three fields, first to Left, LBody
// or Let_Body. ELAM with name 7 and body b sets LVar to 7 and LBody to b, and leaves Var_Id and
// Con_Id 0 and the other child pointers null. Only group is stored without looking at the tag, so
// every builder but Let must pass null for it.
Instance::Instance(Expression_Tag tag, const Source::Source_Location& loc, Literals::Instance literal,
                   Names::Name name, Instance* first, Instance* second, const Binding_Groups::Instance* group)
    : Tag(tag),
      Expr_Id(Core::Typeable::New_Id()),
      Loc(loc),
      Literal_Value(std::move(literal)),
      Var_Id(tag == Expression_Tag::EVAR ? name : 0),
      Con_Id(tag == Expression_Tag::ECON ? name : 0),
      LVar(tag == Expression_Tag::ELAM ? name : 0),
      Left(tag == Expression_Tag::EAPP ? first : nullptr),
      Right(tag == Expression_Tag::EAPP ? second : nullptr),
      LBody(tag == Expression_Tag::ELAM ? first : nullptr),
      Let_Bindings(group),
      Let_Body(tag == Expression_Tag::ELET ? first : nullptr) {}

std::string Instance::Show() const { return Node_Walks::Show(Node_Walks::Of(*this)); }

void Instance::Visit(const std::function<void(const Traverseable::Abstraction&)>& procedure) const {
  Node_Walks::Visit(Node_Walks::Of(*this), procedure);
}

void Instance::Visit_Typed(const std::function<void(Core::Typeable::Abstraction&)>& procedure) {
  Node_Walks::Visit_Typed(Node_Walks::Of(*this), procedure);
}

// Builders call this on a temporary. The copy carries over the identifier drawn in the
// constructor, so no second one is drawn for the stored node.
Instance* Instance::Allocate() const { return Expressions::Allocator().Allocate(*this); }

// Compares identity more than structure: two Variable calls with the same location and name give
// unequal nodes, because each drew its own identifier. The qualified type is compared as a
// pointer, so setting it on one of two equal copies makes them differ.
bool operator==(const Instance& a, const Instance& b) {
  if (!(a.Tag == b.Tag && a.Expr_Id == b.Expr_Id && a.Loc == b.Loc && a.QT_Value == b.QT_Value)) return false;
  switch (a.Tag) {
    case Expression_Tag::ELIT: return a.Literal_Value == b.Literal_Value;
    case Expression_Tag::EVAR: return a.Var_Id == b.Var_Id;
    case Expression_Tag::ECON: return a.Con_Id == b.Con_Id;
    // Children are compared as pointers, here and below, so the cost does not grow with the size
    // of the tree.
    case Expression_Tag::EAPP: return a.Left == b.Left && a.Right == b.Right;
    case Expression_Tag::ELAM: return a.LVar == b.LVar && a.LBody == b.LBody;
    case Expression_Tag::ELET: return a.Let_Bindings == b.Let_Bindings && a.Let_Body == b.Let_Body;
  }
  // Reached only by a tag outside the six enumerators. A new tag needs its own case above, or its
  // nodes would not even equal themselves.
  return false;
}

Instance* Literal(const Source::Source_Location& loc, const Literals::Instance& literal) {
  return Instance(Expression_Tag::ELIT, loc, literal, 0, nullptr, nullptr, nullptr).Allocate();
}

Instance* Variable(const Source::Source_Location& loc, Names::Name name) {
  // 0 is what the constructor stores in the name fields a tag does not use, so it cannot also
  // serve as a variable.
  Kelm::Require(name >= 1, "Brontel.Core.Expressions.Variable: name id below 1");
  return Instance(Expression_Tag::EVAR, loc, No_Literal(), name, nullptr, nullptr, nullptr).Allocate();
}

Instance* Constructor(const Source::Source_Location& loc, Names::Name name) {
  Kelm::Require(name >= 1, "Brontel.Core.Expressions.Constructor: name id below 1");
  return Instance(Expression_Tag::ECON, loc, No_Literal(), name, nullptr, nullptr, nullptr).Allocate();
}

Instance* Apply(const Source::Source_Location& loc, Instance* function, Instance* argument) {
  Kelm::Require(function != nullptr && argument != nullptr, "Brontel.Core.Expressions.Apply: null expression");
  return Instance(Expression_Tag::EAPP, loc, No_Literal(), 0, function, argument, nullptr).Allocate();
}

Instance* Lambda(const Source::Source_Location& loc, Names::Name variable, Instance* body) {
  Kelm::Require(variable >= 1, "Brontel.Core.Expressions.Lambda: name id below 1");
  Kelm::Require(body != nullptr, "Brontel.Core.Expressions.Lambda: null body");
  return Instance(Expression_Tag::ELAM, loc, No_Literal(), variable, body, nullptr, nullptr).Allocate();
}

Instance* Let(const Source::Source_Location& loc, const Binding_Groups::Instance* bindings, Instance* body) {
  Kelm::Require(body != nullptr, "Brontel.Core.Expressions.Let: null body");
  // The body travels in the first child slot and ends up in Let_Body; the second slot stays null,
  // as only an application reads it.
  return Instance(Expression_Tag::ELET, loc, No_Literal(), 0, body, nullptr, bindings).Allocate();
}

bool Refers_To(const Instance& expression, Names::Name name) {
  return Node_Walks::Refers_To(Node_Walks::Of(expression), name);
}

}  // namespace Brontel::Core::Expressions
