// Core patterns: flat patterns of one alternative (a literal, a variable, or a constructor over variables).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "brontel/core/core_literals.hpp"
#include "brontel/core/node_allocators.hpp"
#include "brontel/foundations/core_typeable.hpp"
#include "brontel/foundations/disposable.hpp"
#include "brontel/foundations/names.hpp"

namespace Brontel::Core::Patterns {

enum class Pattern_Tag : std::uint8_t { PLIT = 0, PVAR = 1, PCON = 2 };

// Built only by the three builders below, which hand out the allocator's copy.
class Instance : public Core::Typeable::Abstraction, public Disposable::Abstraction {
 public:
  // A variable: its name; a literal: its image; a constructor: its name and
  // each argument after one blank.
  std::string Show() const override;
  virtual bool Is_Variable() const { return Tag == Pattern_Tag::PVAR; }
  // A variable named exactly "_".
  virtual bool Is_Wildcard() const;
  // Precondition: Is_Variable.
  virtual Names::Name Variable_Name() const;
  virtual bool Is_Constructor() const { return Tag == Pattern_Tag::PCON; }
  // Precondition: Is_Constructor.
  virtual Names::Name Constructor_Name() const;
  // A copy of the argument names, indexed from 1. Precondition: Is_Constructor.
  virtual Names::Name_Array Arguments() const;
  virtual bool Is_Literal() const { return Tag == Pattern_Tag::PLIT; }
  // A copy of the literal. Precondition: Is_Literal.
  virtual Literals::Instance Literal() const;
  void Dispose() const override {}
  std::int32_t Id() const override { return Pattern_Id; }
  // Calls the procedure once, with this pattern: it has no parts.
  void Visit(const std::function<void(const Traverseable::Abstraction&)>& procedure) const override {
    procedure(*this);
  }
  // A pattern carries no qualified type: this walk calls nothing.
  void Visit_Typed(const std::function<void(Core::Typeable::Abstraction&)>&) override {}
  virtual const Instance* Allocate() const;

  const Pattern_Tag Tag;
  const std::int32_t Arg_Count;
  const std::int32_t Pattern_Id;
  // Present for PLIT only.
  const Literals::Instance Literal_Value;
  // PVAR: the variable bound; PCON: the constructor.
  const Names::Name Var_Id;
  const Names::Name Con_Id;
  // The variables bound to the constructor's fields, in field order.
  const std::vector<Names::Name> Con_Args;

 private:
  Instance(Pattern_Tag tag, Literals::Instance literal, Names::Name var_id, Names::Name con_id,
           std::vector<Names::Name> con_args);
  friend const Instance* Literal_Pattern(const Literals::Instance& literal);
  friend const Instance* Variable_Pattern(Names::Name name);
  friend const Instance* Constructor_Pattern(Names::Name constructor, const Names::Name_Array& arguments);
  friend class Brontel::Allocator<Instance>;
};

using Reference = const Instance*;

const Instance* Literal_Pattern(const Literals::Instance& literal);
// Precondition: the name is positive.
const Instance* Variable_Pattern(Names::Name name);
// Preconditions: the constructor name and every argument name are positive.
const Instance* Constructor_Pattern(Names::Name constructor, const Names::Name_Array& arguments);

// Whether the pattern binds the name: a variable of that name, or a
// constructor with the name among its arguments (never the constructor's own).
bool Binds(const Instance& pattern, Names::Name name);

}  // namespace Brontel::Core::Patterns
