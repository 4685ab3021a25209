// Helpers for tests that run the interpreter handle's machine: applications
// pushed object by object and evaluated, and a program IO that records calls.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "brontel/environment/environment_prelude.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/session/handles.hpp"
#include "vorn/handles.hpp"

namespace Session_Test {

using Vorn::Object;

inline Object K() { return Vorn::Combinator_Object(Vorn::Comb_K); }
inline Object I() { return Vorn::Combinator_Object(Vorn::Comb_I); }
inline Object C() { return Vorn::Combinator_Object(Vorn::Comb_C); }
inline Object Int(std::int32_t n) { return Vorn::To_Object(n); }
inline std::int32_t Value(Object x) { return Vorn_Representation::To_Integer(x); }

inline Object Named(Brontel::Handles::Instance& h, const std::string& name) {
  return Vorn::Handles::Lookup(h.Vorn_Handle, name);
}

// f a1 .. an as cells, built on the machine's stack.
inline Object Apply(Brontel::Handles::Instance& h, Object f, std::initializer_list<Object> arguments) {
  Vorn::Handles::Push(h.Vorn_Handle, f);
  for (Object a : arguments) {
    Vorn::Handles::Push(h.Vorn_Handle, a);
    Vorn::Handles::Apply(h.Vorn_Handle);
  }
  return Vorn::Handles::Pop(h.Vorn_Handle);
}

// The weak head normal form of the object.
inline Object Evaluated(Brontel::Handles::Instance& h, Object x) {
  Vorn::Handles::Push(h.Vorn_Handle, x);
  Vorn::Handles::Evaluate(h.Vorn_Handle);
  return Vorn::Handles::Pop(h.Vorn_Handle);
}

inline Object Reduce(Brontel::Handles::Instance& h, const std::string& primitive, std::initializer_list<Object> arguments) {
  return Evaluated(h, Apply(h, Named(h, primitive), arguments));
}

// A loader that gives every handle the built-in Prelude environment and
// knows no other module and no image.
class Builtin_Loader : public Brontel::Handles::Loader_Abstraction {
 public:
  // The Prelude of the handle whose state is current: its types live in
  // that state, and it goes with the state, before the nodes it was made of.
  Brontel::Environment::Reference Load_Module(Brontel::Parser::Parse_Context&, std::string_view, bool) override {
    std::unique_ptr<Brontel::Environment::Instance> made = Brontel::Environment::Prelude::Create();
    State_Prelude& prelude = Brontel::Compilation::Current_Part<State_Prelude>();
    if (prelude.Env == nullptr) prelude.Env = std::move(made);
    return prelude.Env.get();
  }
  std::string Module_Path(Brontel::Environment::Reference) override { return {}; }
  void Iterate_Compiled_Modules(const std::function<void(std::string_view, std::string_view)>&) override {}
  std::uint64_t Module_Identity(std::string_view, Brontel::Environment::Reference) override { return 0; }
  Brontel::Images::Import_Array Module_Imports(std::string_view) override { return {}; }
  Brontel::Byte_Buffers::Byte_Array Source_Key(std::string_view) override { return {}; }

 private:
  struct State_Prelude {
    std::unique_ptr<Brontel::Environment::Instance> Env;
  };
};

// Handles of the tests that do not load modules use the built-in Prelude.
inline std::unique_ptr<Brontel::Handles::Instance> New_Instance(std::int64_t core = 65536) {
  static Builtin_Loader loader;
  return Brontel::Handles::Create(core, nullptr, &loader);
}

// Records every call and answers Get and Open from queues given by the test.
class Recording_IO : public Brontel::IO::Abstraction {
 public:
  void Put(std::uint32_t handle, std::uint32_t code) override {
    Log.push_back("Put " + std::to_string(handle) + " " + std::to_string(code));
  }
  std::int32_t Get(std::uint32_t handle) override {
    Log.push_back("Get " + std::to_string(handle));
    return Get_Result;
  }
  void Name_Char(std::uint32_t code, bool first) override {
    Log.push_back("Name_Char " + std::to_string(code) + (first ? " first" : ""));
  }
  std::int32_t Open(Brontel::IO::Open_Mode mode) override {
    Log.push_back("Open " + std::to_string(mode));
    return Open_Result;
  }
  void Close(std::uint32_t handle) override { Log.push_back("Close " + std::to_string(handle)); }

  std::vector<std::string> Log;
  std::int32_t Get_Result = -1;
  std::int32_t Open_Result = 3;
};

}  // namespace Session_Test
