// Class instances.
#include "brontel/core/core_type_instances.hpp"

#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Type_Instances {

// Builds class instances and refuses one that has no qualifier. New_Instance makes the qualifier
// from the context, fills a temporary through this checked constructor, and hands it to the core
// allocator.
Instance::Instance(const Qualifiers::Instance* qualifier, Core::Predicates::Instance predicate)
    : Qualifier(qualifier), Predicate(std::move(predicate)) {
  Kelm::Require(qualifier != nullptr, "instance without a context");
}

const Instance* New_Instance(const Core::Predicates::Predicate_Array& context, const Core::Predicates::Instance& head) {
  return Core::Allocate(Instance(Qualifiers::Qualifier(context), head));
}

}  // namespace Brontel::Core::Type_Instances
