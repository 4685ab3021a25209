// Substitutions: composition order, merging, lookup and their text.
#include "brontel/foundations/core_substitutions.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "brontel/foundations/core_types.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace S = Brontel::Core::Substitutions;

namespace {
S::Instance One(const char* name, CT::Reference t) { return S::Single(N(name), t); }
}  // namespace

TEST(Core_Substitutions, Compose_With_An_Empty_Side_Copies_The_Other) {
  const S::Instance s = S::Compose(One("a", CT::Int_Type()), One("b", CT::Char_Type()));
  EXPECT_EQ(s.Show(), "{b:Char;a:Int}");
  EXPECT_EQ(S::Compose(S::Empty(), s).Show(), "{b:Char;a:Int}");
  EXPECT_EQ(S::Compose(s, S::Empty()).Show(), "{b:Char;a:Int}");
  EXPECT_TRUE(S::Is_Empty(S::Compose(S::Empty(), S::Empty())));
  EXPECT_EQ(S::Empty().Show(), "{}");
}

TEST(Core_Substitutions, Compose_Applies_Each_Side_To_The_Other_Once) {
  EXPECT_EQ(S::Compose(One("a", CT::Int_Type()), One("b", CT::List_Of(Var("a")))).Show(), "{b:[Int];a:Int}");
  const S::Instance both = S::Compose(One("a", CT::Int_Type()), One("a", CT::Char_Type()));
  EXPECT_EQ(both.Show(), "{a:Char;a:Int}");
  EXPECT_EQ(S::Lookup(both, N("a")), CT::Char_Type());
  // Application is not repeated.
  EXPECT_EQ(S::Compose(One("a", Var("b")), One("b", Var("a"))).Show(), "{b:b;a:a}");
}

TEST(Core_Substitutions, Bind_Puts_The_New_Binding_Last) {
  EXPECT_EQ(S::Bind(N("a"), CT::Int_Type(), S::Empty()).Show(), One("a", CT::Int_Type()).Show());
  EXPECT_EQ(S::Bind(N("a"), CT::Int_Type(), One("b", CT::List_Of(Var("a")))).Show(), "{b:[Int];a:Int}");
}

TEST(Core_Substitutions, Merge_Succeeds_Exactly_When_Common_Names_Agree) {
  const S::Instance s12 = S::Compose(One("b", CT::Char_Type()), One("a", CT::Int_Type()));
  ASSERT_EQ(s12.Show(), "{a:Int;b:Char}");
  // Structurally equal but distinct nodes agree.
  const S::Merge_Result ok = S::Merge(One("a", CT::List_Of(CT::Int_Type())), One("a", CT::List_Of(CT::Int_Type())));
  EXPECT_TRUE(ok.Success);
  const S::Merge_Result m = S::Merge(One("a", CT::Int_Type()), s12);
  EXPECT_TRUE(m.Success);
  EXPECT_EQ(m.Subst.Show(), "{a:Int;a:Int;b:Char}");
  const S::Merge_Result bad = S::Merge(One("a", CT::Int_Type()), One("a", CT::Char_Type()));
  EXPECT_FALSE(bad.Success);
  EXPECT_TRUE(S::Is_Empty(bad.Subst));
  const S::Merge_Result disjoint = S::Merge(One("x", CT::Int_Type()), One("y", CT::Char_Type()));
  EXPECT_TRUE(disjoint.Success);
  EXPECT_EQ(disjoint.Subst.Show(), "{x:Int;y:Char}");
}

TEST(Core_Substitutions, Lookup_Without_And_Iterate) {
  const S::Instance s = S::Compose(One("b", CT::Char_Type()), One("a", CT::Int_Type()));
  EXPECT_EQ(S::Lookup(s, N("zz")), nullptr);
  EXPECT_EQ(S::Without(s, Brontel::Names::Name_Array()).Show(), s.Show());
  EXPECT_EQ(S::Without(s, Brontel::Names::Name_Array({N("a")}, 7)).Show(), "{b:Char}");
  std::string walk;
  S::Iterate(s, [&](Brontel::Names::Name n, CT::Reference t) { walk += Brontel::Names::To_String(n) + t->Show(); });
  EXPECT_EQ(walk, "aIntbChar");
  // Copies are independent values.
  S::Instance copy = s;
  copy = S::Without(copy, Brontel::Names::Name_Array({N("a")}, 1));
  EXPECT_EQ(copy.Show(), "{b:Char}");
  EXPECT_EQ(s.Show(), "{a:Int;b:Char}");
}

