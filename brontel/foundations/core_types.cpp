// Type nodes: construction in the type pool, the predefined types, the fixed text and the walks.
#include "brontel/foundations/core_types.hpp"

#include <algorithm>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Types {

// Makes nodes: in the pool, on the heap for the predefined ones, or as values.
struct Node_Factory {
  // Each call makes a new node, even for contents met before, so equal types may have different
  // addresses and Equal has to compare structure.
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

// One set of nodes serves the whole process. Show_Into and Is_Function recognise List and Arrow by
// address, so these nodes must not be made a second time.
struct Predefined_Types {
  Reference Unit, Error, Char, Int, Integer, Float, Double, List, Arrow, Pair, String;
};

Reference Predefined_Constructor(const char* name, Kinds::Kind kind) {
  const Core::Tycons::Instance tycon = Core::Tycons::Tycon(Names::To_Name(name), kind);
  return Node_Factory::Make_Predefined(Type_Tag::TCON, tycon.Id(), tycon.Kind(), nullptr, nullptr);
}

// The set is built on the first call; initialisation of a static local runs once, even when
// several threads arrive together.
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
    // Made last, since it refers to the List and Char nodes set above.
    t->String = Node_Factory::Make_Predefined(Type_Tag::TAPP, 0, 0, t->List, t->Char);
    return t;
  }();
  return *types;
}

// Hands its argument back, so that a check can stand inside an expression.
Reference Checked(Reference t) {
  Kelm::Require(t != nullptr, "null type reference");
  return t;
}

// An application whose left side is an application of the arrow node itself.
bool Is_Function(Reference t) {
  // The arrow is compared by address: an equal constructor node made elsewhere does not count.
  return t->Is_Application() && t->Left()->Is_Application() && t->Left()->Left() == Predefined().Arrow;
}

}  // namespace

// Counts the arguments on the spine and then tests the head's name: (,,) applied to three types
// gives 3, but applied to two gives 0, because only a saturated tuple counts.
std::int64_t Tuple_Arity(Reference t) {
  Checked(t);
  std::int64_t n = 0;
  while (t->Is_Application()) {
    ++n;
    t = t->Left();
  }
  if (!t->Is_Constructor() || n < 2) return 0;
  const std::string s = Names::To_String(t->Constructor_Name());
  // A tuple of n parts has n - 1 commas and two parentheses, so its name has n + 1 characters.
  if (static_cast<std::int64_t>(s.size()) != n + 1 || s.front() != '(' || s.back() != ')') return 0;
  // Needed beside the length test: (->) also has four characters and parentheses, and would
  // otherwise pass with three arguments.
  if (!std::all_of(s.begin() + 1, s.end() - 1, [](char c) { return c == ','; })) return 0;
  return n;
}

