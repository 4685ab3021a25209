// The clients of the interfaces the host services answer, for the tests that
// hold the services to them. The services themselves include only the
// interfaces' descriptions (kelm/invocation/interfaces/), never a client.
#pragma once

#include "kelm/invocation/clock_client.hpp"
#include "kelm/invocation/directory_clients.hpp"
#include "kelm/invocation/file_clients.hpp"
#include "kelm/invocation/runtime_interfaces.hpp"
#include "kelm/invocation/stream_clients.hpp"
#include "kelm/invocation/terminal_client.hpp"