TEST(Core_Substitutions, Preconditions) {
  EXPECT_THROW(S::Single(0, CT::Int_Type()), Kelm::Assertion_Error);
  EXPECT_THROW(S::Lookup(S::Empty(), 0), Kelm::Assertion_Error);
  const S::Instance broken(S::Subst_Lists{{N("a"), nullptr}});
  EXPECT_THROW(S::Compose(One("b", CT::Int_Type()), broken), Kelm::Assertion_Error);
  EXPECT_THROW(S::Iterate(broken, [](Brontel::Names::Name, CT::Reference) {}), Kelm::Assertion_Error);
  EXPECT_THROW(S::Merge(broken, broken), Kelm::Assertion_Error);
}

TEST(Core_Substitutions, Compose_Rebuilds_A_Part_Shared_By_Bindings_Once) {
  const CT::Reference list_a = CT::List_Of(Var("a"));
  const S::Instance s2(S::Subst_Lists{{N("b"), list_a}, {N("c"), CT::Pair_Type(list_a, CT::Int_Type())}});
  const S::Instance s = S::Compose(One("a", CT::Int_Type()), s2);
  EXPECT_EQ(s.Show(), "{b:[Int];c:([Int],Int);a:Int}");
  ASSERT_EQ(s.Size(), 3u);
  // [a] became [Int] once, and both results hold that one node.
  EXPECT_EQ(s.begin()->Ref, std::next(s.begin())->Ref->Left()->Right());
}

namespace {

// The bindings v<from> .. v<to - 1>, each to the type.
S::Instance Names_To(int from, int to, CT::Reference t) {
  S::Subst_Lists list;
  for (int k = from; k < to; ++k) list.push_back({N("v" + std::to_string(k)), t});
  return S::Instance(std::move(list));
}

S::Instance Then(const S::Instance& s, const char* name, CT::Reference t) {
  S::Subst_Lists list = s.Bindings();
  list.push_back({N(name), t});
  return S::Instance(std::move(list));
}

}  // namespace

// Past a few bindings the common names are found by hashing: the outcome
// must be the one the short lists give.
TEST(Core_Substitutions, Merge_Of_Long_Substitutions) {
  const CT::Reference i = CT::Int_Type(), c = CT::Char_Type();
  const S::Instance low = Names_To(0, 20, i);
  struct Case {
    const char* what;
    S::Instance s1, s2;
    bool success;
  };
  const Case cases[] = {
      {"overlap agreeing", low, Names_To(10, 30, i), true},
      {"overlap with one disagreeing", low, Then(Names_To(20, 30, i), "v15", c), false},
      {"disjoint", low, Names_To(20, 40, c), true},
      // Only a name's first binding counts, on either side.
      {"second binding of s1 differs", Then(low, "v5", c), Names_To(5, 15, i), true},
      {"first binding of s2 differs", low, Then(Then(Names_To(20, 30, i), "v5", c), "v5", i), false},
      {"second binding of s2 differs", low, Then(Then(Names_To(20, 30, i), "v5", i), "v5", c), true},
  };
  for (const Case& k : cases) {
    const S::Merge_Result m = S::Merge(k.s1, k.s2);
    EXPECT_EQ(m.Success, k.success) << k.what;
    if (!k.success) {
      EXPECT_TRUE(S::Is_Empty(m.Subst)) << k.what;
      continue;
    }
    // S1's bindings, then S2's, none dropped (nothing to apply: no type has a variable).
    const std::string first = k.s1.Show(), second = k.s2.Show();
    EXPECT_EQ(m.Subst.Show(), first.substr(0, first.size() - 1) + ";" + second.substr(1)) << k.what;
  }
}

