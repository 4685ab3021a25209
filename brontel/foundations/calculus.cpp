// Calculus terms: node store, constructors, free-name walks and printing.
#include "brontel/foundations/calculus.hpp"

#include <cmath>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/foundations/compilation_state.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Calculus {

// Builds immutable lambda terms in the current compilation state, and reads, searches, renames and
// prints them. Each constructor checks its input and appends one node; sub-terms must exist first,
// so terms may share parts but never form a cycle. The accessors check a node's kind before
// reading its field. The walks run off explicit stacks and remember no visited nodes, so a shared
// node is visited once for each path that reaches it, and the cost can exceed the number of nodes.
struct Node {
  explicit Node(Term_Kind kind) : Kind(kind) {}
  Term_Kind Kind;
  std::int32_t Integer_Value = 0;
  // Kind tells which member may be read: Text for a text constant, Float_Value for a float. Other
  // kinds keep the 0.0 and read neither.
  union {
    double Float_Value = 0.0;
    // A text constant's bytes, in its state's texts: the node reads them in
    // any state that is current.
    const std::string* Text;
  };
  Names::Name Name = 0;  // a reference's name, a lambda's variable
  Term Left = nullptr;   // an application's function, a lambda's body
  Term Right = nullptr;  // an application's argument
};

namespace {

// Every node the compilation state made, freed with it, and the bytes of
// every text constant; deques keep their addresses fixed as they grow.
struct Calculus_Store {
  std::deque<Node> Nodes;
  std::deque<std::string> Texts;
};

// Looked up at each call, so a new node belongs to whichever state is current then and lives only
// as long as that state.
std::deque<Node>& Store() { return Compilation::Current_Part<Calculus_Store>().Nodes; }

std::deque<std::string>& Texts() { return Compilation::Current_Part<Calculus_Store>().Texts; }

Term Make(const Node& node) {
  std::deque<Node>& store = Store();
  store.push_back(node);
  return &store.back();
}

void Require_Term(Term t) { Kelm::Require(t != nullptr, "null calculus term"); }
// Zero is also the default of a node's Name, so a name that was never set is refused too.
void Require_Name(Names::Name n) { Kelm::Require(n > 0, "calculus name that is not positive"); }

// The null test must come first, since the kind test reads through the pointer.
const Node& Checked(Term t, Term_Kind kind, const char* what) {
  Require_Term(t);
  Kelm::Require(t->Kind == kind, what);
  return *t;
}

// The names bound by the lambdas around the node a walk is at, with their
// multiplicity, so that a look-up costs the same however deep the term.
class Bound_Names {
 public:
  // A count is needed because lambdas may rebind a name: in \x.\x.x the count of x reaches 2, and
  // leaving the inner lambda lowers it to 1, so x stays bound in the outer one.
  void Enter(Names::Name n) { ++Counts[n]; }
  void Leave(Names::Name n) {
    auto it = Counts.find(n);
    // Contains tests for the key, not the count, so an entry at zero has to go. Each Leave needs
    // an earlier Enter of the same name, or the iterator is not valid to use.
    if (--it->second == 0) Counts.erase(it);
  }
  bool Contains(Names::Name n) const { return Counts.contains(n); }

