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
namespace TE = Brontel::Core::Type_Env;
namespace Sch = Brontel::Core::Schemes;
namespace S = Brontel::Core::Substitutions;

namespace {

std::vector<std::pair<std::string, std::string>> Visible(const TE::Instance* env) {
  std::vector<std::pair<std::string, std::string>> seen;
  TE::Iterate(env, [&](Brontel::Names::Name id, const Sch::Instance* s) {
    seen.emplace_back(Brontel::Names::To_String(id), s->Show());
  });
  return seen;
}

}  // namespace

TEST(Core_Type_Env, A_Newer_Binding_Hides_An_Older_One_Without_Changing_It) {
  const Sch::Instance* s1 = Sch::To_Scheme(CT::Int_Type());
  const Sch::Instance* s2 = Sch::To_Scheme(CT::Char_Type());
  const TE::Instance* e1 = TE::Insert_Named(TE::Empty(), "tenv_x", s1);
  const TE::Instance* e2 = TE::Insert_Named(e1, "tenv_x", s2);
  const auto x = N("tenv_x");

  EXPECT_EQ(TE::Find(e2, x), s2);
  EXPECT_EQ(TE::Element(e2, x), s2);
  EXPECT_EQ(TE::Show(e2), "{tenv_x=Char;tenv_x=Int}");
  EXPECT_EQ(Visible(e2), (std::vector<std::pair<std::string, std::string>>{{"tenv_x", "Char"}}));
  EXPECT_EQ(TE::Show(TE::Apply(e2, S::Empty())), "{tenv_x=Char}");
  EXPECT_EQ(TE::Show(TE::Compose(e2, nullptr)), "{tenv_x=Char}");
  EXPECT_EQ(TE::Names(e2), Brontel::Names::Name_Array({x, x}));
  // The environment before the second insertion still answers s1.
  EXPECT_EQ(TE::Find(e1, x), s1);
  EXPECT_EQ(TE::Show(e1), "{tenv_x=Int}");
  // Insert never copies: the new level is one binding in front of the old.
  EXPECT_EQ(e2->Next, e1);
  EXPECT_EQ(e2->Map.Name_Map.size(), 1u);
}

TEST(Core_Type_Env, Lookups_Of_Unbound_And_Invalid_Names) {
  EXPECT_EQ(TE::Find(TE::Empty(), N("tenv_unbound")), nullptr);
  EXPECT_FALSE(TE::Contains(TE::Empty(), N("tenv_unbound")));
  EXPECT_EQ(TE::Show(TE::Empty()), "{}");
  EXPECT_THROW(TE::Element(TE::Empty(), N("tenv_unbound")), Kelm::Assertion_Error);
  EXPECT_THROW(TE::Find(TE::Empty(), 0), Kelm::Constraint_Error);
  EXPECT_THROW(TE::Insert(TE::Empty(), -3, Sch::To_Scheme(CT::Int_Type())), Kelm::Constraint_Error);
  // A binding to no scheme hides older ones; Element refuses it and Iterate skips it.
  const TE::Instance* hidden = TE::Insert_Named(TE::Insert_Named(nullptr, "tenv_h", Sch::To_Scheme(CT::Int_Type())),
                                              "tenv_h", nullptr);
  EXPECT_TRUE(TE::Contains(hidden, N("tenv_h")));
  EXPECT_EQ(TE::Find(hidden, N("tenv_h")), nullptr);
  EXPECT_THROW(TE::Element(hidden, N("tenv_h")), Kelm::Assertion_Error);
  EXPECT_TRUE(Visible(hidden).empty());
}

TEST(Core_Type_Env, Bindings_Come_In_The_Order_Names_Were_First_Interned) {
  // Interned in this order, against the alphabet.
  const auto zebra = N("tenv_order_zebra");
  const auto apple = N("tenv_order_apple");
  TE::Builder builder;
  builder.Builder_Insert("tenv_order_apple", Sch::To_Scheme(CT::Char_Type()));
  builder.Builder_Insert("tenv_order_zebra", Sch::To_Scheme(CT::Int_Type()));
  const TE::Instance* env = builder.Result();
  EXPECT_EQ(TE::Show(env), "{tenv_order_zebra=Int;tenv_order_apple=Char}");
  EXPECT_EQ(TE::Names(env), Brontel::Names::Name_Array({zebra, apple}));
  EXPECT_EQ(env->Map.Names(), Brontel::Names::Name_Array({zebra, apple}));
  // Iterate takes the levels newest first, before name order.
  const TE::Instance* newer = TE::Insert(env, apple, Sch::To_Scheme(CT::Double_Type()));
  EXPECT_EQ(Visible(newer), (std::vector<std::pair<std::string, std::string>>{{"tenv_order_apple", "Double"},
                                                                             {"tenv_order_zebra", "Int"}}));
  EXPECT_EQ(TE::Show(TE::Compose(newer, nullptr)), "{tenv_order_zebra=Int;tenv_order_apple=Double}");
}

