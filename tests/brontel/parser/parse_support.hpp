// Test helpers for the parsers of types, expressions and bindings: a small module environment, a binding group
// that records what it is given, fresh names made readable, and a fixture that parses texts.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "brontel/parser/expressions.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/parser.hpp"
#include "brontel/syntax/syntax_bindings.hpp"
#include "brontel/syntax/syntax_bindings_lowering.hpp"
#include "brontel/syntax/syntax_types.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/parser/token_stream.hpp"

namespace Parse_Support {

namespace SB = Brontel::Syntax::Bindings;
namespace SE = Brontel::Syntax::Expressions;
namespace N = Brontel::Names;
using Brontel::Environment::Entity_Kind;
using Brontel::Environment::Namespace;

// A module environment that knows what a test tells it: its own type
// constructors and classes, synonyms, the origins of imported value names
// and the names it exports. Everything else is empty.
class Test_Environment : public Brontel::Environment::Abstraction, public Brontel::Environment::Exports_Abstraction {
 public:
  explicit Test_Environment(std::string name) : name_(std::move(name)) {}

  std::map<std::string, std::string> Type_Constructors;  // name as looked up to its data type's name
  std::map<std::string, std::string> Classes;      // name as looked up to the class's own name
  std::map<std::string, std::string> Synonyms;     // name to its global name
  std::map<std::string, std::string> Origins;      // an imported value name to its origin
  std::set<std::string> Exports;                   // what importers see

  // Exports_Abstraction.
  std::string Name() override { return name_; }
  bool Is_Exported(std::string_view text, Namespace) override { return Exports.contains(std::string(text)); }
  std::string Export_Origin(std::string_view text, Namespace) override { return name_ + "." + std::string(text); }

  // The class environment.
  const Brontel::Core::Type_Classes::Instance* Get_Class(N::Name class_name) const override {
    auto found = Classes.find(N::To_String(class_name));
    Kelm::Require(found != Classes.end(), "test environment: no such class");
    auto record = records_.find(found->second);
    if (record == records_.end()) {
      auto* c = new Brontel::Core::Type_Classes::Instance();
      c->Class_Id = N::To_Name(found->second);
      owned_.emplace_back(c);
      record = records_.emplace(found->second, c).first;
    }
    return record->second;
  }
  Brontel::Core::Type_Classes::Instance_Array Get_Instances(N::Name) const override { return {}; }