 private:
  std::unordered_map<Names::Name, std::uint32_t> Counts;
};

// The walks below keep their own stacks, so that a term a million deep costs
// heap, not native stack. A frame is a node and how far its visit has got.
struct Frame {
  Term t;
  int state;
};

// Visits left before right, which gives the order of first occurrence. In (\x.(x y) x) the first x
// is bound, y is recorded, the lambda is left, and the last x is then free, so the result is y, x.
void Collect_Free(Term t, std::vector<Names::Name>& result) {
  Bound_Names bound;
  std::unordered_set<Names::Name> found;
  std::vector<Frame> work{{t, 0}};
  while (!work.empty()) {
    const Frame f = work.back();
    work.pop_back();
    if (f.state == 1) {  // leaving a lambda
      bound.Leave(f.t->Name);
      continue;
    }
    Require_Term(f.t);
    switch (f.t->Kind) {
      case Term_Kind::Term_Integer:
      case Term_Kind::Term_Float:
      case Term_Kind::Term_Text:
        break;
      case Term_Kind::Term_Reference:
        Require_Name(f.t->Name);
        // The insert succeeds only the first time a name is found, which keeps the result free of
        // duplicates.
        if (!bound.Contains(f.t->Name) && found.insert(f.t->Name).second) result.push_back(f.t->Name);
        break;
      case Term_Kind::Term_Application:
        // Pushed right first, so that the left part is popped and walked first.
        work.push_back({f.t->Right, 0});
        work.push_back({f.t->Left, 0});
        break;
      case Term_Kind::Term_Lambda:
        Require_Name(f.t->Name);
        bound.Enter(f.t->Name);
        // Placed beneath the body, this frame comes up only when the whole body has been walked,
        // and the variable stays bound until then.
        work.push_back({f.t, 1});
        work.push_back({f.t->Left, 0});
        break;
      default:
        throw Kelm::Constraint_Error("calculus term of an unknown kind");
    }
  }
}

// Rebuilds from the leaves up. Here a frame stays on the work stack until its node is finished,
// and each finished node leaves one net result on the done stack: a leaf adds one, an application
// turns two into one, and a lambda replaces its body's. One result is therefore left at the end.
Term Rename(Term t, const Rename_Function& rename) {
  Bound_Names bound;
  std::vector<Frame> work{{t, 0}};
  std::vector<Term> done;
  while (!work.empty()) {
    Frame& f = work.back();
    const Term u = f.t;
    if (f.state == 0) Require_Term(u);
    switch (u->Kind) {
      case Term_Kind::Term_Integer:
      case Term_Kind::Term_Float:
      case Term_Kind::Term_Text:
        done.push_back(u);
        work.pop_back();
        break;
      case Term_Kind::Term_Reference: {
        Require_Name(u->Name);
        work.pop_back();
        if (bound.Contains(u->Name)) {
          done.push_back(u);
          break;
        }
        std::string old_text = Names::To_String(u->Name);
        std::string new_text = rename(old_text);
        // Equal text keeps the old node, and the pointer comparisons further up depend on that to
        // see that nothing changed.
        done.push_back(new_text == old_text ? u : Reference_Named(new_text));
        break;
      }
      case Term_Kind::Term_Application:
        if (f.state < 2) {
          const Term next = f.state == 0 ? u->Left : u->Right;
          // The state is advanced before the push, because the push may move the stack's storage
          // and leave f dangling. The same order is needed for a lambda.
          ++f.state;
          work.push_back({next, 0});
        } else {
          // The left part finished first, so the right result is on top.
          const Term right = done.back();
          done.pop_back();
          const Term left = done.back();
          // Comparing pointers is enough, since an unchanged part comes back as the same node. A
          // new application is made only when a part changed.
          done.back() = left == u->Left && right == u->Right ? u : Apply(left, right);
          work.pop_back();
        }
        break;
      case Term_Kind::Term_Lambda:
        if (f.state == 0) {
          Require_Name(u->Name);
          bound.Enter(u->Name);
          f.state = 1;
          work.push_back({u->Left, 0});
        } else {
          // Unbound only now that the body is finished, so that the same name to the right of this
          // lambda counts as free again.
          bound.Leave(u->Name);
          if (done.back() != u->Left) done.back() = Lambda(u->Name, done.back());
          else done.back() = u;
          work.pop_back();
        }
        break;
      default:
        throw Kelm::Constraint_Error("calculus term of an unknown kind");
    }
  }
  return done.back();
}

// Needs no Bound_Names: a lambda that binds n is not entered, so a reference to n that is reached
// must be free. The first one ends the walk, and the rest of the term is then not checked.
bool Free_In(Term t, Names::Name n) {
  std::vector<Term> work{t};
  while (!work.empty()) {
    const Term u = work.back();
    work.pop_back();
    Require_Term(u);
    switch (u->Kind) {
      case Term_Kind::Term_Integer:
      case Term_Kind::Term_Float:
      case Term_Kind::Term_Text:
        break;
      case Term_Kind::Term_Reference:
        Require_Name(u->Name);
        if (u->Name == n) return true;
        break;
      case Term_Kind::Term_Application:
        work.push_back(u->Right);
        work.push_back(u->Left);
        break;
      case Term_Kind::Term_Lambda:
        Require_Name(u->Name);
        if (u->Name != n) work.push_back(u->Left);  // else n is bound below
        break;
      default:
        throw Kelm::Constraint_Error("calculus term of an unknown kind");
    }
  }
  return false;
}

// What is still to be written: a term, or a closing text when Text is set.
struct Show_Item {
  Term t;
  const char* Text;
};

void Show_Into(Term t, std::string& text) {
  std::vector<Show_Item> work{{t, nullptr}};
  while (!work.empty()) {
    const Show_Item item = work.back();
    work.pop_back();
    if (item.Text != nullptr) {
      text += item.Text;
      continue;
    }
    const Term u = item.t;
    Require_Term(u);
    switch (u->Kind) {
      case Term_Kind::Term_Integer:
        if (u->Integer_Value >= 0) text += ' ';
        text += std::to_string(u->Integer_Value);
        break;
      case Term_Kind::Term_Float: {
        Kelm::Require(std::isfinite(u->Float_Value), "Show of a float that is not finite");
        char buffer[64];
        // One digit before the point and 14 after, so 1.5 prints as 1.50000000000000E+00 and
        // doubles that differ only beyond 15 digits print alike. The longest result is 22
        // characters, well within the buffer.
        std::snprintf(buffer, sizeof buffer, "%.14E", u->Float_Value);
        // Looks at the printed sign and not the value, so a negative zero, printed with its minus,
        // gets no blank.
        if (buffer[0] != '-') text += ' ';
        text += buffer;
        break;
      }
      case Term_Kind::Term_Text:
        text += '"';
        for (const char c : *u->Text) {
          // Unsigned, so that bytes above 127 are escaped as 128 to 255 and not as negative
          // numbers.
          const auto byte = static_cast<unsigned char>(c);
          if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
          } else if (byte < 32 || byte > 126) {
            text += '\\';
            text += std::to_string(byte);
          } else {
            text += c;
          }
        }
        text += '"';
        break;
      case Term_Kind::Term_Reference:
        Require_Name(u->Name);
        text += Names::To_String(u->Name);
        break;
      case Term_Kind::Term_Application:
        text += '(';
        // Pushed in reverse of the printing order. For f applied to 1 the pieces come out as "(",
        // "f", " ", " 1" and ")", so two blanks stand before the 1: the separator and the number's
        // own.
        work.push_back({nullptr, ")"});
        work.push_back({u->Right, nullptr});
        work.push_back({nullptr, " "});
        work.push_back({u->Left, nullptr});
        break;
      case Term_Kind::Term_Lambda:
        Require_Name(u->Name);
        text += '\\';
        text += Names::To_String(u->Name);
        text += '.';
        // Nothing closes a lambda, because applications bring their own parentheses: (\x.x y) is
        // \x.x applied to y, while a lambda over an application prints as \x.(x y).
        work.push_back({u->Left, nullptr});
        break;
      default:
        throw Kelm::Constraint_Error("calculus term of an unknown kind");
    }
  }
}

