// Class predicates.
#include "brontel/core/core_predicates.hpp"

#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Predicates {

// New_Predicate and Predicate, in both their forms, end in this constructor, so its two checks
// cover them all. The forms that take a text turn it into a name first.
Instance::Instance(Names::Name class_name, Types::Reference for_type) : Class_Name(class_name), For_Type(for_type) {
  Kelm::Require(class_name > 0, "predicate with a class name that is not positive");
  Kelm::Require(for_type != nullptr, "predicate without a type");
}

Instance Instance::New_Predicate(Names::Name class_name, Types::Reference for_type) {
  return Instance(class_name, for_type);
}

Instance Instance::New_Predicate(std::string_view class_name, Types::Reference for_type) {
  return Instance(Names::To_Name(class_name), for_type);
}

// For_Type can be followed without a test because the constructor has refused null.
std::string Instance::Show() const { return Names::To_String(Class_Name) + " " + For_Type->Show(); }

Instance Predicate(Names::Name class_name, Types::Reference for_type) { return Instance(class_name, for_type); }

Instance Predicate(std::string_view class_name, Types::Reference for_type) {
  return Instance(Names::To_Name(class_name), for_type);
}

std::string Class_Name(const Instance& p) { return Names::To_String(p.Class_Name); }

std::string Show(const Predicate_Array& predicates) {
  const auto& all = predicates.Elements();
  // No predicate gives an empty text and a single one stands without parentheses; Num and Eq of a
  // give "(Num a,Eq a)", with no blank after the comma.
  if (all.empty()) return "";
  if (all.size() == 1) return all.front().Show();
  std::string text = "(";
  for (std::size_t i = 0; i < all.size(); ++i) text += (i == 0 ? "" : ",") + all[i].Show();
  return text + ")";
}

}  // namespace Brontel::Core::Predicates
