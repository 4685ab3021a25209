// Lowering of guards and nested patterns: equations compiled together into cases on flat patterns, with join points for the rows a failure falls through to.
#include "brontel/syntax/syntax_bindings_guards.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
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

struct Alias {
  std::string Name;
  std::string Var;
};

// One equation under match compilation: the patterns of the columns still
// to examine (the front one next), and the names its variables and
// as-patterns bind to the variables already examined.
struct Row {
  std::vector<const Patterns::Instance*> Pats;
  Expressions::Reference Body = nullptr;
  std::string Fallthrough;
  std::vector<Alias> Binds;
  std::size_t Origin = 0;  // the equation the row comes from
};

// Whether a body is small enough to be written out on every path that
// reaches it, where a shared function would be made on each call: an
// application of at most Most_Copied_Nodes variables, constructors and
// literals other than strings.
constexpr std::size_t Most_Copied_Nodes = 16;

bool Small_Body(Expressions::Reference body) {
  std::vector<Expressions::Reference> walk{body};
  std::size_t count = 0;
  while (!walk.empty()) {
    const Expressions::Instance* e = walk.back();
    walk.pop_back();
    if (++count > Most_Copied_Nodes) return false;
    switch (e->Kind()) {
      case Expressions::Expression_Kind::Application: {
        const auto& application = static_cast<const Expressions::Applications::Instance&>(*e);
        walk.push_back(application.Left);
        walk.push_back(application.Right);
        break;
      }
      case Expressions::Expression_Kind::Variable:
      case Expressions::Expression_Kind::Constructor: break;
      case Expressions::Expression_Kind::Literal:
        // A string is a list of its characters when lowered.
        if (static_cast<const Expressions::Literals::Instance&>(*e).Class == Literal_Class::String_Literal) return false;
        break;
      default: return false;
    }
  }
  return true;
}

// What a failed match goes on with: the variable of a join point, bound
// once around the code that may take it, or, without a name, the error
// that no equation matched. Uses counts the references made, so that a
// join point nothing takes is not bound at all. The error is written out
// at each use: it is constant code, where a binding would be made anew on
// every call.
struct Failure {
  std::string Name;
  std::int32_t Uses = 0;
  std::string Message;
};

Expressions::Reference Take(const Source::Source_Location& loc, Failure& fail) {
  ++fail.Uses;
  if (fail.Name.empty()) return Fallthrough_Error(loc, fail.Message);
  return Expressions::Variable(loc, fail.Name);
}

// The body of a row whose patterns have all matched. Its guards fall
// through to REST, bound outside its own variables so that REST sees none
// of them.
Expressions::Reference Row_Body(const Source::Source_Location& loc, const Row& row, Expressions::Reference rest) {
  Expressions::Reference body = row.Body;
  for (auto alias = row.Binds.rbegin(); alias != row.Binds.rend(); ++alias)
    body = Let_Binding(loc, alias->Name, Expressions::Variable(loc, alias->Var), body);
  if (!row.Fallthrough.empty()) body = Let_Binding(loc, row.Fallthrough, rest, body);
  return body;
}

enum class Column_Kind { Variable, Constructor, Literal, String };

bool Is_String_Literal(const Patterns::Instance& p) {
  return p.Is_Literal() && p.Literal_Class() == Literal_Class::String_Literal;
}

// if VAR == TEXT then YES else NO, the test a string pattern makes: the
// list's (==) forces the cells and characters of VAR in the order the cons
// patterns of the string would, and gives False at the first difference.
Expressions::Reference String_Test(const Source::Source_Location& loc, const std::string& var, const std::string& text,
                                   Expressions::Reference yes, Expressions::Reference no) {
  Group* g = New_Group(Context::Binding_Context, Core::Predicates::Predicate_Array(), true);
  const std::string n = Fresh_Text();
  g->Add_Equation(loc, n, One_Pattern(Patterns::Constructor(loc, Prelude_Names::Prelude_Name("True"), Patterns::Reference_Array())),
                  yes, "");
  g->Add_Equation(loc, n, One_Pattern(Patterns::Wildcard(loc)), no, "");
  const Expressions::Reference test =
      Expressions::Apply(loc,
                         Expressions::Apply(loc, Expressions::Variable(loc, Prelude_Names::Prelude_Name("==")),
                                            Expressions::Variable(loc, var)),
                         Expressions::String_Literal(loc, text));
  return Expressions::Let(loc, g, Expressions::Apply(loc, Expressions::Variable(loc, n), test));
}

