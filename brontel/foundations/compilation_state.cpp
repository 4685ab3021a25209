// The current compilation state and the order in which a state's parts go.
#include "brontel/foundations/compilation_state.hpp"

namespace Brontel::Compilation {

namespace {

State*& Current_Pointer() {
  static State* current = nullptr;
  return current;
}

}  // namespace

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

State& Current() {
  State*& current = Current_Pointer();
  if (current == nullptr) {
    // Made on first use and never finalised, as the tables it replaces were.
    static State* process = new State();
    current = process;
  }
  return *current;
}

Activation::Activation(State& state) : saved_(Current_Pointer()) { Current_Pointer() = &state; }

Activation::~Activation() { Current_Pointer() = saved_; }

}  // namespace Brontel::Compilation