  std::string Name() const override { return name_; }
  Brontel::Environment::Reference_Array Imported_Environments() const override { return {}; }
  bool Has_Own_Entity(N::Name name, Entity_Kind kind) const override {
    const std::string text = N::To_String(name);
    if (kind == Entity_Kind::Type_Constructor) return Type_Constructors.contains(text);
    if (kind == Entity_Kind::Class_Binding) return Classes.contains(text);
    return false;
  }
  bool Has_Entity(N::Name name, Entity_Kind kind) const override { return Has_Own_Entity(name, kind); }
  const Brontel::Core::Type_Env::Instance* Type_Env() const override { return nullptr; }
  const Brontel::Core::Schemes::Instance* Constructor_Scheme(N::Name) const override { return nullptr; }
  Brontel::Calculus::Term Constructor_Definition(N::Name) const override { return {}; }
  const Brontel::Data_Types::Instance* Constructor_Data_Type(N::Name) const override { return nullptr; }
  const Brontel::Data_Types::Instance* Get_Type_Constructor(N::Name name) const override {
    auto found = Type_Constructors.find(N::To_String(name));
    Kelm::Require(found != Type_Constructors.end(), "test environment: no such type constructor");
    auto* data_type = new Brontel::Data_Types::Instance{0, N::To_Name(found->second), nullptr, nullptr, 0, false, {}};
    data_types_.emplace_back(data_type);
    return data_type;
  }
  const Brontel::Data_Types::Instance* Label_Data_Type(std::string_view) const override { return nullptr; }
  void Add_Binding_Group(const Brontel::Core::Binding_Groups::Instance*) override {}
  void Add_Data_Type(const Brontel::Data_Types::Instance*) override {}
  void Declare_Class(const Brontel::Core::Type_Classes::Instance*) override {}
  void Declare_Instance(N::Name, const Brontel::Core::Predicates::Predicate_Array&, Brontel::Core::Types::Reference,
                        const Brontel::Core::Binding_Groups::Instance*, const Brontel::Source::Source_Location&) override {}
  void Import_Environment(Brontel::Environment::Reference, Brontel::Environment::Import_Filter, const N::Name_Array&,
                          const N::Name_Array&) override {}
  void Add_Value(std::string_view, std::string_view, Brontel::Core::Types::Reference) override {}
  void Add_Foreign_Export(std::string_view, std::string_view, Brontel::Core::Types::Reference) override {}
  bool Contains_Foreign_Export(std::string_view) const override { return false; }
  std::string Foreign_Export_Binding(std::string_view) const override { return {}; }
  Brontel::Core::Types::Reference Foreign_Export_Signature(std::string_view) const override { return nullptr; }
  std::string Foreign_Export_Module(std::string_view) const override { return {}; }
  N::Name_Array Foreign_Exports() const override { return {}; }
  void Add_Scheme(std::string_view, const Brontel::Core::Schemes::Instance*) override {}
  void Elaborate() override {}
  bool Has_Value(std::string_view) const override { return false; }
  N::Name_Array Own_Bindings() const override { return {}; }
  bool Is_Own(std::string_view) const override { return false; }
  void Add_Synonym(std::string_view) override {}
  std::string Synonym_Global_Name(std::string_view name) const override {
    auto found = Synonyms.find(std::string(name));
    return found == Synonyms.end() ? std::string() : found->second;
  }
  N::Name_Array Own_Synonyms() const override { return {}; }
  void Clear_Exports_All() override {}
  void Add_Export(std::string_view, Namespace) override {}
  void Add_Reexported_Name(std::string_view, std::string_view, Namespace) override {}
  N::Name_Array Reexported_Names(Namespace) const override { return {}; }
  std::string Reexport_Origin(std::string_view, Namespace) const override { return {}; }
  bool Is_In_Scope(std::string_view, Namespace) const override { return false; }
  // An imported name takes its recorded origin; any other comes back as is.
  std::string Global_Name(std::string_view name, Namespace) const override {
    auto found = Origins.find(std::string(name));
    return found == Origins.end() ? std::string(name) : found->second;
  }
  std::string Export_Origin(std::string_view name, Namespace) const override { return name_ + "." + std::string(name); }
  bool Is_Exported(std::string_view name, Namespace) const override { return Exports.contains(std::string(name)); }
  bool Exports_All() const override { return true; }
  N::Name_Array Exported_Names(Namespace) const override { return {}; }
  // ":" and the bracket names are never qualified.
  std::string Qualified_Name(std::string_view name) const override {
    if (name == ":" || name.empty() || name[0] == '(' || name[0] == '[') return std::string(name);
    return name_ + "." + std::string(name);
  }
  std::string Unqualified_Name(std::string_view text) const override { return std::string(text); }
  std::string Global_Value_Name(std::string_view name) const override { return std::string(name); }
  N::Name_Array Own_Names() const override { return {}; }
  Brontel::Environment::Class_Array Own_Classes() const override { return {}; }
  Brontel::Environment::Data_Type_Array Own_Data_Types() const override { return {}; }
  Brontel::Core::Type_Classes::Instance_Array Own_Instances() const override { return {}; }
  Brontel::Calculus::Term Link_Value(std::string_view) override { return {}; }

 private:
  std::string name_;
  mutable std::map<std::string, const Brontel::Core::Type_Classes::Instance*> records_;
  mutable std::vector<std::unique_ptr<Brontel::Core::Type_Classes::Instance>> owned_;
  mutable std::vector<std::unique_ptr<Brontel::Data_Types::Instance>> data_types_;
};

// A binding group that keeps what it is given, in order, with the location
// of each item, and shows it as "name patterns = body" and "name :: type"
// items joined by "; "; an equation that falls through to a name ends in
// " |> name". Tests hand it to the bindings parser as the group to fill; the
// groups the parsers make themselves are the syntax trees' own.
class Recording_Bindings : public SB::Instance {
 public:
  Recording_Bindings() : SB::Instance(Brontel::Source::Source_Location()) {}

