// Builders of the data types the tests use: Maybe, lists, pairs, records.
#pragma once

#include <string>
#include <vector>

#include "brontel/core/core_schemes.hpp"
#include "brontel/core/data_types_builder.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

namespace Data_Type_Support {

using namespace Type_Test_Support;
namespace D = Brontel::Data_Types;
namespace DB = Brontel::Data_Types::Builder;
namespace Sch = Brontel::Core::Schemes;

// The scheme quantifying the type over all its variables.
inline const Sch::Instance* Scheme(CT::Reference t) {
  const auto* q = Brontel::Core::Qualified_Types::Qualified_Type(Brontel::Core::Qualifiers::Empty(), t);
  return Sch::Quantify(q->Tyvars(), q);
}

struct Con_Declaration {
  std::string Name;
  CT::Reference Type;
  std::vector<std::string> Labels = {};
  bool Infix = false;
};

inline const D::Instance* Build(CT::Reference head, const std::vector<Con_Declaration>& cons, bool newtype = false) {
  DB::Data_Type_Builder b;
  DB::Start(b, head, newtype);
  for (const Con_Declaration& c : cons) {
    std::vector<Brontel::Names::Name> labels;
    for (const std::string& l : c.Labels) labels.push_back(N(l));
    DB::Add_Constructor(b, N(c.Name), Scheme(c.Type), Brontel::Names::Name_Array(std::move(labels)), c.Infix);
  }
  DB::Build(b);
  return DB::Result(b);
}

// data Maybe a = Nothing | Just a
inline const D::Instance* Maybe() {
  const auto maybe_a = App(Con("Maybe", 1), {Var("a")});
  return Build(maybe_a, {{"Nothing", maybe_a}, {"Just", Fn(Var("a"), maybe_a)}});
}

}  // namespace Data_Type_Support