TEST(Core_Type_Env, A_Builder_Keeps_The_First_Binding_Of_A_Name) {
  TE::Builder builder;
  builder.Builder_Insert("tenv_b", Sch::To_Scheme(CT::Int_Type()));
  builder.Builder_Insert("tenv_b", Sch::To_Scheme(CT::Char_Type()));
  builder.Builder_Insert("tenv_c", Sch::To_Scheme(CT::Double_Type()));
  EXPECT_EQ(TE::Show(builder.Result()), "{tenv_b=Int;tenv_c=Double}");
  EXPECT_EQ(builder.Result()->Next, nullptr);
  const TE::Instance* base = TE::Insert_Named(nullptr, "tenv_c", Sch::To_Scheme(CT::Char_Type()));
  const TE::Instance* extended = TE::Extend(base, builder);
  EXPECT_EQ(extended->Next, base);
  EXPECT_EQ(TE::Find(extended, N("tenv_c"))->Show(), "Double");
}

TEST(Core_Type_Env, Free_Variables_Look_At_The_First_Level_Until_Applied) {
  const TE::Instance* inner = TE::Insert_Named(nullptr, "tenv_fv_f", Sch::To_Scheme(Var("tenv_a")));
  const TE::Instance* outer = TE::Insert_Named(inner, "tenv_fv_g", Sch::To_Scheme(Fn(Var("tenv_b"), Var("tenv_b"))));
  const auto first_only = TE::Free_Type_Variables(outer);
  ASSERT_EQ(first_only.Length(), 1u);
  EXPECT_EQ(first_only(1).Show(), "tenv_b");
  const auto all = TE::Free_Type_Variables(TE::Apply(outer, S::Empty()));
  ASSERT_EQ(all.Length(), 2u);
  EXPECT_EQ(all(1).Show(), "tenv_a");  // tenv_fv_f was interned first
  EXPECT_EQ(all(2).Show(), "tenv_b");
  EXPECT_TRUE(TE::Contains_Variable(outer, Brontel::Core::Tyvars::Tyvar(N("tenv_fv_f"), 0)));
}

