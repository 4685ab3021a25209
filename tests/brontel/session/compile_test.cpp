// Compiling, evaluating and typing an expression in a module: the frame put
// back after failures, the runIO wrapping, free names renamed to where the
// module links them, definitions linked once. The expressions are syntax
// trees built here; the module environments are small ones of the test.
#include <gtest/gtest.h>

#include "brontel/environment/environment.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/session/brontel.hpp"
#include "brontel/foundations/core_types_type_pool.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "tests/brontel/core/data_type_support.hpp"
#include "tests/brontel/session/machine_support.hpp"
#include "tests/support/messages.hpp"

namespace {

namespace Calc = Brontel::Calculus;
namespace Hs = Brontel::Handles;
namespace SE = Brontel::Syntax::Expressions;
using Data_Type_Support::App;
using Data_Type_Support::Con;
using Data_Type_Support::Fn;
using Data_Type_Support::Var;
namespace CT = Brontel::Core::Types;
namespace Kn = Brontel::Core::Kinds;

const Brontel::Source::Source_Location Here{0, 1, 1};

Calc::Term Ref(const std::string& name) { return Calc::Reference_Named(name); }
Calc::Term Fun(const std::string& x, Calc::Term body) { return Calc::Lambda_Named(x, body); }

SE::Reference V(const std::string& name) { return SE::Variable(Here, name); }
SE::Reference Ap(SE::Reference f, SE::Reference x) { return SE::Apply(Here, f, x); }
SE::Reference Chr(char c) { return SE::Character_Literal(Here, static_cast<unsigned char>(c)); }

void Define(Brontel::Environment::Instance& env, const std::string& name, Calc::Term term, CT::Reference type) {
  env.Values->Insert(Brontel::Names::To_Name(name), term);
  env.Add_Scheme(name, Data_Type_Support::Scheme(type));
}

CT::Reference IO(CT::Reference t) { return App(Con("IO", Kn::KFun(Kn::Star, Kn::Star)), {t}); }

// A Prelude of a few values, with IO a standing for its value itself, and a
// module Main that imports it.
class Compiling : public ::testing::Test {
 protected:
  Compiling() {
    const CT::Reference a = Var("a");
    Define(*prelude, "runIO", Fun("x", Ref("x")), Fn(IO(a), a));
    Define(*prelude, "code", Fun("c", Calc::Apply(Calc::Apply(Ref("#add"), Ref("c")), Calc::Integer_Constant(0))),
           Fn(CT::Char_Type(), CT::Int_Type()));
    Define(*prelude, "seven", Calc::Integer_Constant(7), IO(CT::Int_Type()));
    Define(*prelude, "ident", Fun("x", Ref("x")), Fn(a, a));
    main->Import_Environment(prelude.get(), Brontel::Environment::Import_Filter::All_Names, {}, {});
    Define(*main, "twice", Fun("n", Calc::Apply(Calc::Apply(Ref("#add"), Ref("n")), Ref("n"))),
           Fn(CT::Int_Type(), CT::Int_Type()));
    h->Env = main.get();
  }
  std::int32_t Evaluate(SE::Reference e, bool as_io = false) {
    Hs::Evaluate_Syntax(*h, e, "text", as_io);
    return Session_Test::Value(Vorn::Handles::Pop(h->Vorn_Handle));
  }
  std::unique_ptr<Brontel::Environment::Instance> prelude = Brontel::Environment::Create("Prelude");
  std::unique_ptr<Brontel::Environment::Instance> main = Brontel::Environment::Create("Main");
  std::unique_ptr<Hs::Instance> h = Session_Test::New_Instance();
};

TEST_F(Compiling, An_Expression_Runs_With_Its_Names_Linked_Where_The_Module_Links_Them) {
  EXPECT_EQ(Evaluate(Ap(V("twice"), Ap(V("code"), Chr('a')))), 194);
  EXPECT_EQ(Evaluate(Ap(V("Prelude.code"), Chr('b'))), 98);
  EXPECT_FALSE(Vorn::Is_Undefined(Session_Test::Named(*h, "Main.twice")));
  EXPECT_FALSE(Vorn::Is_Undefined(Session_Test::Named(*h, "Prelude.code")));
  EXPECT_TRUE(Vorn::Handles::Is_Empty(h->Vorn_Handle));
}

TEST_F(Compiling, An_Action_Is_Run_Through_The_Preludes_RunIO) {
  // Outside the Prelude the wrapper is Prelude.runIO, linked from the Prelude.
  EXPECT_EQ(Evaluate(V("seven"), true), 7);
  EXPECT_FALSE(Vorn::Is_Undefined(Session_Test::Named(*h, "Prelude.runIO")));
  // Inside the Prelude it is runIO itself.
  h->Env = prelude.get();
  EXPECT_EQ(Evaluate(V("seven"), true), 7);
  // A text that is not an action does not fit runIO's argument, but compiles
  // as a plain expression.
  EXPECT_THROW(Evaluate(Ap(V("code"), Chr('a')), true), Brontel::Compile_Error);
  EXPECT_EQ(Evaluate(Ap(V("code"), Chr('a'))), 97);
}

TEST_F(Compiling, Failures_Leave_The_Module_Name_And_The_Scratch_Level_As_They_Were) {
  // The module name and the scratch level of the handle's own state.
  const Hs::Active in_handle(*h);
  Brontel::Prelude_Names::Set_Current_Module("Elsewhere");
  const std::int32_t depth = CT::Type_Pool_Statistics().Scratch_Depth;
  const std::string message = Test_Support::Message_Of<Brontel::Compile_Error>(
      [&] { Hs::Compile_Syntax(*h, Ap(V("twice"), Chr('a')), "twice 'a'", false); });
  EXPECT_NE(message.find("Int"), std::string::npos) << message;
  EXPECT_EQ(Brontel::Prelude_Names::Current_Module(), "Elsewhere");
  EXPECT_EQ(CT::Type_Pool_Statistics().Scratch_Depth, depth);
  // Typing reports the same failure as its text instead.
  EXPECT_EQ(Hs::Type_Of_Syntax(*h, Ap(V("twice"), Chr('a'))), message);
  EXPECT_EQ(Brontel::Prelude_Names::Current_Module(), "Elsewhere");
  EXPECT_EQ(CT::Type_Pool_Statistics().Scratch_Depth, depth);
  // A name that nothing defines.
  EXPECT_THROW(Hs::Compile_Syntax(*h, V("nothing"), "nothing", false), Brontel::Compile_Error);
  EXPECT_EQ(Brontel::Prelude_Names::Current_Module(), "Elsewhere");
  EXPECT_TRUE(Vorn::Handles::Is_Empty(h->Vorn_Handle));
}

TEST_F(Compiling, Types_Are_Shown_Most_General) {
  EXPECT_EQ(Hs::Type_Of_Syntax(*h, V("twice")), "Int -> Int");
  EXPECT_EQ(Hs::Type_Of_Syntax(*h, V("ident")), "a -> a");
  EXPECT_EQ(Hs::Type_Of_Syntax(*h, Ap(V("ident"), Chr('x'))), "Char");
  EXPECT_EQ(Hs::Type_Of_Syntax(*h, V("seven")), "IO Int");
}

TEST_F(Compiling, A_Second_Evaluation_Links_Nothing_Again) {
  // A constant whose evaluation writes a character: a definition compiled
  // again would be a new graph and write again.
  Define(*main, "noisy",
         Calc::Apply(Calc::Apply(Calc::Apply(Ref("#putChar"), Calc::Integer_Constant(0)), Calc::Integer_Constant(1)),
                     Calc::Integer_Constant(65)),
         CT::Int_Type());
  Session_Test::Recording_IO io;
  h->IO = &io;
  EXPECT_EQ(Evaluate(Ap(V("twice"), V("noisy"))), 2);
  const std::size_t symbols = h->Vorn_Handle.H->Symbol_Names.size();
  EXPECT_EQ(Evaluate(Ap(V("twice"), V("noisy"))), 2);
  EXPECT_EQ(io.Log, std::vector<std::string>{"Put 1 65"});
  EXPECT_EQ(h->Vorn_Handle.H->Symbol_Names.size(), symbols);
  // Compiling alone runs nothing, and takes its object off the stack again.
  Define(*main, "fresh",
         Calc::Apply(Calc::Apply(Calc::Apply(Ref("#putChar"), Calc::Integer_Constant(0)), Calc::Integer_Constant(1)),
                     Calc::Integer_Constant(66)),
         CT::Int_Type());
  io.Log.clear();
  Brontel::Handle handle{h.get()};
  EXPECT_FALSE(Brontel::Compile(handle, "twice fresh").empty());
  EXPECT_TRUE(io.Log.empty());
  EXPECT_TRUE(Vorn::Handles::Is_Empty(h->Vorn_Handle));
  EXPECT_EQ(Brontel::Evaluate(handle, "twice fresh"), "2");
  EXPECT_EQ(io.Log, std::vector<std::string>{"Put 1 66"});
}

TEST_F(Compiling, An_Evaluation_Starts_With_No_Error_Text_And_No_Pending_Name) {
  h->Error_Text = "left over";
  Brontel::IO::Local_IO_Type local;
  local.Name_Char('x', true);
  h->IO = &local;
  Evaluate(Chr('a'));
  EXPECT_EQ(h->Error_Text, "");
  EXPECT_EQ(local.Path, "");
}

}  // namespace