// Growing a substitution in place gives what Bind and Compose give, also
// when a binding's type keeps mentioning the name it had bound.
TEST(Core_Substitutions, Bind_Into_And_Compose_Into_Grow_In_Place) {
  S::Instance s;
  S::Bind_Into(s, N("a"), CT::List_Of(Var("b")));
  S::Bind_Into(s, N("c"), CT::Pair_Type(Var("b"), Var("d")));
  EXPECT_EQ(s.Show(), "{a:[b];c:(b,d)}");
  const S::Instance before = s;
  S::Bind_Into(s, N("b"), CT::Int_Type());
  EXPECT_EQ(s.Show(), "{a:[Int];c:(Int,d);b:Int}");
  // A copy taken before keeps its bindings.
  EXPECT_EQ(before.Show(), "{a:[b];c:(b,d)}");
  EXPECT_EQ(S::Lookup(before, N("b")), nullptr);
  // S's bindings with U applied, then U's with S applied; S's a comes
  // first and counts.
  S::Compose_Into(S::Compose(One("a", CT::Char_Type()), One("d", CT::Char_Type())), s);
  EXPECT_EQ(s.Show(), "{a:[Int];c:(Int,Char);b:Int;d:Char;a:Char}");
  EXPECT_EQ(S::Lookup(s, N("a"))->Show(), "[Int]");
  EXPECT_EQ(S::Lookup(s, N("d")), CT::Char_Type());
  S::Compose_Into(S::Empty(), s);
  EXPECT_EQ(s.Show(), "{a:[Int];c:(Int,Char);b:Int;d:Char;a:Char}");

  // x bound to a type that mentions x: y's type mentions x still, and the
  // next composition reaches it.
  S::Instance t;
  S::Bind_Into(t, N("y"), Var("x"));
  S::Bind_Into(t, N("x"), CT::List_Of(Var("x")));
  EXPECT_EQ(t.Show(), "{y:[x];x:[x]}");
  S::Compose_Into(One("x", CT::Int_Type()), t);
  EXPECT_EQ(t.Show(), "{y:[Int];x:[Int];x:Int}");
  // Into an empty one: U itself.
  S::Instance u;
  S::Compose_Into(One("q", Var("r")), u);
  EXPECT_EQ(u.Show(), "{q:r}");
  EXPECT_THROW(S::Bind_Into(u, 0, CT::Int_Type()), Kelm::Assertion_Error);
}

// A long run of steps as an inference context takes them: each new binding
// mentions the names bound before it, or is mentioned by their types.
// The steps must give what Bind and Compose give on a plain copy.
TEST(Core_Substitutions, A_Long_Run_In_Place_Matches_Bind_And_Compose) {
  S::Instance grown;
  S::Instance plain;
  for (int k = 0; k < 150; ++k) {
    const std::string v = "v" + std::to_string(k);
    const std::string next = "v" + std::to_string(k + 1);
    if (k % 3 == 2) {
      // A unifier that binds v(k), bound already, and w, bound again and
      // again: its bindings go after those they shadow.
      const S::Instance u = S::Compose(One(v.c_str(), CT::List_Of(Var(next))), One("w", Var(v)));
      S::Compose_Into(u, grown);
      plain = S::Compose(u, plain);
    } else {
      const CT::Reference t = k % 3 == 0 ? Fn(Var(next), Var("v0")) : CT::Pair_Type(Var(next), CT::Int_Type());
      S::Bind_Into(grown, N(v), t);
      plain = S::Bind(N(v), t, plain);
    }
    if (k % 15 == 0 || k < 6) {
      ASSERT_EQ(grown.Show(), plain.Show()) << "after step " << k;
    }
  }
  ASSERT_EQ(grown.Show(), plain.Show());
  for (int k = 0; k <= 150; ++k) {
    const Brontel::Names::Name v = N("v" + std::to_string(k));
    const CT::Reference a = S::Lookup(grown, v), b = S::Lookup(plain, v);
    ASSERT_EQ(a == nullptr, b == nullptr) << k;
    if (a != nullptr) {
      EXPECT_TRUE(CT::Equal(a, b)) << k;
    }
  }
}

// Composing a long substitution grown in place with a short one shares the
// long one; the result lists and looks up as a plain composition does, and
// stays as it was when the long one grows on.
TEST(Core_Substitutions, Compose_Of_A_Long_Grown_Substitution_With_A_Short_One) {
  S::Instance grown;
  for (int k = 0; k < 100; ++k) {
    const std::string v = "g" + std::to_string(k);
    // g7's and g50's types mention b, which the short one binds.
    const CT::Reference t = k == 7 || k == 50 ? CT::List_Of(Var("b")) : CT::Pair_Type(Var("free"), CT::Int_Type());
    S::Bind_Into(grown, N(v), t);
  }
  const S::Instance plain(grown.Bindings());
  // b: a name of the long one's types; g3: one it binds, which the short
  // one's first binding shadows.
  const S::Instance short_one = S::Compose(One("b", CT::List_Of(Var("g1"))), One("g3", CT::Char_Type()));
  const S::Instance shared = S::Compose(grown, short_one);
  const S::Instance copied = S::Compose(plain, short_one);
  EXPECT_EQ(shared.Show(), copied.Show());
  EXPECT_EQ(shared.Size(), 102u);
  EXPECT_EQ(S::Lookup(shared, N("b"))->Show(), "[(free,Int)]");
  EXPECT_EQ(S::Lookup(shared, N("g3")), CT::Char_Type());
  EXPECT_EQ(S::Lookup(shared, N("g7"))->Show(), "[[g1]]");
  EXPECT_EQ(S::Lookup(shared, N("g8"))->Show(), "(free,Int)");
  EXPECT_EQ(S::Lookup(shared, N("nothing")), nullptr);
  const std::string text = shared.Show();
  S::Bind_Into(grown, N("free"), CT::Int_Type());
  EXPECT_EQ(shared.Show(), text);
  EXPECT_EQ(S::Lookup(grown, N("g8"))->Show(), "(Int,Int)");
  // Grown in place itself, it is copied first.
  S::Instance again = shared;
  S::Bind_Into(again, N("free"), CT::Char_Type());
  EXPECT_EQ(again.Show(), S::Bind(N("free"), CT::Char_Type(), copied).Show());
  EXPECT_EQ(shared.Show(), text);
}

