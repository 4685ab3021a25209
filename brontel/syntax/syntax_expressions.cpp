// Expression nodes: builders, spine queries, texts, lowering to Core and reading as patterns.
#include "brontel/syntax/syntax_expressions.hpp"

#include <memory>
#include <vector>

#include "brontel/core/core_literals.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/syntax/syntax_bindings_lowering.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Expressions {

namespace {

// Lowers a tree with an explicit stack over the kinds that nest without
// bound in ordinary programs (application spines, lambda chains, let
// chains, as-patterns, and the right-hand sides of a let's group: a chain
// of guards nests one group in an equation of the one before); the other
// kinds lower their own parts. Applications lower their argument before
// their function, lets their body before their bindings.
Core::Expressions::Instance* Lower(const Instance& root) {
  // State counts the visits to a node: 0 is the first, and higher values mean that a child's Core
  // has been left on the results since.
  struct Frame {
    Frame(const Instance* node, int state) : Node(node), State(state) {}
    const Instance* Node;
    int State;
    // A let's: its body's Core, and its group while that is lowered.
    Core::Expressions::Instance* Body = nullptr;
    // Lives across visits, as the group hands out its right-hand sides one at a time and waits
    // while each is lowered on this same stack.
    std::unique_ptr<Bindings::Group_Lowering> Group;
  };
  std::vector<Frame> frames;
  frames.emplace_back(&root, 0);
  // Each finished frame leaves exactly one entry here, and a parent takes off as many as it pushed
  // children.
  std::vector<Core::Expressions::Instance*> results;
  auto pop = [&results] {
    Core::Expressions::Instance* e = results.back();
    results.pop_back();
    return e;
  };
  try {
    while (!frames.empty()) {
      // This refers into the vector, and a push can move the frames. So the state is written
      // before each push and the frame is not touched after it.
      Frame& frame = frames.back();
      const Instance* node = frame.Node;
      switch (node->Kind()) {
        case Expression_Kind::Application: {
          const auto* app = static_cast<const Applications::Instance*>(node);
          if (frame.State == 0) {
            frame.State = 1;
            frames.push_back({app->Right, 0});
          } else if (frame.State == 1) {
            frame.State = 2;
            frames.push_back({app->Left, 0});
          } else {
            // The function was lowered last and so lies on top: for f x the results hold x, then
            // f. Swapping the two pops would apply the argument to the function.
            Core::Expressions::Instance* left = pop();
            Core::Expressions::Instance* right = pop();
            frames.pop_back();
            results.push_back(Core::Expressions::Apply(app->Location, left, right));
          }
          break;
        }
        case Expression_Kind::Lambda: {
          const auto* lambda = static_cast<const Lambdas::Instance*>(node);
          if (frame.State == 0) {
            // Checked before the body is pushed, so an unsupported pattern raises its error ahead
            // of any the body would cause.
            if (!lambda->Pat->Is_Variable())
              throw Kelm::Constraint_Error(Source::Show(lambda->Pat->Location) + ": only variable patterns supported");
            frame.State = 1;
            frames.push_back({lambda->Expr, 0});
          } else {
            Core::Expressions::Instance* body = pop();
            frames.pop_back();
            results.push_back(
                Core::Expressions::Lambda(lambda->Location, Names::To_Name(lambda->Pat->Variable_Name()), body));
          }
          break;
        }
        case Expression_Kind::As_Pattern: {
          const auto* as = static_cast<const As_Patterns::Instance*>(node);
          // Reported on the first visit only; the lowering then goes on, so errors further inside
          // are still found.
          if (frame.State == 0) {
            Errors::Error(Source::File_Name(as->Location), Source::Line(as->Location), Source::Column(as->Location),
                          "an as-pattern is not an expression", false);
            frame.State = 1;
            frames.push_back({as->Inner, 0});
          } else {
            frames.pop_back();  // the inner expression's Core stands for the as-pattern
          }
          break;
        }
        case Expression_Kind::Let: {
          // State 0 lowers the body; 1 starts the group and asks it for its
          // first right-hand side; 3 gives it the one just lowered and asks
          // for the next.
          const auto* let = static_cast<const Lets::Instance*>(node);
          if (frame.State == 0) {
            frame.State = 1;
            frames.push_back({let->Expr, 0});
            break;
          }
          if (frame.State == 1) {
            frame.Body = pop();
            // Bindings of another kind cannot be lowered step by step, so they lower themselves in
            // one call, after the body.
            const auto* group = dynamic_cast<const Bindings::Group*>(let->Bindings);
            if (group == nullptr) {
              // Copied out first, because popping destroys the frame that holds it.
              Core::Expressions::Instance* body = frame.Body;
              frames.pop_back();
              results.push_back(Core::Expressions::Let(let->Location, let->Bindings->To_Core(), body));
              break;
            }
            frame.Group = std::make_unique<Bindings::Group_Lowering>(*group);
          }
          // The visit that starts the group comes through here in state 1 with nothing to give
          // yet. With two right-hand sides the visits are: push the body, ask for the first, give
          // it and ask for the second, give that and finish.
          if (frame.State == 3) frame.Group->Give(pop());
          frame.State = 3;
          if (const Instance* next = frame.Group->Next()) {
            frames.push_back({next, 0});
            break;
          }
          // The body and the group's result are both read before the pop, which destroys the frame
          // and its group lowering.
          Core::Expressions::Instance* body = frame.Body;
          const Core::Binding_Groups::Instance* bindings = frame.Group->Result();
          frames.pop_back();
          results.push_back(Core::Expressions::Let(let->Location, bindings, body));
          break;
        }
        default:
          // Kinds without a case above lower themselves. A kind whose To_Core calls Lower needs
          // its own case, or the two would call each other without end.
          frames.pop_back();
          results.push_back(node->To_Core());
      }
    }
  } catch (...) {
    // As the lowering of the innermost binding being lowered would let it
    // out, had each group been lowered by a call of its own.
    for (auto f = frames.rbegin(); f != frames.rend(); ++f)
      if (f->Group != nullptr && f->Group->In_Binding()) f->Group->Rethrow();
    // With no group on the stack inside a binding, the exception leaves as it came.
    throw;
  }
  // One root must give one result; any other count means that some case pushed or popped out of
  // step.
  Kelm::Require(results.size() == 1, "Syntax.Expressions.To_Core: unbalanced lowering");
  return results.back();
}

// Reads a tree as a pattern with an explicit stack over application spines
// and as-patterns. The arguments of a spine are converted from the last to
// the first; a spine whose head is no constructor is reported at the head
// and becomes a wildcard at the whole application.
Patterns::Reference Convert(const Instance& root) {
  // Rights, Next and Started carry a spine's progress between visits; an as-pattern uses only
  // Started.
  struct Frame {
    const Instance* Node;
    std::vector<Reference> Rights;  // a spine's arguments, the last first
    std::size_t Next = 0;
    bool Started = false;
  };
  std::vector<Frame> frames;
  frames.push_back({&root, {}});
  std::vector<Patterns::Reference> results;
  while (!frames.empty()) {
    Frame& frame = frames.back();
    const Instance* node = frame.Node;
    if (node->Kind() == Expression_Kind::Application) {
      // Flattens the spine once, on the first visit: C a b is (C a) b, so Rights becomes b, a.
      // Handling the spine as a whole lets the head be judged together with all its arguments.
      if (!frame.Started) {
        frame.Started = true;
        const Instance* e = node;
        while (e->Kind() == Expression_Kind::Application) {
          const auto* app = static_cast<const Applications::Instance*>(e);
          frame.Rights.push_back(app->Right);
          e = app->Left;
        }
      }
      if (frame.Next < frame.Rights.size()) {
        // Next moves on before the push, which may relocate the frame.
        const Instance* next = frame.Rights[frame.Next++];
        frames.push_back({next, {}});
        continue;
      }
      // The converted arguments lie on the results, the last argument lowest.
      std::vector<Patterns::Reference> args(frame.Rights.size());
      // Popping yields the first argument first: for C a b the results hold b, then a on top, so a
      // goes to index 0 and the source order is restored.
      for (std::size_t i = 0; i < args.size(); ++i) {
        args[i] = results.back();
        results.pop_back();
      }
      const Instance* head = node;
      while (head->Kind() == Expression_Kind::Application) head = static_cast<const Applications::Instance*>(head)->Left;
      Patterns::Reference pattern;
      if (head->Kind() == Expression_Kind::Constructor) {
        // The pattern is placed at the constructor, not at the application around it.
        pattern = Patterns::Constructor(head->Location, Constructors::Constructor_Name(*head),
                                        Patterns::Reference_Array(std::move(args)));
      } else {
        // By now the arguments have been converted, with their own errors reported, and taken off
        // the results, so the wildcard alone stands for the spine.
        Source::Error(head->Location, "invalid pattern: only a constructor can be applied in a pattern");
        pattern = Patterns::Wildcard(node->Location);
      }
      frames.pop_back();
      results.push_back(pattern);
    } else if (node->Kind() == Expression_Kind::As_Pattern) {
      const auto* as = static_cast<const As_Patterns::Instance*>(node);
      // The first visit pushes the inner expression; the second finds its pattern on top of the
      // results and wraps it with the name.
      if (!frame.Started) {
        frame.Started = true;
        frames.push_back({as->Inner, {}});
        continue;
      }
      Patterns::Reference inner = results.back();
      results.pop_back();
      frames.pop_back();
      results.push_back(Patterns::As_Pattern(as->Location, Names::To_String(as->Name), inner));
    } else {
      // The remaining kinds convert themselves. As in Lower, a kind whose To_Pattern calls Convert
      // must be handled above to avoid endless recursion.
      frames.pop_back();
      results.push_back(node->To_Pattern());
    }
  }
  Kelm::Require(results.size() == 1, "Syntax.Expressions.To_Pattern: unbalanced conversion");
  return results.back();
}

}  // namespace