// Takes the as-patterns and the variable off the front column of ROW,
// binding their names to VAR, and tells what remains there.
Column_Kind Strip_Front(Row& row, const std::string& var) {
  const Patterns::Instance* p = row.Pats.front();
  while (p->Is_As_Pattern()) {
    row.Binds.push_back({p->As_Name(), var});
    p = p->Inner();
  }
  row.Pats.front() = p;
  if (p->Is_Variable()) {
    // Bound once: a row stripped here may come back to be stripped again.
    if (p->Variable_Name() != "_") {
      row.Binds.push_back({p->Variable_Name(), var});
      row.Pats.front() = Patterns::Wildcard(p->Location);
    }
    return Column_Kind::Variable;
  }
  if (Is_String_Literal(*p)) return Column_Kind::String;
  if (p->Is_Literal()) return Column_Kind::Literal;
  Kelm::Require(p->Is_Constructor(), "Brontel.Syntax.Bindings.Guards.Match: a pattern of an unknown kind");
  return Column_Kind::Constructor;
}

// One alternative of a case on the front column: the flat pattern and the
// rows that go on under it.
struct Branch {
  const Patterns::Instance* Pattern = nullptr;
  std::vector<std::string> Fields;  // the variables of a constructor's fields
  std::vector<Row> Rows;
};

// The match compiler, on an explicit stack of tasks so that a long string
// or list pattern, one level per element, needs no native frame per level.
// Each task compiling a list of rows leaves one expression on the value
// stack; a task that needs the expressions of its parts runs after them.
class Compiler {
 public:
  // KEPT tells, for each equation, whether its rows stay where they are
  // (their body is large and would be reached on several paths); BUDGET
  // bounds the rows copied into the alternatives of a case.
  Compiler(const Source::Source_Location& loc, const std::vector<bool>& kept, std::size_t budget)
      : loc_(loc), reached_(kept.size(), 0), kept_(kept), budget_(budget) {}

  // How many paths reach the body of each equation.
  const std::vector<std::int32_t>& Reached() const { return reached_; }

  // The rows matched against the variables VARS, the first row first and
  // each row's columns from the left: the front column is examined only
  // where the first row that is still possible examines it, a block of rows
  // with constructors (or literals) there examines it once for all of them,
  // together with the rows after it that have a variable there (Spread),
  // and the rows after the block are what the block falls through to. FAIL
  // is what no row matching leads to.
  Expressions::Reference Run(std::vector<std::string> vars, std::vector<Row> rows, Failure& fail) {
    Schedule(std::move(vars), std::move(rows), fail);
    while (!tasks_.empty()) {
      std::function<void()> task = std::move(tasks_.back());
      tasks_.pop_back();
      task();
    }
    Kelm::Require(values_.size() == 1, "Brontel.Syntax.Bindings.Guards.Compiler: one expression is left");
    return values_.back();
  }

 private:
  // The body of a row whose patterns have all matched, counted.
  Expressions::Reference Body(const Row& row, Expressions::Reference rest) {
    ++reached_[row.Origin];
    return Row_Body(loc_, row, rest);
  }

  Expressions::Reference Pop() {
    Expressions::Reference e = values_.back();
    values_.pop_back();
    return e;
  }
  // A join point that lives until the whole match is compiled.
  Failure& New_Join() {
    joins_.push_back(std::make_unique<Failure>(Failure{Fresh_Text(), 0, {}}));
    return *joins_.back();
  }
  void Then(std::function<void()> task) { tasks_.push_back(std::move(task)); }

  void Schedule(std::vector<std::string> vars, std::vector<Row> rows, Failure& fail) {
    Then([this, vars = std::move(vars), rows = std::move(rows), &fail]() mutable {
      Match(std::move(vars), std::move(rows), fail);
    });
  }

