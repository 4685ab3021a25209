// Type nodes: Core types with synonyms expanded bottom-up, heads, texts; qualified types.
#include "brontel/syntax/syntax_types.hpp"

#include <vector>

#include "brontel/foundations/core_tycons.hpp"
#include "brontel/foundations/core_type_synonyms.hpp"
#include "brontel/foundations/core_tyvars.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Types {

namespace {

// The head and the arguments of a spine, in source order.
Reference Spine(const Instance& type, std::vector<Reference>& args) {
  // The walk goes down the Left links and meets the last argument first: for (->) a b it collects
  // b, then a, and the reversal below gives a, b. A node that is no application is its own head.
  const Instance* t = &type;
  std::vector<Reference> reversed;
  while (const auto* app = dynamic_cast<const Applications::Instance*>(t)) {
    reversed.push_back(app->Right);
    t = app->Left;
  }
  // Assigning replaces whatever args held before, so it ends up empty when the type has no
  // arguments.
  args.assign(reversed.rbegin(), reversed.rend());
  return t;
}

// A variable at the head gives an empty string, which matches none of the names Form_Of tests, so
// m a is shown as a plain application.
std::string Name_Of(Reference t) {
  const auto* con = dynamic_cast<const Constructors::Instance*>(t);
  return con == nullptr ? std::string() : Names::To_String(con->Name);
}

// The number of components of a tuple constructor's name, or 0.
std::size_t Tuple_Size(const std::string& name) {
  // The size is the commas plus one: "(,)" has three characters and gives 2, "(,,)" has four and
  // gives 3. "()" is too short and "(->)" fails the comma test, so both give 0.
  if (name.size() < 3 || name.front() != '(' || name.back() != ')') return 0;
  for (std::size_t i = 1; i + 1 < name.size(); ++i)
    if (name[i] != ',') return 0;
  return name.size() - 1;
}

enum class Form { Arrow, List, Tuple, Plain };

// A special form needs exactly its full number of arguments. (->) a with one argument, or (,) a b
// c with three, is Plain and is shown as an ordinary application.
Form Form_Of(const Instance& type, std::vector<Reference>& args) {
  const std::string head = Name_Of(Spine(type, args));
  if (head == "(->)" && args.size() == 2) return Form::Arrow;
  if (head == "[]" && args.size() == 1) return Form::List;
  if (Tuple_Size(head) != 0 && Tuple_Size(head) == args.size()) return Form::Tuple;
  return Form::Plain;
}

}  // namespace

namespace Applications {

// Only application nodes get a frame. The other nodes are lowered by their own To_Core, so a long
// spine or deep nesting does not deepen the call stack.
Core::Types::Reference Instance::To_Core() const {
  // Post-order over the application nodes on an explicit stack: each level
  // lowers its argument first, then its function, and is expanded as soon
  // as it is built.
  struct Frame {
    const Instance* Node;
    int State;
  };
  std::vector<Frame> frames{{this, 0}};
  std::vector<Core::Types::Reference> results;
  while (!frames.empty()) {
    Frame& frame = frames.back();
    const Instance* node = frame.Node;
    if (frame.State < 2) {
      Reference child = frame.State == 0 ? node->Right : node->Left;
      // The state must advance before the push below, because growing the vector can move the
      // frames and leave this reference dangling.
      ++frame.State;
      if (const auto* app = dynamic_cast<const Instance*>(child))
        frames.push_back({app, 0});
      else
        results.push_back(child->To_Core());
      continue;
    }
    // The function was lowered last, so it lies on top of its argument; popping in the other order
    // would swap the two.
    Core::Types::Reference left = results.back();
    results.pop_back();
    Core::Types::Reference right = results.back();
    results.pop_back();
    frames.pop_back();
    // Both operands are already expanded here. For S a b, Expand sees S, then S a, then S a b, so
    // a synonym is met at whichever node supplies its last argument.
    results.push_back(Core::Type_Synonyms::Expand(Core::Types::Application(left, right)));
  }
  // Each leaf adds one result and each application turns two into one, so exactly one is left.
  return results.back();
}

Reference Instance::Head() const {
  std::vector<Reference> args;
  return Spine(*this, args);
}

Show_Level Instance::Level() const {
  std::vector<Reference> args;
  switch (Form_Of(*this, args)) {
    case Form::Arrow:
      return Show_Level::Open;
    case Form::List:
    case Form::Tuple:
      return Show_Level::Atom;
    case Form::Plain:
      break;
  }
  return Show_Level::Application;
}

void Instance::Parts(Show_Parts<Types::Instance>& parts) const {
  std::vector<Reference> args;
  switch (Form_Of(*this, args)) {
    case Form::Arrow:
      // The arrow associates to the right: a nested arrow needs parentheses on the left, as in (a
      // -> b) -> c, but none on the right. Hence the two operands take different positions.
      parts.push_back({{}, args[0], Show_Position::Function});
      parts.push_back({" -> "});
      parts.push_back({{}, args[1], Show_Position::Top});
      return;
    case Form::List:
      parts.push_back({"["});
      parts.push_back({{}, args[0], Show_Position::Top});
      parts.push_back({"]"});
      return;
    case Form::Tuple:
      parts.push_back({"("});
      for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) parts.push_back({", "});
        parts.push_back({{}, args[i], Show_Position::Top});
      }
      parts.push_back({")"});
      return;
    case Form::Plain:
      break;
  }
  // Only this node's two children are given out, not the collected arguments; a longer spine
  // unfolds as Left gives its own parts.
  parts.push_back({{}, Left, Show_Position::Function});
  parts.push_back({" "});
  parts.push_back({{}, Right, Show_Position::Argument});
}

}  // namespace Applications