namespace {

// The text of a node that is not an application.
std::string Leaf_Text(Reference t) {
  switch (t->Tag()) {
    case Type_Tag::TCON:
      return Names::To_String(t->Constructor().Id());
    case Type_Tag::TVAR:
      return Names::To_String(t->Variable().Id());
    case Type_Tag::TGEN:
      // 96 + 159 is 255, the largest value one byte holds.
      Kelm::Require(t->Index() <= 159, "Show of a generic type whose index is above 159");
      // Index 1 gives a (97) and 26 gives z (122); higher ones give the bytes that follow.
      return std::string(1, static_cast<char>(static_cast<unsigned char>(96 + t->Index())));
    case Type_Tag::TAPP:
      break;
  }
  throw Kelm::Constraint_Error("type node of an unknown form");
}

// The fixed text, written with a stack of what is still to come. An
// application spine is taken whole: of its levels (the head applied to its
// first j arguments), only one can print in a form of its own (a tuple, a
// list, a function type); the levels above it add one argument each.
void Show_Into(Reference t, std::string& text) {
  struct Item {
    Reference Type;
    const char* Text;  // written as it is when not null
  };
  std::vector<Item> work{{t, nullptr}};
  std::vector<Reference> arguments;
  // The stack gives back the last item first, so each form below is pushed in the reverse of its
  // reading order. Only the pointer is kept, so the text must outlive the walk, as a literal does.
  const auto put = [&](const char* literal) { work.push_back({nullptr, literal}); };
  const auto show = [&](Reference r) { work.push_back({r, nullptr}); };
  while (!work.empty()) {
    const Item item = work.back();
    work.pop_back();
    if (item.Text != nullptr) {
      text += item.Text;
      continue;
    }
    if (!item.Type->Is_Application()) {
      text += Leaf_Text(item.Type);
      continue;
    }
    arguments.clear();
    Reference head = item.Type;
    // The walk meets the outermost argument first; the reversal puts them in written order, so
    // that arguments[0] is the one next to the head.
    for (; head->Is_Application(); head = head->Left()) arguments.push_back(head->Right());
    std::reverse(arguments.begin(), arguments.end());
    const std::size_t k = arguments.size();
    enum class Form { Plain, Tuple, List, Function } form = Form::Plain;
    std::size_t level = 0;
    if (head->Is_Constructor()) {
      const std::string name = Names::To_String(head->Constructor_Name());
      // The guard keeps the unsigned subtraction from wrapping for names shorter than two
      // characters.
      const std::size_t commas = name.size() >= 2 ? name.size() - 2 : 0;
      // With (,) a b c the level is 2 and the text is (a,b) c; with (,) a the tuple lacks an
      // argument and the plain form is used.
      if (commas >= 1 && commas + 1 <= k && name.front() == '(' && name.back() == ')' &&
          std::all_of(name.begin() + 1, name.end() - 1, [](char c) { return c == ','; })) {
        form = Form::Tuple;
        level = commas + 1;
      }
    }
    // An application has at least one argument, so the list form needs no test of k. The arrow
    // needs two: with one it prints in plain form.
    if (head == Predefined().List) {
      form = Form::List;
      level = 1;
    } else if (head == Predefined().Arrow && k >= 2) {
      form = Form::Function;
      level = 2;
    }
    // Pushed last first: the arguments above the level, then the level.
    for (std::size_t m = k; m > level; --m) {
      const Reference a = arguments[m - 1];
      // An argument that is an application gets parentheses whatever its own form, so Maybe
      // applied to a list of Char prints as Maybe ([Char]).
      if (a->Is_Application()) {
        put(")");
        show(a);
        put(" (");
      } else {
        show(a);
        put(" ");
      }
    }
    switch (form) {
      case Form::Plain:
        show(head);
        break;
      case Form::Tuple:
        put(")");
        // The test comes before the decrement, so the unsigned counter stops at 0. For two parts
        // the pushes are ), b, comma, a and (, which read back as (a,b).
        for (std::size_t c = level; c-- > 0;) {
          show(arguments[c]);
          if (c > 0) put(",");
        }
        put("(");
        break;
      case Form::List:
        put("]");
        show(arguments[0]);
        put("[");
        break;
      case Form::Function:
        show(arguments[1]);
        // Only the left side needs parentheses: (a -> b) -> c differs from a -> b -> c, where the
        // arrow groups to the right.
        if (Is_Function(arguments[0])) {
          put(") -> ");
          show(arguments[0]);
          put("(");
        } else {
          put(" -> ");
          show(arguments[0]);
        }
        break;
    }
  }
}

// The node rebuilt bottom-up, left side before right, with every node that
// is not an application replaced by Leaf (u); where nothing changes below a
// node, the node itself is kept. Every application's result goes into the
// table, and one found there is not walked again: a shared part is rebuilt
// once. (Leaves cost no more than a lookup and are not kept.)
template <class Leaf_Function>
Reference Rebuild(Reference t, const Leaf_Function& leaf, Node_Table& done_nodes,
                  std::vector<Substituter::Frame>& work, std::vector<Reference>& results) {
  if (!t->Is_Application()) return leaf(t);
  // The table may already hold this node from an earlier call that used the same table.
  if (const Reference* known = done_nodes.Find({t})) return *known;
  // The caller lends both vectors so that their storage is reused; an earlier call leaves its last
  // result behind, hence the clearing.
  work.clear();
  results.clear();
  work.push_back({t, 0});
  while (!work.empty()) {
    Substituter::Frame& f = work.back();
    const Reference u = f.Type;
    if (!u->Is_Application()) {
      results.push_back(leaf(u));
      work.pop_back();
      continue;
    }
    if (f.Visited == 0) {
      // Looked up on the first visit only, before either side is pushed; later visits belong to a
      // node already being rebuilt.
      if (const Reference* known = done_nodes.Find({u})) {
        results.push_back(*known);
        work.pop_back();
        continue;
      }
    }
    if (f.Visited < 2) {
      const Reference next = f.Visited == 0 ? u->Left() : u->Right();
      // The push below may move the frames, so f must not be used after it.
      ++f.Visited;
      work.push_back({next, 0});
    } else {
      const Reference r = results.back();
      results.pop_back();
      const Reference l = results.back();
      // Sides are compared by address. With a bound to Int, a -> [Char] gets new applications on
      // the way to a, but its [Char] node is kept and takes no new storage.
      const Reference rebuilt = l == u->Left() && r == u->Right() ? u : Application(l, r);
      results.back() = rebuilt;
      // Results are kept by node, so the leaf function must give the same answers for as long as
      // the table is in use.
      done_nodes.Insert({u}, rebuilt);
      work.pop_back();
    }
  }
  return results.back();
}

}  // namespace