// The answer of each kind that does not override it, so an expression with no reading as a pattern
// is reported and the caller still gets a pattern to go on with.
Patterns::Reference Instance::To_Pattern() const {
  Source::Error(Location, "invalid pattern");
  return Patterns::Wildcard(Location);
}

// Applications.

namespace Applications {
// Enters the shared stack walk at this node, so the depth of a long spine does not use up the
// native stack.
Core::Expressions::Instance* Instance::To_Core() const { return Lower(*this); }
Patterns::Reference Instance::To_Pattern() const { return Convert(*this); }
// The operands are handed over as nodes with their positions, not as finished texts, so no
// recursion happens here.
void Instance::Parts(Show_Parts<Expressions::Instance>& parts) const {
  parts.push_back({{}, Left, Show_Position::Function});
  parts.push_back({" "});
  parts.push_back({{}, Right, Show_Position::Argument});
}
}  // namespace Applications

// As-patterns.

namespace As_Patterns {
Core::Expressions::Instance* Instance::To_Core() const { return Lower(*this); }
Patterns::Reference Instance::To_Pattern() const { return Convert(*this); }
void Instance::Parts(Show_Parts<Expressions::Instance>& parts) const {
  parts.push_back({Names::To_String(Name) + "@"});
  parts.push_back({{}, Inner, Show_Position::Argument});
}
}  // namespace As_Patterns