// Composing onto a substitution in place: every name looks up as in the
// plain composition, also a name both sides bind (the second's counts) and
// one the second binds twice (its first counts); a copy taken before keeps
// its bindings.
TEST(Core_Substitutions, Compose_Onto_Looks_Up_As_Compose_Does) {
  S::Instance grown;
  for (int k = 0; k < 80; ++k) {
    const std::string v = "h" + std::to_string(k);
    const CT::Reference t = k % 5 == 0 ? CT::List_Of(Var("x")) : Fn(Var("y"), CT::Int_Type());
    S::Bind_Into(grown, N(v), t);
  }
  const S::Instance before = grown;
  const S::Instance plain(grown.Bindings());
  const S::Instance second =
      S::Compose(S::Compose(One("x", Var("h1")), One("h4", CT::Char_Type())), One("h4", CT::Int_Type()));
  const S::Instance expected = S::Compose(plain, second);
  S::Compose_Onto(grown, second);
  const char* const names[] = {"x", "y", "h0", "h1", "h4", "h5", "h79", "none"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const CT::Reference a = S::Lookup(grown, N(name)), b = S::Lookup(expected, N(name));
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a != nullptr) {
      EXPECT_TRUE(CT::Equal(a, b)) << a->Show() << " against " << b->Show();
    }
  }
  EXPECT_EQ(S::Lookup(grown, N("h4")), CT::Int_Type());
  EXPECT_EQ(S::Lookup(grown, N("h0"))->Show(), "[h1]");
  EXPECT_EQ(S::Lookup(grown, N("h1"))->Show(), "y -> Int");
  EXPECT_EQ(before.Show(), plain.Show());
  // Onto an empty one, or with an empty one: the other's lookups.
  S::Instance empty;
  S::Compose_Onto(empty, second);
  EXPECT_EQ(S::Lookup(empty, N("h4")), CT::Int_Type());
  S::Compose_Onto(grown, S::Empty());
  EXPECT_EQ(S::Lookup(grown, N("h4")), CT::Int_Type());
}

// Steps of every kind over a few names, chosen by a fixed pseudo-random
// sequence: bindings of a variable to a variable (which the grown
// substitution keeps as aliases) among others, chains of them, and bindings
// no inference makes (a type naming a variable bound already, or its own
// name). Every lookup, and the text while no Compose_Onto reorders it, is
// what Bind and Compose give on a plain copy.
TEST(Core_Substitutions, Steps_In_Place_Match_Bind_And_Compose_Whatever_They_Bind) {
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  const auto name = [](std::uint32_t k) { return "r" + std::to_string(k); };
  const auto type = [&]() -> CT::Reference {
    const CT::Reference v = Var(name(next(12)));
    switch (next(8)) {
      case 0: return CT::List_Of(v);
      case 1: return Fn(v, Var(name(next(12))));
      case 2: return CT::Int_Type();
      default: return v;
    }
  };
  for (int run = 0; run < 40; ++run) {
    S::Instance grown;
    S::Instance plain;
    bool ordered = true;
    std::vector<S::Instance> copies;
    std::vector<std::string> copied_texts;
    for (int step = 0; step < 60; ++step) {
      const std::uint32_t kind = next(6);
      if (kind <= 2) {
        const std::string x = name(next(12));
        const CT::Reference t = type();
        S::Bind_Into(grown, N(x), t);
        plain = S::Bind(N(x), t, plain);
      } else if (kind <= 4) {
        const S::Instance u = next(2) == 0 ? One(name(next(12)).c_str(), type())
                                           : S::Compose(One(name(next(12)).c_str(), type()),
                                                        One(name(next(12)).c_str(), type()));
        S::Compose_Into(u, grown);
        plain = S::Compose(u, plain);
      } else {
        const S::Instance v = One(name(next(12)).c_str(), type());
        S::Compose_Onto(grown, v);
        plain = S::Compose(plain, v);
        ordered = false;
      }
      SCOPED_TRACE("run " + std::to_string(run) + " step " + std::to_string(step));
      for (std::uint32_t k = 0; k < 12; ++k) {
        const CT::Reference a = S::Lookup(grown, N(name(k))), b = S::Lookup(plain, N(name(k)));
        ASSERT_EQ(a == nullptr, b == nullptr) << name(k);
        if (a != nullptr) {
        ASSERT_TRUE(CT::Equal(a, b)) << name(k) << ": " << a->Show() << " against " << b->Show();
      }
      }
      if (ordered) {
        ASSERT_EQ(grown.Show(), plain.Show());
      }
      // Copies taken on the way keep what they had.
      if (step % 7 == 0) {
        copies.push_back(grown);
        copied_texts.push_back(grown.Show());
      }
    }
    for (std::size_t c = 0; c < copies.size(); ++c) EXPECT_EQ(copies[c].Show(), copied_texts[c]);
  }
}

