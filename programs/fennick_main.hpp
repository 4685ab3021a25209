// The main procedure of fennick.
#pragma once

namespace Kelm::Core {

void Fennick_Main();

}  // namespace Kelm::Core