// Constructors.

namespace Constructors {
Core::Expressions::Instance* Instance::To_Core() const { return Core::Expressions::Constructor(Location, Name); }
// A constructor standing alone is a pattern without arguments; one that heads an application is
// built in Convert instead.
Patterns::Reference Instance::To_Pattern() const {
  return Patterns::Constructor(Location, Names::To_String(Name), Patterns::Reference_Array());
}
void Instance::Parts(Show_Parts<Expressions::Instance>& parts) const {
  parts.push_back({Prefix_Name(Names::To_String(Name))});
}
// Empty for other kinds of node, so the cast below is reached only for a constructor.
std::string Constructor_Name(const Expressions::Instance& expression) {
  if (expression.Kind() != Expression_Kind::Constructor) return {};
  return Names::To_String(static_cast<const Instance&>(expression).Name);
}
}  // namespace Constructors

// Lambdas.

namespace Lambdas {
Core::Expressions::Instance* Instance::To_Core() const { return Lower(*this); }
void Instance::Parts(Show_Parts<Expressions::Instance>& parts) const {
  // The pattern is turned into text here, in parentheses unless it is an atom, as in \(Just x) ->
  // x; the body follows as a node.
  const Show_Level level = Pat->Level();
  parts.push_back({"\\" + (level == Show_Level::Atom ? Pat->Show() : "(" + Pat->Show() + ")") + " -> "});
  parts.push_back({{}, Expr, Show_Position::Top});
}
}  // namespace Lambdas

