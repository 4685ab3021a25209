// A small class environment for tests: classes and instances by name, in the order they were added.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "brontel/core/core_type_classes.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

namespace Class_Environment_Support {

namespace TC = Brontel::Core::Type_Classes;
namespace I = Brontel::Core::Type_Instances;
namespace Pr = Brontel::Core::Predicates;

class Test_Classes : public TC::Class_Environment {
 public:
  // A class without methods over the variable a, with those superclasses.
  void Add(const std::string& name, const std::vector<std::string>& supers = {}) {
    std::vector<Pr::Instance> predicates;
    for (const std::string& s : supers) predicates.push_back(Pr::Predicate(s, Type_Test_Support::Var("a")));
    Add_Record(TC::Add_Class(Type_Test_Support::N(name), Type_Test_Support::N("a"),
                            Pr::Predicate_Array(std::move(predicates)), nullptr, Brontel::Names::Name_Array()));
  }
  void Add_Record(const TC::Instance* c) { Classes[c->Class_Id] = c; }
  // instance context => head, tried after the ones added before.
  void Add_Instance(const Pr::Instance& head, const std::vector<Pr::Instance>& context = {}) {
    Instances[head.Class_Name].push_back(I::New_Instance(Pr::Predicate_Array(context), head));
  }

  const TC::Instance* Get_Class(Brontel::Names::Name class_name) const override {
    const auto found = Classes.find(class_name);
    return found == Classes.end() ? nullptr : found->second;
  }
  TC::Instance_Array Get_Instances(Brontel::Names::Name class_name) const override {
    const auto found = Instances.find(class_name);
    return found == Instances.end() ? TC::Instance_Array() : TC::Instance_Array(found->second);
  }

 private:
  std::map<Brontel::Names::Name, const TC::Instance*> Classes;
  std::map<Brontel::Names::Name, std::vector<const I::Instance*>> Instances;
};

// Eq, Ord with superclass Eq, Num and Show; instances Eq Int, Eq Char and
// Eq a => Eq [a].
inline Test_Classes Standard_Classes() {
  using namespace Type_Test_Support;
  Test_Classes e;
  e.Add("Eq");
  e.Add("Ord", {"Eq"});
  e.Add("Num");
  e.Add("Show");
  e.Add_Instance(Pr::Predicate("Eq", CT::Int_Type()));
  e.Add_Instance(Pr::Predicate("Eq", CT::Char_Type()));
  e.Add_Instance(Pr::Predicate("Eq", CT::List_Of(Var("a"))), {Pr::Predicate("Eq", Var("a"))});
  return e;
}

}  // namespace Class_Environment_Support