  struct Item {
    std::string Name;
    std::vector<std::string> Patterns;
    const SE::Instance* Body = nullptr;
    std::string Fall_Through;
    std::string Type;  // a signature's type; empty for an equation
    Brontel::Source::Source_Location Location;
  };

  void Add_Equation(const Brontel::Source::Source_Location& location, std::string_view name,
                    const SB::Pattern_Array& patterns, const SE::Instance* expression,
                    std::string_view fallthrough) override {
    Item item{std::string(name), {}, expression, std::string(fallthrough), {}, location};
    for (const auto* p : patterns.Elements()) item.Patterns.push_back(p->Show());
    Items.push_back(std::move(item));
  }
  void Add_Equation(const Brontel::Source::Source_Location& location, const SB::Function_Head& head,
                    const SE::Instance* expression, std::string_view fallthrough) override {
    Add_Equation(location, head.Name, head.Patterns, expression, fallthrough);
  }
  bool Has_Binding(std::string_view name) const override {
    for (const Item& i : Items)
      if (i.Name == name) return true;
    return false;
  }
  void Add_Type_Binding(const Brontel::Source::Source_Location& location, std::string_view name,
                        const Brontel::Syntax::Qualified_Types::Instance* type) override {
    Items.push_back(Item{std::string(name), {}, nullptr, {}, type->Show(), location});
  }
  const Brontel::Core::Binding_Groups::Instance* To_Core() const override {
    throw Kelm::Program_Error("a recording group has no Core form");
  }
  std::string Show() const override {
    std::string text;
    for (std::size_t i = 0; i < Items.size(); ++i) {
      const Item& item = Items[i];
      if (i > 0) text += "; ";
      text += item.Name;
      if (!item.Type.empty()) {
        text += " :: " + item.Type;
        continue;
      }
      for (const std::string& p : item.Patterns) text += " " + (p.find(' ') != std::string::npos ? "(" + p + ")" : p);
      text += " = " + item.Body->Show();
      if (!item.Fall_Through.empty()) text += " |> " + item.Fall_Through;
    }
    return text;
  }

  std::vector<Item> Items;
};

inline Recording_Bindings* New_Recording() { return Brontel::Syntax::Allocate(Recording_Bindings()); }

// Fresh names ("_" and digits) renamed _a, _b, ... in order of first
// appearance, so that texts do not depend on how many were made before.
inline std::string Readable(const std::string& text) {
  std::map<std::string, std::string> renamed;
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    const bool name_start = i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_');
    if (text[i] != '_' || j == i + 1 || !name_start) {
      result += text[i++];
      continue;
    }
    auto [entry, added] = renamed.emplace(text.substr(i, j - i), "");
    if (added) entry->second = "_" + std::string(1, static_cast<char>('a' + renamed.size() - 1));
    result += entry->second;
    i = j;
  }
  return result;
}

// Parses texts as the current module "Prelude" (bare Prelude names), with
// diagnostics collected silently.
class Parse_Test : public Test_Support::Diagnostics_Test {
 protected:
  void SetUp() override {
    Test_Support::Diagnostics_Test::SetUp();
    saved_module_ = Brontel::Prelude_Names::Current_Module();
    Brontel::Prelude_Names::Set_Current_Module("Prelude");
  }
  void TearDown() override {
    Brontel::Prelude_Names::Set_Current_Module(saved_module_);
    Test_Support::Diagnostics_Test::TearDown();
  }

  // Opens TEXT as the only session, not a layout block.
  static void Open(std::string_view text) {
    while (Brontel::Parser::Lexical::Current_Session() != nullptr) Brontel::Parser::Lexical::Close_Source();
    Brontel::Parser::Lexical::Open_Text(text);
  }
  // The messages reported so far, in order ("warning: " before a warning's).
  static std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    for (const auto& d : Brontel::Errors::Diagnostics()) messages.push_back((d.Is_Warning ? "warning: " : "") + d.Message);
    return messages;
  }

  Brontel::Parser::Parse_Context context_;

 private:
  std::string saved_module_;
};

// The group of a let node.
inline const SB::Group& Group_Of(const SE::Instance* e) {
  const auto* let = dynamic_cast<const SE::Lets::Instance*>(e);
  Kelm::Require(let != nullptr, "not a let");
  return dynamic_cast<const SB::Group&>(*let->Bindings);
}

}  // namespace Parse_Support
