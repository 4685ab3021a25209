// The compilation state's table of type synonyms and their expansion.
#include "brontel/foundations/core_type_synonyms.hpp"

#include <string>
#include <vector>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Type_Synonyms {

namespace {

// Keeps the compilation state's type synonyms in one table and replaces a synonym application at
// the head of a type by its definition. Declare turns parameters into generic types by position
// and passes the result to Add; Expand later puts the actual arguments in their place. Expand
// looks names up through Resolve, which also tries the current module's qualified name, while the
// other queries need the exact name.
struct Synonym {
  Names::Name Name;
  std::int32_t Arity;
  Types::Reference Definition;
};

using Synonym_Vectors = std::vector<Synonym>;

// Entries are overwritten in place; a module's go when it is loaded again.
Synonym_Vectors& Table() { return Compilation::Current_Part<Synonym_Vectors>(); }

// The pointer leads into the table's vector, so it holds only until an entry is appended or
// erased.
Synonym* Find(Names::Name name) {
  for (Synonym& entry : Table())
    if (entry.Name == name) return &entry;
  return nullptr;
}

const Synonym& Entry(Names::Name name) {
  const Synonym* entry = Find(name);
  Kelm::Require(entry != nullptr, "not a type synonym");
  return *entry;
}

// A node that is not an application: a parameter becomes its generic type.
Types::Reference Convert_Leaf(Types::Reference t, const Names::Name_Array& parameters) {
  if (t->Is_Variable()) {
    const std::vector<Names::Name>& names = parameters.Elements();
    // Generic indices start at 1: with parameters a and b, b is found at i = 1 and becomes generic
    // 2.
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == t->Variable().Id()) return Types::Generic_Type(static_cast<std::int32_t>(i + 1));
  }
  return t;
}

// Every application is made anew, left side before right; the walk keeps
// its own stack, since a synonym's type nests as deeply as it is written.
Types::Reference Convert(Types::Reference t, const Names::Name_Array& parameters) {
  struct Frame {
    Types::Reference Type;
    int Visited;  // sides done
  };
  std::vector<Frame> work{{t, 0}};
  std::vector<Types::Reference> done;
  while (!work.empty()) {
    Frame& f = work.back();
    const Types::Reference u = f.Type;
    if (!u->Is_Application()) {
      done.push_back(Convert_Leaf(u, parameters));
      work.pop_back();
    } else if (f.Visited < 2) {
      const Types::Reference next = f.Visited == 0 ? u->Left() : u->Right();
      // Counted before the push, which may move the frames and leave f dangling.
      ++f.Visited;
      work.push_back({next, 0});
    } else {
      const Types::Reference r = done.back();
      done.pop_back();
      // The left result lies just beneath the right one, because the left side was finished first.
      done.back() = Types::Application(done.back(), r);
      work.pop_back();
    }
  }
  return done.back();
}

// The synonym a constructor name stands for in the module being compiled.
const Synonym* Resolve(Names::Name name) {
  if (const Synonym* entry = Find(name)) return entry;
  const std::string text = Names::To_String(name);
  const std::string module = Prelude_Names::Current_Module();
  // A name with a dot gets no second try. In module M, a plain T that is not in the table itself
  // is looked up as M.T.
  if (text.find('.') != std::string::npos || module.empty()) return nullptr;
  return Find(Names::To_Name(module + "." + text));
}

constexpr int Max_Arguments = 32;

}  // namespace

void Declare(Names::Name name, const Names::Name_Array& parameters, Types::Reference type) {
  Kelm::Require(type != nullptr, "Declare of a synonym without a type");
  Add(name, static_cast<std::int32_t>(parameters.Length()), Convert(type, parameters));
}

void Add(Names::Name name, std::int32_t arity, Types::Reference definition) {
  Kelm::Require(name > 0, "type synonym with a name that is not positive");
  Kelm::Require(arity >= 0, "type synonym with a negative arity");
  Kelm::Require(definition != nullptr, "type synonym without a definition");
  if (Synonym* entry = Find(name)) {
    *entry = {name, arity, definition};
    return;
  }
  Table().push_back({name, arity, definition});
}

void Forget_Module(std::string_view module) {
  Synonym_Vectors& table = Table();
  std::erase_if(table, [module](const Synonym& entry) {
    const std::string name = Names::To_String(entry.Name);
    // For module A.B this removes A.B.T but keeps A.B.C.T, which has a further dot, and A.BC.T,
    // which has no dot after the prefix. The size test comes first so that the index is in range.
    return name.size() > module.size() + 1 && name.starts_with(module) && name[module.size()] == '.' &&
           name.find('.', module.size() + 1) == std::string::npos;
  });
}

bool Is_Synonym(Names::Name name) { return Find(name) != nullptr; }

std::int32_t Arity(Names::Name name) { return Entry(name).Arity; }

Types::Reference Definition(Names::Name name) { return Entry(name).Definition; }

Types::Reference Expand(Types::Reference t) {
  Kelm::Require(t != nullptr, "Expand of a null type");
  // The arguments nearest the head come last in the walk.
  Types::Reference arguments[Max_Arguments];
  int n = 0;
  Types::Reference head = t;
  while (head->Is_Application()) {
    // Reached on meeting a 33rd argument; a spine of exactly 32 is still expanded.
    if (n == Max_Arguments) return t;
    arguments[n++] = head->Right();
    head = head->Left();
  }
  if (!head->Is_Constructor()) return t;
  const Synonym* entry = Resolve(head->Constructor().Id());
  // With too few arguments some generic types of the definition would have no actual type.
  if (entry == nullptr || n < entry->Arity) return t;
  std::vector<Types::Reference> actuals;
  actuals.reserve(static_cast<std::size_t>(entry->Arity));
  // For S a b c with arity 2 the array holds c, b, a, so the actuals are arguments[2] and
  // arguments[1], that is a and b; the loop below then applies the result to c.
  for (int i = 0; i < entry->Arity; ++i) actuals.push_back(arguments[n - 1 - i]);
  Types::Reference result = Types::Instantiate(entry->Definition, Types::Type_Array(std::move(actuals)));
  for (int i = entry->Arity; i < n; ++i) result = Types::Application(result, arguments[n - 1 - i]);
  return result;
}

}  // namespace Brontel::Core::Type_Synonyms
