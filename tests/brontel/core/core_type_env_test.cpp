// Type environments: shadowing, persistence, flattening, builders, free variables and name-id order.
#include "brontel/core/core_type_env.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brontel/core/core_qualified_types.hpp"
#include "brontel/foundations/core_substitutions.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace E = Brontel::Core::Type_Env;
namespace Sc = Brontel::Core::Schemes;
namespace S = Brontel::Core::Substitutions;

namespace {

std::vector<std::pair<std::string, std::string>> Visible(const E::Instance* env) {
  std::vector<std::pair<std::string, std::string>> seen;
  E::Iterate(env, [&](Brontel::Names::Name id, const Sc::Instance* s) {
    seen.emplace_back(Brontel::Names::To_String(id), s->Show());
  });
  return seen;
}

}  // namespace

TEST(Core_Type_Env, A_Newer_Binding_Hides_An_Older_One_Without_Changing_It) {
  const Sc::Instance* s1 = Sc::To_Scheme(T::Int_Type());
  const Sc::Instance* s2 = Sc::To_Scheme(T::Char_Type());
  const E::Instance* e1 = E::Insert_Named(E::Empty(), "tenv_x", s1);
  const E::Instance* e2 = E::Insert_Named(e1, "tenv_x", s2);
  const auto x = N("tenv_x");

  EXPECT_EQ(E::Find(e2, x), s2);
  EXPECT_EQ(E::Element(e2, x), s2);
  EXPECT_EQ(E::Show(e2), "{tenv_x=Char;tenv_x=Int}");
  EXPECT_EQ(Visible(e2), (std::vector<std::pair<std::string, std::string>>{{"tenv_x", "Char"}}));
  EXPECT_EQ(E::Show(E::Apply(e2, S::Empty())), "{tenv_x=Char}");
  EXPECT_EQ(E::Show(E::Compose(e2, nullptr)), "{tenv_x=Char}");
  EXPECT_EQ(E::Names(e2), Brontel::Names::Name_Array({x, x}));
  // The environment before the second insertion still answers s1.
  EXPECT_EQ(E::Find(e1, x), s1);
  EXPECT_EQ(E::Show(e1), "{tenv_x=Int}");
  // Insert never copies: the new level is one binding in front of the old.
  EXPECT_EQ(e2->Next, e1);
  EXPECT_EQ(e2->Map.Name_Map.size(), 1u);
}

TEST(Core_Type_Env, Lookups_Of_Unbound_And_Invalid_Names) {
  EXPECT_EQ(E::Find(E::Empty(), N("tenv_unbound")), nullptr);
  EXPECT_FALSE(E::Contains(E::Empty(), N("tenv_unbound")));
  EXPECT_EQ(E::Show(E::Empty()), "{}");
  EXPECT_THROW(E::Element(E::Empty(), N("tenv_unbound")), Kelm::Assertion_Error);
  EXPECT_THROW(E::Find(E::Empty(), 0), Kelm::Constraint_Error);
  EXPECT_THROW(E::Insert(E::Empty(), -3, Sc::To_Scheme(T::Int_Type())), Kelm::Constraint_Error);
  // A binding to no scheme hides older ones; Element refuses it and Iterate skips it.
  const E::Instance* hidden = E::Insert_Named(E::Insert_Named(nullptr, "tenv_h", Sc::To_Scheme(T::Int_Type())),
                                              "tenv_h", nullptr);
  EXPECT_TRUE(E::Contains(hidden, N("tenv_h")));
  EXPECT_EQ(E::Find(hidden, N("tenv_h")), nullptr);
  EXPECT_THROW(E::Element(hidden, N("tenv_h")), Kelm::Assertion_Error);
  EXPECT_TRUE(Visible(hidden).empty());
}