// Lets.

namespace Lets {
Core::Expressions::Instance* Instance::To_Core() const { return Lower(*this); }
void Instance::Parts(Show_Parts<Expressions::Instance>& parts) const {
  parts.push_back({"let {" + Bindings->Show() + "} in "});
  parts.push_back({{}, Expr, Show_Position::Top});
}
}  // namespace Lets

// Literals.

namespace Literals {
// Characters carry their value in Index, the other classes in Image. The string case leaves the
// switch, so the final return covers each path through the function.
Core::Expressions::Instance* Instance::To_Core() const {
  switch (Class) {
    case Syntax::Literal_Class::Integer_Literal:
      return Core::Expressions::Literal(Location, Core::Literals::Integer_Literal(Image));
    case Syntax::Literal_Class::Character_Literal:
      return Core::Expressions::Literal(Location, Core::Literals::Character_Literal(Index));
    case Syntax::Literal_Class::Float_Literal:
      return Core::Expressions::Literal(Location, Core::Literals::Float_Literal(Image));
    case Syntax::Literal_Class::String_Literal:
      break;
  }
  return Core::Expressions::Literal(Location, Core::Literals::String_Literal(Image));
}
// Follows the same split between Index and Image as To_Core, so a literal means the same in a
// pattern as in an expression.
Patterns::Reference Instance::To_Pattern() const {
  switch (Class) {
    case Syntax::Literal_Class::Integer_Literal:
      return Patterns::Integer_Literal(Location, Image);
    case Syntax::Literal_Class::Character_Literal:
      return Patterns::Character_Literal(Location, Index);
    case Syntax::Literal_Class::Float_Literal:
      return Patterns::Float_Literal(Location, Image);
    case Syntax::Literal_Class::String_Literal:
      break;
  }
  return Patterns::String_Literal(Location, Image);
}
// Null for characters and strings tells the caller that there is no literal to fold into. The sign
// is toggled on the text, so 5 gives -5 and -5 gives 5, without a number type that could overflow.
// This node stays as it is and a new one is returned.
Reference Instance::Negated() const {
  if (Class != Syntax::Literal_Class::Integer_Literal && Class != Syntax::Literal_Class::Float_Literal) return nullptr;
  std::string image = !Image.empty() && Image.front() == '-' ? Image.substr(1) : "-" + Image;
  return Allocate(Instance(Location, Class, 0, std::move(image)));
}
Show_Level Instance::Level() const { return Syntax::Literal_Level(Image); }
void Instance::Parts(Show_Parts<Expressions::Instance>& parts) const {
  parts.push_back({Syntax::Literal_Image(Class, Index, Image)});
}
}  // namespace Literals

// Variables.

namespace Variables {
Core::Expressions::Instance* Instance::To_Core() const { return Core::Expressions::Variable(Location, Name); }
Patterns::Reference Instance::To_Pattern() const { return Patterns::Variable(Location, Names::To_String(Name)); }
void Instance::Parts(Show_Parts<Expressions::Instance>& parts) const {
  parts.push_back({Prefix_Name(Names::To_String(Name))});
}
}  // namespace Variables

// Builders.

