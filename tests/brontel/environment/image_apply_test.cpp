// Tests of applying a module image to a fresh environment: a whole module
// written and applied again, the order in which entries are installed, the
// header's exports, skipped repeats, and damaged entries refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "brontel/core/core_schemes_serialize.hpp"
#include "brontel/core/core_type_classes_serialize.hpp"
#include "brontel/core/core_type_instances.hpp"
#include "brontel/core/core_type_instances_serialize.hpp"
#include "brontel/core/data_types_serialize.hpp"
#include "brontel/foundations/core_types_serialize.hpp"
#include "tests/brontel/environment/forwarding_environment.hpp"
#include "tests/brontel/environment/image_support.hpp"

using namespace Image_Support;

namespace {

// Gives the instances of one class as text, "context => head", or the bare head when an instance
// has no context. The sort takes the order of declaration out of the result, so two environments
// can be compared by comparing these lists.
std::vector<std::string> Instance_Heads(const Env::Abstraction& env, const std::string& class_name) {
  std::vector<std::string> heads;
  for (const auto* instance : env.Get_Instances(N(class_name)).Elements())
    heads.push_back(Brontel::Core::Qualifiers::Predicates(*instance->Qualifier).Is_Empty()
                        ? instance->Predicate.Show()
                        : Brontel::Core::Predicates::Show(
                              Brontel::Core::Qualifiers::Predicates(*instance->Qualifier)) +
                              " => " + instance->Predicate.Show());
  std::sort(heads.begin(), heads.end());
  return heads;
}

// A header of this format with the given exports-all byte, exported names
// and re-exports (type names first in each).
BB::Byte_Array Header(int exports_all, const std::vector<std::string>& types, const std::vector<std::string>& values,
                      const std::vector<std::pair<std::string, std::string>>& reexported_types = {}) {
  BB::Writer w;
  // The format number comes first. The test that changes this byte to 14 gets a header that Apply
  // refuses.
  w.Write_Byte(13);
  // The key's bytes go in as they are, with no count written before them here.
  for (BB::Byte b : Key("M.hs", 1, 2).Elements()) w.Write_Byte(b);
  w.Write_Word_64(9);
  // A count of zero, so the header names no imports.
  w.Write_Word_32(0);
  w.Write_Byte(exports_all);
  // Both lists have one layout, a count and then that many names, and the types must come before
  // the values. For {"T"} and {"f"} this writes 1, T, 1, f.
  for (const auto* names : {&types, &values}) {
    w.Write_Word_32(static_cast<std::int64_t>(names->size()));
    for (const std::string& n : *names) w.Write_String(n);
  }
  // Each re-export is a pair, the name as this module shows it and its qualified origin, such as
  // Maybe and Prelude.Maybe.
  w.Write_Word_32(static_cast<std::int64_t>(reexported_types.size()));
  for (const auto& [name, origin] : reexported_types) {
    w.Write_String(name);
    w.Write_String(origin);
  }
  // The re-exported values, none here. Their count still has to be written, and the cut header in
  // the test of damaged entries ends in the middle of this word.
  w.Write_Word_32(0);
  return w.To_Bytes();
}

BB::Byte_Array Scheme_Bytes(CT::Reference t) { return Brontel::Core::Schemes::Serialize::To_Bytes(*Scheme(t)); }

// Encodes a fixity entry as a count and then name, associativity and priority for each record. The
// numbers are not checked here, so a test can encode values that Apply has to refuse.
BB::Byte_Array Fixity_Bytes(const std::vector<std::tuple<std::string, int, int>>& records) {
  BB::Writer w;
  w.Write_Word_32(static_cast<std::int64_t>(records.size()));
  for (const auto& [op, associativity, priority] : records) {
    w.Write_String(op);
    w.Write_Byte(associativity);
    w.Write_Byte(priority);
  }
  return w.To_Bytes();
}

// Reads the entries in the order of the list, which lets a test choose what Apply meets first. No
// header is added, so a caller that goes on to Apply has to put one in the list.
I::Contents Contents_With(const std::vector<std::pair<std::string, BB::Byte_Array>>& entries) {
  I::Contents contents;
  for (const auto& [name, bytes] : entries) contents.Read_Entry(name, bytes);
  return contents;
}

// Writes the entries of the Geometry module, applies them to an empty module of the same name and
// compares the two environments feature by feature. Comparing with the source environment catches
// losses, while the literal values catch a feature that is absent from both.
TEST_F(Image_Test, A_Module_Written_And_Applied_Again_Says_The_Same) {
  Geometry g(fixities);
  const I::Module_Entries entries = g.Entries();
  const I::Contents contents = Contents_Of(entries, I::Entry_Names(entries, g.Values()));
  ASSERT_TRUE(contents.Is_Valid());

  // What the loader does: a fresh environment with the module's imports.
  fixities.Entries.clear();
  // The image holds what the module itself declares, so the Prelude has to be imported before
  // Apply, as it would be for a compiled module.
  auto prelude = Env::Prelude::Create();
  auto fresh = Module("Geometry");
  fresh->Import_Environment(prelude.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  contents.Apply(*fresh);

  // Exports and re-exports.
  EXPECT_FALSE(fresh->Exports_All());
  for (Namespace space : {Namespace::Type_Names, Namespace::Value_Names}) {
    EXPECT_EQ(Sorted(fresh->Exported_Names(space)), Sorted(g.env->Exported_Names(space)));
    EXPECT_EQ(Sorted(fresh->Reexported_Names(space)), Sorted(g.env->Reexported_Names(space)));
  }
  // A re-export keeps the qualified name of where it came from, so Bool still leads to the Prelude
  // and not to Geometry.
  EXPECT_EQ(fresh->Reexport_Origin("Bool", Namespace::Type_Names), "Prelude.Bool");
  EXPECT_TRUE(fresh->Is_Exported("Shape", Namespace::Type_Names));
  // An unexported binding still travels in the image: helper has a scheme in the loop below but is
  // not among the exports.
  EXPECT_FALSE(fresh->Is_Exported("helper", Namespace::Value_Names));

  // Schemes of the bindings, the constructors and the methods.
  for (const char* name : {"area", "helper", "Circle", "Rect", "Red", "Blue", "label", "tag"})
    EXPECT_EQ(Shown_Scheme(*fresh, name), Shown_Scheme(*g.env, name)) << name;

  // Data types with their constructors in order and their labels.
  for (const char* type : {"Shape", "Colour"}) {
    ASSERT_TRUE(fresh->Has_Own_Entity(N(type), Entity_Kind::Type_Constructor)) << type;
    const D::Instance& was = *g.env->Get_Type_Constructor(N(type));
    const D::Instance& is = *fresh->Get_Type_Constructor(N(type));
    // The counts have to agree before the loop, which uses one index for both data types.
    // Constructors are numbered from 1.
    ASSERT_EQ(D::Con_Count(is), D::Con_Count(was));
    for (std::int32_t i = 1; i <= D::Con_Count(is); ++i) {
      EXPECT_EQ(D::Con_Name(is, i), D::Con_Name(was, i));
      EXPECT_EQ(D::Labels(is, i), D::Labels(was, i));
    }
  }
  // Compares pointers: the label has to lead to the very data type that the environment holds, not
  // to an equal copy.
  EXPECT_EQ(fresh->Label_Data_Type("height"), fresh->Get_Type_Constructor(N("Shape")));

  // Classes with their superclasses, methods, defaults and selectors.
  const TC::Instance& named = *fresh->Get_Class(N("Named"));
  const TC::Instance& was_named = *g.env->Get_Class(N("Named"));
  EXPECT_EQ(named.Var_Id, was_named.Var_Id);
  for (const char* m : {"label", "tag"})
    EXPECT_EQ(TC::Method_Scheme(named, N(m))->Show(), TC::Method_Scheme(was_named, N(m))->Show()) << m;
  EXPECT_EQ(Sorted(TC::Methods(named)), (std::vector<std::string>{"label", "tag"}));
  // Of the two methods just tag has a default, so both answers of the lookup are checked.
  EXPECT_TRUE(TC::Is_Defaulted(named, N("tag")).Found);
  EXPECT_FALSE(TC::Is_Defaulted(named, N("label")).Found);
  EXPECT_EQ(Sorted(TC::Superclass_Names(named)), (std::vector<std::string>{"Super_Named"}));
  // The superclass is a class of Geometry too, so it has to be restored as the module's own entity
  // and not just as a name inside Named.
  EXPECT_TRUE(fresh->Has_Own_Entity(N("Super_Named"), Entity_Kind::Class_Binding));
  for (const char* selector : {"label", "$method:Named:tag", "$super:Named:Super_Named"})
    EXPECT_TRUE(fresh->Has_Value(selector)) << selector;

  // Instances, with and without a context.
  EXPECT_EQ(Instance_Heads(*fresh, "Named"), Instance_Heads(*g.env, "Named"));
  // The count guards the comparison above, which two empty lists would also pass.
  EXPECT_EQ(Instance_Heads(*fresh, "Named").size(), 2u);

  // Synonyms, fixities, foreign exports.
  EXPECT_EQ(Sorted(fresh->Own_Synonyms()), (std::vector<std::string>{"Size", "Twice"}));
  EXPECT_EQ(fresh->Synonym_Global_Name("Twice"), "Geometry.Twice");
  // The arity is looked up by the qualified name, without the environment, so Apply has to
  // register the synonym there as well.
  EXPECT_EQ(Brontel::Core::Type_Synonyms::Arity(N("Geometry.Twice")), 1);
  // The tuple holds the module, the associativity and the priority. The table was cleared before
  // Apply, so this record can only have come from the image.
  EXPECT_EQ(fixities.Of("Geometry.<+>"), std::make_tuple(std::string("Geometry"), 1, 6));
  EXPECT_EQ(std::get<1>(fixities.Of("Prelude.++")), -1);  // another module's fixity did not travel
  ASSERT_TRUE(fresh->Contains_Foreign_Export("area"));
  // The image's binding name is qualified with the module on the way in, so the export area is
  // bound to Geometry.export<area>.
  EXPECT_EQ(fresh->Foreign_Export_Binding("area"), "Geometry.export<area>");
  EXPECT_EQ(fresh->Foreign_Export_Module("area"), "Geometry");
  EXPECT_TRUE(CT::Equal(fresh->Foreign_Export_Signature("area"), Fn(CT::Int_Type(), CT::Int_Type())));

  // Nothing imported became the module's own.
  EXPECT_FALSE(fresh->Is_Own("Bool"));
  // Comparing the whole list of own names also catches an extra name, which the lookups above
  // would miss.
  EXPECT_EQ(Sorted(fresh->Own_Names()), Sorted(g.env->Own_Names()));
}

TEST_F(Image_Test, Records_Come_After_All_Other_Entries_Data_Types_Before_Classes_Before_Instances) {
  // An environment that records the order of the calls Apply makes.
  class Recording : public Forwarding_Environment {
   public:
    // The wrapped environment is passed as a plain pointer and has to outlive the wrapper. In the
    // test inner is declared first and so is destroyed last.
    explicit Recording(Env::Abstraction* inner) : Forwarding_Environment(inner) {}
    // Each override notes the call before it forwards it, so a call that throws is still in the
    // list, and the real module is filled as usual.
    void Add_Data_Type(const D::Instance* dt) override {
      Calls.push_back("data " + Brontel::Names::To_String(dt->Id));
      Forwarding_Environment::Add_Data_Type(dt);
    }
    void Declare_Class(const TC::Instance* c) override {
      Calls.push_back("class " + Brontel::Names::To_String(c->Class_Id));
      Forwarding_Environment::Declare_Class(c);
    }
    void Declare_Instance(Brontel::Names::Name c, const Pr::Predicate_Array& context, CT::Reference t,
                          const BG::Instance* bindings, const Brontel::Source::Source_Location& location) override {
      Calls.push_back("instance " + Brontel::Names::To_String(c));
      Forwarding_Environment::Declare_Instance(c, context, t, bindings, location);
    }
    void Add_Scheme(std::string_view name, const Sch::Instance* scheme) override {
      Calls.push_back("scheme " + std::string(name));
      Forwarding_Environment::Add_Scheme(name, scheme);
    }
    std::vector<std::string> Calls;
  };
  auto inner = Module("M");
  Recording env(inner.get());
  // The records are listed as instance, class, data type, ahead of the bindings, the reverse of
  // the order wanted. An Apply that simply followed the list would fail the test.
  const I::Contents contents = Contents_With({
      {"instance:M:1", Brontel::Core::Type_Instances::Serialize::To_Bytes(*Brontel::Core::Type_Instances::New_Instance(
                           Pr::Predicate_Array(), Pr::Predicate("Cls", CT::Int_Type())))},
      {"class:M:1", Brontel::Core::Type_Classes::Serialize::To_Bytes(*Class("Cls", {"op"}))},
      {"datatype:M:1", Brontel::Data_Types::Serialize::Write(*Enumeration("Flag", {"On", "Off"}))},
      {"__brontel_meta__:M", Header(1, {}, {})},
      {"M.f", Scheme_Bytes(CT::Int_Type())},
      {"g", Scheme_Bytes(CT::Char_Type())},
      {"classes", Scheme_Bytes(CT::Int_Type())},  // no colon: a binding
  });
  contents.Apply(env);
  // Bindings keep the order of the list. "M.f" loses its module prefix and "g" has none to lose.
  // "classes" is taken for a binding although it begins like "class:", because the kind of an
  // entry is told by its colon.
  EXPECT_EQ(env.Calls, (std::vector<std::string>{"scheme f", "scheme g", "scheme classes", "data Flag", "class Cls",
                                                 "instance Cls"}));
}

// Applies the same names under both values of the byte. Re-exports count in either case, and just
// the plain lists T and f depend on it.
TEST_F(Image_Test, The_Exports_All_Byte_Decides_Whether_Listed_Names_Count) {
  const std::vector<std::pair<std::string, std::string>> reexports = {{"Maybe", "Prelude.Maybe"}};
  {
    auto env = Module("M");
    Contents_With({{"__brontel_meta__:M", Header(1, {"T"}, {"f"}, reexports)}}).Apply(*env);
    EXPECT_TRUE(env->Exports_All());
    // With exports-all set, f is in the header but is not recorded as an exported name.
    EXPECT_EQ(Sorted(env->Exported_Names(Namespace::Value_Names)), std::vector<std::string>{});
    EXPECT_EQ(Sorted(env->Exported_Names(Namespace::Type_Names)), std::vector<std::string>{"Maybe"});
    EXPECT_EQ(env->Reexport_Origin("Maybe", Namespace::Type_Names), "Prelude.Maybe");
  }
  {
    auto env = Module("M");
    Contents_With({{"__brontel_meta__:M", Header(0, {"T"}, {"f"}, reexports)}}).Apply(*env);
    EXPECT_FALSE(env->Exports_All());
    EXPECT_EQ(Sorted(env->Exported_Names(Namespace::Value_Names)), std::vector<std::string>{"f"});
    // Exported_Names gives re-exported names along with the listed ones, so Maybe stands beside T.
    EXPECT_EQ(Sorted(env->Exported_Names(Namespace::Type_Names)), (std::vector<std::string>{"Maybe", "T"}));
  }
}

TEST_F(Image_Test, What_The_Environment_Already_Has_Is_Skipped) {
  // The built-in Prelude defines Bool itself; a foreign export is recorded
  // already. An instance is declared whatever is there.
  auto prelude = Env::Prelude::Create();
  // This x has type Int, while the image below gives it type Char. An Apply that overwrote the
  // record would show in the type.
  prelude->Add_Foreign_Export("x", "export<x>", CT::Int_Type());
  prelude->Declare_Class(Class("Eq", {"eq"}));
  BB::Writer exports;
  exports.Write_Word_32(2);
  exports.Write_String("x");
  Brontel::Core::Types::Serialize::Write_Type(exports, CT::Char_Type());
  exports.Write_String("y");
  Brontel::Core::Types::Serialize::Write_Type(exports, CT::Int_Type());
  // The instance has an empty context, and its class Eq is already declared in the Prelude above.
  const auto* eq_int = Brontel::Core::Type_Instances::New_Instance(Pr::Predicate_Array(), Pr::Predicate("Eq", CT::Int_Type()));
  const I::Contents contents = Contents_With({
      {"__brontel_meta__:Prelude", Header(1, {}, {})},
      {"datatype:Prelude:1", Brontel::Data_Types::Serialize::Write(*prelude->Get_Type_Constructor(N("Bool")))},
      {"class:Prelude:1", Brontel::Core::Type_Classes::Serialize::To_Bytes(*Class("Eq", {"other"}))},
      {"instance:Prelude:1", Brontel::Core::Type_Instances::Serialize::To_Bytes(*eq_int)},
      {"foreign-export:Prelude", exports.To_Bytes()},
  });
  // The class in the image has the method other instead of eq. Keeping the pointer from before
  // Apply shows that the declared class was not replaced, even by one of the same name.
  const TC::Instance* eq_before = prelude->Get_Class(N("Eq"));
  contents.Apply(*prelude);
  EXPECT_EQ(prelude->Get_Class(N("Eq")), eq_before);
  EXPECT_TRUE(CT::Equal(prelude->Foreign_Export_Signature("x"), CT::Int_Type()));
  // Skipping x does not end the entry: the second record, y, is still read and installed.
  EXPECT_EQ(prelude->Foreign_Export_Binding("y"), "Prelude.export<y>");
  EXPECT_EQ(prelude->Get_Instances(N("Eq")).Length(), 1u);
}

TEST_F(Image_Test, Binding_Entries_Without_Bytes_Are_Skipped) {
  // A selector or dictionary name has no scheme; the image still applies.
  auto env = Module("M");
  // The entry without bytes stands before M.f, so the scheme of f also shows that Apply goes on
  // after the skip.
  Contents_With({{"__brontel_meta__:M", Header(1, {}, {})}, {"<Eq Int>", BB::Byte_Array()}, {"M.f", Scheme_Bytes(CT::Int_Type())}})
      .Apply(*env);
  EXPECT_EQ(Shown_Scheme(*env, "f"), Scheme(CT::Int_Type())->Show());
  EXPECT_FALSE(env->Is_Own("<Eq Int>"));
}

TEST_F(Image_Test, Fixities_Are_Recorded_Under_The_Loading_Module_Until_One_Is_Out_Of_Range) {
  auto env = Module("Loader");
  // A count of zero is a valid fixity entry and records nothing.
  Contents_With({{"__brontel_meta__:Loader", Header(1, {}, {})}, {"fixity:Loader", Fixity_Bytes({})}}).Apply(*env);
  EXPECT_TRUE(fixities.Entries.empty());
  // Each bad record breaks one limit and keeps the other number in range, so the refusal can be
  // traced to the priority or to the associativity.
  for (const auto& [bad, what] : std::vector<std::pair<std::tuple<std::string, int, int>, const char*>>{
           {{"Loader.<<", 0, 10}, "priority 10"}, {{"Loader.<<", 3, 1}, "associativity 3"}}) {
    // The table is shared by both rounds, and the count checked below holds only if it starts
    // empty.
    fixities.Entries.clear();
    const I::Contents contents = Contents_With(
        {{"__brontel_meta__:Loader", Header(1, {}, {})}, {"fixity:Loader", Fixity_Bytes({{"Loader.>>", 2, 4}, bad})}});
    EXPECT_THROW(contents.Apply(*env), Kelm::Constraint_Error) << what;
    // The good record stands before the bad one and stays. Apply works record by record and does
    // not take back what it has done when a later record fails.
    ASSERT_EQ(fixities.Entries.size(), 1u) << what;
    EXPECT_EQ(fixities.Of("Loader.>>"), std::make_tuple(std::string("Loader"), 2, 4));
  }
}

TEST_F(Image_Test, A_Second_Header_Of_Another_Format_Fails_When_It_Is_Reached) {
  auto env = Module("M");
  BB::Byte_Array other = Header(0, {}, {"late"});
  std::vector<BB::Byte> changed = other.Elements();
  // The first byte is the format, so this header differs from a good one in nothing else.
  changed[0] = 14;
  const I::Contents contents = Contents_With({{"__brontel_meta__:M", Header(0, {}, {"early"})},
                                              {"M.f", Scheme_Bytes(CT::Int_Type())},
                                              {"__brontel_meta__:M2", BB::Byte_Array(changed, 1)},
                                              {"datatype:M:1", Brontel::Data_Types::Serialize::Write(*Enumeration("Late", {"L"}))}});
  // The first header is enough to make the contents valid. The second one is met during Apply,
  // which is why the failure comes that late.
  ASSERT_TRUE(contents.Is_Valid());
  EXPECT_THROW(contents.Apply(*env), Kelm::Constraint_Error);
  // What stands before the bad header remains installed: the export early and the binding f. The
  // data type is missing because records wait until the other entries are done.
  EXPECT_EQ(Sorted(env->Exported_Names(Namespace::Value_Names)), std::vector<std::string>{"early"});
  EXPECT_TRUE(env->Is_Own("f"));
  EXPECT_FALSE(env->Has_Own_Entity(N("Late"), Entity_Kind::Type_Constructor));
}

TEST_F(Image_Test, Damaged_Entries_Make_The_Image_Fail_To_Apply) {
  BB::Writer huge_synonyms;
  // Promises 0x7fffffff synonyms and holds none. The test wants a Kelm::Exception, so running out
  // of memory while making room for the count would not pass.
  huge_synonyms.Write_Word_32(0x7fffffff);
  BB::Writer parameter_beyond_arity;
  parameter_beyond_arity.Write_Word_32(1);
  parameter_beyond_arity.Write_String("M.S");
  // The synonym declares one parameter, but its type uses Gen(1) and Gen(2), and 2 lies beyond the
  // arity of 1.
  parameter_beyond_arity.Write_Word_32(1);
  Brontel::Core::Types::Serialize::Write_Type(parameter_beyond_arity, CT::Pair_Type(Gen(1), Gen(2)));
  BB::Writer unnamed_export;
  unnamed_export.Write_Word_32(1);
  unnamed_export.Write_String("");
  Brontel::Core::Types::Serialize::Write_Type(unnamed_export, CT::Int_Type());
  const BB::Byte_Array header = Header(0, {"T"}, {"f"});
  // Removes two of the four bytes of the last count, so everything before it can still be read.
  const BB::Byte_Array cut_header(std::vector<BB::Byte>(header.Elements().begin(), header.Elements().end() - 2), 1);
  const BB::Byte_Array scheme = Scheme_Bytes(Fn(CT::Int_Type(), CT::Int_Type()));
  const BB::Byte_Array cut_scheme(std::vector<BB::Byte>(scheme.Elements().begin(), scheme.Elements().end() - 1), 1);
  struct Case {
    const char* What;
    std::string Name;
    BB::Byte_Array Bytes;
  };
  const Case cases[] = {
      {"a header cut short", "__brontel_meta__:N", cut_header},
      {"a count beyond the bytes", "synonym:M", huge_synonyms.To_Bytes()},
      {"a synonym parameter beyond its arity", "synonym:M", parameter_beyond_arity.To_Bytes()},
      {"a foreign export without a name", "foreign-export:M", unnamed_export.To_Bytes()},
      {"a fixity count with no records", "fixity:M", Bytes({2, 0, 0, 0})},
      {"a scheme cut short", "M.f", cut_scheme},
      {"a class of garbage", "class:M:1", Bytes({0xff, 0xff, 0xff, 0x7f})},
      {"a data type of garbage", "datatype:M:1", Bytes({1, 0, 0, 0, 'X'})},
      {"an instance of garbage", "instance:M:1", Bytes({0, 0, 0})},
  };
  for (const Case& c : cases) {
    // A new module for each case, so what one case installed before it failed cannot affect the
    // next.
    auto env = Module("M");
    // A good header goes first to make the contents valid. Without it Apply would refuse the
    // contents as a whole and the damaged entry would not be reached. Reading stands outside the
    // EXPECT_THROW, so Read_Entry has to accept the damaged bytes and leave the failure to Apply.
    const I::Contents contents = Contents_With({{"__brontel_meta__:M", Header(1, {}, {})}, {c.Name, c.Bytes}});
    EXPECT_THROW(contents.Apply(*env), Kelm::Exception) << c.What;
  }
}

// Without a header the contents are not valid, and applying them breaks a precondition. That gives
// an Assertion_Error, unlike the Constraint_Error for a bad value inside a valid image, and it
// comes before the first entry is installed.
TEST(Image_Apply, An_Image_That_Is_Not_Valid_Is_Not_Applied) {
  I::Contents contents;
  contents.Read_Entry("M.f", Scheme_Bytes(CT::Int_Type()));
  auto env = Module("M");
  EXPECT_THROW(contents.Apply(*env), Kelm::Assertion_Error);
  EXPECT_FALSE(env->Is_Own("f"));
}

}  // namespace
