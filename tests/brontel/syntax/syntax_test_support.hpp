// What the syntax tests share: a small module environment, locations and diagnostics.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "brontel/core/core_alts.hpp"
#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/syntax/syntax_bindings.hpp"
#include "brontel/syntax/syntax_expressions.hpp"
#include "brontel/syntax/syntax_patterns.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/core/data_type_support.hpp"

namespace Syntax_Test_Support {

namespace Env = Brontel::Environment;
namespace D = Brontel::Data_Types;
namespace SE = Brontel::Syntax::Expressions;
namespace SP = Brontel::Syntax::Patterns;
namespace SB = Brontel::Syntax::Bindings;
namespace N = Brontel::Names;

// Every operation of the interface fails, so a test sees at once when the
// syntax trees ask for something they should not.
class Throwing_Environment : public Env::Abstraction {
 public:
// PARAMETERS comes in its own parentheses, so the commas between parameter types do not split the
// macro's arguments. QUALIFIER is const or left empty, which is why some uses end in a bare comma.
// The message names the operation: a call to Elaborate throws "test environment: Elaborate".
#define BRONTEL_UNUSED(RESULT, NAME, PARAMETERS, QUALIFIER) \
  RESULT NAME PARAMETERS QUALIFIER override { throw Kelm::Program_Error("test environment: " #NAME); }
  // Each entry has to match the interface's signature, const included, because the macro adds
  // override. A derived class overrides again just the operations it can answer.
  BRONTEL_UNUSED(const Brontel::Core::Type_Classes::Instance*, Get_Class, (N::Name), const)
  BRONTEL_UNUSED(Brontel::Core::Type_Classes::Instance_Array, Get_Instances, (N::Name), const)
  BRONTEL_UNUSED(std::string, Name, (), const)
  BRONTEL_UNUSED(Env::Reference_Array, Imported_Environments, (), const)
  BRONTEL_UNUSED(bool, Has_Own_Entity, (N::Name, Env::Entity_Kind), const)
  BRONTEL_UNUSED(bool, Has_Entity, (N::Name, Env::Entity_Kind), const)
  BRONTEL_UNUSED(const Brontel::Core::Type_Env::Instance*, Type_Env, (), const)
  BRONTEL_UNUSED(const Brontel::Core::Schemes::Instance*, Constructor_Scheme, (N::Name), const)
  BRONTEL_UNUSED(Brontel::Calculus::Term, Constructor_Definition, (N::Name), const)
  BRONTEL_UNUSED(const D::Instance*, Constructor_Data_Type, (N::Name), const)
  BRONTEL_UNUSED(const D::Instance*, Get_Type_Constructor, (N::Name), const)
  BRONTEL_UNUSED(const D::Instance*, Label_Data_Type, (std::string_view), const)
  BRONTEL_UNUSED(void, Add_Binding_Group, (const Brontel::Core::Binding_Groups::Instance*), )
  BRONTEL_UNUSED(void, Add_Data_Type, (const D::Instance*), )
  BRONTEL_UNUSED(void, Declare_Class, (const Brontel::Core::Type_Classes::Instance*), )
  BRONTEL_UNUSED(void, Declare_Instance,
                 (N::Name, const Brontel::Core::Predicates::Predicate_Array&, Brontel::Core::Types::Reference,
                  const Brontel::Core::Binding_Groups::Instance*, const Brontel::Source::Source_Location&), )
  BRONTEL_UNUSED(void, Import_Environment, (Env::Reference, Env::Import_Filter, const N::Name_Array&, const N::Name_Array&), )
  BRONTEL_UNUSED(void, Add_Value, (std::string_view, std::string_view, Brontel::Core::Types::Reference), )
  BRONTEL_UNUSED(void, Add_Foreign_Export, (std::string_view, std::string_view, Brontel::Core::Types::Reference), )
  BRONTEL_UNUSED(bool, Contains_Foreign_Export, (std::string_view), const)
  BRONTEL_UNUSED(std::string, Foreign_Export_Binding, (std::string_view), const)
  BRONTEL_UNUSED(Brontel::Core::Types::Reference, Foreign_Export_Signature, (std::string_view), const)
  BRONTEL_UNUSED(std::string, Foreign_Export_Module, (std::string_view), const)
  BRONTEL_UNUSED(N::Name_Array, Foreign_Exports, (), const)
  BRONTEL_UNUSED(void, Add_Scheme, (std::string_view, const Brontel::Core::Schemes::Instance*), )
  BRONTEL_UNUSED(void, Elaborate, (), )
  BRONTEL_UNUSED(bool, Has_Value, (std::string_view), const)
  BRONTEL_UNUSED(N::Name_Array, Own_Bindings, (), const)
  BRONTEL_UNUSED(bool, Is_Own, (std::string_view), const)
  BRONTEL_UNUSED(void, Add_Synonym, (std::string_view), )
  BRONTEL_UNUSED(std::string, Synonym_Global_Name, (std::string_view), const)
  BRONTEL_UNUSED(N::Name_Array, Own_Synonyms, (), const)
  BRONTEL_UNUSED(void, Clear_Exports_All, (), )
  BRONTEL_UNUSED(void, Add_Export, (std::string_view, Env::Namespace), )
  BRONTEL_UNUSED(void, Add_Reexported_Name, (std::string_view, std::string_view, Env::Namespace), )
  BRONTEL_UNUSED(N::Name_Array, Reexported_Names, (Env::Namespace), const)
  BRONTEL_UNUSED(std::string, Reexport_Origin, (std::string_view, Env::Namespace), const)
  BRONTEL_UNUSED(bool, Is_In_Scope, (std::string_view, Env::Namespace), const)
  BRONTEL_UNUSED(std::string, Global_Name, (std::string_view, Env::Namespace), const)
  BRONTEL_UNUSED(std::string, Export_Origin, (std::string_view, Env::Namespace), const)
  BRONTEL_UNUSED(bool, Is_Exported, (std::string_view, Env::Namespace), const)
  BRONTEL_UNUSED(bool, Exports_All, (), const)
  BRONTEL_UNUSED(N::Name_Array, Exported_Names, (Env::Namespace), const)
  BRONTEL_UNUSED(std::string, Qualified_Name, (std::string_view), const)
  BRONTEL_UNUSED(std::string, Unqualified_Name, (std::string_view), const)
  BRONTEL_UNUSED(std::string, Global_Value_Name, (std::string_view), const)
  BRONTEL_UNUSED(N::Name_Array, Own_Names, (), const)
  BRONTEL_UNUSED(Env::Class_Array, Own_Classes, (), const)
  BRONTEL_UNUSED(Env::Data_Type_Array, Own_Data_Types, (), const)
  BRONTEL_UNUSED(Brontel::Core::Type_Classes::Instance_Array, Own_Instances, (), const)
  BRONTEL_UNUSED(Brontel::Calculus::Term, Link_Value, (std::string_view), )
#undef BRONTEL_UNUSED
};

// The tables the syntax trees read: type constructors and constructors by
// key text, the names the module declares, its imports. The own tables are
// listed in key order, or in reverse key order, so that a test can show
// that a result does not depend on the order of a hashed table.
class Table_Environment : public Throwing_Environment {
 public:
  explicit Table_Environment(std::string name = "Main") : Module(std::move(name)) {}

  // A data type the module declares: under its name, with its constructors.
  void Declare(const D::Instance* dt) {
    const std::string name = N::To_String(dt->Id);
    Enter(name, dt, "");
    // Is_Own answers from this set. Import does not touch it, so an imported type is found in the
    // tables without counting as the module's own.
    Own.insert(name);
    // Type and constructor names share the one set, so data U = U Int leaves a single entry.
    for (const D::Constructor_Record& c : dt->Cons) Own.insert(N::To_String(c.Con_Name));
  }
  // A data type an import entered, under its name qualified by the given
  // qualifier, and also bare unless only qualified.
  void Import(const std::string& qualifier, const D::Instance* dt, bool only_qualified) {
    const std::string name = N::To_String(dt->Id);
    // Importing R under M enters the type as M.R and its constructors as M.A and M.B, all pointing
    // to the same data type.
    Enter(qualifier + "." + name, dt, qualifier + ".");
    // Bare keys replace an entry of the same name, so of two types with equal names the one
    // entered last is found.
    if (!only_qualified) Enter(name, dt, "");
  }

  std::string Name() const override { return Module; }
  // Import does not add to this list; it stays empty unless a test fills Imports itself.
  Env::Reference_Array Imported_Environments() const override { return Imports; }
  // Own here means held in this environment's tables, so imported keys count too, under the exact
  // text they were entered with. Kinds other than type constructors and constructors answer false.
  bool Has_Own_Entity(N::Name name, Env::Entity_Kind kind) const override {
    const std::string key = N::To_String(name);
    if (kind == Env::Entity_Kind::Type_Constructor) return Tycons.count(key) != 0;
    if (kind == Env::Entity_Kind::Constructor) return Cons.count(key) != 0;
    return false;
  }
  const D::Instance* Constructor_Data_Type(N::Name name) const override {
    // Checked ahead of the lookup so that a missing constructor is reported in the test
    // environment's words. Has_Own_Entity tells beforehand whether the key is held.
    Kelm::Require(Cons.count(N::To_String(name)) != 0, "test environment: no such constructor");
    return Cons.at(N::To_String(name));
  }
  const D::Instance* Get_Type_Constructor(N::Name name) const override {
    // After an import that is only qualified, M.R is a key here and R is not.
    Kelm::Require(Tycons.count(N::To_String(name)) != 0, "test environment: no such type constructor");
    return Tycons.at(N::To_String(name));
  }
  // The first of the listed data types with the label.
  const D::Instance* Label_Data_Type(std::string_view label) const override {
    // Goes through the listing, so Reversed decides which type is found when several share a
    // label. With the keys N.Q and O.W and the label x in both, the result is Q in key order and W
    // in reverse.
    for (const D::Instance* dt : Own_Data_Types())
      if (D::Has_Label(*dt, label)) return dt;
    return nullptr;
  }
  Env::Data_Type_Array Own_Data_Types() const override {
    Env::Data_Type_Array all;
    // One entry per key, not per type: a type imported both qualified and bare is listed twice,
    // and imported types appear beside declared ones.
    for (const auto& [key, dt] : Tycons) all.push_back(dt);
    if (Reversed) std::reverse(all.begin(), all.end());
    return all;
  }
  // Compares the whole text, so declaring R makes R own but not M.R.
  bool Is_Own(std::string_view name) const override { return Own.count(std::string(name)) != 0; }

  std::string Module;
  // Keys include the qualifier, if there is one. The pointers are not owned, so the data types
  // must outlive the environment.
  std::map<std::string, const D::Instance*> Tycons;
  // Maps a constructor's key to the data type it belongs to, so the constructors of one type share
  // a pointer.
  std::map<std::string, const D::Instance*> Cons;
  std::set<std::string> Own;
  Env::Reference_Array Imports;
  // Read at each listing, so a test may flip it between two calls on the same environment and
  // compare the results.
  bool Reversed = false;

 private:
  // The key arrives already qualified, while the prefix, with its dot, is put only before the
  // constructor names. Both must stand for the same qualifier: M.R goes with "M.", a bare R with
  // the empty prefix.
  void Enter(const std::string& key, const D::Instance* dt, const std::string& prefix) {
    Tycons[key] = dt;
    for (const D::Constructor_Record& c : dt->Cons) Cons[prefix + N::To_String(c.Con_Name)] = dt;
  }
};

// Diagnostics are collected silently during each test.
class Syntax_Test : public ::testing::Test {
 protected:
  // A fixture that overrides SetUp must call this one first, or its diagnostics are not collected,
  // and TearDown would end a collection that was never begun.
  void SetUp() override { Brontel::Errors::Begin_Collect(false); }
  void TearDown() override { Brontel::Errors::End_Collect(); }
  // Formats everything collected so far into a new vector. A test that wants only the later
  // messages notes the size beforehand and compares the tail.
  static std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    for (const auto& d : Brontel::Errors::Diagnostics()) messages.push_back(Brontel::Errors::Format(d));
    return messages;
  }
};

// The file name is fixed, so a diagnostic at At(5, 1) starts with "Main.hs:5:1:".
inline Brontel::Source::Source_Location At(int line, int column) {
  return Brontel::Source::To_Location("Main.hs", line, column);
}

}  // namespace Syntax_Test_Support

namespace Syntax_Test_Support {

// The text with each fresh name ("_" and digits, not inside a longer name)
// renumbered by first appearance: _1, _2, ..
inline std::string Renumbered(const std::string& text) {
  // Letters, digits, underscore and the apostrophe can continue a name. The cast is needed because
  // isalnum is undefined for negative char values.
  auto is_name = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '\''; };
  std::map<std::string, std::string> numbers;
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    // Ends up one past the digits that follow position i. With no digits it stays at i + 1, which
    // is how a lone wildcard _ is told from a fresh name.
    std::size_t j = i + 1;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    // Both neighbours are checked, so the _1 in x_1 and in _1a is left as it is.
    const bool fresh = text[i] == '_' && j > i + 1 && (i == 0 || !is_name(text[i - 1])) &&
                       (j == text.size() || !is_name(text[j]));
    if (!fresh) {
      // Moves on by a single character, so the rest of a longer name is copied piece by piece and
      // its digits are never taken for a fresh name.
      out += text[i++];
      continue;
    }
    // The next number is worked out before the insertion, so the first name gets _1. A name seen
    // before keeps its entry and the new number is dropped: "_7 _9 _7" becomes "_1 _2 _1".
    auto [it, added] = numbers.emplace(text.substr(i, j - i), "_" + std::to_string(numbers.size() + 1));
    out += it->second;
    i = j;
  }
  return out;
}

}  // namespace Syntax_Test_Support