TEST(Core_Type_Env, Substitutions_Keep_The_Identity_Of_What_They_Do_Not_Change) {
  const Sch::Instance* poly = Sch::To_Scheme(Var("tenv_s_a"));
  const Sch::Instance* mono = Sch::To_Scheme(CT::Int_Type());
  const TE::Instance* one_level = TE::Insert_Named(nullptr, "tenv_s_x", poly);
  const S::Instance unrelated = S::Single(N("tenv_s_other"), CT::Char_Type());
  const S::Instance to_char = S::Single(N("tenv_s_a"), CT::Char_Type());

  EXPECT_EQ(TE::Apply(one_level, unrelated), one_level);
  const TE::Instance* applied = TE::Apply(one_level, to_char);
  EXPECT_NE(applied, one_level);
  EXPECT_EQ(TE::Show(applied), "{tenv_s_x=Char}");
  EXPECT_EQ(TE::Show(one_level), "{tenv_s_x=tenv_s_a}");

  // Several levels always flatten into one, even when nothing changes.
  const TE::Instance* two_levels = TE::Insert_Named(one_level, "tenv_s_y", mono);
  const TE::Instance* flat = TE::Apply(two_levels, unrelated);
  EXPECT_NE(flat, two_levels);
  EXPECT_EQ(flat->Next, nullptr);
  EXPECT_EQ(TE::Find(flat, N("tenv_s_x")), poly);

  // Map_Schemes applies to the levels after the first one only.
  const TE::Instance* front = TE::Insert_Named(one_level, "tenv_s_z", Sch::To_Scheme(Var("tenv_s_a")));
  const TE::Instance* mapped = TE::Map_Schemes(front, TE::Empty(), to_char);
  EXPECT_EQ(mapped->Next, TE::Empty());
  EXPECT_EQ(TE::Show(mapped), "{tenv_s_x=Char;tenv_s_z=tenv_s_a}");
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
  const Sch::Instance* closed_id = Sch::Quantify(Fn(Var("a"), Var("a"))->Tyvars(),
                                               Brontel::Core::Qualified_Types::Qualified_Type(
                                                   Brontel::Core::Predicates::Predicate_Array(), Fn(Var("a"), Var("a"))));
  // A closed tail of two levels, an open level, a closed one hiding a tail
  // name, and an open one in front; a null scheme hides a tail name too.
  const TE::Instance* tail = TE::Insert_Named(TE::Insert_Named(TE::Empty(), "ao_id", closed_id), "ao_k",
                                            Sch::To_Scheme(CT::Int_Type()));
  const TE::Instance* open = TE::Insert_Named(tail, "ao_x", Sch::To_Scheme(Fn(Var("ao_p"), Var("ao_q"))));
  const TE::Instance* hiding = TE::Insert_Named(open, "ao_k", Sch::To_Scheme(CT::Char_Type()));
  const TE::Instance* nulled = TE::Insert_Named(hiding, "ao_id", nullptr);
  const TE::Instance* front = TE::Insert_Named(nulled, "ao_y", Sch::To_Scheme(CT::List_Of(Var("ao_q"))));
  EXPECT_TRUE(TE::Closed(tail));
  EXPECT_FALSE(TE::Closed(front));
  EXPECT_FALSE(TE::Closed(open));

  const S::Instance s = S::Single(N("ao_q"), CT::Char_Type());
  const TE::Instance* full = TE::Apply(front, s);
  const TE::Instance* cheap = TE::Apply_Open(front, s);
  // One level in front of the whole environment, which is shared.
  EXPECT_EQ(cheap->Next, front);
  // Unchanged schemes are the very ones of Apply; changed ones read the same.
  for (const char* name : {"ao_id", "ao_k", "ao_none"}) EXPECT_EQ(TE::Find(cheap, N(name)), TE::Find(full, N(name))) << name;
  EXPECT_EQ(TE::Find(cheap, N("ao_k"))->Show(), "Char");
  EXPECT_EQ(TE::Find(cheap, N("ao_x"))->Show(), "ao_p -> Char");
  EXPECT_EQ(TE::Find(full, N("ao_x"))->Show(), "ao_p -> Char");
  EXPECT_EQ(TE::Find(cheap, N("ao_y"))->Show(), "[Char]");
  EXPECT_EQ(TE::Find(full, N("ao_y"))->Show(), "[Char]");
  EXPECT_EQ(TE::Find(cheap, N("ao_id")), nullptr);
  EXPECT_TRUE(TE::Contains(cheap, N("ao_id")));
  EXPECT_EQ(TE::Free_Type_Variables(cheap), TE::Free_Type_Variables(full));
  EXPECT_EQ(TE::Free_Type_Variables(cheap).Length(), 1u);
  EXPECT_EQ(TE::Visible_Free_Type_Variables(cheap), TE::Free_Type_Variables(full));

  // Nothing to change: the environment itself, closed or not.
  EXPECT_EQ(TE::Apply_Open(tail, s), tail);
  const TE::Instance* one_open = TE::Insert_Named(tail, "ao_z", Sch::To_Scheme(Var("ao_r")));
  EXPECT_EQ(TE::Apply_Open(one_open, s), one_open);
  EXPECT_NE(TE::Apply_Open(one_open, S::Single(N("ao_r"), CT::Int_Type())), one_open);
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
  const TE::Instance* tail = TE::Insert_Named(TE::Empty(), "wo_k", Sch::To_Scheme(CT::Int_Type()));
  // wo_h is open but hidden, by a closed scheme and by none.
  const TE::Instance* hidden = TE::Insert_Named(TE::Insert_Named(tail, "wo_h", Sch::To_Scheme(Var("wo_a"))), "wo_h",
                                              Sch::To_Scheme(CT::Char_Type()));
  const TE::Instance* nulled =
      TE::Insert_Named(TE::Insert_Named(tail, "wo_h", Sch::To_Scheme(Fn(Var("wo_a"), Var("wo_b")))), "wo_h", nullptr);
  // Open levels far apart, closed ones between, then a level Apply_Open
  // made and more in front of it.
  const TE::Instance* apart = TE::Insert_Named(tail, "wo_x", Sch::To_Scheme(CT::List_Of(Var("wo_a"))));
  for (int k = 0; k < 40; ++k) apart = TE::Insert_Named(apart, "wo_c" + std::to_string(k), Sch::To_Scheme(CT::Int_Type()));
  apart = TE::Insert_Named(apart, "wo_y", Sch::To_Scheme(Fn(Var("wo_b"), Var("wo_c"))));
  const TE::Instance* covered = TE::Apply_Open(apart, S::Single(N("wo_a"), Var("wo_b")));
  ASSERT_NE(covered, apart);
  const TE::Instance* over = TE::Insert_Named(TE::Insert_Named(covered, "wo_z", Sch::To_Scheme(Var("wo_d"))), "wo_y",
                                            Sch::To_Scheme(CT::Int_Type()));
  const S::Instance to_char = S::Single(N("wo_b"), CT::Char_Type());
  const S::Instance both = S::Compose(S::Single(N("wo_a"), CT::Int_Type()), S::Single(N("wo_d"), Var("wo_a")));
  struct Case {
    const char* what;
    const TE::Instance* env;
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
    const TE::Instance* cheap = TE::Apply_Open(c.env, *c.s);
    const TE::Instance* full = TE::Apply(c.env, *c.s);
    EXPECT_EQ(cheap == c.env, c.same) << c.what;
    EXPECT_EQ(Names_Of(TE::Visible_Free_Type_Variables(cheap)), c.free) << c.what;
    EXPECT_EQ(Names_Of(TE::Free_Type_Variables(full)), c.free) << c.what;
    for (const char* name : {"wo_k", "wo_h", "wo_x", "wo_y", "wo_z", "wo_c7", "wo_none"}) {
      const Sch::Instance* a = TE::Find(cheap, N(name));
      const Sch::Instance* b = TE::Find(full, N(name));
      EXPECT_EQ(a == nullptr ? "-" : a->Show(), b == nullptr ? "-" : b->Show()) << c.what << " " << name;
      EXPECT_EQ(TE::Contains(cheap, N(name)), TE::Contains(full, N(name))) << c.what << " " << name;
    }
  }
  // A substitution of a name made after every variable of the environment
  // is not even walked; one of an older name is, and changes nothing.
  const auto later = N("wo_later_than_all");
  const std::int64_t before = TE::Open_Work();
  EXPECT_EQ(TE::Apply_Open(over, S::Single(later, CT::Int_Type())), over);
  EXPECT_EQ(TE::Open_Work(), before);
  EXPECT_EQ(TE::Apply_Open(over, S::Single(N("wo_k"), CT::Int_Type())), over);
  EXPECT_GT(TE::Open_Work(), before);
}

