// Record construction and update: lowering with the diagnostics of record syntax, and construction read as a pattern.
#include "brontel/syntax/syntax_expressions_records.hpp"

#include <string>
#include <vector>

#include "brontel/core/data_types.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "brontel/syntax/syntax_records.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Expressions {

namespace Records {

namespace Rec = Syntax::Records;

namespace {

// Dropping the qualifier makes M.x and x the same label, so giving both in one record counts as
// giving the field twice.
std::string Label_Of(const Record_Field& field) { return Rec::Without_Qualifier(Names::To_String(field.Label)); }

// error "TEXT", at the location.
Reference Error_Call(const Source::Source_Location& location, const std::string& text) {
  return Apply(location, Variable(location, Prelude_Names::Prelude_Name("error")), String_Literal(location, text));
}

// Appends text of the shape " {x = 1, y = 2}", or " {}" without fields. Labels keep their
// qualifier here, unlike in diagnostics.
void Field_Parts(const Record_Field_Array& fields, Show_Parts<Expressions::Instance>& parts) {
  parts.push_back({" {"});
  bool first = true;
  for (const Record_Field& field : fields.Elements()) {
    parts.push_back({(first ? "" : ", ") + Names::To_String(field.Label) + " = "});
    parts.push_back({{}, field.Value, Show_Position::Top});
    first = false;
  }
  parts.push_back({"}"});
}

}  // namespace

// Construction.

Core::Expressions::Instance* Construction_Instance::To_Core() const {
  // Arguments are first gathered by declared position and then applied left to right, so the
  // written order of the fields does not matter. For K with fields x and y, K { y = 1 } fills only
  // args[1]; args[0] stays null and the result is K (error "Missing field in record construction
  // x") 1.
  const std::string con = Names::To_String(Constructor);
  const Data_Types::Instance* data_type = Rec::Own_Data_Type(Env, con);
  Reference head = Expressions::Constructor(Location, con);
  // Without a data type there are no positions to place the fields in, so the bare constructor is
  // lowered and the field values are not.
  if (data_type == nullptr) return head->To_Core();

  const std::int32_t index = Rec::Find_Constructor(*data_type, con);
  // Constructor positions count from 1, and Labels and Con_Arity below rely on a valid one.
  Kelm::Require(index >= 1, "Syntax.Expressions.Records: the constructor is not in its data type");
  const Names::Name_Array labels = Data_Types::Labels(*data_type, index);
  const std::int32_t arity = Data_Types::Con_Arity(*data_type, index);
  std::vector<Reference> args(static_cast<std::size_t>(arity), nullptr);
  for (const Record_Field& field : Fields.Elements()) {
    const std::string label = Label_Of(field);
    const std::int32_t position = Data_Types::Label_Index(*data_type, index, label);
    // Label positions also count from 1, hence the shift by one. A null slot means not yet given,
    // so the first value for a field wins and a repeated one is reported and dropped.
    if (position > 0 && args[static_cast<std::size_t>(position - 1)] == nullptr)
      args[static_cast<std::size_t>(position - 1)] = field.Value;
    else if (position > 0)
      Rec::Report_Error(Location, "field " + label + " is given more than once");
    else
      Rec::Report_Error(Location, "constructor " + con + " has no field " + label);
  }
  Reference e = head;
  for (std::size_t j = 0; j < args.size(); ++j) {
    Reference arg = args[j];
    if (arg == nullptr) {
      std::string message = "Missing field in record construction";
      // The label is added only where one exists for this argument; otherwise the message stays
      // general.
      if (!labels.Is_Empty() && j < labels.Length())
        message += " " + Rec::Without_Qualifier(Names::To_String(labels.Elements()[j]));
      arg = Error_Call(Location, message);
    }
    e = Apply(Location, e, arg);
  }
  return e->To_Core();
}

// Labels are passed on as written, without a check for unknown or repeated ones here; Env goes
// along with the pattern.
Patterns::Reference Construction_Instance::To_Pattern() const {
  std::vector<Patterns::Record_Field> pairs;
  pairs.reserve(Fields.Length());
  for (const Record_Field& field : Fields.Elements()) pairs.push_back({field.Label, field.Value->To_Pattern()});
  return Patterns::Record_Pattern(Location, Names::To_String(Constructor),
                                  Patterns::Record_Field_Array(std::move(pairs)), Env);
}

void Construction_Instance::Parts(Show_Parts<Expressions::Instance>& parts) const {
  parts.push_back({Names::To_String(Constructor)});
  Field_Parts(Fields, parts);
}

// Update.

Core::Expressions::Instance* Update_Instance::To_Core() const {
  const std::vector<Record_Field>& fields = Fields.Elements();
  // The first field alone decides the data type and the qualifier. These lines run before the test
  // for an empty update, so each guards its own use of front().
  const std::string first = Count == 0 ? std::string() : Label_Of(fields.front());
  const std::string qualifier = Count == 0 ? std::string() : Rec::Qualifier(Names::To_String(fields.front().Label));
  const Data_Types::Instance* data_type =
      Env == nullptr || first.empty() ? nullptr : Rec::Label_Data_Type(Env, Names::To_String(fields.front().Label));
  if (Count == 0) {
    Rec::Report_Error(Location, "a record update needs at least one field");
    return Value->To_Core();
  }
  if (data_type == nullptr) {
    Rec::Report_Error(Location, first + " is not a field of any type in scope");
    return Value->To_Core();
  }
  const std::string type_name = Names::To_String(data_type->Id);

  // Runs parallel to fields: labels[k] is the unqualified label of fields[k].
  std::vector<std::string> labels;
  bool valid = true;
  for (const Record_Field& field : fields) {
    const std::string label = Label_Of(field);
    if (!Data_Types::Has_Label(*data_type, label)) {
      Rec::Report_Error(Location, label + " is not a field of " + type_name);
      valid = false;
    }
    for (const std::string& earlier : labels) {
      if (earlier == label) {
        Rec::Report_Error(Location, "field " + label + " is given more than once");
        valid = false;
      }
    }
    // Pushed even after an error, so that later repeats of the label are still found.
    labels.push_back(label);
  }
  // The loop goes on past a bad field so that one pass reports the errors of all fields.
  if (!valid) return Value->To_Core();

  const std::string function = Names::To_String(Names::New_Name());
  Bindings::Reference group = Bindings::New_Local_Bindings();
  std::string labels_text;
  for (const std::string& label : labels) labels_text += (labels_text.empty() ? "" : ", ") + label;

  const std::int32_t con_count = Data_Types::Con_Count(*data_type);
  std::int32_t matched = 0;
  // Take constructors A with x and y, B with x, and C with y. Updating x to 5 gives f (A v1 v2) =
  // A 5 v2 and f (B v3) = B 5; C is skipped, so matched is 2 of 3 and a last equation catches it.
  for (std::int32_t c = 1; c <= con_count; ++c) {
    bool has_all = true;
    for (const std::string& label : labels) has_all = has_all && Data_Types::Label_Index(*data_type, c, label) > 0;
    if (!has_all) continue;
    ++matched;
    std::string name = Names::To_String(Data_Types::Con_Name(*data_type, c));
    // The constructor is spelled with the first label's qualifier: an update through M.x names
    // M.K.
    if (!qualifier.empty()) name = qualifier + "." + name;
    const std::int32_t arity = Data_Types::Con_Arity(*data_type, c);
    std::vector<std::string> vars;
    std::vector<Patterns::Reference> var_patterns;
    for (std::int32_t j = 1; j <= arity; ++j) {
      // New names keep the pattern variables from capturing variables used in the field values,
      // which are placed inside the equation.
      vars.push_back(Names::To_String(Names::New_Name()));
      var_patterns.push_back(Patterns::Variable(Location, vars.back()));
    }
    Reference e = Expressions::Constructor(Location, name);
    for (std::int32_t j = 1; j <= arity; ++j) {
      Reference arg = nullptr;
      // Labels are distinct by now, so at most one field fits position j. The same value node may
      // end up in several equations.
      for (std::size_t k = 0; k < fields.size() && arg == nullptr; ++k)
        if (Data_Types::Label_Index(*data_type, c, labels[k]) == j) arg = fields[k].Value;
      // A field that is not updated passes through as the variable bound to it.
      if (arg == nullptr) arg = Variable(Location, vars[static_cast<std::size_t>(j - 1)]);
      e = Apply(Location, e, arg);
    }
    Patterns::Reference pattern =
        Patterns::Constructor(Location, name, Patterns::Reference_Array(std::move(var_patterns)));
    group->Add_Equation(Location, function, Bindings::Pattern_Array(std::vector<Patterns::Reference>{pattern}), e, "");
  }
  if (matched == 0) {
    Rec::Report_Error(Location, "no constructor of " + type_name + " has all of the fields " + labels_text);
    return Value->To_Core();
  }
  // Added last, since a wildcard ahead of the constructor equations would match first. When every
  // constructor has the fields it is not needed.
  if (matched < con_count)
    group->Add_Equation(Location, function,
                        Bindings::Pattern_Array(std::vector<Patterns::Reference>{Patterns::Wildcard(Location)}),
                        Error_Call(Location, "No match in record update of " + labels_text), "");
  // The value is written once, as the argument, however many equations there are.
  return Let(Location, group, Apply(Location, Variable(Location, function), Value))->To_Core();
}

// The value is shown in argument position, as the braces bind tighter than application.
void Update_Instance::Parts(Show_Parts<Expressions::Instance>& parts) const {
  parts.push_back({{}, Value, Show_Position::Argument});
  Field_Parts(Fields, parts);
}

}  // namespace Records

// The builders of Expressions hand their arguments to the nodes unchanged.

Reference Record_Construction(const Source::Source_Location& location, std::string_view constructor,
                              const Record_Field_Array& fields, Environment::Reference env) {
  // The node gets its own array built from the caller's elements, but the field values remain the
  // same nodes and must live as long as it does.
  return Allocate(Records::Construction_Instance(location, Names::To_Name(constructor),
                                                 Record_Field_Array(fields.Elements()), env));
}

Reference Record_Update(const Source::Source_Location& location, Reference value, const Record_Field_Array& fields,
                        Environment::Reference env) {
  // Lowering calls through the value without a null test, so null is refused here.
  Kelm::Require(value != nullptr, "Syntax.Expressions.Record_Update: no value");
  return Allocate(Records::Update_Instance(location, value, Record_Field_Array(fields.Elements()), env));
}

}  // namespace Brontel::Syntax::Expressions
