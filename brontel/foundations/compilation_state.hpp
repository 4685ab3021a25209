// The compilation state: every table a compilation changes, one part per
// table, and the state that is current while a handle works.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Brontel::Compilation {

// The parts are the layers' own tables, each a type private to the file that
// keeps it: this layer cannot name them, so a state holds each part by its
// type, made on first use and destroyed with the state, the last made first.
class State {
 public:
  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  // Destroys the parts with this state current, so that a part's destructor
  // that reaches another part finds this state's.
  ~State();

  template <typename Part>
  Part& Get() {
    const std::size_t index = Index<Part>();
    if (index < parts_.size() && parts_[index] != nullptr) return static_cast<Holder<Part>&>(*parts_[index]).Value;
    return Make<Part>(index);
  }

 private:
  struct Holder_Base {
    virtual ~Holder_Base() = default;
  };
  template <typename Part>
  struct Holder : Holder_Base {
    Part Value;
  };

  static std::size_t Next_Index();
  template <typename Part>
  static std::size_t Index() {
    static const std::size_t index = Next_Index();
    return index;
  }

  template <typename Part>
  Part& Make(std::size_t index) {
    if (index >= parts_.size()) parts_.resize(index + 1);
    auto holder = std::make_unique<Holder<Part>>();
    Part& part = holder->Value;
    parts_[index] = std::move(holder);
    made_.push_back(index);
    return part;
  }

  std::vector<std::unique_ptr<Holder_Base>> parts_;
  std::vector<std::size_t> made_;
};

namespace Detail {
// The state an activation made current; null outside every activation.
inline State* Active = nullptr;
State& Process_State();
}  // namespace Detail

// The state of the handle whose call is running; outside every handle's
// call, the process's own state (one program, the tests of one layer).
inline State& Current() {
  State* active = Detail::Active;
  return active != nullptr ? *active : Detail::Process_State();
}
template <typename Part>
Part& Current_Part() {
  return Current().Get<Part>();
}

// Makes the state current for its scope and puts back the one before,
// also when the scope ends by an exception; activations nest.
class Activation {
 public:
  explicit Activation(State& state);
  Activation(const Activation&) = delete;
  Activation& operator=(const Activation&) = delete;
  ~Activation();

 private:
  State* saved_;
};

}  // namespace Brontel::Compilation
