// Interfaces as data, and their operations resolved when the program is compiled.
//
// An interface is described once (kelm/invocation/interfaces/): its short name,
// its parents and its own remote operations in declaration order. Everything
// the wire protocol needs follows from that: the ancestor order, the method
// list and the method index of every operation. The clients and the host
// services both name an operation by its typed Operation, so that a misspelt
// name does not compile and no index is looked up by name at run time:
//
//   namespace Remote {
//   using Entry_Name = Objects::Operation<Description, "Entry_Name", Messages::Text(Messages::Index)>;
//   }
//   static_assert(Objects::Method_Index_In<Files::Directory::Description, Remote::Entry_Name> == 1);
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

namespace Kelm::Interfaces::Objects {

// An interface as data; declare each as an inline constexpr object in its
// description header.
struct Interface_Description {
  std::string_view Short_Name;                           // "Files.Directory"
  std::span<const Interface_Description* const> Parents;  // in declaration order
  std::span<const std::string_view> Operations;           // its own remote operations
};

// Whether A and B are one interface. The compiler does not compare the
// addresses of two constants while it compiles, so there their names are
// compared: every interface of the system has a name of its own.
constexpr bool Same(const Interface_Description* a, const Interface_Description* b) {
  if (std::is_constant_evaluated()) return a->Short_Name == b->Short_Name;
  return a == b;
}

// The most ancestors an interface may have; more fails to compile.
inline constexpr std::size_t Max_Ancestors = 16;

// The ancestors of an interface in ancestor order: each parent's own ancestors
// before the parent, parents in declaration order, each interface once.
struct Ancestor_List {
  std::array<const Interface_Description*, Max_Ancestors> Items{};
  std::size_t Count = 0;

  constexpr bool Holds(const Interface_Description* interface) const {
    for (std::size_t i = 0; i < Count; ++i)
      if (Same(Items[i], interface)) return true;
    return false;
  }
};

// A depth-first walk with its own stack: an interface is listed once all of
// its parents are.
constexpr Ancestor_List Ancestors_Of(const Interface_Description& interface) {
  struct Frame {
    const Interface_Description* Node = nullptr;
    std::size_t Next = 0;
  };
  Ancestor_List list;
  std::array<Frame, Max_Ancestors + 1> stack{};
  std::size_t depth = 0;
  stack[depth++] = Frame{&interface, 0};
  while (depth > 0) {
    Frame& top = stack[depth - 1];
    if (top.Next < top.Node->Parents.size()) {
      if (depth == stack.size()) throw "an interface nested deeper than Max_Ancestors";
      stack[depth++] = Frame{top.Node->Parents[top.Next++], 0};
      continue;
    }
    const Interface_Description* done = top.Node;
    --depth;
    if (depth == 0 || list.Holds(done)) continue;
    if (list.Count == Max_Ancestors) throw "an interface with more than Max_Ancestors ancestors";
    list.Items[list.Count++] = done;
  }
  return list;
}

// Where one interface of a method list begins: Owner's operations are the
// method indexes First .. First + its operation count - 1. Ancestor is the
// ancestor number that reaches Owner (from 1), 0 for the interface itself.
struct Owner_Entry {
  const Interface_Description* Owner = nullptr;
  std::size_t Ancestor = 0;
  std::size_t First = 0;
};

// An interface's method list in brief, computed at compile time: its
// ancestors in ancestor order and the interface itself last.
struct Compiled_Layout {
  const Interface_Description* Interface = nullptr;
  std::span<const Owner_Entry> Owners;
  std::size_t Method_Count = 0;

  // The place of Owner's entry; the number of entries when Owner is neither
  // the interface nor an ancestor.
  constexpr std::size_t Place(const Interface_Description& owner) const {
    for (std::size_t i = 0; i < Owners.size(); ++i)
      if (Same(Owners[i].Owner, &owner)) return i;
    return Owners.size();
  }
  // The entry of Owner; null when it has none.
  const Owner_Entry* Find(const Interface_Description& owner) const {
    const std::size_t place = Place(owner);
    return place < Owners.size() ? &Owners[place] : nullptr;
  }
};

template <const Interface_Description& Interface>
struct Compiled {
  static constexpr Ancestor_List Ancestors = Ancestors_Of(Interface);
  static constexpr std::array<Owner_Entry, Ancestors.Count + 1> Owners = [] {
    std::array<Owner_Entry, Ancestors.Count + 1> owners{};
    std::size_t first = 0;
    for (std::size_t k = 0; k < Ancestors.Count; ++k) {
      owners[k] = Owner_Entry{Ancestors.Items[k], k + 1, first};
      first += Ancestors.Items[k]->Operations.size();
    }
    owners[Ancestors.Count] = Owner_Entry{&Interface, 0, first};
    return owners;
  }();
  static constexpr Compiled_Layout Layout{&Interface, Owners,
                                          Owners.back().First + Interface.Operations.size()};
};

// The compiled layout of Interface.
template <const Interface_Description& Interface>
inline constexpr const Compiled_Layout& Layout_Of = Compiled<Interface>::Layout;

// The index of Name among Interface's own operations; their count when it has none.
constexpr std::size_t Own_Operation(const Interface_Description& interface, std::string_view name) {
  for (std::size_t i = 0; i < interface.Operations.size(); ++i)
    if (interface.Operations[i] == name) return i;
  return interface.Operations.size();
}

// An operation name as a template argument.
template <std::size_t N>
struct Operation_Name {
  char Text[N]{};
  consteval Operation_Name(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) Text[i] = text[i];
  }
  constexpr std::string_view View() const { return std::string_view(Text, N - 1); }
};

// Name is one of Interface's own operations.
template <const Interface_Description& Interface, Operation_Name Name>
concept Named_Operation_Of_The_Interface = Own_Operation(Interface, Name.View()) < Interface.Operations.size();

// One remote operation of Owner, with the types of its request and reply as a
// function type (Messages::Text(Messages::Index): an index sent, a text
// answered). Naming it with a name the interface does not have fails to
// compile, even where the operation is only declared.
template <const Interface_Description& Owner_Interface, Operation_Name Operation_Text, typename Operation_Signature>
  requires Named_Operation_Of_The_Interface<Owner_Interface, Operation_Text>
struct Operation {
  static constexpr const Interface_Description& Owner = Owner_Interface;
  static constexpr std::string_view Name = Operation_Text.View();
  static constexpr std::size_t Own_Index = Own_Operation(Owner_Interface, Name);
  using Signature = Operation_Signature;
};

// The method index of Op in the method list of Interface, which must have Op's
// interface as itself or an ancestor.
template <const Interface_Description& Interface, typename Op>
inline constexpr std::size_t Method_Index_In = [] {
  const Compiled_Layout& layout = Layout_Of<Interface>;
  const std::size_t place = layout.Place(Op::Owner);
  if (place == layout.Owners.size()) throw "the operation's interface is not among the interface's ancestors";
  return layout.Owners[place].First + Op::Own_Index;
}();

}  // namespace Kelm::Interfaces::Objects
