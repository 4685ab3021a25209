// Tests of module scopes: qualified-name resolution, its messages, aliases and deferred types.
#include "brontel/foundations/scopes.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>

#include "kelm/base/exceptions.hpp"

namespace Sc = Brontel::Scopes;
using Brontel::Environment::Namespace;

namespace {

// A module environment reduced to what a scope asks: a name, the exported
// names per namespace and the origin of each (its own qualified name unless
// recorded otherwise).
class Test_Environment : public Brontel::Environment::Exports_Abstraction {
 public:
  explicit Test_Environment(std::string name) : name_(std::move(name)) {}
  // An empty origin is not recorded, which leaves Export_Origin to build the default. Returning
  // the object lets a test chain its exports.
  Test_Environment& Export(std::string text, Namespace names, std::string origin = "") {
    exports_[names].insert(text);
    // The key joins namespace and text, so a type and a value spelled alike can have different
    // origins.
    if (!origin.empty()) origins_[{names, text}] = origin;
    return *this;
  }
  std::string Name() override { return name_; }
  bool Is_Exported(std::string_view text, Namespace names) override {
    // Counted before the early return, so refused names count too. LongestAliasWins reads the
    // counter to learn which environment was asked.
    ++questions;
    // The empty check has to come first, because text[0] on an empty view is undefined.
    if (text.empty() || text[0] == '#') return false;
    return exports_[names].count(std::string(text)) != 0;
  }
  // The origin is built without checking that the name is exported. In "Data.Things" the name f
  // gives "Data.Things.f", and the operator "." gives "Data.Things..".
  std::string Export_Origin(std::string_view text, Namespace names) override {
    auto found = origins_.find({names, std::string(text)});
    return found != origins_.end() ? found->second : name_ + "." + std::string(text);
  }
  int questions = 0;

 private:
  std::string name_;
  std::map<Namespace, std::set<std::string>> exports_;
  std::map<std::pair<Namespace, std::string>, std::string> origins_;
};

struct Resolution {
  std::string resolved, error;
};

// Returns both output strings together. They start as "stale", so a scope that left either one
// unwritten would fail the comparison; success therefore has to set the error to the empty string.
Resolution Resolve(Sc::Instance& scope, std::string_view name, Sc::Name_Space space = Sc::Name_Space::Value_Space) {
  Resolution r{"stale", "stale"};
  scope.Resolve(name, space, r.resolved, r.error);
  return r;
}

// A name, the space it is looked up in, what it resolves to and the error.
struct Resolution_Case {
  const char* name;
  Sc::Name_Space space;
  // For a name that fails to resolve this is the name exactly as it was asked.
  const char* resolved;
  const char* error;
};

void Expect_Resolutions(Sc::Instance& scope, std::initializer_list<Resolution_Case> cases) {
  for (const Resolution_Case& c : cases) {
    const Resolution r = Resolve(scope, c.name, c.space);
    // The left side is a std::string, so this compares text and not pointers. The streamed name
    // tells which row of the table failed.
    EXPECT_EQ(r.resolved, c.resolved) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
  }
}

}  // namespace

// A qualified name starts with an upper-case module part followed by a dot and an entity. "M.." is
// the operator "." of module M, while ".." is an operator by itself and "map.f" has a lower-case
// head.
TEST(Scopes, IsQualified) {
  EXPECT_TRUE(Sc::Is_Qualified("M.f"));
  EXPECT_TRUE(Sc::Is_Qualified("M.."));
  EXPECT_TRUE(Sc::Is_Qualified("Data.Map.lookup"));
  EXPECT_FALSE(Sc::Is_Qualified("map.f"));
  EXPECT_FALSE(Sc::Is_Qualified(".."));
  EXPECT_FALSE(Sc::Is_Qualified("M"));
  EXPECT_FALSE(Sc::Is_Qualified(""));
  EXPECT_FALSE(Sc::Is_Qualified("_M.f"));
}

