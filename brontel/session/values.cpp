// Host values: nodes are freed with an explicit list of the nodes to release,
// and printed with an explicit stack, so that nesting of any depth is safe.
#include "brontel/session/values.hpp"

#include <utility>

namespace Brontel::Values {

namespace {

// Gives up one reference to the node. Only when the count reaches zero are its elements queued,
// each queue entry standing for the one reference the parent held. A node listed twice in the same
// list is therefore queued twice and loses two counts. The work list lives on the heap, so deep
// nesting does not use up the native stack.
void Release(Value_Node* node) {
  std::vector<Value_Node*> pending{node};
  while (!pending.empty()) {
    Value_Node* n = pending.back();
    pending.pop_back();
    if (n == nullptr || --n->Refcount > 0) continue;
    // The last element first.
    for (auto it = n->Elements.begin(); it != n->Elements.end(); ++it) pending.push_back(*it);
    delete n;
  }
}

const Value_Node& Node_Of(const Value& v) {
  if (v.Node == nullptr) throw Kelm::Constraint_Error("a host value without a node");
  return *v.Node;
}

// The node starts with a count of 1, and that reference belongs to whoever passes it to
// Value::Adopt.
Value_Node* New_Node(Value_Kind kind) {
  auto* node = new Value_Node;
  node->Kind = kind;
  return node;
}

Value Aggregate(Value_Kind kind, const Value_Array& elements) {
  // Checks each element before anything is allocated or counted, so a value without a node throws
  // while all counts are still unchanged.
  for (const Value& e : elements) Node_Of(e);
  Value_Node* node = New_Node(kind);
  node->Count = elements.size();
  // With the room reserved, push_back below cannot reallocate, and so cannot throw after a count
  // was raised.
  node->Elements.reserve(elements.size());
  for (const Value& e : elements) {
    ++e.Node->Refcount;
    node->Elements.push_back(e.Node);
  }
  return Value::Adopt(node);
}

bool Is_Aggregate(const Value_Node& n) { return n.Kind == Value_Kind::List_Kind || n.Kind == Value_Kind::Tuple_Kind; }

bool Is_String_Node(const Value_Node& n) {
  if (n.Kind != Value_Kind::List_Kind) return false;
  // Only the direct elements are looked at. An empty list passes, as there is no element to
  // refuse.
  for (const Value_Node* e : n.Elements)
    if (e->Kind != Value_Kind::Character_Kind) return false;
  return true;
}

}  // namespace

Value::Value(const Value& other) : Node(other.Node) {
  if (Node != nullptr) ++Node->Refcount;
}
Value::Value(Value&& other) noexcept : Node(std::exchange(other.Node, nullptr)) {}
Value& Value::operator=(const Value& other) {
  // The new node is counted before the old one is released. On self-assignment a count of 1 goes
  // to 2 and back to 1; releasing first would delete the node still in use.
  if (other.Node != nullptr) ++other.Node->Refcount;
  Value_Node* old = std::exchange(Node, other.Node);
  if (old != nullptr) Release(old);
  return *this;
}
Value& Value::operator=(Value&& other) noexcept {
  if (this == &other) return *this;
  Value_Node* old = std::exchange(Node, std::exchange(other.Node, nullptr));
  if (old != nullptr) Release(old);
  return *this;
}
Value::~Value() {
  if (Node != nullptr) Release(Node);
}
// Does not raise the count: the caller's reference becomes the Value's, and its destructor gives
// it back. A caller with a borrowed pointer must count it first, as Element does.
Value Value::Adopt(Value_Node* node) {
  Value v;
  v.Node = node;
  return v;
}

Value Unit() { return Value::Adopt(New_Node(Value_Kind::Unit_Kind)); }

Value To_Value(std::int32_t integer) {
  Value_Node* node = New_Node(Value_Kind::Integer_Kind);
  node->Integer = integer;
  return Value::Adopt(node);
}

Value To_Value(bool boolean) {
  Value_Node* node = New_Node(Value_Kind::Boolean_Kind);
  node->Boolean = boolean;
  return Value::Adopt(node);
}

Value To_Value(char character) {
  Value_Node* node = New_Node(Value_Kind::Character_Kind);
  node->Character = character;
  return Value::Adopt(node);
}

Value To_Value(std::string_view text) {
  Value_Array characters;
  characters.reserve(text.size());
  for (char c : text) characters.push_back(To_Value(c));
  // List counts each character node a second time, and the array's destruction takes that back,
  // leaving the list as sole owner. Empty text gives an empty list.
  return List(characters);
}

Value List(const Value_Array& elements) { return Aggregate(Value_Kind::List_Kind, elements); }

Value Tuple(const Value_Array& elements) {
  Kelm::Require(elements.size() >= 2, "a tuple of fewer than two elements");
  return Aggregate(Value_Kind::Tuple_Kind, elements);
}

Value_Kind Kind(const Value& v) { return Node_Of(v).Kind; }

// The kind check matters because a node carries the fields of all kinds, and the unused ones keep
// their defaults; without it a list would read as 0.
std::int32_t To_Integer(const Value& v) {
  const Value_Node& n = Node_Of(v);
  Kelm::Require(n.Kind == Value_Kind::Integer_Kind, "To_Integer of a value that is not an integer");
  return n.Integer;
}

bool To_Boolean(const Value& v) {
  const Value_Node& n = Node_Of(v);
  Kelm::Require(n.Kind == Value_Kind::Boolean_Kind, "To_Boolean of a value that is not a Boolean");
  return n.Boolean;
}

char To_Character(const Value& v) {
  const Value_Node& n = Node_Of(v);
  Kelm::Require(n.Kind == Value_Kind::Character_Kind, "To_Character of a value that is not a character");
  return n.Character;
}

std::size_t Length(const Value& v) {
  const Value_Node& n = Node_Of(v);
  Kelm::Require(Is_Aggregate(n), "Length of a value that is neither a list nor a tuple");
  return n.Count;
}

Value Element(const Value& v, std::int64_t index) {
  const Value_Node& n = Node_Of(v);
  // Tested before the kind, so index 0 on an integer raises Constraint_Error, not the failed
  // precondition. It also makes the unsigned cast below exact, as the index is then at least 1.
  if (index < 1) throw Kelm::Constraint_Error("element index below 1");
  Kelm::Require(Is_Aggregate(n), "Element of a value that is neither a list nor a tuple");
  Kelm::Require(static_cast<std::uint64_t>(index) <= n.Count, "element index above the length");
  Value_Node* e = n.Elements[static_cast<std::size_t>(index - 1)];
  // The result holds its own reference, so it stays usable after the list or tuple it came from is
  // gone.
  ++e->Refcount;
  return Value::Adopt(e);
}

bool Is_String(const Value& v) { return Is_String_Node(Node_Of(v)); }

std::string To_String(const Value& v) {
  const Value_Node& n = Node_Of(v);
  Kelm::Require(Is_String_Node(n), "To_String of a value that is not a string");
  std::string text;
  for (const Value_Node* e : n.Elements) text += e->Character;
  return text;
}

std::string Image(const Value& v) {
  // Work items: a node to print, or a text to emit.
  struct Item {
    // A null Node marks a text item. The texts are string literals, so the pointers stay valid
    // while they wait on the stack.
    const Value_Node* Node;
    const char* Text;
  };
  std::string out;
  std::vector<Item> work{{&Node_Of(v), nullptr}};
  while (!work.empty()) {
    const Item item = work.back();
    work.pop_back();
    if (item.Node == nullptr) {
      out += item.Text;
      continue;
    }
    const Value_Node& n = *item.Node;
    switch (n.Kind) {
      case Value_Kind::Unit_Kind: out += "()"; break;
      case Value_Kind::Integer_Kind: out += std::to_string(n.Integer); break;
      case Value_Kind::Boolean_Kind: out += n.Boolean ? "True" : "False"; break;
      case Value_Kind::Character_Kind:
        out += '\'';
        out += n.Character;
        out += '\'';
        break;
      case Value_Kind::List_Kind:
      case Value_Kind::Tuple_Kind: {
        // The empty list also counts as a string, so the Count test makes it print as [] and not
        // as a pair of double quotes. A tuple of characters does not take this path and prints
        // element by element.
        if (n.Kind == Value_Kind::List_Kind && n.Count > 0 && Is_String_Node(n)) {
          out += '"';
          for (const Value_Node* e : n.Elements) out += e->Character;
          out += '"';
          break;
        }
        const bool list = n.Kind == Value_Kind::List_Kind;
        out += list ? "[" : "(";
        // The stack returns the last item pushed first, so the closing bracket goes in before the
        // elements and the elements from last to first. For [1,2] the pushes are "]", 2, "," and
        // 1, which come off as 1, ",", 2 and "]".
        work.push_back({nullptr, list ? "]" : ")"});
        // The test reads k before lowering it, so the body sees Count - 1 down to 0 and is skipped
        // for an empty list, with no wrap of the unsigned index.
        for (std::size_t k = n.Count; k-- > 0;) {
          work.push_back({n.Elements[k], nullptr});
          if (k > 0) work.push_back({nullptr, ","});
        }
        break;
      }
    }
  }
  return out;
}

}  // namespace Brontel::Values
