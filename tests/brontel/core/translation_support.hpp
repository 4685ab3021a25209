// Helpers for the tests of Core's translation: terms shown with their fresh names made canonical, and a test machine.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/calculus_to_vorn.hpp"
#include "kelm/base/exceptions.hpp"
#include "vorn/compiler.hpp"
#include "vorn/handles.hpp"
#include "vorn/terms.hpp"
#include "vorn/texts.hpp"

namespace Translation_Support {

namespace Calc = Brontel::Calculus;

// The term's text with each generated name ("_" and digits) replaced by #1,
// #2, .. in order of first appearance, so that texts compare whatever the
// global fresh-name counter stands at.
inline std::string Canonical(Calc::Term t) {
  const std::string text = Calc::Show(t);
  std::map<std::string, int> numbers;
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t j = i + 1;
    while (text[i] == '_' && j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (text[i] != '_' || j == i + 1) {
      out += text[i++];
      continue;
    }
    const auto [it, added] = numbers.emplace(text.substr(i, j - i), static_cast<int>(numbers.size()) + 1);
    out += "#" + std::to_string(it->second);
    i = j;
  }
  return out;
}

// The failure that #errorRaise raises, with the text its chain gathered.
KELM_DECLARE_EXCEPTION(Test_Runtime_Error, Kelm::Exception, "TEST_RUNTIME_ERROR");

inline std::int32_t Int_Of(Vorn::Object x) { return Vorn_Representation::To_Integer(x); }

// Strict integer primitives of two arguments.
template <class Operation>
class Binary : public Vorn::Primitive_Evaluator_Interface {
 public:
  std::size_t Arity() const override { return 2; }
  std::vector<Vorn::Argument_Mode> Argument_Modes() const override { return {Vorn::Strict, Vorn::Strict}; }
  Vorn::Object Evaluate(Vorn::User_Data_Interface*, const Vorn::Object_Array& a, int) override {
    return Vorn::To_Object(static_cast<std::int32_t>(Operation{}(Int_Of(a[0]), Int_Of(a[1]))));
  }
};

// #eq a b t f: t when the integers are equal, else f.
class Equal_Primitive : public Vorn::Primitive_Evaluator_Interface {
 public:
  std::size_t Arity() const override { return 4; }
  std::vector<Vorn::Argument_Mode> Argument_Modes() const override {
    return {Vorn::Strict, Vorn::Strict, Vorn::Lazy, Vorn::Lazy};
  }
  Vorn::Object Evaluate(Vorn::User_Data_Interface*, const Vorn::Object_Array& a, int) override {
    return Int_Of(a[0]) == Int_Of(a[1]) ? a[2] : a[3];
  }
};

// A chain is a number: 0 the empty end, any other the chain made by the
// #errorChar call that returned it. The code -1 starts a match failure;
// codes outside 0 .. 255 are gathered as "?".
class Error_Chains {
 public:
  class Char_Primitive : public Vorn::Primitive_Evaluator_Interface {
   public:
    explicit Char_Primitive(Error_Chains& chains) : Chains(chains) {}
    std::size_t Arity() const override { return 2; }
    std::vector<Vorn::Argument_Mode> Argument_Modes() const override { return {Vorn::Strict, Vorn::Strict}; }
    Vorn::Object Evaluate(Vorn::User_Data_Interface*, const Vorn::Object_Array& a, int) override {
      const std::int32_t code = Int_Of(a[0]);
      const std::int32_t rest = Int_Of(a[1]);
      Kelm::Require(rest >= 0 && static_cast<std::size_t>(rest) <= Chains.Texts.size(), "not a chain");
      std::string text = rest == 0 ? std::string() : Chains.Texts[static_cast<std::size_t>(rest - 1)];
      bool match = rest != 0 && Chains.Match[static_cast<std::size_t>(rest - 1)];
      if (code == -1 && text.empty())
        match = true;
      else
        text += code >= 0 && code <= 255 ? static_cast<char>(code) : '?';
      Chains.Texts.push_back(text);
      Chains.Match.push_back(match);
      return Vorn::To_Object(static_cast<std::int32_t>(Chains.Texts.size()));
    }
    Error_Chains& Chains;
  };
  class Raise_Primitive : public Vorn::Primitive_Evaluator_Interface {
   public:
    explicit Raise_Primitive(Error_Chains& chains) : Chains(chains) {}
    std::size_t Arity() const override { return 1; }
    std::vector<Vorn::Argument_Mode> Argument_Modes() const override { return {Vorn::Strict}; }
    Vorn::Object Evaluate(Vorn::User_Data_Interface*, const Vorn::Object_Array& a, int) override {
      const std::int32_t chain = Int_Of(a[0]);
      Kelm::Require(chain >= 1 && static_cast<std::size_t>(chain) <= Chains.Texts.size(), "not a chain");
      Chains.Last_Was_Match_Failure = Chains.Match[static_cast<std::size_t>(chain - 1)];
      throw Test_Runtime_Error(Chains.Texts[static_cast<std::size_t>(chain - 1)]);
    }
    Error_Chains& Chains;
  };

