// The operator fixity table: one map of the compilation state from module-qualified operator keys to fixities.
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/scopes.hpp"
#include "brontel/parser/expressions.hpp"
#include "brontel/parser/lexical.hpp"

namespace Brontel::Parser::Expressions {

namespace {

// Source declarations and module image entries are written to one table; a reader turns an
// operator as written into a key, then takes that key's entry or a default. Writers and readers
// must arrive at the same key, so both qualify a module's own operator through the context's
// environment; without an environment the key is the bare text. A lookup sees the table as it
// stands at the call, so a fixity has to be entered before an expression that depends on it is
// resolved.
bool Begins_As_Constructor(std::string_view text) {
  return !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || text[0] == ':');
}

}  // namespace

Fixity_Maps& Fixity_Table() { return Compilation::Current_Part<Fixity_Maps>(); }

Fixity Default_Fixity(std::string_view key) {
  if (key == ":") return Fixity{Associativity::Right, 5, {}};
  return Fixity{Associativity::Left, 9, {}};
}

void Declare_Fixity(const Parse_Context& context, std::string_view name, Associativity associativity,
                    std::int32_t priority) {
  const std::string key = context.Env != nullptr ? context.Env->Qualified_Name(name) : std::string(name);
  Fixity_Maps& table = Fixity_Table();
  if (auto found = table.find(key); found != table.end()) {
    Lexical::Warning("redefinition of operator " + std::string(name));
    // emplace leaves an existing entry alone, so without this erase the first declaration would
    // stay in force despite the warning.
    table.erase(found);
  }
  table.emplace(key, Fixity{associativity, priority, context.Env != nullptr ? context.Env->Name() : std::string()});
}

void Set_Fixity(std::string_view name, std::string_view module, Associativity associativity, std::int32_t priority) {
  Fixity_Maps& table = Fixity_Table();
  table.erase(std::string(name));
  table.emplace(std::string(name), Fixity{associativity, priority, std::string(module)});
}

Fixity_Definition_Array Iterate_Fixities() {
  std::vector<Fixity_Definition> definitions;
  definitions.reserve(Fixity_Table().size());
  for (const auto& [key, fixity] : Fixity_Table())
    definitions.push_back(Fixity_Definition{key, fixity.Module, fixity.Associativity, fixity.Priority});
  return Fixity_Definition_Array(std::move(definitions));
}

std::string Fixity_Key(const Parse_Context& context, std::string_view op) {
  if (context.Env == nullptr) return std::string(op);
  if (Scopes::Is_Qualified(op)) {
    // A text that is already a key needs no resolving. Otherwise the scope resolves the qualifier,
    // looking in the constructor or the value space by the first character after it.
    if (context.Scope == nullptr || Fixity_Table().contains(std::string(op))) return std::string(op);
    const Scopes::Name_Space space = Begins_As_Constructor(Unqualified_Name(op)) ? Scopes::Name_Space::Constructor_Space
                                                                                 : Scopes::Name_Space::Value_Space;
    std::string resolved;
    std::string message;  // an unknown qualifier is reported where the operator is read
    context.Scope->Resolve(op, space, resolved, message);
    return resolved;
  }
  const std::string full = context.Env->Global_Name(op, Environment::Namespace::Value_Names);
  // An empty result or the bare operator is not taken as a key; the operator then counts as the
  // current module's own, under the key Declare_Fixity stores.
  if (!full.empty() && full != op) return full;
  return context.Env->Qualified_Name(op);
}

Fixity Get_Fixity(std::string_view key) {
  const Fixity_Maps& table = Fixity_Table();
  if (auto found = table.find(std::string(key)); found != table.end()) return found->second;
  return Default_Fixity(key);
}

std::int32_t Fixity_Priority(const Parse_Context& context, std::string_view op) {
  return Get_Fixity(Fixity_Key(context, op)).Priority;
}

}  // namespace Brontel::Parser::Expressions
