// The descriptions of the interfaces the host services answer: the same ones
// the clients are written from, so that both sides agree on every method index.
#pragma once

#include "kelm/invocation/clock_client.hpp"
#include "kelm/invocation/directory_clients.hpp"
#include "kelm/invocation/file_clients.hpp"
#include "kelm/invocation/runtime_interfaces.hpp"
#include "kelm/invocation/stream_clients.hpp"
#include "kelm/invocation/terminal_client.hpp"
