// Calculus terms: node store, constructors, free-name walks and printing.
#include "brontel/foundations/calculus.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

#include "kelm/base/exceptions.hpp"

namespace Brontel::Calculus {

struct Node {
  Term_Kind Kind;
  std::int32_t Integer_Value = 0;
  double Float_Value = 0.0;
  Names::Name Name = 0;  // a reference's name, a lambda's variable
  Term Left = nullptr;   // an application's function, a lambda's body
  Term Right = nullptr;  // an application's argument
};

namespace {

// Every node ever made, for the life of the process; a deque keeps their
// addresses fixed as it grows.
std::deque<Node>& Store() {
  static std::deque<Node>* store = new std::deque<Node>();
  return *store;
}

Term Make(const Node& node) {
  Store().push_back(node);
  return &Store().back();
}

void Require_Term(Term t) { Kelm::Require(t != nullptr, "null calculus term"); }
void Require_Name(Names::Name n) { Kelm::Require(n > 0, "calculus name that is not positive"); }

const Node& Checked(Term t, Term_Kind kind, const char* what) {
  Require_Term(t);
  Kelm::Require(t->Kind == kind, what);
  return *t;
}

bool Contains(const std::vector<Names::Name>& list, Names::Name n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

void Collect_Free(Term t, std::vector<Names::Name>& bound, std::vector<Names::Name>& result) {
  Require_Term(t);
  switch (t->Kind) {
    case Term_Kind::Term_Integer:
    case Term_Kind::Term_Float:
      return;
    case Term_Kind::Term_Reference:
      Require_Name(t->Name);
      if (!Contains(bound, t->Name) && !Contains(result, t->Name)) result.push_back(t->Name);
      return;
    case Term_Kind::Term_Application:
      Collect_Free(t->Left, bound, result);
      Collect_Free(t->Right, bound, result);
      return;
    case Term_Kind::Term_Lambda:
      Require_Name(t->Name);
      bound.push_back(t->Name);
      Collect_Free(t->Left, bound, result);
      bound.pop_back();
      return;
  }
  throw Kelm::Constraint_Error("calculus term of an unknown kind");
}

Term Rename(Term t, const Rename_Function& rename, std::vector<Names::Name>& bound) {
  Require_Term(t);
  switch (t->Kind) {
    case Term_Kind::Term_Integer:
    case Term_Kind::Term_Float:
      return t;
    case Term_Kind::Term_Reference: {
      Require_Name(t->Name);
      if (Contains(bound, t->Name)) return t;
      std::string old_text = Names::To_String(t->Name);
      std::string new_text = rename(old_text);
      return new_text == old_text ? t : Reference_Named(new_text);
    }
    case Term_Kind::Term_Application: {
      Term left = Rename(t->Left, rename, bound);
      Term right = Rename(t->Right, rename, bound);
      return left == t->Left && right == t->Right ? t : Apply(left, right);
    }
    case Term_Kind::Term_Lambda: {
      Require_Name(t->Name);
      bound.push_back(t->Name);
      Term body = Rename(t->Left, rename, bound);
      bound.pop_back();
      return body == t->Left ? t : Lambda(t->Name, body);
    }
  }
  throw Kelm::Constraint_Error("calculus term of an unknown kind");
}

bool Free_In(Term t, Names::Name n) {
  Require_Term(t);
  switch (t->Kind) {
    case Term_Kind::Term_Integer:
    case Term_Kind::Term_Float:
      return false;
    case Term_Kind::Term_Reference:
      Require_Name(t->Name);
      return t->Name == n;
    case Term_Kind::Term_Application:
      return Free_In(t->Left, n) || Free_In(t->Right, n);
    case Term_Kind::Term_Lambda:
      Require_Name(t->Name);
      return t->Name != n && Free_In(t->Left, n);
  }
  throw Kelm::Constraint_Error("calculus term of an unknown kind");
}

void Show_Into(Term t, std::string& text) {
  Require_Term(t);
  switch (t->Kind) {
    case Term_Kind::Term_Integer:
      if (t->Integer_Value >= 0) text += ' ';
      text += std::to_string(t->Integer_Value);
      return;
    case Term_Kind::Term_Float: {
      Kelm::Require(std::isfinite(t->Float_Value), "Show of a float that is not finite");
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.14E", t->Float_Value);
      if (buffer[0] != '-') text += ' ';
      text += buffer;
      return;
    }
    case Term_Kind::Term_Reference:
      Require_Name(t->Name);
      text += Names::To_String(t->Name);
      return;
    case Term_Kind::Term_Application:
      text += '(';
      Show_Into(t->Left, text);
      text += ' ';
      Show_Into(t->Right, text);
      text += ')';
      return;
    case Term_Kind::Term_Lambda:
      Require_Name(t->Name);
      text += '\\';
      text += Names::To_String(t->Name);
      text += '.';
      Show_Into(t->Left, text);
      return;
  }
  throw Kelm::Constraint_Error("calculus term of an unknown kind");
}

std::string Digits_Of(std::int64_t number) {
  Kelm::Require(number >= 0, "numbered calculus name of a negative number");
  return std::to_string(number);
}

}  // namespace

Term Integer_Constant(std::int32_t value) {
  Node n{Term_Kind::Term_Integer};
  n.Integer_Value = value;
  return Make(n);
}

Term Float_Constant(double value) {
  Node n{Term_Kind::Term_Float};
  n.Float_Value = value;
  return Make(n);
}

Term Reference(Names::Name name) {
  Require_Name(name);
  Node n{Term_Kind::Term_Reference};
  n.Name = name;
  return Make(n);
}

Term Reference_Named(std::string_view text) { return Reference(Names::To_Name(text)); }

Term Reference_Numbered(std::int64_t number) { return Reference_Named(Digits_Of(number)); }

Term Apply(Term left, Term right) {
  Require_Term(left);
  Require_Term(right);
  Node n{Term_Kind::Term_Application};
  n.Left = left;
  n.Right = right;
  return Make(n);
}

Term Lambda(Names::Name variable, Term body) {
  Require_Name(variable);
  Require_Term(body);
  Node n{Term_Kind::Term_Lambda};
  n.Name = variable;
  n.Left = body;
  return Make(n);
}

Term Lambda_Named(std::string_view text, Term body) { return Lambda(Names::To_Name(text), body); }

Term Lambda_Numbered(std::int64_t number, Term body) { return Lambda_Named(Digits_Of(number), body); }

Term_Kind Kind_Of(Term t) {
  Require_Term(t);
  return t->Kind;
}

std::int32_t Integer_Value(Term t) {
  return Checked(t, Term_Kind::Term_Integer, "integer value of a term that is not an integer").Integer_Value;
}

double Float_Value(Term t) {
  return Checked(t, Term_Kind::Term_Float, "float value of a term that is not a float").Float_Value;
}

Names::Name Name_Of(Term t) {
  return Checked(t, Term_Kind::Term_Reference, "name of a term that is not a reference").Name;
}

Term Left(Term t) { return Checked(t, Term_Kind::Term_Application, "left of a term that is not an application").Left; }

Term Right(Term t) {
  return Checked(t, Term_Kind::Term_Application, "right of a term that is not an application").Right;
}

Names::Name Variable(Term t) { return Checked(t, Term_Kind::Term_Lambda, "variable of a term that is not a lambda").Name; }

Term Body(Term t) { return Checked(t, Term_Kind::Term_Lambda, "body of a term that is not a lambda").Left; }

bool Occurs_Free(Term t, std::string_view text) {
  Names::Name n = Names::To_Name(text);
  return Free_In(t, n);
}

Names::Name_Array Free_References(Term t) {
  std::vector<Names::Name> bound, result;
  Collect_Free(t, bound, result);
  return Names::Name_Array(std::move(result), 1);
}

Term Rename_Free(Term t, const Rename_Function& rename) {
  std::vector<Names::Name> bound;
  return Rename(t, rename, bound);
}

std::string Show(Term t) {
  std::string text;
  Show_Into(t, text);
  return text;
}

}  // namespace Brontel::Calculus