// An operator chain's unifiers bind the older variable to the newer one at
// each step: the bindings rebuilt grow with the chain's length, not with its
// square.
TEST(Core_Substitutions, A_Chain_Of_Variables_Rebuilds_No_Earlier_Binding) {
  const auto rebuilt = [](int n) {
    const std::int64_t before = S::Rebuilt_Bindings();
    S::Instance s;
    for (int k = 0; k < n; ++k) {
      // b(k) := a(k), then a(k) := a(k + 1), as (+) a(k) 1 gives.
      const std::string a = "chain_a" + std::to_string(k);
      S::Compose_Into(One(("chain_b" + std::to_string(k)).c_str(), Var(a)), s);
      S::Compose_Into(One(a.c_str(), Var("chain_a" + std::to_string(k + 1))), s);
    }
    EXPECT_EQ(S::Lookup(s, N("chain_b0"))->Show(), "chain_a" + std::to_string(n));
    return S::Rebuilt_Bindings() - before;
  };
  const std::int64_t once = rebuilt(1000);
  const std::int64_t twice = rebuilt(2000);
  EXPECT_LE(twice, 2 * once + 10) << once << " " << twice;
}

// The least name bound, whichever way the substitution was made and grown:
// what lets a caller see at once that the substitution changes nothing of
// a type whose variables are all older.
TEST(Core_Substitutions, The_Least_Name_Follows_Every_Way_Of_Growing) {
  // Interned in this order, so that their ids ascend.
  const auto lo = N("ln_1_lo");
  const auto mid = N("ln_2_mid");
  const auto hi = N("ln_3_hi");
  // A long tracked substitution, which a composition with a short one
  // shares rather than copies.
  S::Instance shared;
  for (int k = 0; k < 100; ++k) S::Bind_Into(shared, N("ln_4_long_" + std::to_string(k)), CT::Int_Type());
  S::Bind_Into(shared, mid, CT::Int_Type());
  S::Instance grown = S::Single(hi, CT::Int_Type());
  EXPECT_EQ(S::Least_Name(grown), hi);
  S::Bind_Into(grown, lo, CT::Char_Type());
  S::Instance composed_into = S::Single(hi, Var("ln_5_v"));
  S::Compose_Into(S::Single(mid, CT::Int_Type()), composed_into);
  S::Instance onto = S::Single(hi, CT::Int_Type());
  S::Compose_Onto(onto, S::Single(lo, CT::Int_Type()));
  struct Case {
    const char* what;
    S::Instance s;
    Brontel::Names::Name least;
  };
  for (const Case& c : {Case{"empty", S::Empty(), 0}, Case{"single", S::Single(mid, CT::Int_Type()), mid},
                        Case{"composed", S::Compose(S::Single(hi, CT::Int_Type()), S::Single(lo, CT::Int_Type())), lo},
                        Case{"bound into", grown, lo}, Case{"composed into", composed_into, mid},
                        Case{"composed onto", onto, lo},
                        Case{"sharing a long one", S::Compose(shared, S::Single(hi, CT::Int_Type())), mid},
                        Case{"without", S::Without(grown, Brontel::Names::Name_Array({lo})), hi}})
    EXPECT_EQ(S::Least_Name(c.s), c.least) << c.what;
}
