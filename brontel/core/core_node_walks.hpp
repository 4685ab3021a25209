// The walks shared by expressions, alternatives, bindings and groups: texts, visits and name tests on explicit stacks.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>

#include "brontel/foundations/names.hpp"
#include "brontel/foundations/traverseable.hpp"

namespace Brontel::Core::Expressions {
class Instance;
}
namespace Brontel::Core::Alts {
class Instance;
}
namespace Brontel::Core::Bindings {
class Instance;
}
namespace Brontel::Core::Binding_Groups {
class Instance;
}

// Core trees nest as deep as the user's program (long applications, lets in
// lets), so none of these walks recurses natively.
namespace Brontel::Core::Node_Walks {

// A node that one of the walks starts from.
struct Root {
  enum class Kind { Expression, Alt, Binding, Group } What;
  const void* Node;
};

inline Root Of(const Expressions::Instance& e) { return {Root::Kind::Expression, &e}; }
inline Root Of(const Alts::Instance& a) { return {Root::Kind::Alt, &a}; }
inline Root Of(const Bindings::Instance& b) { return {Root::Kind::Binding, &b}; }
inline Root Of(const Binding_Groups::Instance& g) { return {Root::Kind::Group, &g}; }

// The Show text of the node.
std::string Show(Root root);
// Whether the node refers to the name (see Expressions::Refers_To).
bool Refers_To(Root root, Names::Name name);
// The names N for which Refers_To (binding, N) holds: the variables that
// occur where no lambda and no pattern around them binds the same name.
std::unordered_set<Names::Name> Referred_Names(const Bindings::Instance& binding);
// Every binding in ROOT (ROOT itself and the lets' bindings nested in it) goes
// into WALKED, and those that refer to their own name (Refers_To of the
// binding and its name) into SELF_REFERRING too: one walk, where asking
// each nested binding in turn walks a chain of lets once per level.
void Self_Referring_Bindings(const Bindings::Instance& root, std::unordered_set<const Bindings::Instance*>& walked,
                             std::unordered_set<const Bindings::Instance*>& self_referring);
// The pre-order visits of an expression or an alternative.
void Visit(Root root, const std::function<void(const Traverseable::Abstraction&)>& procedure);
void Visit_Typed(Root root, const std::function<void(Core::Typeable::Abstraction&)>& procedure);

}  // namespace Brontel::Core::Node_Walks