TEST(Core_Type_Env, Bindings_Come_In_The_Order_Names_Were_First_Interned) {
  // Interned in this order, against the alphabet.
  const auto zebra = N("tenv_order_zebra");
  const auto apple = N("tenv_order_apple");
  E::Builder builder;
  builder.Builder_Insert("tenv_order_apple", Sc::To_Scheme(T::Char_Type()));
  builder.Builder_Insert("tenv_order_zebra", Sc::To_Scheme(T::Int_Type()));
  const E::Instance* env = builder.Result();
  EXPECT_EQ(E::Show(env), "{tenv_order_zebra=Int;tenv_order_apple=Char}");
  EXPECT_EQ(E::Names(env), Brontel::Names::Name_Array({zebra, apple}));
  EXPECT_EQ(env->Map.Names(), Brontel::Names::Name_Array({zebra, apple}));
  // Iterate takes the levels newest first, before name order.
  const E::Instance* newer = E::Insert(env, apple, Sc::To_Scheme(T::Double_Type()));
  EXPECT_EQ(Visible(newer), (std::vector<std::pair<std::string, std::string>>{{"tenv_order_apple", "Double"},
                                                                             {"tenv_order_zebra", "Int"}}));
  EXPECT_EQ(E::Show(E::Compose(newer, nullptr)), "{tenv_order_zebra=Int;tenv_order_apple=Double}");
}

TEST(Core_Type_Env, A_Builder_Keeps_The_First_Binding_Of_A_Name) {
  E::Builder builder;
  builder.Builder_Insert("tenv_b", Sc::To_Scheme(T::Int_Type()));
  builder.Builder_Insert("tenv_b", Sc::To_Scheme(T::Char_Type()));
  builder.Builder_Insert("tenv_c", Sc::To_Scheme(T::Double_Type()));
  EXPECT_EQ(E::Show(builder.Result()), "{tenv_b=Int;tenv_c=Double}");
  EXPECT_EQ(builder.Result()->Next, nullptr);
  const E::Instance* base = E::Insert_Named(nullptr, "tenv_c", Sc::To_Scheme(T::Char_Type()));
  const E::Instance* extended = E::Extend(base, builder);
  EXPECT_EQ(extended->Next, base);
  EXPECT_EQ(E::Find(extended, N("tenv_c"))->Show(), "Double");
}

TEST(Core_Type_Env, Free_Variables_Look_At_The_First_Level_Until_Applied) {
  const E::Instance* inner = E::Insert_Named(nullptr, "tenv_fv_f", Sc::To_Scheme(Var("tenv_a")));
  const E::Instance* outer = E::Insert_Named(inner, "tenv_fv_g", Sc::To_Scheme(Fn(Var("tenv_b"), Var("tenv_b"))));
  const auto first_only = E::Free_Type_Variables(outer);
  ASSERT_EQ(first_only.Length(), 1u);
  EXPECT_EQ(first_only(1).Show(), "tenv_b");
  const auto all = E::Free_Type_Variables(E::Apply(outer, S::Empty()));
  ASSERT_EQ(all.Length(), 2u);
  EXPECT_EQ(all(1).Show(), "tenv_a");  // tenv_fv_f was interned first
  EXPECT_EQ(all(2).Show(), "tenv_b");
  EXPECT_TRUE(E::Contains_Variable(outer, Brontel::Core::Tyvars::Tyvar(N("tenv_fv_f"), 0)));
}

TEST(Core_Type_Env, Substitutions_Keep_The_Identity_Of_What_They_Do_Not_Change) {
  const Sc::Instance* poly = Sc::To_Scheme(Var("tenv_s_a"));
  const Sc::Instance* mono = Sc::To_Scheme(T::Int_Type());
  const E::Instance* one_level = E::Insert_Named(nullptr, "tenv_s_x", poly);
  const S::Instance unrelated = S::Single(N("tenv_s_other"), T::Char_Type());
  const S::Instance to_char = S::Single(N("tenv_s_a"), T::Char_Type());

  EXPECT_EQ(E::Apply(one_level, unrelated), one_level);
  const E::Instance* applied = E::Apply(one_level, to_char);
  EXPECT_NE(applied, one_level);
  EXPECT_EQ(E::Show(applied), "{tenv_s_x=Char}");
  EXPECT_EQ(E::Show(one_level), "{tenv_s_x=tenv_s_a}");

  // Several levels always flatten into one, even when nothing changes.
  const E::Instance* two_levels = E::Insert_Named(one_level, "tenv_s_y", mono);
  const E::Instance* flat = E::Apply(two_levels, unrelated);
  EXPECT_NE(flat, two_levels);
  EXPECT_EQ(flat->Next, nullptr);
  EXPECT_EQ(E::Find(flat, N("tenv_s_x")), poly);

  // Map_Schemes applies to the levels after the first one only.
  const E::Instance* front = E::Insert_Named(one_level, "tenv_s_z", Sc::To_Scheme(Var("tenv_s_a")));
  const E::Instance* mapped = E::Map_Schemes(front, E::Empty(), to_char);
  EXPECT_EQ(mapped->Next, E::Empty());
  EXPECT_EQ(E::Show(mapped), "{tenv_s_x=Char;tenv_s_z=tenv_s_a}");
}