TEST(Scopes, ResolutionTable) {
  Test_Environment m("Data.Things");
  // The three kinds of entity the table needs: names that originate here, g which is re-exported
  // from Other, and an operator whose own name is a dot.
  m.Export("f", Namespace::Value_Names).Export("T", Namespace::Type_Names)
      .Export("g", Namespace::Value_Names, "Other.g").Export(".", Namespace::Value_Names);
  Test_Environment self_env("Main");
  self_env.Export("h", Namespace::Value_Names);
  auto scope = Sc::Create("Main");
  scope->Add_Module("M", &m);
  // The scope's own module is registered under its own name. Main.h is exported there and keeps
  // its qualified name, while Main.f is not and falls back to the bare f instead of an error.
  scope->Add_Module("Main", &self_env);
  using NS = Sc::Name_Space;
  // Constructors are looked up among the value names and classes among the type names, so M.f
  // resolves as a constructor and M.T as a class. Main.M.f only loses its own-module prefix: the
  // remaining M.f is not resolved again through the alias M.
  Expect_Resolutions(*scope, {
      {"x", NS::Value_Space, "x", ""},
      {"map.f", NS::Value_Space, "map.f", ""},
      {"..", NS::Value_Space, "..", ""},
      {"M.f", NS::Value_Space, "Data.Things.f", ""},
      {"M.f", NS::Constructor_Space, "Data.Things.f", ""},
      {"M.g", NS::Value_Space, "Other.g", ""},
      {"M.T", NS::Type_Space, "Data.Things.T", ""},
      {"M.T", NS::Class_Space, "Data.Things.T", ""},
      {"M.T", NS::Value_Space, "M.T", "module M does not export T"},
      {"M.f", NS::Type_Space, "M.f", "module M does not export f"},
      {"M.nope", NS::Value_Space, "M.nope", "module M does not export nope"},
      {"M..", NS::Value_Space, "Data.Things..", ""},
      {"Q.f", NS::Value_Space, "Q.f", "no imported module is named Q"},
      {"A.B.f", NS::Value_Space, "A.B.f", "no imported module is named A.B"},
      {"Q..", NS::Value_Space, "Q..", "no imported module is named Q."},
      // The module's own name: through its environment when that exports
      // the entity, else the bare entity.
      {"Main.h", NS::Value_Space, "Main.h", ""},
      {"Main.f", NS::Value_Space, "f", ""},
      {"Main.M.f", NS::Value_Space, "M.f", ""},
  });
}

// With no environment registered for Main, its own prefix is simply dropped. That M also exports
// an f plays no part.
TEST(Scopes, OwnModuleWithoutAnEnvironment) {
  Test_Environment m("Lib");
  m.Export("f", Namespace::Value_Names);
  auto scope = Sc::Create("Main");
  scope->Add_Module("M", &m);
  Resolution r = Resolve(*scope, "Main.f");
  EXPECT_EQ(r.resolved, "f");
  EXPECT_EQ(r.error, "");
}

TEST(Scopes, LongestAliasWins) {
  Test_Environment a("A"), ab("A.B");
  // An exported name with a dot in it makes A.B.f divisible in two ways: alias A with B.f, or
  // alias A.B with f.
  a.Export("B.f", Namespace::Value_Names).Export("f", Namespace::Value_Names);
  ab.Export("f", Namespace::Value_Names);
  auto scope = Sc::Create("Main");
  scope->Add_Module("A", &a);
  scope->Add_Module("A.B", &ab);
  // Both divisions give the same text, "A" + ".B.f" and "A.B" + ".f", so this line cannot tell
  // which alias was used. The question counts below do: the longer alias is asked once and the
  // shorter not at all.
  EXPECT_EQ(Resolve(*scope, "A.B.f").resolved, "A.B.f");
  EXPECT_EQ(ab.questions, 1);
  EXPECT_EQ(a.questions, 0);
  // Only the longer alias: it gives the answer, failure included.
  auto only_a = Sc::Create("Main");
  only_a->Add_Module("A", &a);
  EXPECT_EQ(Resolve(*only_a, "A.B.f").resolved, "A.B.f");
  // No alias A.B exists in this scope, so A is the longest match and the message carries the whole
  // rest of the name, B.g.
  Resolution miss = Resolve(*only_a, "A.B.g");
  EXPECT_EQ(miss.error, "module A does not export B.g");
}