// What a generalisation asks: the free variables under an inference
// context's substitution, which only grows. Each level asked keeps its
// variables under it, and a later question on the same chain starts from
// there; the answer is the visible bindings' variables with the
// substitution applied, whatever was kept before, and one owner's sets
// never answer for another.
TEST(Core_Type_Env, Free_Variables_Under_A_Growing_Substitution_Answer_As_The_Walk) {
  const std::uint64_t owner = UINT64_MAX - 1;
  const std::uint64_t other = UINT64_MAX - 2;
  const auto walk = [](const TE::Instance* env, const S::Instance& s) {
    return Names_Of(TE::Visible_Free_Type_Variables(TE::Apply_Open(env, s)));
  };
  const auto under = [](const TE::Instance* env, std::uint64_t who, const S::Instance& kept, const S::Instance& s) {
    return Names_Of(TE::Free_Type_Variables_Under(env, who, kept, s));
  };
  // fu_y : fu_a, then fu_x1 : fu_t1, ..., each variable then bound to the
  // one before it, as a chain of bindings each of the next's type makes.
  S::Instance kept;
  const TE::Instance* env = TE::Insert_Named(TE::Empty(), "fu_y", Sch::To_Scheme(Var("fu_a")));
  std::string previous = "fu_a";
  for (int k = 1; k <= 30; ++k) {
    const std::string t = "fu_t" + std::to_string(k);
    env = TE::Insert_Named(env, "fu_x" + std::to_string(k), Sch::To_Scheme(Fn(CT::Int_Type(), Var(t))));
    // Asked before and after the level's variable is bound.
    EXPECT_EQ(under(env, owner, kept, kept), walk(env, kept)) << k;
    S::Bind_Into(kept, N(t), Var(previous));
    EXPECT_EQ(under(env, owner, kept, kept), (std::set<std::string>{"fu_a"})) << k;
    EXPECT_EQ(under(env, owner, kept, kept), walk(env, kept)) << k;
  }
  // S beyond what is kept: its own bindings are applied to the answer.
  const S::Instance beyond = S::Compose(S::Single(N("fu_a"), Fn(Var("fu_p"), Var("fu_q"))), kept);
  EXPECT_EQ(under(env, owner, kept, beyond), (std::set<std::string>{"fu_p", "fu_q"}));
  // What was kept grows on: the chain's variable fixed, nothing is free.
  S::Bind_Into(kept, N("fu_a"), CT::Char_Type());
  EXPECT_EQ(under(env, owner, kept, kept), std::set<std::string>{});
  const TE::Instance* front = TE::Insert_Named(env, "fu_z", Sch::To_Scheme(Var("fu_b")));
  EXPECT_EQ(under(front, owner, kept, kept), (std::set<std::string>{"fu_b"}));
  // Another owner, with nothing bound, sees every variable again.
  EXPECT_EQ(under(front, other, S::Empty(), S::Empty()).size(), 32u);
  // A hidden open binding counts (a type inferred under the environment
  // reaches its variables only through visible ones).
  const TE::Instance* hidden = TE::Insert_Named(TE::Insert_Named(TE::Empty(), "fu_h", Sch::To_Scheme(Var("fu_c"))),
                                              "fu_h", Sch::To_Scheme(CT::Int_Type()));
  EXPECT_EQ(under(hidden, owner, S::Empty(), S::Empty()), (std::set<std::string>{"fu_c"}));
}

