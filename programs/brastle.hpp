// brastle: holds 2,000 capabilities for an endpoint of its own and checks them at
// start and at each restore; the main procedure and the holder module.
#pragma once

#include <string>

#include "kelm/invocation/invocation.hpp"
#include "kelm/server/restorable_server.hpp"
#include "kelm/server/server.hpp"

namespace Kelm::Core {

void Brastle_Main();

}  // namespace Kelm::Core

namespace Caps_Holder {

inline constexpr int Cap_Total = 2000;
// The endpoint the capabilities name; capability I carries the identifier I.
inline constexpr Kelm::Object_Id Held_Endpoint = 0x42521924;

class Holder_Object final : public Kelm::Interfaces::Processes::Restorable::Server::Restorable_Interface,
                            public Kelm::Interfaces::Processes::Restorable::Restorable_Object {
 public:
  static constexpr const char* External_Tag = "CAPS_HOLDER.HOLDER_OBJECT";
  Kelm::Capability Cap_Of() override;
  void Restore() override;
};

// The module's state.
Kelm::Server::Server_Context& Context();
Holder_Object& Holder();
Kelm::Capability Caps(int index);  // 1 .. Cap_Total
int Restore_Count();

// Creates the Restorable server, makes the capabilities and checks them ("made").
void Make_Caps();
// Checks every capability and writes the result line for Phase.
void Check_Caps(const std::string& phase);
// The holder's restore: counts it and checks again ("restore N").
void Restore(Holder_Object& self);

}  // namespace Caps_Holder