TEST(Scopes, PreludeBasicTypesAreUnqualified) {
  Test_Environment prelude("Prelude");
  // The basic types are deliberately absent from the exports. Their success below therefore shows
  // that the export check is passed over for them.
  prelude.Export("Maybe", Namespace::Type_Names).Export("map", Namespace::Value_Names);
  Test_Environment not_prelude("Mine");
  auto scope = Sc::Create("Main");
  scope->Add_Module("Prelude", &prelude);
  // The same environment under a second alias: the exception for basic types follows the
  // environment's name and not the alias, so P.Int also becomes Int.
  scope->Add_Module("P", &prelude);
  scope->Add_Module("X", &not_prelude);
  for (const char* t : {"Char", "Int", "Integer", "Float", "Double"}) {
    Resolution r = Resolve(*scope, std::string("Prelude.") + t, Sc::Name_Space::Type_Space);
    EXPECT_EQ(r.resolved, t);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(Resolve(*scope, std::string("P.") + t, Sc::Name_Space::Type_Space).resolved, t);
  }
  // In the value space, and for another module, the export check applies.
  Resolution v = Resolve(*scope, "Prelude.Int", Sc::Name_Space::Value_Space);
  EXPECT_EQ(v.resolved, "Prelude.Int");
  EXPECT_EQ(v.error, "module Prelude does not export Int");
  // Class space shares the type names but not the exception for basic types, so Int fails here.
  EXPECT_EQ(Resolve(*scope, "Prelude.Int", Sc::Name_Space::Class_Space).error, "module Prelude does not export Int");
  EXPECT_EQ(Resolve(*scope, "X.Int", Sc::Name_Space::Type_Space).error, "module X does not export Int");
  // Maybe is not one of the basic types, so it takes the ordinary path and comes back with its
  // origin.
  EXPECT_EQ(Resolve(*scope, "Prelude.Maybe", Sc::Name_Space::Type_Space).resolved, "Prelude.Maybe");
}

// Find_Module gives null for an unknown alias and otherwise the environment added first; a later
// one under the same alias does not displace it. A null environment is refused when it is added.
TEST(Scopes, AliasesKeepTheFirstEnvironment) {
  Test_Environment first("First"), second("Second");
  auto scope = Sc::Create("Main");
  EXPECT_EQ(scope->Find_Module("M"), nullptr);
  scope->Add_Module("M", &first);
  scope->Add_Module("M", &second);
  EXPECT_EQ(scope->Find_Module("M"), &first);
  EXPECT_THROW(scope->Add_Module("N", nullptr), Kelm::Assertion_Error);
}