  void Match(std::vector<std::string> vars, std::vector<Row> rows, Failure& fail) {
    if (rows.empty()) {
      values_.push_back(Take(loc_, fail));
      return;
    }
    if (vars.empty()) {
      if (rows.front().Fallthrough.empty()) {
        values_.push_back(Body(rows.front(), nullptr));
        return;
      }
      Row first = std::move(rows.front());
      rows.erase(rows.begin());
      Then([this, first = std::move(first)] { values_.push_back(Body(first, Pop())); });
      Schedule(std::move(vars), std::move(rows), fail);
      return;
    }
    const Column_Kind kind = Strip_Front(rows.front(), vars.front());
    std::size_t end = 1;
    while (end < rows.size() && Strip_Front(rows[end], vars.front()) == kind) ++end;
    if (kind == Column_Kind::Constructor && end < rows.size()) {
      const std::size_t stop = Spread(vars.front(), rows, end);
      if (stop > end) end = stop;
    }
    // The rows after the block, stripped or not yet, come back to Match whole.
    std::vector<Row> rest(std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(end)),
                          std::make_move_iterator(rows.end()));
    rows.resize(end);
    if (kind != Column_Kind::Variable) return Match_Block(std::move(vars), std::move(rows), kind, std::move(rest), fail);
    Failure& join = New_Join();
    Failure& sub_fail = rest.empty() ? fail : join;
    for (Row& row : rows) row.Pats.erase(row.Pats.begin());
    std::vector<std::string> sub_vars(vars.begin() + 1, vars.end());
    Then([this, vars = std::move(vars), rest = std::move(rest), &join, &fail]() mutable {
      if (join.Uses == 0) return;
      Expressions::Reference block = Pop();
      Then([this, block, &join] { values_.push_back(Let_Binding(loc_, join.Name, Pop(), block)); });
      Schedule(std::move(vars), std::move(rest), fail);
    });
    Schedule(std::move(sub_vars), std::move(rows), sub_fail);
  }

  // How far the block of constructors in the front column that ends at END
  // spreads: over the rows after it with a constructor or a variable there,
  // up to the first with a literal or a kept body. A row with a variable
  // goes on in every alternative of the one case on the front column (and
  // in the other values'), after the rows before it, so that the front
  // column is examined once on a path where a case after the block would
  // examine it again; the rows after the spread block are what it falls
  // through to. The copies are bounded by the budget; END when it does not
  // spread.
  std::size_t Spread(const std::string& var, std::vector<Row>& rows, std::size_t end) {
    std::unordered_set<std::string> keys;
    std::size_t variables = 0;
    std::size_t stop = 0;
    for (; stop < rows.size(); ++stop) {
      const Column_Kind kind = stop < end ? Column_Kind::Constructor : Strip_Front(rows[stop], var);
      if (kind == Column_Kind::Literal || kind == Column_Kind::String || kept_[rows[stop].Origin]) break;
      if (kind == Column_Kind::Variable) {
        ++variables;
        continue;
      }
      const Patterns::Instance* p = rows[stop].Pats.front();
      keys.insert(p->Constructor_Name() + "/" + std::to_string(p->Arguments().Elements().size()));
    }
    const std::size_t copies = variables * keys.size();
    if (variables == 0 || copies > budget_) return end;
    budget_ -= copies;
    return stop;
  }

  // A block of rows that all have a constructor, or all a literal, in the
  // front column (or, spread, a constructor or a variable): one case on VARS' front, each constructor or literal one
  // alternative over the rows that have it, in the order they first appear.
  // The rows after the block, REST, take every other value; when no row of
  // the block can fail further in, they are compiled into that alternative
  // alone, else they are a join point bound once around the case, which
  // every failure in the block takes. FAIL is what follows all rows.
  void Match_Block(std::vector<std::string> vars, std::vector<Row> rows, Column_Kind kind, std::vector<Row> rest,
                   Failure& fail) {
    std::vector<Branch> branches;
    std::unordered_map<std::string, std::size_t> index;
    // A spread block's rows with a variable in front: each goes into every
    // alternative, with wildcards for the fields, and into the other values'.
    std::vector<Row> others;
    bool spread = false;
    for (const Row& row : rows)
      if (row.Pats.front()->Is_Variable()) spread = true;
    if (spread) {
      for (const Row& row : rows) {
        const Patterns::Instance* p = row.Pats.front();
        if (p->Is_Variable()) continue;
        const Patterns::Reference_Array args = p->Arguments();
        const std::size_t arity = args.Elements().size();
        const auto [found, added] = index.emplace(p->Constructor_Name() + "/" + std::to_string(arity), branches.size());
        if (!added) continue;
        branches.push_back(Branch{p, {}, {}});
        for (std::size_t i = 0; i < arity; ++i) branches.back().Fields.push_back(Fresh_Text());
      }
    }
    for (Row& row : rows) {
      const Patterns::Instance* p = row.Pats.front();
      if (spread && p->Is_Variable()) {
        for (Branch& branch : branches) {
          Row sub{std::vector<const Patterns::Instance*>(branch.Fields.size(), p), row.Body, row.Fallthrough, row.Binds,
                  row.Origin};
          sub.Pats.insert(sub.Pats.end(), row.Pats.begin() + 1, row.Pats.end());
          branch.Rows.push_back(std::move(sub));
        }
        others.push_back(Row{std::vector<const Patterns::Instance*>(row.Pats.begin() + 1, row.Pats.end()), row.Body,
                             row.Fallthrough, std::move(row.Binds), row.Origin});
        continue;
      }
      std::vector<const Patterns::Instance*> fields;
      std::string key;
      if (kind == Column_Kind::Constructor) {
        const Patterns::Reference_Array args = p->Arguments();
        fields.assign(args.Elements().begin(), args.Elements().end());
        // The arity is part of the key, so that a pattern with the wrong
        // number of fields still reaches the checks of its constructor.
        key = p->Constructor_Name() + "/" + std::to_string(fields.size());
      } else {
        key = Literal_Key(*p);
      }
      const auto [found, added] = index.emplace(key, branches.size());
      if (added) {
        branches.push_back(Branch{p, {}, {}});
        for (std::size_t i = 0; i < fields.size(); ++i) branches.back().Fields.push_back(Fresh_Text());
      }
      Row sub{std::move(fields), row.Body, row.Fallthrough, std::move(row.Binds), row.Origin};
      sub.Pats.insert(sub.Pats.end(), row.Pats.begin() + 1, row.Pats.end());
      branches[found->second].Rows.push_back(std::move(sub));
    }
    Failure& join = New_Join();
    Failure& block_fail = rest.empty() ? fail : join;
    std::vector<const Patterns::Instance*> patterns;
    std::vector<std::vector<std::string>> sub_vars;
    for (const Branch& branch : branches) {
      const Patterns::Instance* pattern = branch.Pattern;
      if (kind == Column_Kind::Constructor) {
        std::vector<const Patterns::Instance*> args;
        for (const std::string& field : branch.Fields) args.push_back(Patterns::Variable(pattern->Location, field));
        pattern = Patterns::Constructor(pattern->Location, pattern->Constructor_Name(),
                                        Patterns::Reference_Array(std::move(args)));
      }
      patterns.push_back(pattern);
      sub_vars.push_back(branch.Fields);
      sub_vars.back().insert(sub_vars.back().end(), vars.begin() + 1, vars.end());
    }
    Then([this, vars = std::move(vars), rest = std::move(rest), patterns = std::move(patterns), kind,
          others = std::move(others), spread, &join, &fail]() mutable {
      std::vector<Expressions::Reference> bodies(patterns.size());
      for (std::size_t i = patterns.size(); i-- > 0;) bodies[i] = Pop();
      const std::string var = vars.front();
      // The case itself, once the alternative for every other value is made.
      const auto build = [this, var, patterns, bodies, kind](Expressions::Reference other) {
        if (kind == Column_Kind::String) {
          // One test after another, the first row's first.
          for (std::size_t i = patterns.size(); i-- > 0;)
            other = String_Test(loc_, var, patterns[i]->Literal_Image(), bodies[i], other);
          return other;
        }
        Group* g = New_Group(Context::Binding_Context, Core::Predicates::Predicate_Array(), true);
        const std::string n = Fresh_Text();
        for (std::size_t i = 0; i < patterns.size(); ++i) g->Add_Equation(loc_, n, One_Pattern(patterns[i]), bodies[i], "");
        g->Add_Equation(loc_, n, One_Pattern(Patterns::Wildcard(loc_)), other, "");
        return Expressions::Let(loc_, g,
                                Expressions::Apply(loc_, Expressions::Variable(loc_, n), Expressions::Variable(loc_, var)));
      };
      if (spread) {
        // The other values take the spread rows with a variable in front,
        // then, as every alternative does, the rows after the block.
        std::vector<std::string> other_vars(vars.begin() + 1, vars.end());
        if (rest.empty()) {
          Then([this, build] { values_.push_back(build(Pop())); });
          Schedule(std::move(other_vars), std::move(others), fail);
          return;
        }
        Then([this, build, vars = std::move(vars), rest = std::move(rest), &join, &fail]() mutable {
          const Expressions::Reference block = build(Pop());
          if (join.Uses == 0) {
            values_.push_back(block);
            return;
          }
          Then([this, block, &join] { values_.push_back(Let_Binding(loc_, join.Name, Pop(), block)); });
          Schedule(std::move(vars), std::move(rest), fail);
        });
        Schedule(std::move(other_vars), std::move(others), join);
      } else if (rest.empty()) {
        values_.push_back(build(Take(loc_, fail)));
      } else if (join.Uses > 0) {
        const Expressions::Reference block = build(Take(loc_, join));
        Then([this, block, &join] { values_.push_back(Let_Binding(loc_, join.Name, Pop(), block)); });
        Schedule(std::move(vars), std::move(rest), fail);
      } else {
        Then([this, build] { values_.push_back(build(Pop())); });
        Schedule(std::move(vars), std::move(rest), fail);
      }
    });
    // The branches run first to last, each leaving its expression.
    for (std::size_t i = branches.size(); i-- > 0;) Schedule(std::move(sub_vars[i]), std::move(branches[i].Rows), block_fail);
  }

  Source::Source_Location loc_;
  std::vector<std::int32_t> reached_;
  const std::vector<bool>& kept_;
  std::size_t budget_;
  std::vector<std::function<void()>> tasks_;
  std::vector<Expressions::Reference> values_;
  std::vector<std::unique_ptr<Failure>> joins_;
};

}  // namespace