// Both numbered constructors take their text from here, so Reference_Numbered (7) refers to the
// variable of Lambda_Numbered (7). Zero is accepted.
std::string Digits_Of(std::int64_t number) {
  Kelm::Require(number >= 0, "numbered calculus name of a negative number");
  return std::to_string(number);
}

}  // namespace

Term Integer_Constant(std::int32_t value) {
  Node n{Term_Kind::Term_Integer};
  n.Integer_Value = value;
  return Make(n);
}

Term Float_Constant(double value) {
  Node n{Term_Kind::Term_Float};
  n.Float_Value = value;
  return Make(n);
}

Term Text_Constant(std::string_view bytes) {
  Node n{Term_Kind::Term_Text};
  // The bytes are copied into the state's texts, so the caller's view need not outlive the call.
  // Equal texts are stored again each time.
  n.Text = &Texts().emplace_back(bytes);
  return Make(n);
}

Term Reference(Names::Name name) {
  Require_Name(name);
  Node n{Term_Kind::Term_Reference};
  n.Name = name;
  return Make(n);
}

Term Reference_Named(std::string_view text) { return Reference(Names::To_Name(text)); }

// Makes a new node at each call, so the combinator has to be recognised by its name and not by its
// address.
Term Fixed_Point() { return Reference_Named(Fixed_Point_Name); }