TEST(Scopes, SeveralModulesUnderOneAliasAndTheirImportLists) {
  // import qualified Data.Map as M; import qualified Data.List as M (filter, sort)
  // import qualified Data.Char as C hiding (ord); import qualified Data.Char as C (ord)  -- ord again
  // import qualified Data.Maybe as D (fromMaybe)
  Test_Environment map("Data.Map"), list("Data.List"), chars("Data.Char"), maybe("Data.Maybe");
  // This filter originates in Data.Map itself, while the one exported by Data.List below
  // originates in Prelude. Differing origins are what make M.filter ambiguous.
  map.Export("filter", Namespace::Value_Names).Export("lookup", Namespace::Value_Names)
      .Export("Map", Namespace::Type_Names);
  list.Export("filter", Namespace::Value_Names, "Prelude.filter")
      .Export("lookup", Namespace::Value_Names, "Prelude.lookup")
      .Export("sort", Namespace::Value_Names);
  chars.Export("ord", Namespace::Value_Names).Export("chr", Namespace::Value_Names);
  maybe.Export("fromMaybe", Namespace::Value_Names).Export("isJust", Namespace::Value_Names)
      .Export("Maybe", Namespace::Type_Names, "Prelude.Maybe");
  Sc::Import_View only;
  // Listed without Hiding shows just the names given; with both set, as in hiding_ord, the names
  // given are the ones left out.
  only.Listed = true;
  only.Value_Names = {"filter", "sort"};
  Sc::Import_View hiding_ord;
  hiding_ord.Listed = hiding_ord.Hiding = true;
  hiding_ord.Value_Names = {"ord"};
  Sc::Import_View just_ord;
  just_ord.Listed = true;
  just_ord.Value_Names = {"ord"};
  Sc::Import_View from_maybe;
  from_maybe.Listed = true;
  // Only the value list is filled, so the type Maybe stays hidden although the module exports it.
  // The message is the same as for a name that is not exported.
  from_maybe.Value_Names = {"fromMaybe"};
  auto scope = Sc::Create("Main");
  // Added without a view, so all exports of Data.Map are visible under M.
  scope->Add_Module("M", &map);
  scope->Add_Module("M", &list, only);
  scope->Add_Module("C", &chars, hiding_ord);
  scope->Add_Module("C", &chars, just_ord);
  scope->Add_Module("D", &maybe, from_maybe);
  using NS = Sc::Name_Space;
  Expect_Resolutions(*scope, {
      {"M.lookup", NS::Value_Space, "Data.Map.lookup", ""},  // Data.List's is not in its list
      {"M.sort", NS::Value_Space, "Data.List.sort", ""},
      {"M.Map", NS::Type_Space, "Data.Map.Map", ""},
      {"M.filter", NS::Value_Space, "M.filter",
       "ambiguous name M.filter: it could be Data.Map.filter or Prelude.filter"},
      {"C.chr", NS::Value_Space, "Data.Char.chr", ""},
      {"C.ord", NS::Value_Space, "Data.Char.ord", ""},  // the second import shows it
      {"D.fromMaybe", NS::Value_Space, "Data.Maybe.fromMaybe", ""},
      {"D.isJust", NS::Value_Space, "D.isJust", "module D does not export isJust"},
      {"D.Maybe", NS::Type_Space, "D.Maybe", "module D does not export Maybe"},
  });
  // Environments come back in the order they were added. Data.Char was added twice under C with
  // different views, yet it is listed once.
  EXPECT_EQ(scope->Find_Modules("M"), (Sc::Module_Vectors{&map, &list}));
  EXPECT_EQ(scope->Find_Modules("C"), (Sc::Module_Vectors{&chars}));
  EXPECT_TRUE(scope->Find_Modules("Q").empty());
}

TEST(Scopes, DeferredTypesComeBackInOrder) {
  auto scope = Sc::Create("Main");
  auto l1 = Brontel::Source::To_Location("a/Main.hs", 3, 4);
  // This location is earlier in the file than l1 but is deferred after it, so the expected order
  // can only be that of the calls, not of the positions.
  auto l2 = Brontel::Source::To_Location("a/Main.hs", 1, 9);
  scope->Defer_Type("Maybe", l1);
  scope->Defer_Type("M.T", l2);
  // A repeated name is kept as an entry of its own, because each use has its own location.
  scope->Defer_Type("Maybe", l2);
  std::vector<std::pair<std::string, Brontel::Source::Source_Location>> seen;
  // The callback receives a view; emplace_back copies it into a std::string, so the collected
  // names do not depend on the scope's storage.
  scope->Iterate_Deferred_Types(
      [&](std::string_view name, const Brontel::Source::Source_Location& where) { seen.emplace_back(name, where); });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("Maybe"), l1));
  EXPECT_EQ(seen[1], std::make_pair(std::string("M.T"), l2));
  EXPECT_EQ(seen[2], std::make_pair(std::string("Maybe"), l2));
}
