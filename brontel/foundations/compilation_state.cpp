// The current compilation state and the order in which a state's parts go.
#include "brontel/foundations/compilation_state.hpp"

namespace Brontel::Compilation {

std::size_t State::Next_Index() {
  static std::size_t next = 0;
  return next++;
}

State::~State() {
  Activation active(*this);
  while (!made_.empty()) {
    parts_[made_.back()].reset();
    made_.pop_back();
  }
}

State& Detail::Process_State() {
  // Made on first use and never finalised, as the tables it replaces were.
  static State* process = new State();
  return *process;
}

Activation::Activation(State& state) : saved_(Detail::Active) { Detail::Active = &state; }

Activation::~Activation() { Detail::Active = saved_; }

}  // namespace Brontel::Compilation
