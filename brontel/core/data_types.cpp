// Queries on data types: constructors by number, name and label.
#include "brontel/core/data_types.hpp"

#include <algorithm>

#include "kelm/base/exceptions.hpp"

namespace Brontel::Data_Types {

namespace {

// Answers questions about a data type's constructors, numbered from 1 to Con_Count. Queries that
// take a number reach the record through this range check, which fails on a bad number. Searches
// by name or label return a number counted from 1, with 0 for not found.
const Constructor_Record& Con(const Instance& dt, std::int32_t i) {
  Kelm::Require(i >= 1 && i <= dt.Con_Count, "constructor index out of range");
  return dt.Cons[static_cast<std::size_t>(i) - 1];
}

}  // namespace

std::int32_t Con_Count(const Instance& dt) { return dt.Con_Count; }

Names::Name Id(const Instance& dt) { return dt.Id; }

Names::Name Con_Name(const Instance& dt, std::int32_t i) { return Con(dt, i).Con_Name; }

const Core::Schemes::Instance* Con_Type(const Instance& dt, std::int32_t i) { return Con(dt, i).Con_Type; }

Calculus::Term Con_Defn(const Instance& dt, std::int32_t i) { return Con(dt, i).Con_Defn; }

Names::Name_Array Labels(const Instance& dt, std::int32_t i) {
  const Constructor_Record& c = Con(dt, i);
  return c.Labels != nullptr ? *c.Labels : Names::Name_Array();
}

bool Is_Infix(const Instance& dt, std::int32_t i) { return Con(dt, i).Infix; }

std::int32_t Arrow_Count(Core::Types::Reference t) {
  std::int32_t count = 0;
  // A function type a -> b is the arrow applied to a, then to b, hence the two Left steps. Int ->
  // Char -> Bool counts 2; (a -> b) -> c counts 1, since only the result side is followed.
  while (t->Is_Application() && t->Left()->Is_Application() && t->Left()->Left() == Core::Types::Arrow_Type()) {
    ++count;
    t = t->Right();
  }
  return count;
}

std::int32_t Con_Arity(const Instance& dt, std::int32_t i) { return Arrow_Count(Con(dt, i).Con_Type->Scheme_Type()); }

std::int32_t Constructor_Index(const Instance& dt, Names::Name name) {
  Kelm::Require(name > 0, "Constructor_Index of a name that is not positive");
  for (std::int32_t i = 1; i <= dt.Con_Count; ++i)
    if (Con(dt, i).Con_Name == name) return i;
  // No exact match, so a qualified name is retried by its last part: Data.Map.Bin looks for Bin.
  // That part holds no dot, so the retry goes no deeper.
  const std::string text = Names::To_String(name);
  const std::size_t dot = text.rfind('.');
  // A dot at either end belongs to an operator or leaves no usable part.
  if (dot == std::string::npos || dot == 0 || dot == text.size() - 1) return 0;
  // Keeps operators with an inner dot, such as :.: here, from being split.
  if (text[0] < 'A' || text[0] > 'Z') return 0;
  return Constructor_Index(dt, Names::To_Name(text.substr(dot + 1)));
}

std::int32_t Label_Index(const Instance& dt, std::int32_t i, std::string_view label) {
  const Constructor_Record& c = Con(dt, i);
  if (c.Labels == nullptr) return 0;
  // Compares text, not name ids; the array's own lower bound is subtracted out of the result.
  for (std::int64_t k = c.Labels->First(); k <= c.Labels->Last(); ++k)
    if (Names::To_String((*c.Labels)(k)) == label) return static_cast<std::int32_t>(k - c.Labels->First() + 1);
  return 0;
}

bool Has_Label(const Instance& dt, std::string_view label) {
  for (std::int32_t i = 1; i <= dt.Con_Count; ++i)
    if (Label_Index(dt, i, label) > 0) return true;
  return false;
}

Names::Name_Array All_Labels(const Instance& dt) {
  std::vector<Names::Name> all;
  for (std::int32_t i = 1; i <= dt.Con_Count; ++i) {
    const Constructor_Record& c = Con(dt, i);
    if (c.Labels == nullptr) continue;
    for (Names::Name label : c.Labels->Elements()) {
      const std::string text = Names::To_String(label);
      bool earlier = false;
      // Only earlier constructors are searched, so labels {x, y} and {y, z} give x, y, z in order
      // of first appearance.
      for (std::int32_t j = 1; j < i && !earlier; ++j) earlier = Label_Index(dt, j, text) > 0;
      if (!earlier) all.push_back(label);
    }
  }
  return Names::Name_Array(std::move(all));
}

}  // namespace Brontel::Data_Types