std::string Instance::Show() const {
  std::string text;
  Show_Into(this, text);
  return text;
}

// For a variable the first value is the name and the second its kind.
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
  // A variable head and a generic head both fail, each with its own message; any number of
  // arguments above a constructor is allowed.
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
      // Generic nodes carry no kind of their own; Generic_Type stores 0 in that place.
      return Kinds::Star;
    case Type_Tag::TAPP:
      break;
  }
  // Down the spine to the head, then one kind function per argument.
  std::size_t arguments = 0;
  Reference head = this;
  for (; head->Is_Application(); head = head->Left_Value) ++arguments;
  // This calls Kind again only once, because the head is not an application.
  Kinds::Kind kind = head->Kind();
  // For (->) applied to one type, one step takes * -> * -> * to * -> *.
  for (; arguments > 0; --arguments) kind = Kinds::Right(kind);
  return kind;
}

bool Instance::Contains(const Core::Tyvars::Instance& v) const {
  // A shared application is searched once.
  Node_Tables::Table<Node_Tables::One_Node, bool> seen;
  std::vector<Reference> work{this};
  while (!work.empty()) {
    const Reference t = work.back();
    work.pop_back();
    // Matched by name alone; the kind of v plays no part.
    if (t->Tag_Value == Type_Tag::TVAR && t->First_Value == v.Id()) return true;
    if (t->Tag_Value == Type_Tag::TAPP && seen.Insert_New({t})) {
      work.push_back(t->Right_Value);
      work.push_back(t->Left_Value);
    }
  }
  return false;
}

Core::Tyvars::Tyvar_Array Instance::Tyvars() const {
  if (Tag_Value == Type_Tag::TVAR) return Core::Tyvars::Tyvar_Array({Variable()});
  // Left to right, each name at its first occurrence. A shared application
  // met again adds nothing: its variables came at its first occurrence,
  // which is further left.
  std::vector<Core::Tyvars::Instance> found;
  std::unordered_set<Names::Name> names;
  Node_Tables::Table<Node_Tables::One_Node, bool> seen;
  std::vector<Reference> work{this};
  while (!work.empty()) {
    const Reference t = work.back();
    work.pop_back();
    if (t->Tag_Value == Type_Tag::TVAR) {
      if (names.insert(t->First_Value).second) found.push_back(t->Variable());
    } else if (t->Tag_Value == Type_Tag::TAPP && seen.Insert_New({t})) {
      // The right side is pushed first so that the left is walked first, which gives the
      // left-to-right order of the result.
      work.push_back(t->Right_Value);
      work.push_back(t->Left_Value);
    }
  }
  return Core::Tyvars::Tyvar_Array(std::move(found));
}

Reference Instance::Apply(const Substitutions::Instance& s) const {
  if (Substitutions::Is_Empty(s)) return this;  // spares a walk per level of a deep unification
  if (!Is_Application()) {
    if (!Is_Variable()) return this;
    // The bound type is returned as it is, without applying s to it: under {a:b;b:Int}, a becomes
    // b and not Int.
    const Reference bound = Substitutions::Lookup(s, First_Value);
    return bound != nullptr ? bound : this;
  }
  Substituter substituter(s);
  return substituter.Apply(this);
}

// Done_Nodes keeps results between calls, so parts shared by several types are rebuilt once; they
// hold only while S keeps the same bindings.
Reference Substituter::Apply(Reference t) {
  Kelm::Require(t != nullptr, "null type reference");
  return Rebuild(
      t,
      [this](Reference u) {
        if (!u->Is_Variable()) return u;
        const Reference bound = Substitutions::Lookup(S, u->Variable().Id());
        return bound != nullptr ? bound : u;
      },
      Done_Nodes, Work, Results);
}

// Replace is called for each variable leaf met, which may be several times for one name, so it has
// to answer consistently.
Reference Variable_Replacer::Apply(Reference t) {
  Kelm::Require(t != nullptr, "null type reference");
  return Rebuild(
      t, [this](Reference u) { return u->Is_Variable() ? Replace(u) : u; }, Done_Nodes, Work, Results);
}

