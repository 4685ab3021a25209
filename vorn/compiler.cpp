// The term compiler: Compile walks the term depth-first and abstracts each
// lambda from its already compiled body; Abstract applies one rule of the
// table per application node, looking only at the top of the new S a b.
#include "vorn/compiler.hpp"

namespace Vorn::Compiler {

using Terms::Term;

namespace {

Term Comb(Combinator c) { return Terms::New_Primitive(Combinator_Object(c)); }

bool Is(Term t, Combinator c) { return Terms::Is_Object(t, Combinator_Object(c)); }

// Whether t is X p for the combinator X; p is then its argument.
bool Is_Applied(Term t, Combinator c, Term& p) {
  if (!Terms::Is_Apply(t) || !Is(Terms::Left(t), c)) return false;
  p = Terms::Right(t);
  return true;
}

// Whether t is X p q for the combinator X.
bool Is_Applied_Twice(Term t, Combinator c, Term& p, Term& q) {
  if (!Terms::Is_Apply(t)) return false;
  if (!Is_Applied(Terms::Left(t), c, p)) return false;
  q = Terms::Right(t);
  return true;
}

Term Apply2(Term f, Term x, Term y) { return Terms::New_Apply(Terms::New_Apply(f, x), y); }

Term Apply3(Term f, Term x, Term y, Term z) { return Terms::New_Apply(Apply2(f, x, y), z); }

}  // namespace

Term Compile(Term t) {
  switch (Terms::Kind_Of(t)) {
    case Terms::Term_Kind::Lambda: {
      Term body = Compile(Terms::Body(t));
      return Abstract(Terms::Name_Of(t), body);
    }
    case Terms::Term_Kind::Apply: {
      Term right = Compile(Terms::Right(t));
      Term left = Compile(Terms::Left(t));
      return Terms::New_Apply(left, right);
    }
    default:
      return t;
  }
}

Term Abstract(std::string_view name, Term t) {
  if (!Terms::Is_Apply(t)) {
    if (Terms::Is_Symbol(t) && Terms::Name_Of(t) == name) return Comb(Combinator::Comb_I);
    return Terms::New_Apply(Comb(Combinator::Comb_K), t);
  }
  Term b = Abstract(name, Terms::Right(t));
  Term a = Abstract(name, Terms::Left(t));
  // S a b is built first; when no rule applies, it is the result.
  Term s_a_b = Apply2(Comb(Combinator::Comb_S), a, b);
  Term p, q, r;
  if (Is_Applied(a, Combinator::Comb_K, p)) {
    if (Is_Applied(b, Combinator::Comb_K, q))
      return Terms::New_Apply(Comb(Combinator::Comb_K), Terms::New_Apply(p, q));
    if (Is(b, Combinator::Comb_I)) return p;
    if (Is_Applied_Twice(b, Combinator::Comb_B, q, r)) return Apply3(Comb(Combinator::Comb_B_Star), p, q, r);
    return Apply2(Comb(Combinator::Comb_B), p, b);
  }
  if (Is_Applied_Twice(a, Combinator::Comb_B, p, q) && Is_Applied(b, Combinator::Comb_K, r))
    return Apply3(Comb(Combinator::Comb_C_Prime), p, q, r);
  if (Is_Applied(b, Combinator::Comb_K, q)) return Apply2(Comb(Combinator::Comb_C), a, q);
  if (Is_Applied_Twice(a, Combinator::Comb_B, p, q)) return Apply3(Comb(Combinator::Comb_S_Prime), p, q, b);
  return s_a_b;
}

}  // namespace Vorn::Compiler
