// The client of the stream-writer interface, which the clients' library holds
// with every other stream client (kelm/invocation/stream_clients.hpp).
#pragma once

#include "kelm/invocation/stream_clients.hpp"
