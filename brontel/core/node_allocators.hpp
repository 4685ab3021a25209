// The allocator instances of the Core node units (expressions, patterns, alternatives, bindings, ...).
#pragma once

#include "brontel/core/allocator.hpp"

namespace Brontel::Core::Expressions {
class Instance;
Brontel::Allocator<Instance>& Allocator();  // "expressions allocator:"
void Prune_Allocator();
void Report_Allocator(const Kelm::Line_Sink& put_line);
}  // namespace Brontel::Core::Expressions

namespace Brontel::Core::Patterns {
class Instance;
Brontel::Allocator<Instance>& Allocator();  // "patterns allocator:"
void Prune_Allocator();
void Report_Allocator(const Kelm::Line_Sink& put_line);
}  // namespace Brontel::Core::Patterns

namespace Brontel::Core::Alts {
class Instance;
Brontel::Allocator<Instance>& Allocator();  // "alts allocator:"
void Prune_Allocator();
void Report_Allocator(const Kelm::Line_Sink& put_line);
}  // namespace Brontel::Core::Alts

namespace Brontel::Core::Bindings {
class Instance;
Brontel::Allocator<Instance>& Allocator();  // "bindings allocator:"
void Prune_Allocator();
void Report_Allocator(const Kelm::Line_Sink& put_line);
}  // namespace Brontel::Core::Bindings

namespace Brontel::Core::Binding_Groups {
class Instance;
Brontel::Allocator<Instance>& Allocator();  // "binding_groups allocator:"
void Prune_Allocator();
void Report_Allocator(const Kelm::Line_Sink& put_line);
}  // namespace Brontel::Core::Binding_Groups

namespace Brontel::Core::Type_Env {
class Instance;
Brontel::Allocator<Instance>& Allocator();  // "type_environments allocator:"
void Prune_Allocator();
void Report_Allocator(const Kelm::Line_Sink& put_line);
}  // namespace Brontel::Core::Type_Env
