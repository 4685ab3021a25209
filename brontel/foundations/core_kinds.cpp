// The process-wide kind-function table: each kind function entered once, so kinds compare as numbers.
#include "brontel/foundations/core_kinds.hpp"

#include <cstdint>
#include <limits>
#include <unordered_map>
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

// The number of each entry by its two sides, so that entering a kind costs
// the same however many there are.
std::uint64_t Key(Kind left, Kind right) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32 | static_cast<std::uint32_t>(right);
}
std::unordered_map<std::uint64_t, Kind>& Index(const KFun_Vectors& table) {
  static auto* index = new std::unordered_map<std::uint64_t, Kind>();
  // Entries are unique and only appended, so the index has the first ones.
  for (std::size_t i = index->size(); i < table.size(); ++i)
    index->emplace(Key(table[i].Left, table[i].Right), static_cast<Kind>(i + 1));
  return *index;
}

}  // namespace

Kind KFun(Kind left, Kind right) {
  KFun_Vectors& table = Table();
  Kelm::Require(Exists(left, table) && Exists(right, table), "KFun of a kind that does not exist");
  std::unordered_map<std::uint64_t, Kind>& index = Index(table);
  if (const auto found = index.find(Key(left, right)); found != index.end()) return found->second;
  if (table.size() >= static_cast<std::size_t>(std::numeric_limits<Kind>::max()))
    throw Kelm::Storage_Error("kind table full");
  table.push_back({left, right});
  const Kind k = static_cast<Kind>(table.size());
  index.emplace(Key(left, right), k);
  return k;
}

Kind Left(Kind k) { return Entry(k).Left; }

Kind Right(Kind k) { return Entry(k).Right; }

std::string Show(Kind k) {
  // What is still to be written, last first: a kind, or a closing text.
  struct Item {
    Kind K;
    const char* Text;
  };
  std::vector<Item> work{{k, nullptr}};
  std::string text;
  while (!work.empty()) {
    const Item item = work.back();
    work.pop_back();
    if (item.Text != nullptr) {
      text += item.Text;
    } else if (item.K == Star) {
      text += '*';
    } else {
      const KFun_Entry entry = Entry(item.K);
      if (entry.Right == Star) {
        work.push_back({Star, "->*"});
      } else {
        work.push_back({Star, ")"});
        work.push_back({entry.Right, nullptr});
        work.push_back({Star, "->("});
      }
      work.push_back({entry.Left, nullptr});
    }
  }
  return text;
}

bool Is_Star(Kind k) { return k == Star; }

}  // namespace Brontel::Core::Kinds