TEST(Core_Type_Env, The_Generic_Map_Checks_Its_Preconditions) {
  using Map = Brontel::Names::Maps::Map<int>;
  Map map = Map::Singleton(N("tenv_m"), 1);
  EXPECT_THROW(map.Insert(N("tenv_m"), 2), Kelm::Assertion_Error);
  EXPECT_THROW(map.Replace(N("tenv_m_absent"), 2), Kelm::Assertion_Error);
  EXPECT_THROW(map.Element(N("tenv_m_absent")), Kelm::Assertion_Error);
  EXPECT_THROW(map.Contains(0), Kelm::Constraint_Error);
  map.Replace(N("tenv_m"), 5);
  EXPECT_EQ(map.Element(N("tenv_m")), 5);
}

TEST(Core_Type_Env, Apply_Open_Answers_As_Apply_And_Shares_The_Closed_Tail) {
  const Sc::Instance* closed_id = Sc::Quantify(Fn(Var("a"), Var("a"))->Tyvars(),
                                               Brontel::Core::Qualified_Types::Qualified_Type(
                                                   Brontel::Core::Predicates::Predicate_Array(), Fn(Var("a"), Var("a"))));
  // A closed tail of two levels, an open level, a closed one hiding a tail
  // name, and an open one in front; a null scheme hides a tail name too.
  const E::Instance* tail = E::Insert_Named(E::Insert_Named(E::Empty(), "ao_id", closed_id), "ao_k",
                                            Sc::To_Scheme(T::Int_Type()));
  const E::Instance* open = E::Insert_Named(tail, "ao_x", Sc::To_Scheme(Fn(Var("ao_p"), Var("ao_q"))));
  const E::Instance* hiding = E::Insert_Named(open, "ao_k", Sc::To_Scheme(T::Char_Type()));
  const E::Instance* nulled = E::Insert_Named(hiding, "ao_id", nullptr);
  const E::Instance* front = E::Insert_Named(nulled, "ao_y", Sc::To_Scheme(T::List_Of(Var("ao_q"))));
  EXPECT_TRUE(E::Closed(tail));
  EXPECT_FALSE(E::Closed(front));
  EXPECT_FALSE(E::Closed(open));

  const S::Instance s = S::Single(N("ao_q"), T::Char_Type());
  const E::Instance* full = E::Apply(front, s);
  const E::Instance* cheap = E::Apply_Open(front, s);
  // One level in front of the whole environment, which is shared.
  EXPECT_EQ(cheap->Next, front);
  // Unchanged schemes are the very ones of Apply; changed ones read the same.
  for (const char* name : {"ao_id", "ao_k", "ao_none"}) EXPECT_EQ(E::Find(cheap, N(name)), E::Find(full, N(name))) << name;
  EXPECT_EQ(E::Find(cheap, N("ao_k"))->Show(), "Char");
  EXPECT_EQ(E::Find(cheap, N("ao_x"))->Show(), "ao_p -> Char");
  EXPECT_EQ(E::Find(full, N("ao_x"))->Show(), "ao_p -> Char");
  EXPECT_EQ(E::Find(cheap, N("ao_y"))->Show(), "[Char]");
  EXPECT_EQ(E::Find(full, N("ao_y"))->Show(), "[Char]");
  EXPECT_EQ(E::Find(cheap, N("ao_id")), nullptr);
  EXPECT_TRUE(E::Contains(cheap, N("ao_id")));
  EXPECT_EQ(E::Free_Type_Variables(cheap), E::Free_Type_Variables(full));
  EXPECT_EQ(E::Free_Type_Variables(cheap).Length(), 1u);
  EXPECT_EQ(E::Visible_Free_Type_Variables(cheap), E::Free_Type_Variables(full));

  // Nothing to change: the environment itself, closed or not.
  EXPECT_EQ(E::Apply_Open(tail, s), tail);
  const E::Instance* one_open = E::Insert_Named(tail, "ao_z", Sc::To_Scheme(Var("ao_r")));
  EXPECT_EQ(E::Apply_Open(one_open, s), one_open);
  EXPECT_NE(E::Apply_Open(one_open, S::Single(N("ao_r"), T::Int_Type())), one_open);
}

