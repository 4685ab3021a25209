// Qualifiers, data types of constructors and labels, and the diagnostics of record syntax.
#include "brontel/syntax/syntax_records.hpp"

#include <algorithm>
#include <vector>

#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/names.hpp"

namespace Brontel::Syntax::Records {

namespace {

// The position of the '.' at which Without_Qualifier cuts, or npos.
std::size_t Cut(std::string_view text) {
  if (text.empty() || text.front() < 'A' || text.front() > 'Z') return std::string_view::npos;
  const std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return std::string_view::npos;
  return dot;
}

// Whether the environment's table of type constructors holds the data type
// under exactly this key.
bool Held_Under(const Environment::Abstraction& env, const std::string& key, const Data_Types::Instance* data_type) {
  const Names::Name name = Names::To_Name(key);
  return env.Has_Own_Entity(name, Environment::Entity_Kind::Type_Constructor) &&
         env.Get_Type_Constructor(name) == data_type;
}

}  // namespace

std::string Without_Qualifier(std::string_view text) {
  const std::size_t dot = Cut(text);
  return std::string(dot == std::string_view::npos ? text : text.substr(dot + 1));
}

std::string Qualifier(std::string_view text) {
  const std::size_t dot = Cut(text);
  return dot == std::string_view::npos ? std::string() : std::string(text.substr(0, dot));
}

std::int32_t Find_Constructor(const Data_Types::Instance& data_type, std::string_view text) {
  return Data_Types::Constructor_Index(data_type, Names::To_Name(Without_Qualifier(text)));
}

const Data_Types::Instance* Own_Data_Type(const Environment::Abstraction* env, std::string_view text) {
  if (env == nullptr) return nullptr;
  const Names::Name name = Names::To_Name(text);
  if (!env->Has_Own_Entity(name, Environment::Entity_Kind::Constructor)) return nullptr;
  return env->Constructor_Data_Type(name);
}

const Data_Types::Instance* Label_Data_Type(const Environment::Abstraction* env, std::string_view label) {
  if (env == nullptr) return nullptr;
  const std::string bare = Without_Qualifier(label);
  const std::string qualifier = Qualifier(label);
  if (bare.empty()) return nullptr;

  // Every data type of the table that has the label, each once. The
  // environment's own answer is among them even if its listing missed it.
  std::vector<const Data_Types::Instance*> candidates;
  auto add = [&](const Data_Types::Instance* data_type) {
    if (data_type != nullptr && Data_Types::Has_Label(*data_type, bare) &&
        std::find(candidates.begin(), candidates.end(), data_type) == candidates.end())
      candidates.push_back(data_type);
  };
  for (const Data_Types::Instance* data_type : env->Own_Data_Types()) add(data_type);
  add(env->Label_Data_Type(bare));
  if (candidates.size() <= 1) return candidates.empty() ? nullptr : candidates.front();

  // The candidate of the smallest key among those that pass the test.
  auto first_by = [&](auto key_of) -> const Data_Types::Instance* {
    const Data_Types::Instance* best = nullptr;
    std::string best_key;
    for (const Data_Types::Instance* data_type : candidates) {
      std::string key;
      if (!key_of(data_type, key)) continue;
      if (best == nullptr || key < best_key) {
        best = data_type;
        best_key = std::move(key);
      }
    }
    return best;
  };

  // Declared by the module: held under its own name, which the module owns.
  if (const auto* own = first_by([&](const Data_Types::Instance* dt, std::string& key) {
        key = Names::To_String(dt->Id);
        return Held_Under(*env, key, dt) && env->Is_Own(key);
      }))
    return own;
  // In scope under the name as the label is written.
  if (const auto* held = first_by([&](const Data_Types::Instance* dt, std::string& key) {
        key = Names::To_String(dt->Id);
        if (!qualifier.empty()) key = qualifier + "." + key;
        return Held_Under(*env, key, dt);
      }))
    return held;
  // The first by key text, over the keys that can be seen through the
  // interface: its name, and its name qualified by each import's module.
  std::vector<std::string> qualifiers;
  if (!qualifier.empty()) qualifiers.push_back(qualifier);
  for (const Environment::Abstraction* imported : env->Imported_Environments()) qualifiers.push_back(imported->Name());
  return first_by([&](const Data_Types::Instance* dt, std::string& key) {
    const std::string name = Names::To_String(dt->Id);
    key.clear();
    bool found = false;
    auto consider = [&](const std::string& text) {
      if (Held_Under(*env, text, dt) && (!found || text < key)) {
        key = text;
        found = true;
      }
    };
    consider(name);
    for (const std::string& q : qualifiers) consider(q + "." + name);
    // A key the interface cannot show (an alias): ordered by its name.
    if (!found) key = name;
    return true;
  });
}

void Report_Error(const Source::Source_Location& location, std::string_view message) {
  Errors::Error(Source::File_Name(location), Source::Line(location), Source::Column(location), message, false);
}

}  // namespace Brontel::Syntax::Records
