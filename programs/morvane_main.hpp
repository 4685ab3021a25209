// The main procedure of morvane.
#pragma once

namespace Kelm::Core {

void Morvane_Main();

}  // namespace Kelm::Core