namespace {

std::set<std::string> Names_Of(const Brontel::Core::Tyvars::Tyvar_Array& vars) {
  std::set<std::string> names;
  for (const auto& v : vars.Elements()) names.insert(v.Show());
  return names;
}

}  // namespace

// Apply_Open walks only the levels whose own schemes are open, and answers
// as Apply does: hidden open bindings stay hidden, a level it made covers
// the open levels behind it, and a substitution of names past every free
// variable changes nothing.
TEST(Core_Type_Env, Apply_Open_Walks_Only_Open_Levels_And_Answers_As_Apply) {
  const E::Instance* tail = E::Insert_Named(E::Empty(), "wo_k", Sc::To_Scheme(T::Int_Type()));
  // wo_h is open but hidden, by a closed scheme and by none.
  const E::Instance* hidden = E::Insert_Named(E::Insert_Named(tail, "wo_h", Sc::To_Scheme(Var("wo_a"))), "wo_h",
                                              Sc::To_Scheme(T::Char_Type()));
  const E::Instance* nulled =
      E::Insert_Named(E::Insert_Named(tail, "wo_h", Sc::To_Scheme(Fn(Var("wo_a"), Var("wo_b")))), "wo_h", nullptr);
  // Open levels far apart, closed ones between, then a level Apply_Open
  // made and more in front of it.
  const E::Instance* apart = E::Insert_Named(tail, "wo_x", Sc::To_Scheme(T::List_Of(Var("wo_a"))));
  for (int k = 0; k < 40; ++k) apart = E::Insert_Named(apart, "wo_c" + std::to_string(k), Sc::To_Scheme(T::Int_Type()));
  apart = E::Insert_Named(apart, "wo_y", Sc::To_Scheme(Fn(Var("wo_b"), Var("wo_c"))));
  const E::Instance* covered = E::Apply_Open(apart, S::Single(N("wo_a"), Var("wo_b")));
  ASSERT_NE(covered, apart);
  const E::Instance* over = E::Insert_Named(E::Insert_Named(covered, "wo_z", Sc::To_Scheme(Var("wo_d"))), "wo_y",
                                            Sc::To_Scheme(T::Int_Type()));
  const S::Instance to_char = S::Single(N("wo_b"), T::Char_Type());
  const S::Instance both = S::Compose(S::Single(N("wo_a"), T::Int_Type()), S::Single(N("wo_d"), Var("wo_a")));
  struct Case {
    const char* what;
    const E::Instance* env;
    const S::Instance* s;
    std::set<std::string> free;
    bool same;
  };
  const std::vector<Case> cases = {
      {"hidden by a closed scheme", hidden, &both, {}, true},
      {"hidden by none", nulled, &both, {}, true},
      {"open levels apart", apart, &to_char, {"wo_a", "wo_c"}, false},
      {"behind a level Apply_Open made", covered, &to_char, {"wo_c"}, false},
      {"in front of it", over, &both, {"wo_b"}, false},
      {"a closed tail", tail, &both, {}, true},
  };
  for (const Case& c : cases) {
    const E::Instance* cheap = E::Apply_Open(c.env, *c.s);
    const E::Instance* full = E::Apply(c.env, *c.s);
    EXPECT_EQ(cheap == c.env, c.same) << c.what;
    EXPECT_EQ(Names_Of(E::Visible_Free_Type_Variables(cheap)), c.free) << c.what;
    EXPECT_EQ(Names_Of(E::Free_Type_Variables(full)), c.free) << c.what;
    for (const char* name : {"wo_k", "wo_h", "wo_x", "wo_y", "wo_z", "wo_c7", "wo_none"}) {
      const Sc::Instance* a = E::Find(cheap, N(name));
      const Sc::Instance* b = E::Find(full, N(name));
      EXPECT_EQ(a == nullptr ? "-" : a->Show(), b == nullptr ? "-" : b->Show()) << c.what << " " << name;
      EXPECT_EQ(E::Contains(cheap, N(name)), E::Contains(full, N(name))) << c.what << " " << name;
    }
  }
  // A substitution of a name made after every variable of the environment
  // is not even walked; one of an older name is, and changes nothing.
  const auto later = N("wo_later_than_all");
  const std::int64_t before = E::Open_Work();
  EXPECT_EQ(E::Apply_Open(over, S::Single(later, T::Int_Type())), over);
  EXPECT_EQ(E::Open_Work(), before);
  EXPECT_EQ(E::Apply_Open(over, S::Single(N("wo_k"), T::Int_Type())), over);
  EXPECT_GT(E::Open_Work(), before);
}