namespace {

TEST_F(Compiling, A_Text_Is_Parsed_In_The_Module_And_A_Syntax_Error_Is_A_Compile_Error) {
  Hs::Evaluate(*h, "twice (code 'a')", false);
  EXPECT_EQ(Session_Test::Value(Vorn::Handles::Pop(h->Vorn_Handle)), 194);
  EXPECT_EQ(Hs::Type_Of(*h, "ident 'x'"), "Char");
  Brontel::Prelude_Names::Set_Current_Module("Elsewhere");
  Brontel::Errors::Begin_Collect(false);
  EXPECT_EQ(Test_Support::Message_Of<Brontel::Compile_Error>([&] { Hs::Evaluate(*h, "twice (", false); }),
            "syntax error: twice (");
  EXPECT_THROW(Hs::Type_Of(*h, "twice ("), Brontel::Compile_Error);
  Brontel::Errors::End_Collect();
  EXPECT_EQ(Brontel::Prelude_Names::Current_Module(), "Elsewhere");
  EXPECT_TRUE(Vorn::Handles::Is_Empty(h->Vorn_Handle));
}

TEST_F(Compiling, The_Interface_Shows_Values_And_Turns_Failures_Into_Results) {
  Brontel::Handle handle{h.get()};
  Brontel::Set_Echo(handle, false);
  EXPECT_EQ(Brontel::Evaluate(handle, "twice (code 'b')"), "196");
  EXPECT_EQ(Brontel::Evaluate_IO(handle, "seven"), "7");
  EXPECT_EQ(Brontel::Type_Of(handle, "code"), "Char -> Int");
  const Brontel::Evaluation_Result ok = Brontel::Try_Evaluate(handle, "code 'c'");
  EXPECT_TRUE(ok.Success);
  EXPECT_EQ(ok.Value, "99");
  const Brontel::Evaluation_Result syntax = Brontel::Evaluate_Line(handle, "twice (");
  EXPECT_FALSE(syntax.Success);
  EXPECT_EQ(syntax.Kind, Brontel::Error_Kind::Compile_Failure);
  EXPECT_EQ(syntax.Message, "syntax error: twice (");
  EXPECT_FALSE(Brontel::Diagnostics(handle).empty());  // the parser's, kept by the guard
  const Brontel::Evaluation_Result unknown = Brontel::Try_Evaluate(handle, "nothing");
  EXPECT_EQ(unknown.Kind, Brontel::Error_Kind::Compile_Failure);
  EXPECT_TRUE(Vorn::Handles::Is_Empty(h->Vorn_Handle));
}

}  // namespace