std::string Literal_Key(const Patterns::Instance& pattern) {
  const auto* literal = dynamic_cast<const Patterns::Literals::Instance*>(&pattern);
  if (literal != nullptr) {
    switch (literal->Class) {
      case Literal_Class::Character_Literal: return "LC" + std::to_string(literal->Code);
      case Literal_Class::String_Literal: return "LS" + literal->Image;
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
  // A string is tested with (==), which only the match compiler writes.
  if (Is_String_Literal(pattern)) return false;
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

// "Non-exhaustive WHAT in NAME"; a name the compiler made (a case
// alternative's or a lambda's) means nothing to the reader, so the message
// stops before it, as a case's own failure does.
std::string Failure_Text(std::string_view what, const std::string& name_text) {
  std::string text = "Non-exhaustive " + std::string(what);
  if (!Names::Is_Generated_Name(name_text)) text += " in " + name_text;
  return text;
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
    const std::string message = Failure_Text("guards", name_text);
    for (Binding_Record& equation : equations) {
      if (equation.Fallthrough.empty()) continue;
      equation.Expr = Let_Binding(loc, equation.Fallthrough, Fallthrough_Error(loc, message), equation.Expr);
      equation.Fallthrough.clear();
    }
    return;
  }

  std::vector<std::string> args;
  std::vector<const Patterns::Instance*> argument_patterns;
  for (std::int32_t k = 0; k < arity; ++k) {
    args.push_back(Fresh_Text());
    argument_patterns.push_back(Patterns::Variable(loc, args.back()));
  }
  std::vector<Row> rows;
  for (const Binding_Record& equation : equations)
    rows.push_back(Row{std::vector<const Patterns::Instance*>(equation.Pats.Elements().begin(), equation.Pats.Elements().end()),
                       equation.Expr, equation.Fallthrough, {}, rows.size()});
  // A row spread into several alternatives reaches its body on several
  // paths, each with a copy of it (a syntax node written twice is lowered
  // to Core twice). A large body is not copied: its equation's rows are
  // kept out of any spread, and the match compiled again, until no large
  // body is reached twice. (A function shared by the paths would be made
  // on every call.)
  const std::size_t budget = 64 + 8 * count;
  std::vector<bool> kept(count, false);
  std::vector<bool> large(count, false);
  for (std::size_t i = 0; i < count; ++i)
    large[i] = !equations[i].Fallthrough.empty() || !Small_Body(equations[i].Expr);
  Expressions::Reference body = nullptr;
  for (;;) {
    Failure none{{}, 0, Failure_Text("patterns", name_text)};
    Compiler compiler(loc, kept, budget);
    body = compiler.Run(args, rows, none);
    bool again = false;
    for (std::size_t i = 0; i < count; ++i) {
      if (!large[i] || kept[i] || compiler.Reached()[i] < 2) continue;
      kept[i] = true;
      again = true;
    }
    if (!again) break;
  }

  equations.clear();
  equations.push_back(Binding_Record{arity, Pattern_Array(std::move(argument_patterns)), body, ""});
}

}  // namespace Brontel::Syntax::Bindings::Guards