namespace {

// The first binding of the name, level by level: what Find must answer.
std::pair<bool, const Sc::Instance*> Walked(const E::Instance* env, Brontel::Names::Name id) {
  for (const E::Instance* level = env; level != nullptr; level = level->Next) {
    const auto found = level->Map.Name_Map.find(id);
    if (found != level->Map.Name_Map.end()) return {true, found->second};
  }
  return {false, nullptr};
}

}  // namespace

// A long chain, as a module of many small bindings makes: lookups jump over
// runs of levels by their indexes and answer as a walk would, hidden
// bindings and branches off the chain included.
TEST(Core_Type_Env, Lookups_On_A_Long_Chain_Answer_As_A_Walk) {
  const Sc::Instance* s_int = Sc::To_Scheme(T::Int_Type());
  const Sc::Instance* s_char = Sc::To_Scheme(T::Char_Type());
  std::vector<Brontel::Names::Name> names;
  for (int k = 0; k < 40; ++k) names.push_back(N("tenv_chain_" + std::to_string(k)));
  std::vector<const E::Instance*> levels{E::Empty()};
  // Level k binds name k mod 40: to Char every third time, to none (hidden)
  // every seventh, else to Int; every 50th level binds a few names at once.
  for (int k = 1; k <= 3000; ++k) {
    const Sc::Instance* scheme = k % 7 == 0 ? nullptr : k % 3 == 0 ? s_char : s_int;
    if (k % 50 == 0) {
      E::Builder b;
      for (int j = 0; j < 5; ++j) b.Builder_Insert("tenv_chain_" + std::to_string((k + j) % 40), scheme);
      levels.push_back(E::Extend(levels.back(), b));
    } else {
      levels.push_back(E::Insert(levels.back(), names[k % 40], scheme));
    }
  }
  const auto unbound = N("tenv_chain_unbound");
  for (std::size_t at = 0; at < levels.size(); at += 37) {
    // A level pushed on the chain for a moment, as a lambda's is.
    const E::Instance* branch = E::Insert(levels[at], names[at % 40], s_char);
    for (const E::Instance* env : {levels[at], branch}) {
      for (const auto id : names) {
        const auto [bound, scheme] = Walked(env, id);
        EXPECT_EQ(E::Contains(env, id), bound) << at;
        EXPECT_EQ(E::Find(env, id), scheme) << at;
      }
      EXPECT_FALSE(E::Contains(env, unbound));
      EXPECT_EQ(E::Find(env, unbound), nullptr);
    }
  }
}

// The work of a lookup grows with the logarithm of the chain's length: a
// chain of 2N levels, each binding a name of its own, with every name looked
// up once, costs about twice a chain of N, not four times.
TEST(Core_Type_Env, Lookups_Cost_The_Logarithm_Of_The_Chain) {
  const Sc::Instance* scheme = Sc::To_Scheme(T::Int_Type());
  const auto work = [&](int n) {
    std::vector<Brontel::Names::Name> names;
    const E::Instance* env = E::Empty();
    for (int k = 0; k < n; ++k) {
      names.push_back(N("tenv_cost_" + std::to_string(k)));
      env = E::Insert(env, names.back(), scheme);
    }
    const std::int64_t before = E::Lookup_Work();
    for (const auto id : names) EXPECT_EQ(E::Find(env, id), scheme);
    return E::Lookup_Work() - before;
  };
  const std::int64_t once = work(4000);
  const std::int64_t twice = work(8000);
  EXPECT_LE(static_cast<double>(twice), 2.3 * static_cast<double>(once)) << once << " " << twice;
}
