// The equation match compiler, run on an explicit stack so that a function of many columns needs no native stack.
#include "brontel/syntax/syntax_bindings_transform.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_expressions.hpp"
#include "brontel/core/core_patterns.hpp"
#include "brontel/syntax/syntax_expressions.hpp"
#include "brontel/syntax/syntax_patterns.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Bindings::Transform {

namespace {

Binding_Record Rest_Of(const Binding_Record& row) {
  if (row.Pat_Count < 1) throw Kelm::Constraint_Error("array index 1 out of range");
  std::vector<const Patterns::Instance*> rest(row.Pats.Elements().begin() + 1, row.Pats.Elements().end());
  return Binding_Record{row.Pat_Count - 1, Pattern_Array(std::move(rest)), row.Expr, row.Fallthrough};
}

// One first-column row that matches a constructor or a literal.
struct Fixed_Row {
  Source::Source_Location Location;
  const Core::Patterns::Instance* Pattern;
};

// One list of rows under compilation. A list of two or more columns waits
// for the alternatives of its sub-lists (one per constructor or literal row,
// one for the variable rows), then assembles its own.
struct Frame {
  explicit Frame(Binding_Record_Lists rows) : Rows(std::move(rows)) {}
  Binding_Record_Lists Rows;
  std::size_t Parent = 0;  // index of the waiting frame; unused for the root
  std::size_t Slot = 0;    // which of the parent's sub-lists this is
  bool Expanded = false;
  std::vector<Fixed_Row> Fixed;  // constructor rows, then literal rows
  bool Has_Variable_Rows = false;
  Source::Source_Location Variable_Location;
  Names::Name Common_Variable = 0;  // 0 while no row has named it
  std::vector<Core::Alts::Alt_Array> Results;  // one per sub-list
};

// Monomorphic, as the group of a desugaring is: its predicates go on to the
// binding around it, whose types may still fix the variables they mention.
// A failed match of the local function reports the equations' name.
const Core::Binding_Groups::Instance* One_Binding_Group(Names::Name name, const Core::Alts::Alt_Array& alts,
                                                       Names::Name reported) {
  Core::Binding_Groups::Instance_Builder builder;
  Core::Binding_Groups::Add_Implicit(
      builder, Core::Bindings::Binding_Array({Core::Bindings::New_Implicit(name, alts, true, reported)}));
  return Core::Binding_Groups::Build(builder);
}

// let G = (the alternatives of the rest) in G.
Core::Expressions::Instance* Row_Body(const Source::Source_Location& l, const Core::Alts::Alt_Array& alts,
                                      Names::Name reported) {
  const Names::Name g = Names::New_Name();
  return Core::Expressions::Let(l, One_Binding_Group(g, alts, reported), Core::Expressions::Variable(l, g));
}

// Splits a list of two or more columns into its sub-lists, in the order of
// the alternatives they become.
std::vector<Binding_Record_Lists> Expand(Frame& frame) {
  std::vector<Binding_Record_Lists> fixed_lists;
  std::vector<Binding_Record_Lists> literal_lists;
  std::vector<Fixed_Row> constructors;
  std::vector<Fixed_Row> literals;
  struct Variable_Row {
    const Core::Patterns::Instance* Patvar;
    Binding_Record Equation;
  };
  std::vector<Variable_Row> variables;
  for (const Binding_Record& row : frame.Rows) {
    const Patterns::Instance* p = row.Pats(1);
    Binding_Record rest = Rest_Of(row);
    if (p->Is_Variable()) {
      if (variables.empty()) frame.Variable_Location = p->Location;
      variables.push_back({p->To_Core(), std::move(rest)});
    } else if (p->Is_Constructor()) {
      std::vector<Names::Name> args;
      for (const Patterns::Instance* arg : p->Arguments().Elements()) args.push_back(Names::To_Name(arg->Variable_Name()));
      constructors.push_back({p->Location, Core::Patterns::Constructor_Pattern(Names::To_Name(p->Constructor_Name()),
                                                                               Names::Name_Array(std::move(args)))});
      fixed_lists.push_back({std::move(rest)});
    } else if (p->Is_Literal()) {
      literals.push_back({p->Location, p->To_Core()});
      literal_lists.push_back({std::move(rest)});
    } else {
      throw Kelm::Constraint_Error("unknown pattern type");
    }
  }
  frame.Fixed = std::move(constructors);
  frame.Fixed.insert(frame.Fixed.end(), literals.begin(), literals.end());
  for (Binding_Record_Lists& list : literal_lists) fixed_lists.push_back(std::move(list));
  if (variables.empty()) return fixed_lists;

  // The first argument gets one name in every variable row. When the rows
  // name it alike, that name; otherwise a fresh one, so that a later pattern
  // of a rewritten row that reuses a row's name cannot shadow it. A wildcard
  // row beside named ones counts as another name: its body may mean an
  // outer binding of the name the others give the argument.
  frame.Has_Variable_Rows = true;
  Names::Name first_name = 0;
  bool names_differ = false;
  bool any_wildcard = false;
  for (const Variable_Row& row : variables) {
    if (row.Patvar->Is_Wildcard()) {
      any_wildcard = true;
      continue;
    }
    const Names::Name x = row.Patvar->Variable_Name();
    if (first_name == 0) first_name = x;
    if (x != first_name) names_differ = true;
  }
  if (any_wildcard && first_name != 0) names_differ = true;
  frame.Common_Variable = names_differ ? Names::New_Name() : first_name;
  const std::string v_text = frame.Common_Variable == 0 ? std::string() : Names::To_String(frame.Common_Variable);
  Binding_Record_Lists r;
  for (Variable_Row& row : variables) {
    if (row.Patvar->Is_Wildcard() || row.Patvar->Variable_Name() == frame.Common_Variable) {
      r.push_back(std::move(row.Equation));
      continue;
    }
    // (\x -> E) V
    Binding_Record copy = row.Equation;
    const Source::Source_Location& l = copy.Expr->Location;
    copy.Expr = Expressions::Apply(
        l, Expressions::Lambda(l, Patterns::Variable(l, Names::To_String(row.Patvar->Variable_Name())), copy.Expr),
        Expressions::Variable(l, v_text));
    r.push_back(std::move(copy));
  }
  fixed_lists.push_back(std::move(r));
  return fixed_lists;
}

// The alternatives of a list whose sub-lists are compiled.
Core::Alts::Alt_Array Assemble(Frame& frame, Names::Name reported) {
  std::vector<Core::Alts::Instance*> alts;
  for (std::size_t i = 0; i < frame.Fixed.size(); ++i)
    alts.push_back(Core::Alts::New_Alt(frame.Fixed[i].Pattern,
                                       Row_Body(frame.Fixed[i].Location, frame.Results[i], reported),
                                       frame.Fixed[i].Location));
  if (frame.Has_Variable_Rows) {
    const Source::Source_Location& l0 = frame.Variable_Location;
    const Names::Name g = Names::New_Name();
    const Names::Name h = Names::New_Name();
    if (frame.Common_Variable == 0) frame.Common_Variable = Names::New_Name();
    Core::Expressions::Instance* body = Core::Expressions::Lambda(
        l0, h,
        Core::Expressions::Let(l0, One_Binding_Group(g, frame.Results.back(), reported),
                               Core::Expressions::Apply(l0, Core::Expressions::Variable(l0, g),
                                                        Core::Expressions::Variable(l0, h))));
    alts.push_back(Core::Alts::New_Alt(Core::Patterns::Variable_Pattern(frame.Common_Variable), body));
  }
  return Core::Alts::Alt_Array(std::move(alts));
}

// The alternatives of a list of at most one column; none for a longer one.
bool Direct(const Binding_Record_Lists& rows, Core::Alts::Alt_Array& result) {
  Kelm::Require(!rows.empty(), "Brontel.Syntax.Bindings.Transform.Transform_Equations: no equations");
  const Binding_Record& first = rows.front();
  if (first.Pat_Count == 0) {
    result = Core::Alts::Alt_Array({Core::Alts::New_Body_Alt(first.Expr->To_Core())});
    return true;
  }
  if (first.Pat_Count == 1) {
    std::vector<Core::Alts::Instance*> alts;
    for (const Binding_Record& row : rows)
      alts.push_back(Core::Alts::New_Alt(row.Pats(1)->To_Core(), row.Expr->To_Core(), row.Pats(1)->Location));
    result = Core::Alts::Alt_Array(std::move(alts));
    return true;
  }
  return false;
}

}  // namespace

Core::Alts::Alt_Array Transform_Equations(const Binding_Record_Lists& equations, Names::Name reported) {
  Core::Alts::Alt_Array result;
  if (Direct(equations, result)) return result;
  std::vector<Frame> frames;
  frames.push_back(Frame(equations));
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (!frame.Expanded) {
      frame.Expanded = true;
      std::vector<Binding_Record_Lists> subs = Expand(frame);
      frame.Results.resize(subs.size());
      const std::size_t self = frames.size() - 1;
      for (std::size_t s = 0; s < subs.size(); ++s) {
        Core::Alts::Alt_Array alts;
        Frame& parent = frames[self];
        if (Direct(subs[s], alts)) {
          parent.Results[s] = std::move(alts);
          continue;
        }
        Frame child(std::move(subs[s]));
        child.Parent = self;
        child.Slot = s;
        frames.push_back(std::move(child));
      }
      continue;
    }
    Core::Alts::Alt_Array alts = Assemble(frame, reported);
    const std::size_t parent = frame.Parent;
    const std::size_t slot = frame.Slot;
    frames.pop_back();
    if (frames.empty()) return alts;
    frames[parent].Results[slot] = std::move(alts);
  }
  return result;
}

}  // namespace Brontel::Syntax::Bindings::Transform
