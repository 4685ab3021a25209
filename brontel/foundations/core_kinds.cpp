// The process-wide kind-function table: each kind function entered once, so kinds compare as numbers.
#include "brontel/foundations/core_kinds.hpp"

#include <limits>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Kinds {

namespace {

struct KFun_Entry {
  Kind Left;
  Kind Right;
};

// Element N - 1 is entry N. Entries are only appended, and an entry's sides
// are always smaller than its own number, so every walk ends at Star.
using KFun_Vectors = std::vector<KFun_Entry>;

KFun_Vectors& Table() {
  // The types' start-up relies on * -> * and * -> (* -> *) being kinds 1 and
  // 2; entering them with the table keeps that true whichever unit of the
  // program asks for a kind first.
  static KFun_Vectors* table = new KFun_Vectors{{Star, Star}, {Star, 1}};
  return *table;
}

const KFun_Entry& Entry(Kind k) {
  Kelm::Require(k != Star, "Left or Right of the kind Star");
  KFun_Vectors& table = Table();
  Kelm::Require(k > 0 && static_cast<std::size_t>(k) <= table.size(), "not a kind");
  return table[static_cast<std::size_t>(k) - 1];
}

bool Exists(Kind k, const KFun_Vectors& table) { return k >= 0 && static_cast<std::size_t>(k) <= table.size(); }

}  // namespace

Kind KFun(Kind left, Kind right) {
  KFun_Vectors& table = Table();
  Kelm::Require(Exists(left, table) && Exists(right, table), "KFun of a kind that does not exist");
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].Left == left && table[i].Right == right) return static_cast<Kind>(i + 1);
  if (table.size() >= static_cast<std::size_t>(std::numeric_limits<Kind>::max()))
    throw Kelm::Storage_Error("kind table full");
  table.push_back({left, right});
  return static_cast<Kind>(table.size());
}

Kind Left(Kind k) { return Entry(k).Left; }

Kind Right(Kind k) { return Entry(k).Right; }

std::string Show(Kind k) {
  if (k == Star) return "*";
  const KFun_Entry entry = Entry(k);
  std::string text = Show(entry.Left) + "->";
  if (entry.Right == Star) return text + "*";
  return text + "(" + Show(entry.Right) + ")";
}

bool Is_Star(Kind k) { return k == Star; }

}  // namespace Brontel::Core::Kinds
