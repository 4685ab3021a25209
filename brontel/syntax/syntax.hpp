// The root of the surface syntax trees: every node's location, the literal classes, and the syntax allocator.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "brontel/core/allocator.hpp"
#include "kelm/base/line_sink.hpp"
#include "brontel/foundations/source.hpp"

namespace Brontel::Syntax {

// Every syntax node: its position in the source, as its builder received it.
class Instance {
 public:
  explicit Instance(const Source::Source_Location& location) : Location(location) {}
  virtual ~Instance() = default;

  Source::Source_Location Location;
};

// Shared by literal expressions and literal patterns, in this order.
enum class Literal_Class : std::uint8_t { Integer_Literal = 0, Character_Literal = 1, Float_Literal = 2, String_Literal = 3 };

// The process's one syntax allocator ("syntax allocator:"). Every node but an
// application expression goes through it; a prune releases them all at once.
Brontel::Allocator<Instance>& Allocator();

// A heap copy of the node, recorded and counted by the syntax allocator.
template <class Node>
Node* Allocate(const Node& node) {
  return Allocator().Allocate(node);
}
// A node that no prune may free.
void Keep(const Instance* node);
// Frees every recorded node that is not kept. No reference into a pruned
// tree may be used afterwards.
void Prune_Allocator();
// Application nodes are made on the general heap, outside the allocator's
// record and counters. They are held here and released, uncounted, by the
// prune after the recorded nodes, so that a long session does not gather
// every application it ever parsed; a kept one stays.
void Hold_Application(const Instance* node);
// The title line and the four counter lines, each to the sink.
void Report_Allocator(const Kelm::Line_Sink& put_line);

// The texts of the trees are made by one loop over an explicit stack, so a
// long spine cannot exhaust the native stack. A node lists its parts in
// order: texts, and children with the place they stand in.
enum class Show_Position : std::uint8_t { Top, Function, Argument };
// How tightly a node's text binds: an atom never needs parentheses, an
// application only as an argument, an open form (lambda, let, arrow) also as
// a function.
enum class Show_Level : std::uint8_t { Atom, Application, Open };

template <class Node>
struct Show_Part {
  std::string Text;
  const Node* Child = nullptr;
  Show_Position Position = Show_Position::Top;
};

template <class Node>
using Show_Parts = std::vector<Show_Part<Node>>;

// A name as the trees' texts write it in front of arguments: an operator in
// parentheses; "[]", "()" and the tuples are written that way already.
std::string Prefix_Name(const std::string& name);

// Node offers Show_Level Level() and void Parts(Show_Parts<Node>&).
template <class Node>
std::string Show_Tree(const Node& root) {
  std::string text;
  std::vector<Show_Part<Node>> stack;
  stack.push_back({{}, &root, Show_Position::Top});
  Show_Parts<Node> parts;
  while (!stack.empty()) {
    Show_Part<Node> part = std::move(stack.back());
    stack.pop_back();
    if (part.Child == nullptr) {
      text += part.Text;
      continue;
    }
    const Show_Level level = part.Child->Level();
    const bool parenthesised = (part.Position == Show_Position::Argument && level != Show_Level::Atom) ||
                               (part.Position == Show_Position::Function && level == Show_Level::Open);
    parts.clear();
    part.Child->Parts(parts);
    if (parenthesised) stack.push_back({")"});
    for (auto p = parts.rbegin(); p != parts.rend(); ++p) stack.push_back(std::move(*p));
    if (parenthesised) stack.push_back({"("});
  }
  return text;
}

// A literal's text as Haskell writes it: a character in quotes, a string in
// double quotes, with escapes for the characters that need them.
std::string Character_Image(std::int64_t code);
std::string String_Image(const std::string& text);
// The shown text of a literal of either tree, expression or pattern: its
// class, a character's code and the text it was written with.
std::string Literal_Image(Literal_Class literal_class, std::int64_t code, const std::string& image);
// A negative number is an application of the minus sign when it is shown.
Show_Level Literal_Level(const std::string& image);

}  // namespace Brontel::Syntax
