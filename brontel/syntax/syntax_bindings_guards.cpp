// Lowering of guards and nested patterns into chains of local definitions that fall through to one another.
#include "brontel/syntax/syntax_bindings_guards.hpp"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "brontel/foundations/prelude_names.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Bindings::Guards {

namespace {

std::string Fresh_Text() { return Names::To_String(Names::New_Name()); }

// The value of an integer image as the lexer may keep it: an optional "-",
// then decimal digits, or 0x/0o/0b and digits of that base, single
// underscores between digits. None when it is not such a number or does
// not fit in 64 bits.
std::optional<std::string> Integer_Value_Text(std::string_view image) {
  bool negative = false;
  if (!image.empty() && image.front() == '-') {
    negative = true;
    image.remove_prefix(1);
  }
  unsigned base = 10;
  if (image.size() > 2 && image[0] == '0') {
    const char b = image[1];
    if (b == 'x' || b == 'X') base = 16;
    if (b == 'o' || b == 'O') base = 8;
    if (b == 'b' || b == 'B') base = 2;
    if (base != 10) image.remove_prefix(2);
  }
  if (image.empty()) return std::nullopt;
  std::uint64_t value = 0;
  bool after_digit = false;
  for (const char c : image) {
    if (c == '_' && after_digit) {
      after_digit = false;
      continue;
    }
    unsigned digit = 16;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    if (digit >= base) return std::nullopt;
    if (value > (UINT64_MAX - digit) / base) return std::nullopt;
    value = value * base + digit;
    after_digit = true;
  }
  if (!after_digit) return std::nullopt;
  if (value == 0) negative = false;
  return (negative ? "-" : "") + std::to_string(value);
}

// The rest of a row: every pattern but the first.
Binding_Record Without_First(const Binding_Record& row) {
  std::vector<const Patterns::Instance*> rest(row.Pats.Elements().begin() + 1, row.Pats.Elements().end());
  return Binding_Record{row.Pat_Count - 1, Pattern_Array(std::move(rest)), row.Expr, row.Fallthrough};
}

Pattern_Array One_Pattern(const Patterns::Instance* pattern) { return Pattern_Array({pattern}); }

// The state of one full lowering that every equation's Lower reads.
struct Lowering_State {
  Source::Source_Location Loc;
  std::int32_t Arity = 0;
  std::vector<std::string> Arg_Names;  // element k - 1 is argument k
  std::vector<std::string> Eq_Names;   // element i - 1 is equation i; the last one is the final error
};

struct Check {
  std::string Var;
  const Patterns::Instance* Pat = nullptr;
};
struct Alias {
  std::string Name;
  std::string Var;
};

// One equation as a definition that matches its patterns one at a time and
// evaluates the definition Eq_Names (next) when any of them fails.
Expressions::Reference Lower(const Lowering_State& state, const Binding_Record& equation, std::size_t next) {
  const Source::Source_Location& loc = state.Loc;
  const std::string& fall_to = state.Eq_Names.at(next - 1);
  Expressions::Reference body = equation.Expr;
  if (!equation.Fallthrough.empty())
    body = Let_Binding(loc, equation.Fallthrough, Expressions::Variable(loc, fall_to), body);

  std::vector<Check> checks;
  for (std::int32_t k = 1; k <= state.Arity; ++k)
    checks.push_back({state.Arg_Names[static_cast<std::size_t>(k - 1)], equation.Pats(k)});
  std::vector<Alias> aliases;
  // The vector grows while it is walked: sub-patterns taken out of a
  // constructor become checks of their own, level by level.
  for (std::size_t l = 0; l < checks.size(); ++l) {
    while (checks[l].Pat->Is_As_Pattern()) {
      aliases.push_back({checks[l].Pat->As_Name(), checks[l].Var});
      checks[l].Pat = checks[l].Pat->Inner();
    }
    const Patterns::Instance* p = checks[l].Pat;
    if (Is_Simple_Pattern(*p)) continue;
    Kelm::Require(p->Is_Constructor(), "Brontel.Syntax.Bindings.Guards.Lower: a pattern that is not simple is a constructor");
    std::vector<const Patterns::Instance*> args;
    for (const Patterns::Instance* arg : p->Arguments().Elements()) {
      if (arg->Is_Variable()) {
        args.push_back(arg);
        continue;
      }
      const std::string n = Fresh_Text();
      args.push_back(Patterns::Variable(p->Location, n));
      checks.push_back({n, arg});
    }
    checks[l].Pat = Patterns::Constructor(p->Location, p->Constructor_Name(), Patterns::Reference_Array(std::move(args)));
  }
  for (const Alias& alias : aliases) body = Let_Binding(loc, alias.Name, Expressions::Variable(loc, alias.Var), body);
  for (auto check = checks.rbegin(); check != checks.rend(); ++check) {
    Group* g = New_Group(Context::Binding_Context, Core::Predicates::Predicate_Array(), true);
    const std::string n = Fresh_Text();
    g->Add_Equation(loc, n, One_Pattern(check->Pat), body, "");
    if (!check->Pat->Is_Variable())
      g->Add_Equation(loc, n, One_Pattern(Patterns::Wildcard(loc)), Expressions::Variable(loc, fall_to), "");
    body = Expressions::Let(loc, g,
                            Expressions::Apply(loc, Expressions::Variable(loc, n), Expressions::Variable(loc, check->Var)));
  }
  return body;
}

}  // namespace