// Goes node first, then left, then right. Unlike Contains it keeps no table of nodes seen, so the
// procedure is called for a shared part at each occurrence.
void Instance::Visit(const std::function<void(const Traverseable::Abstraction&)>& procedure) const {
  std::vector<Reference> work{this};
  while (!work.empty()) {
    const Reference t = work.back();
    work.pop_back();
    procedure(*t);
    if (t->Is_Application()) {
      work.push_back(t->Right_Value);
      work.push_back(t->Left_Value);
    }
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

// Kinds are not checked here; Kind works out an application's kind from its head when asked.
Reference Application(Reference left, Reference right) {
  Kelm::Require(left != nullptr && right != nullptr, "application with a null side");
  return Node_Factory::Make(Type_Tag::TAPP, 0, 0, left, right);
}

// Built on the predefined arrow node, which is what lets Show print the infix form.
Reference Function_Type(Reference a, Reference b) { return Application(Application(Arrow_Type(), a), b); }

Reference Pair_Type(Reference a, Reference b) { return Application(Application(Pair_Type_Constructor(), a), b); }

Reference List_Of(Reference t) { return Application(List_Type_Constructor(), t); }

// Makes a new node even for a predefined name. Equal matches the two by name, but tests by address
// tell them apart.
Reference Constructor_Type(const Core::Tycons::Instance& tycon) {
  return Node_Factory::Make(Type_Tag::TCON, tycon.Id(), tycon.Kind(), nullptr, nullptr);
}

// The index is the position, counted from 1, that Instantiate looks up in its array.
Reference Generic_Type(std::int32_t index) {
  Kelm::Require(index > 0, "generic type with an index that is not positive");
  return Node_Factory::Make(Type_Tag::TGEN, index, 0, nullptr, nullptr);
}

Reference Variable_Type(const Core::Tyvars::Instance& tyvar) {
  return Node_Factory::Make(Type_Tag::TVAR, tyvar.Id(), tyvar.Kind(), nullptr, nullptr);
}

Reference Fresh_Variable() { return Variable_Type(Core::Tyvars::Fresh_Tyvar(Kinds::Star)); }

bool Equal(Reference a, Reference b) {
  // A pair of applications met again is not compared again: the first
  // meeting compares it, and any difference there ends the walk.
  Node_Tables::Table<Node_Tables::Two_Nodes, bool> seen;
  std::vector<std::pair<Reference, Reference>> work{{a, b}};
  while (!work.empty()) {
    const auto [x, y] = work.back();
    work.pop_back();
    // Checked before the address comparison, so that two null references fail instead of counting
    // as equal.
    Checked(x);
    Checked(y);
    if (x == y) continue;  // nodes never change: a shared part is equal to itself
    if (x->Tag() != y->Tag()) return false;
    switch (x->Tag()) {
      case Type_Tag::TCON:
        // Kinds are not compared: constructors of one name are equal, and so are variables below.
        if (x->Constructor().Id() != y->Constructor().Id()) return false;
        break;
      case Type_Tag::TVAR:
        if (x->Variable().Id() != y->Variable().Id()) return false;
        break;
      case Type_Tag::TGEN:
        if (x->Index() != y->Index()) return false;
        break;
      case Type_Tag::TAPP:
        if (!seen.Insert_New({x, y})) break;
        work.push_back({x->Right(), y->Right()});
        work.push_back({x->Left(), y->Left()});
        break;
    }
  }
  return true;
}

// True when the head is a variable or a generic type: m a passes, Maybe a does not.
bool In_Head_Normal_Form(Reference t) {
  Checked(t);
  while (t->Is_Application()) t = t->Left();
  return !t->Is_Constructor();
}

Reference Instantiate(Reference t, const Type_Array& ts) {
  Checked(t);
  // The table is local because its results hold for this ts alone.
  Node_Table done_nodes;
  std::vector<Substituter::Frame> work;
  std::vector<Reference> results;
  // Elements of ts go in as they are, and generic types inside them are not replaced in turn. The
  // array must reach the highest index that t uses.
  return Rebuild(
      t, [&](Reference u) { return u->Tag() == Type_Tag::TGEN ? Checked(ts(u->Index())) : u; }, done_nodes, work,
      results);
}

// Going through Tycon applies its checks of name and kind before the node is made.
Instance Constructor_Value(Names::Name id, Kinds::Kind kind) {
  const Core::Tycons::Instance tycon = Core::Tycons::Tycon(id, kind);
  return Node_Factory::Make_Value(tycon.Id(), tycon.Kind());
}

bool Is_Basic_Type_Name(std::string_view text) {
  return text == "Char" || text == "Int" || text == "Integer" || text == "Float" || text == "Double";
}

}  // namespace Brontel::Core::Types
