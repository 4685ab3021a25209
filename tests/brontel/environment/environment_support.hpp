// Builders of small module environments for the tests: data types, classes,
// instances, values and bindings added through the environment's own
// operations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_type_classes.hpp"
#include "brontel/environment/environment.hpp"
#include "tests/brontel/core/data_type_support.hpp"

namespace Environment_Support {

using namespace Data_Type_Support;
namespace Env = Brontel::Environment;
namespace TC = Brontel::Core::Type_Classes;
namespace Pr = Brontel::Core::Predicates;
namespace BG = Brontel::Core::Binding_Groups;
namespace CB = Brontel::Core::Bindings;
using Env::Entity_Kind;
using Env::Import_Filter;
using Env::Namespace;
using Brontel::Names::Name_Array;

inline std::unique_ptr<Env::Instance> Module(const std::string& name) { return Env::Create(name); }

// The type T of kind * with those nullary constructors.
inline const D::Instance* Enumeration(const std::string& type, const std::vector<std::string>& constructors) {
  std::vector<Con_Declaration> cons;
  for (const std::string& c : constructors) cons.push_back({c, Con(type)});
  return Build(Con(type), cons);
}

// The type T with one constructor named T of one Int field labelled by the label.
inline const D::Instance* Record(const std::string& type, const std::string& label) {
  return Build(Con(type), {{type, Fn(CT::Int_Type(), Con(type)), {label}}});
}

// A class over a with one method per name, each of type a -> a, and those
// superclasses.
inline const TC::Instance* Class(const std::string& name, const std::vector<std::string>& methods,
                                const std::vector<std::string>& supers = {}) {
  const CT::Reference a = Var("a");
  std::vector<const CB::Instance*> bindings;
  for (const std::string& m : methods) {
    const auto* q = Brontel::Core::Qualified_Types::Qualified_Type(Pr::Predicate_Array({Pr::Predicate(name, a)}), Fn(a, a));
    bindings.push_back(CB::New_Explicit(N(m), Brontel::Core::Alts::Alt_Array(), Sch::Quantify(q->Tyvars(), q)));
  }
  BG::Instance_Builder builder;
  BG::Add_Explicit(builder, CB::Binding_Array(std::move(bindings)));
  std::vector<Pr::Instance> predicates;
  for (const std::string& s : supers) predicates.push_back(Pr::Predicate(s, a));
  return TC::Add_Class(N(name), N("a"), Pr::Predicate_Array(std::move(predicates)), BG::Build(builder), Name_Array());
}

// A group of implicitly typed bindings without alternatives: only their names count here.
inline const BG::Instance* Group(const std::vector<std::string>& names) {
  BG::Instance_Builder builder;
  for (const std::string& n : names)
    BG::Add_Implicit(builder, CB::Binding_Array({CB::New_Implicit(N(n), Brontel::Core::Alts::Alt_Array(), false)}));
  return BG::Build(builder);
}

inline Name_Array Names_Of(const std::vector<std::string>& texts) {
  std::vector<Brontel::Names::Name> names;
  for (const std::string& t : texts) names.push_back(N(t));
  return Name_Array(std::move(names));
}

// The texts of names, sorted, so that hashed orders do not matter.
inline std::vector<std::string> Sorted(const Name_Array& names) {
  std::vector<std::string> texts;
  for (const Brontel::Names::Name n : names.Elements()) texts.push_back(Brontel::Names::To_String(n));
  std::sort(texts.begin(), texts.end());
  return texts;
}

inline bool Binds(const Env::Instance& e, const std::string& name) {
  return Brontel::Core::Type_Env::Contains(e.Type_Env(), N(name));
}

}  // namespace Environment_Support