std::string Literal_Key(const Patterns::Instance& pattern) {
  const auto* literal = dynamic_cast<const Patterns::Literals::Instance*>(&pattern);
  if (literal != nullptr) {
    switch (literal->Class) {
      case Literal_Class::Character_Literal: return "LC" + std::to_string(literal->Code);
      case Literal_Class::Integer_Literal: {
        const std::optional<std::string> value = Integer_Value_Text(literal->Image);
        if (value) return "LI" + *value;
        break;
      }
      default: break;
    }
  }
  return "L" + pattern.Literal_Image();
}

bool Is_Simple_Pattern(const Patterns::Instance& pattern) {
  if (pattern.Is_Variable() || pattern.Is_Literal()) return true;
  if (!pattern.Is_Constructor()) return false;
  for (const Patterns::Instance* arg : pattern.Arguments().Elements())
    if (!arg->Is_Variable()) return false;
  return true;
}

bool Is_Directly_Matchable(const Binding_Record_Lists& equations) {
  // One column after another; the variable rows without their first
  // column become the next list.
  Binding_Record_Lists rows = equations;
  for (;;) {
    const std::int32_t arity = rows.empty() ? 0 : rows.front().Pat_Count;
    if (arity <= 1) return true;
    bool any_variable = false;
    for (const Binding_Record& row : rows) any_variable = any_variable || row.Pats(1)->Is_Variable();
    std::unordered_set<std::string> keys;
    Binding_Record_Lists rest;
    bool seen_variable = false;
    for (const Binding_Record& row : rows) {
      const Patterns::Instance* first = row.Pats(1);
      if (first->Is_Variable()) {
        rest.push_back(Without_First(row));
        seen_variable = true;
        continue;
      }
      if (first->Is_As_Pattern()) return false;
      const std::string key = first->Is_Constructor() ? "C" + first->Constructor_Name() : Literal_Key(*first);
      if (seen_variable || !keys.insert(key).second) return false;
      if (any_variable)
        for (std::int32_t k = 2; k <= row.Pat_Count; ++k)
          if (!row.Pats(k)->Is_Variable()) return false;
    }
    rows = std::move(rest);
  }
}

Expressions::Reference Let_Binding(const Source::Source_Location& loc, std::string_view name,
                                   Expressions::Reference value, Expressions::Reference body) {
  Group* group = New_Group(Context::Binding_Context, Core::Predicates::Predicate_Array(), true);
  group->Add_Equation(loc, name, Pattern_Array(), value, "");
  return Expressions::Let(loc, group, body);
}

Expressions::Reference Fallthrough_Error(const Source::Source_Location& loc, std::string_view message) {
  std::string text(1, '\0');
  text += Source::Show(loc);
  text += ": ";
  text += message;
  return Expressions::Apply(loc, Expressions::Variable(loc, Prelude_Names::Prelude_Name("error")),
                            Expressions::String_Literal(loc, text));
}

void Lower_Equations(Names::Name name, Binding_Record_Lists& equations) {
  Kelm::Require(!equations.empty(), "Brontel.Syntax.Bindings.Guards.Lower_Equations: no equations");
  const std::size_t count = equations.size();
  const std::int32_t arity = equations.front().Pat_Count;
  const Source::Source_Location loc = equations.front().Expr->Location;
  const std::string name_text = Names::To_String(name);

  bool some_fallthrough = false;
  bool needs_lowering = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (equations[i].Fallthrough.empty()) continue;
    some_fallthrough = true;
    if (i + 1 != count && arity >= 1) needs_lowering = true;
  }
  if (count >= 2 && arity >= 1 && !Is_Directly_Matchable(equations)) needs_lowering = true;
  if (arity >= 1 && !needs_lowering) {
    for (const Binding_Record& equation : equations) {
      for (std::int32_t k = 1; k <= arity && !needs_lowering; ++k)
        needs_lowering = !Is_Simple_Pattern(*equation.Pats(k));
      if (needs_lowering) break;
    }
  }
  if (!some_fallthrough && !needs_lowering) return;

  if (!needs_lowering) {
    const std::string message = "Non-exhaustive guards in " + name_text;
    for (Binding_Record& equation : equations) {
      if (equation.Fallthrough.empty()) continue;
      equation.Expr = Let_Binding(loc, equation.Fallthrough, Fallthrough_Error(loc, message), equation.Expr);
      equation.Fallthrough.clear();
    }
    return;
  }

  Lowering_State state;
  state.Loc = loc;
  state.Arity = arity;
  for (std::int32_t k = 0; k < arity; ++k) state.Arg_Names.push_back(Fresh_Text());
  for (std::size_t i = 0; i <= count; ++i) state.Eq_Names.push_back(Fresh_Text());

  std::vector<const Patterns::Instance*> argument_patterns;
  for (const std::string& arg : state.Arg_Names) argument_patterns.push_back(Patterns::Variable(loc, arg));

  std::vector<Expressions::Reference> lowered;
  for (std::size_t i = 0; i < count; ++i) lowered.push_back(Lower(state, equations[i], i + 2));

  Expressions::Reference body = Expressions::Variable(loc, state.Eq_Names[0]);
  for (std::size_t i = 0; i < count; ++i) body = Let_Binding(loc, state.Eq_Names[i], lowered[i], body);
  body = Let_Binding(loc, state.Eq_Names[count], Fallthrough_Error(loc, "Non-exhaustive patterns in " + name_text), body);

  equations.clear();
  equations.push_back(Binding_Record{arity, Pattern_Array(std::move(argument_patterns)), body, ""});
}

}  // namespace Brontel::Syntax::Bindings::Guards
