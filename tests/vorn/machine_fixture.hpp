// Helpers for tests of the machine: graphs built by hand, small arithmetic
// primitives and a foreign object that reports its release.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vorn/machines.hpp"
#include "vorn/objects.hpp"

namespace Vorn_Test {

using namespace Vorn;

inline Object S() { return Combinator_Object(Comb_S); }
inline Object K() { return Combinator_Object(Comb_K); }
inline Object I() { return Combinator_Object(Comb_I); }
inline Object C() { return Combinator_Object(Comb_C); }
inline Object B() { return Combinator_Object(Comb_B); }
inline Object S_Prime() { return Combinator_Object(Comb_S_Prime); }
inline Object B_Star() { return Combinator_Object(Comb_B_Star); }
inline Object C_Prime() { return Combinator_Object(Comb_C_Prime); }
inline Object Y() { return Combinator_Object(Comb_Y); }
inline Object Int(std::int32_t n) { return To_Object(n); }

// f x, f x y, f x y z as cells made by Append (no collection).
inline Object Ap(Machines::Instance& m, Object f, Object x) { return Machines::Append(m, f, x); }
inline Object Ap(Machines::Instance& m, Object f, Object x, Object y) { return Ap(m, Ap(m, f, x), y); }
inline Object Ap(Machines::Instance& m, Object f, Object x, Object y, Object z) {
  return Ap(m, Ap(m, f, x, y), z);
}

// A primitive given by its modes and a function of its arguments.
class Test_Primitive : public Primitive_Evaluator_Interface {
 public:
  using Body = std::function<Object(const Object_Array&)>;
  Test_Primitive(std::vector<Argument_Mode> modes, Body body) : modes_(std::move(modes)), body_(std::move(body)) {}
  std::size_t Arity() const override { return modes_.size(); }
  std::vector<Argument_Mode> Argument_Modes() const override { return modes_; }
  Object Evaluate(User_Data_Interface* user_data, const Object_Array& arguments, int mode) override {
    ++calls;
    last_arguments = arguments;
    last_user_data = user_data;
    last_mode = mode;
    return body_(arguments);
  }
  int calls = 0;
  Object_Array last_arguments;
  User_Data_Interface* last_user_data = nullptr;
  int last_mode = -1;

 private:
  std::vector<Argument_Mode> modes_;
  Body body_;
};

inline std::int32_t Value(Object x) { return Vorn_Representation::To_Integer(x); }

inline Test_Primitive Subtract() {
  return Test_Primitive({Strict, Strict}, [](const Object_Array& a) { return To_Object(Value(a[0]) - Value(a[1])); });
}
inline Test_Primitive Add() {
  return Test_Primitive({Strict, Strict}, [](const Object_Array& a) { return To_Object(Value(a[0]) + Value(a[1])); });
}
// if-zero n a b: a when n is 0, else b; n strict, a and b lazy.
inline Test_Primitive If_Zero() {
  return Test_Primitive({Strict, Lazy, Lazy}, [](const Object_Array& a) { return Value(a[0]) == 0 ? a[1] : a[2]; });
}

// A host object that holds machine objects and counts its releases.
class Test_Foreign : public Foreign_Object_Interface {
 public:
  Test_Foreign(std::vector<Object> children, std::vector<std::string>* log, std::string name)
      : children_(std::move(children)), log_(log), name_(std::move(name)) {}
  std::string Class_Name() const override { return "test"; }
  Byte_Array Serialize() const override { return Byte_Array(name_.begin(), name_.end()); }
  void Children(const std::function<void(Object&)>& visit) override {
    for (Object& c : children_) visit(c);
  }
  void Release() override {
    if (log_ != nullptr) log_->push_back(name_);
    if (fail_release) throw Kelm::Program_Error("release failed");
  }
  std::vector<Object>& Held() { return children_; }
  bool fail_release = false;

 private:
  std::vector<Object> children_;
  std::vector<std::string>* log_;
  std::string name_;
};

// Evaluates the expression on a machine and returns the value popped back.
inline Object Eval(Machines::Instance& m, Object expression) {
  Machines::Push(m, expression);
  Machines::Evaluate(m, nullptr, 0);
  return Machines::Pop(m);
}

// The countdown Y (B (S (C z 0)) (C B d)) n, where z is if-zero and d
// subtracts one, built by hand; it reduces to 0 after n rounds.
inline Object Countdown(Machines::Instance& m, Object if_zero, Object subtract, std::int32_t n) {
  const Object dec = Ap(m, Ap(m, C(), subtract), Int(1));  // C sub 1 x = sub x 1
  const Object test = Ap(m, C(), if_zero, Int(0));
  const Object body = Ap(m, B(), Ap(m, S(), test), Ap(m, C(), B(), dec));
  return Ap(m, Ap(m, Y(), body), Int(n));
}

// choose c a b: a when c is 0, else b (c strict, a and b lazy).
inline Test_Primitive Choose() {
  return Test_Primitive({Strict, Lazy, Lazy}, [](const Object_Array& a) { return Value(a[0]) == 0 ? a[1] : a[2]; });
}
inline Test_Primitive Equal() {
  return Test_Primitive({Strict, Strict}, [](const Object_Array& a) { return To_Object(Value(a[0]) == Value(a[1]) ? 1 : 0); });
}

// Y (\f.\n. choose (equal n 0) (f (sub n 1)) n) n, abstracted by hand:
// Y (C (B* S (S' choose (C equal 0)) (C B (C sub 1))) I) n. Each round takes
// 14 steps and three primitive calls, with strict and lazy arguments.
inline Object Countdown_With_Choose(Machines::Instance& m, Object choose, Object equal, Object subtract,
                                    std::int32_t n) {
  const Object dec = Ap(m, C(), subtract, Int(1));
  const Object test = Ap(m, C(), equal, Int(0));
  const Object select = Ap(m, S_Prime(), choose, test);
  const Object body = Ap(m, C(), Ap(m, B_Star(), S(), select, Ap(m, C(), B(), dec)), I());
  return Ap(m, Ap(m, Y(), body), Int(n));
}

}  // namespace Vorn_Test