Reference Apply(const Source::Source_Location& location, Reference left, Reference right) {
  // Refusing null here lets the walks over spines follow Left and Right without checks.
  Kelm::Require(left != nullptr && right != nullptr, "Syntax.Expressions.Apply: a missing operand");
  auto* node = new Applications::Instance(location, left, right);
  // Applications are passed to Hold_Application, while the other builders go through Allocate.
  Hold_Application(node);
  return node;
}

Reference Constructor(const Source::Source_Location& location, std::string_view name) {
  return Allocate(Constructors::Instance(location, Names::To_Name(name)));
}

// The digits are kept as text, so a literal of any length is accepted at this point.
Reference Integer_Literal(const Source::Source_Location& location, std::string_view image) {
  return Allocate(Literals::Instance(location, Syntax::Literal_Class::Integer_Literal, 0, std::string(image)));
}

Reference Float_Literal(const Source::Source_Location& location, std::string_view image) {
  return Allocate(Literals::Instance(location, Syntax::Literal_Class::Float_Literal, 0, std::string(image)));
}

Reference Character_Literal(const Source::Source_Location& location, std::int64_t code) {
  // The check has to come before the narrowing to 32 bits: 2147483647 still fits, but 2147483648
  // would turn into another value in the cast.
  if (code < 0 || code > INT32_MAX) throw Kelm::Constraint_Error("character code " + std::to_string(code) + " out of range");
  return Allocate(Literals::Instance(location, Syntax::Literal_Class::Character_Literal, static_cast<std::int32_t>(code), ""));
}

Reference String_Literal(const Source::Source_Location& location, std::string_view text) {
  return Allocate(Literals::Instance(location, Syntax::Literal_Class::String_Literal, 0, std::string(text)));
}

Reference Variable(const Source::Source_Location& location, std::string_view name) {
  return Allocate(Variables::Instance(location, Names::To_Name(name)));
}

// Takes any pattern, but Lower accepts only variables, so a lambda over other patterns has to be
// desugared into a let group first.
Reference Lambda(const Source::Source_Location& location, Patterns::Reference pat, Reference body) {
  Kelm::Require(pat != nullptr && body != nullptr, "Syntax.Expressions.Lambda: a missing part");
  return Allocate(Lambdas::Instance(location, pat, body));
}

Reference Let(const Source::Source_Location& location, Bindings::Reference bindings, Reference body) {
  Kelm::Require(bindings != nullptr && body != nullptr, "Syntax.Expressions.Let: a missing part");
  return Allocate(Lets::Instance(location, bindings, body));
}

// Lets a pattern such as x@(Just y) be held as an expression until To_Pattern reads it; lowered as
// an expression, it is an error.
Reference As_Pattern(const Source::Source_Location& location, std::string_view name, Reference inner) {
  Kelm::Require(inner != nullptr, "Syntax.Expressions.As_Pattern: no inner expression");
  return Allocate(As_Patterns::Instance(location, Names::To_Name(name), inner));
}

// Spine queries.

Reference_Array Arguments(const Instance& expression) {
  // Walking down from the outermost application meets the last argument first: f x y collects y,
  // x, and the reversed copy returns x, y. The head is not included, and an expression that is no
  // application gives an empty array.
  std::vector<Reference> args;
  const Instance* e = &expression;
  while (e->Kind() == Expression_Kind::Application) {
    const auto* app = static_cast<const Applications::Instance*>(e);
    args.push_back(app->Right);
    e = app->Left;
  }
  return Reference_Array(std::vector<Reference>(args.rbegin(), args.rend()));
}

// For f x y the result is f; for a lone variable it is that variable. A constructor, literal or
// other head gives the empty string, so Just x has no head name here.
std::string Head_Name(const Instance& expression) {
  const Instance* e = &expression;
  while (e->Kind() == Expression_Kind::Application) e = static_cast<const Applications::Instance*>(e)->Left;
  if (e->Kind() != Expression_Kind::Variable) return {};
  return static_cast<const Variables::Instance*>(e)->Name_Text();
}

}  // namespace Brontel::Syntax::Expressions