Term Reference_Numbered(std::int64_t number) { return Reference_Named(Digits_Of(number)); }

Term Apply(Term left, Term right) {
  Require_Term(left);
  Require_Term(right);
  Node n{Term_Kind::Term_Application};
  n.Left = left;
  n.Right = right;
  return Make(n);
}

Term Lambda(Names::Name variable, Term body) {
  Require_Name(variable);
  Require_Term(body);
  Node n{Term_Kind::Term_Lambda};
  n.Name = variable;
  // The body sits in Left and Right stays null; Body and the walks rely on this.
  n.Left = body;
  return Make(n);
}

Term Lambda_Named(std::string_view text, Term body) { return Lambda(Names::To_Name(text), body); }

Term Lambda_Numbered(std::int64_t number, Term body) { return Lambda_Named(Digits_Of(number), body); }

Term_Kind Kind_Of(Term t) {
  Require_Term(t);
  return t->Kind;
}

std::int32_t Integer_Value(Term t) {
  return Checked(t, Term_Kind::Term_Integer, "integer value of a term that is not an integer").Integer_Value;
}

double Float_Value(Term t) {
  return Checked(t, Term_Kind::Term_Float, "float value of a term that is not a float").Float_Value;
}

std::string_view Text_Value(Term t) {
  const Node& n = Checked(t, Term_Kind::Term_Text, "text value of a term that is not a text");
  return *n.Text;
}

Names::Name Name_Of(Term t) {
  return Checked(t, Term_Kind::Term_Reference, "name of a term that is not a reference").Name;
}

Term Left(Term t) { return Checked(t, Term_Kind::Term_Application, "left of a term that is not an application").Left; }

Term Right(Term t) {
  return Checked(t, Term_Kind::Term_Application, "right of a term that is not an application").Right;
}

Names::Name Variable(Term t) { return Checked(t, Term_Kind::Term_Lambda, "variable of a term that is not a lambda").Name; }

Term Body(Term t) { return Checked(t, Term_Kind::Term_Lambda, "body of a term that is not a lambda").Left; }

std::size_t Tree_Size(Term t, std::size_t limit) {
  std::vector<Term> walk{t};
  std::size_t count = 0;
  // Stops as soon as the count passes the limit. For (f x) with limit 1, the application and x
  // make 2, and f is never visited. The default limit is one below SIZE_MAX, so that limit + 1 can
  // still be counted.
  while (!walk.empty() && count <= limit) {
    const Term u = walk.back();
    walk.pop_back();
    ++count;
    if (Kind_Of(u) == Term_Kind::Term_Application) {
      walk.push_back(Left(u));
      walk.push_back(Right(u));
    } else if (Kind_Of(u) == Term_Kind::Term_Lambda) {
      walk.push_back(Body(u));
    }
  }
  return count;
}

bool Occurs_Free(Term t, std::string_view text) {
  Names::Name n = Names::To_Name(text);
  return Free_In(t, n);
}

Names::Name_Array Free_References(Term t) {
  std::vector<Names::Name> result;
  Collect_Free(t, result);
  return Names::Name_Array(std::move(result), 1);
}

Term Rename_Free(Term t, const Rename_Function& rename) { return Rename(t, rename); }

std::string Show(Term t) {
  std::string text;
  Show_Into(t, text);
  return text;
}

}  // namespace Brontel::Calculus