  std::vector<std::string> Texts;
  std::vector<bool> Match;
  bool Last_Was_Match_Failure = false;
};

// A machine with what the interpreter handle binds for translated Core: Y,
// #eq, #errorChar, #errorRaise, integer arithmetic (#add, #sub, #mul) and the
// text list of packed string literals, and
// calculus definitions of further free names, installed when first used.
class Test_Machine {
 public:
  explicit Test_Machine(std::int32_t cells = 200000) : H(Vorn::Handles::Create(cells)) {
    Vorn::Handles::Bind(H, Brontel::Calculus::Fixed_Point_Name, Vorn::Combinator_Object(Vorn::Comb_Y));
    Vorn::Handles::Bind(H, "#eq", Vorn::Handles::Add_Primitive(H, &Eq));
    Vorn::Handles::Bind(H, "#add", Vorn::Handles::Add_Primitive(H, &Add));
    Vorn::Handles::Bind(H, "#sub", Vorn::Handles::Add_Primitive(H, &Sub));
    Vorn::Handles::Bind(H, "#mul", Vorn::Handles::Add_Primitive(H, &Mul));
    Vorn::Handles::Bind(H, "#errorChar", Vorn::Handles::Add_Primitive(H, &Error_Char));
    Vorn::Handles::Bind(H, "#errorRaise", Vorn::Handles::Add_Primitive(H, &Error_Raise));
    Vorn::Handles::Bind(H, Brontel::Calculus::Text_List_Name, Text_List.Add_To_Machine());
  }

  void Define(const std::string& name, Calc::Term definition) { Definitions[name] = definition; }

  // Evaluates the term and the integer it gives.
  std::int32_t Run_Int(Calc::Term t) {
    Calc::Push(H, t, Resolve());
    Vorn::Handles::Evaluate(H);
    const Vorn::Object x = Vorn::Handles::Pop(H);
    Kelm::Require(Vorn::Is_Integer(x), "the term did not give an integer");
    return Int_Of(x);
  }
  // Evaluates the term, which must fail, and the failure's text.
  std::string Run_Failure(Calc::Term t) {
    try {
      Run_Int(t);
    } catch (const Test_Runtime_Error& e) {
      return e.what();
    }
    throw Kelm::Program_Error("the term did not fail");
  }
  bool Last_Was_Match_Failure() const { return Chains.Last_Was_Match_Failure; }

  // What the term's code takes, installed and not run: its cells, and the
  // term pool bytes its compilation used.
  struct Code_Size {
    std::uint64_t Cells = 0;
    std::uint64_t Pool_Bytes = 0;
  };
  Code_Size Installed_Size(Calc::Term t) {
    const Vorn::Terms::Pool_Scope pool;
    const std::uint64_t before = Machine().Core.Stats.Alloc_Count;
    const std::uint64_t pool_before = Vorn::Terms::Pool_Status().Next;
    Vorn::Handles::Install(H, Vorn::Compiler::Compile(Calc::To_Vorn(t)), Resolve());
    return Code_Size{Machine().Core.Stats.Alloc_Count - before, Vorn::Terms::Pool_Status().Next - pool_before};
  }
  Vorn::Machines::Instance& Machine() { return Vorn::Handles::Machine(H); }

 protected:
  // A further primitive of a machine made for some tests; it must outlive the machine's use.
  void Bind_Primitive(const std::string& name, Vorn::Primitive_Evaluator_Interface* primitive) {
    Vorn::Handles::Bind(H, name, Vorn::Handles::Add_Primitive(H, primitive));
  }

 private:
  Vorn::Handles::Resolver Resolve() {
    return [this](std::string_view name) {
      const auto found = Definitions.find(std::string(name));
      if (found != Definitions.end() && Installed.count(found->first) == 0) {
        Installed[found->first] = true;
        const Vorn::Object value = Calc::Install(H, found->second, Resolve());
        Vorn::Handles::Bind(H, name, value);
      }
      return Vorn::Handles::Lookup(H, name);
    };
  }

  struct Plus {
    std::int64_t operator()(std::int64_t a, std::int64_t b) const { return a + b; }
  };
  struct Minus {
    std::int64_t operator()(std::int64_t a, std::int64_t b) const { return a - b; }
  };
  struct Times {
    std::int64_t operator()(std::int64_t a, std::int64_t b) const { return a * b; }
  };

  Equal_Primitive Eq;
  Binary<Plus> Add;
  Binary<Minus> Sub;
  Binary<Times> Mul;
  Error_Chains Chains;
  Error_Chains::Char_Primitive Error_Char{Chains};
  Error_Chains::Raise_Primitive Error_Raise{Chains};
  std::map<std::string, Calc::Term> Definitions;
  std::map<std::string, bool> Installed;
  Vorn::Handles::Handle H;
  // After H, whose machine it reads.
  Vorn::Texts::Text_List_Primitive Text_List{Vorn::Handles::Machine(H)};
};

}  // namespace Translation_Support