namespace Constructors {
Core::Types::Reference Instance::To_Core() const {
  const std::string name = Names::To_String(Name);
  if (name == "(->)") return Core::Types::Arrow_Type();
  if (name == "[]") return Core::Types::List_Type_Constructor();
  // A bare constructor is expanded too, since a synonym without parameters is already complete
  // without any application node.
  return Core::Type_Synonyms::Expand(Core::Types::Constructor_Type(Core::Tycons::Tycon(Name, Kind())));
}
void Instance::Parts(Show_Parts<Types::Instance>& parts) const { parts.push_back({Names::To_String(Name)}); }
}  // namespace Constructors

namespace Variables {
Core::Types::Reference Instance::To_Core() const {
  return Core::Types::Variable_Type(Core::Tyvars::Tyvar(Name, Kind()));
}
void Instance::Parts(Show_Parts<Types::Instance>& parts) const { parts.push_back({Names::To_String(Name)}); }
}  // namespace Variables

Reference Application(const Source::Source_Location& location, Reference left, Reference right) {
  // To_Core calls through both operands without a test, so a null one has to be stopped here.
  Kelm::Require(left != nullptr && right != nullptr, "Syntax.Types.Application: a missing operand");
  return Allocate(Applications::Instance(location, left, right));
}

Reference Constructor(const Source::Source_Location& location, std::string_view name) {
  // Name_Of uses the empty string for a head that is no constructor, so an empty name could not be
  // told apart from that.
  Kelm::Require(!name.empty(), "Syntax.Types.Constructor: an empty name");
  return Allocate(Constructors::Instance(location, Names::To_Name(name)));
}

Reference Variable(const Source::Source_Location& location, std::string_view name) {
  Kelm::Require(!name.empty(), "Syntax.Types.Variable: an empty name");
  return Allocate(Variables::Instance(location, Names::To_Name(name)));
}

}  // namespace Brontel::Syntax::Types

namespace Brontel::Syntax::Qualified_Types {

std::string Instance::Show() const {
  // The count is taken once, in the constructor; code that changes Predicates later must keep it
  // in step.
  if (Predicate_Count == 0) return T->Show();
  return Core::Predicates::Show(Predicates) + " => " + T->Show();
}

Reference Qualified_Type(const Core::Predicates::Predicate_Array& predicates, Types::Reference t) {
  // The test must come before the Instance is built, because its constructor reads the type's
  // location.
  if (t == nullptr) throw Kelm::Constraint_Error("Syntax.Qualified_Types.Qualified_Type: no type");
  return Allocate(Instance(Core::Predicates::Predicate_Array(predicates.Elements()), t));
}

Core::Predicates::Predicate_Array Predicates(const Instance& q) {
  return Core::Predicates::Predicate_Array(q.Predicates.Elements());
}

const Core::Qualified_Types::Instance* To_Core(const Instance& q) {
  // Only the type is lowered; the predicates are passed on as stored, and no synonym in them is
  // expanded here.
  Core::Types::Reference t = q.T->To_Core();
  return Core::Qualified_Types::Qualified_Type(q.Predicates, t);
}

}  // namespace Brontel::Syntax::Qualified_Types
