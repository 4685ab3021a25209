// brontel's main procedure over the language interface itself; kept apart so
// that a test can run the entry over a language of its own.
#include "brontel/session/program_entry.hpp"

namespace Language::Brontel {

void Brontel_Main() { Brontel_Main_With(::Brontel::Repl::Handle_Language()); }

}  // namespace Language::Brontel