namespace {

// The first binding of the name, level by level: what Find must answer.
std::pair<bool, const Sch::Instance*> Walked(const TE::Instance* env, Brontel::Names::Name id) {
  for (const TE::Instance* level = env; level != nullptr; level = level->Next) {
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
  const Sch::Instance* s_int = Sch::To_Scheme(CT::Int_Type());
  const Sch::Instance* s_char = Sch::To_Scheme(CT::Char_Type());
  std::vector<Brontel::Names::Name> names;
  for (int k = 0; k < 40; ++k) names.push_back(N("tenv_chain_" + std::to_string(k)));
  std::vector<const TE::Instance*> levels{TE::Empty()};
  // Level k binds name k mod 40: to Char every third time, to none (hidden)
  // every seventh, else to Int; every 50th level binds a few names at once.
  for (int k = 1; k <= 3000; ++k) {
    const Sch::Instance* scheme = k % 7 == 0 ? nullptr : k % 3 == 0 ? s_char : s_int;
    if (k % 50 == 0) {
      TE::Builder b;
      for (int j = 0; j < 5; ++j) b.Builder_Insert("tenv_chain_" + std::to_string((k + j) % 40), scheme);
      levels.push_back(TE::Extend(levels.back(), b));
    } else {
      levels.push_back(TE::Insert(levels.back(), names[k % 40], scheme));
    }
  }
  const auto unbound = N("tenv_chain_unbound");
  for (std::size_t at = 0; at < levels.size(); at += 37) {
    // A level pushed on the chain for a moment, as a lambda's is.
    const TE::Instance* branch = TE::Insert(levels[at], names[at % 40], s_char);
    for (const TE::Instance* env : {levels[at], branch}) {
      for (const auto id : names) {
        const auto [bound, scheme] = Walked(env, id);
        EXPECT_EQ(TE::Contains(env, id), bound) << at;
        EXPECT_EQ(TE::Find(env, id), scheme) << at;
      }
      EXPECT_FALSE(TE::Contains(env, unbound));
      EXPECT_EQ(TE::Find(env, unbound), nullptr);
    }
  }
}

// The work of a lookup grows with the logarithm of the chain's length: a
// chain of 2N levels, each binding a name of its own, with every name looked
// up once, costs about twice a chain of N, not four times.
TEST(Core_Type_Env, Lookups_Cost_The_Logarithm_Of_The_Chain) {
  const Sch::Instance* scheme = Sch::To_Scheme(CT::Int_Type());
  const auto work = [&](int n) {
    std::vector<Brontel::Names::Name> names;
    const TE::Instance* env = TE::Empty();
    for (int k = 0; k < n; ++k) {
      names.push_back(N("tenv_cost_" + std::to_string(k)));
      env = TE::Insert(env, names.back(), scheme);
    }
    const std::int64_t before = TE::Lookup_Work();
    for (const auto id : names) EXPECT_EQ(TE::Find(env, id), scheme);
    return TE::Lookup_Work() - before;
  };
  const std::int64_t once = work(4000);
  const std::int64_t twice = work(8000);
  EXPECT_LE(static_cast<double>(twice), 2.3 * static_cast<double>(once)) << once << " " << twice;
}
