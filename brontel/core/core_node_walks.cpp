// The shared walks over Core nodes, each on an explicit stack.
#include "brontel/core/core_node_walks.hpp"

#include <unordered_map>
#include <vector>

#include "brontel/core/core_alts.hpp"
#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_expressions.hpp"
#include "brontel/core/core_patterns.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Node_Walks {

namespace {

using Expressions::Expression_Tag;

// The bindings of a group in Show order: explicit arrays, then implicit ones.
template <class Action>
void For_Each_Binding(const Binding_Groups::Instance& group, Action action) {
  for (const auto& array : group.Explicit_Bindings)
    for (const Bindings::Instance* b : array.Elements()) action(b);
  for (const auto& array : group.Implicit_Bindings)
    for (const Bindings::Instance* b : array.Elements()) action(b);
}

const Binding_Groups::Instance& Group_Of(const Expressions::Instance& e) {
  Kelm::Require(e.Let_Bindings != nullptr, "let expression without a binding group");
  return *e.Let_Bindings;
}

// One step of the text walk: a node to show or a fixed text to append.
struct Show_Task {
  Root::Kind What;
  const void* Node;  // null for a text
  const char* Text;
};

bool Is_Lambda_Or_Let(const Expressions::Instance* e) {
  return e->Tag == Expression_Tag::ELAM || e->Tag == Expression_Tag::ELET;
}

}  // namespace

std::string Show(Root root) {
  std::string out;
  std::vector<Show_Task> stack{{root.What, root.Node, nullptr}};
  auto text = [&](const char* t) { stack.push_back({Root::Kind::Expression, nullptr, t}); };
  auto node = [&](const Expressions::Instance* e) { stack.push_back({Root::Kind::Expression, e, nullptr}); };
  while (!stack.empty()) {
    const Show_Task task = stack.back();
    stack.pop_back();
    if (task.Node == nullptr) {
      out += task.Text;
      continue;
    }
    switch (task.What) {
      case Root::Kind::Expression: {
        const auto* e = static_cast<const Expressions::Instance*>(task.Node);
        switch (e->Tag) {
          case Expression_Tag::ELIT: out += e->Literal_Value.Show(); break;
          case Expression_Tag::EVAR: out += Names::To_String(e->Var_Id); break;
          case Expression_Tag::ECON: out += Names::To_String(e->Con_Id); break;
          case Expression_Tag::EAPP: {
            // Pushed in reverse: left, a blank, right.
            const bool left_parens = Is_Lambda_Or_Let(e->Left);
            const bool right_parens = Is_Lambda_Or_Let(e->Right) || e->Right->Tag == Expression_Tag::EAPP;
            if (right_parens) text(")");
            node(e->Right);
            if (right_parens) text("(");
            text(" ");
            if (left_parens) text(")");
            node(e->Left);
            if (left_parens) text("(");
            break;
          }
          case Expression_Tag::ELAM:
            out += "\\" + Names::To_String(e->LVar) + " -> ";
            node(e->LBody);
            break;
          case Expression_Tag::ELET:
            out += "let {";
            node(e->Let_Body);
            text("} in ");
            stack.push_back({Root::Kind::Group, &Group_Of(*e), nullptr});
            break;
        }
        break;
      }
      case Root::Kind::Alt: {
        const auto* a = static_cast<const Alts::Instance*>(task.Node);
        if (a->Has_Pat()) out += a->Pat()->Show() + " -> ";
        node(a->Expr());
        break;
      }
      case Root::Kind::Binding: {
        const auto* b = static_cast<const Bindings::Instance*>(task.Node);
        if (b->Alts_Value.empty())
          throw Kelm::Constraint_Error("binding " + Names::To_String(b->Name_Value) + " has no alternative to show");
        out += Names::To_String(b->Name_Value) + "=";
        for (std::size_t i = b->Alts_Value.size(); i-- > 0;) {
          stack.push_back({Root::Kind::Alt, b->Alts_Value[i], nullptr});
          if (i > 0) text(";");
        }
        break;
      }
      case Root::Kind::Group: {
        std::vector<const Bindings::Instance*> bindings;
        For_Each_Binding(*static_cast<const Binding_Groups::Instance*>(task.Node),
                         [&](const Bindings::Instance* b) { bindings.push_back(b); });
        for (std::size_t i = bindings.size(); i-- > 0;) {
          stack.push_back({Root::Kind::Binding, bindings[i], nullptr});
          if (i > 0) text(";");
        }
        break;
      }
    }
  }
  return out;
}

bool Refers_To(Root root, Names::Name name) {
  // The answer is an "or" over the nodes reached, so the order of the
  // worklist does not matter; hiding prunes whole subtrees.
  std::vector<Root> work{root};
  while (!work.empty()) {
    const Root item = work.back();
    work.pop_back();
    switch (item.What) {
      case Root::Kind::Expression: {
        const auto* e = static_cast<const Expressions::Instance*>(item.Node);
        switch (e->Tag) {
          case Expression_Tag::EVAR:
            if (e->Var_Id == name) return true;
            break;
          case Expression_Tag::EAPP:
            work.push_back(Of(*e->Right));
            work.push_back(Of(*e->Left));
            break;
          case Expression_Tag::ELAM:
            if (e->LVar != name) work.push_back(Of(*e->LBody));
            break;
          case Expression_Tag::ELET:
            work.push_back(Of(*e->Let_Body));
            work.push_back(Of(Group_Of(*e)));
            break;
          case Expression_Tag::ELIT:
          case Expression_Tag::ECON: break;
        }
        break;
      }
      case Root::Kind::Alt: {
        const auto* a = static_cast<const Alts::Instance*>(item.Node);
        if (!(a->Has_Pat() && Patterns::Binds(*a->Pat(), name))) work.push_back(Of(*a->Expr()));
        break;
      }
      case Root::Kind::Binding: {
        const auto* b = static_cast<const Bindings::Instance*>(item.Node);
        for (auto i = b->Alts_Value.rbegin(); i != b->Alts_Value.rend(); ++i) work.push_back(Of(**i));
        break;
      }
      case Root::Kind::Group:
        For_Each_Binding(*static_cast<const Binding_Groups::Instance*>(item.Node),
                         [&](const Bindings::Instance* b) { work.push_back(Of(*b)); });
        break;
    }
  }
  return false;
}

namespace {

// A binding's walk with the scopes of the names in it: ENTER (binding, how
// often lambdas and patterns hide its name where it is entered) before the
// alternatives of the binding and of every let's binding in it, LEAVE
// (binding) after them, and USE (name, how often it is hidden there) at each
// variable. A lambda or a pattern hides what it binds; a let's group hides
// nothing (Refers_To's rule).
template <class On_Enter, class On_Leave, class On_Use>
void Walk_Scopes(const Bindings::Instance& root, On_Enter enter, On_Leave leave, On_Use use) {
  struct Task {
    enum class Kind { Expression, Alt, Binding, Leave, Unhide } What;
    const void* Node;
    Names::Name Name;
  };
  std::unordered_map<Names::Name, std::int32_t> hidden;
  std::vector<Task> stack{{Task::Kind::Binding, &root, 0}};
  auto hide = [&](Names::Name n) {
    ++hidden[n];
    stack.push_back({Task::Kind::Unhide, nullptr, n});
  };
  auto hidden_count = [&](Names::Name n) {
    const auto h = hidden.find(n);
    return h == hidden.end() ? 0 : h->second;
  };
  while (!stack.empty()) {
    const Task task = stack.back();
    stack.pop_back();
    switch (task.What) {
      case Task::Kind::Unhide: --hidden[task.Name]; break;
      case Task::Kind::Leave: leave(*static_cast<const Bindings::Instance*>(task.Node)); break;
      case Task::Kind::Binding: {
        const auto* b = static_cast<const Bindings::Instance*>(task.Node);
        enter(*b, hidden_count(b->Name_Value));
        stack.push_back({Task::Kind::Leave, b, 0});
        for (auto i = b->Alts_Value.rbegin(); i != b->Alts_Value.rend(); ++i)
          stack.push_back({Task::Kind::Alt, *i, 0});
        break;
      }
      case Task::Kind::Alt: {
        const auto* a = static_cast<const Alts::Instance*>(task.Node);
        if (a->Has_Pat()) {
          const Patterns::Instance& p = *a->Pat();
          if (p.Tag == Patterns::Pattern_Tag::PVAR) hide(p.Var_Id);
          if (p.Tag == Patterns::Pattern_Tag::PCON)
            for (const Names::Name n : p.Con_Args) hide(n);
        }
        stack.push_back({Task::Kind::Expression, a->Expr(), 0});
        break;
      }
      case Task::Kind::Expression: {
        const auto* e = static_cast<const Expressions::Instance*>(task.Node);
        switch (e->Tag) {
          case Expression_Tag::EVAR: use(e->Var_Id, hidden_count(e->Var_Id)); break;
          case Expression_Tag::EAPP:
            stack.push_back({Task::Kind::Expression, e->Right, 0});
            stack.push_back({Task::Kind::Expression, e->Left, 0});
            break;
          case Expression_Tag::ELAM:
            hide(e->LVar);
            stack.push_back({Task::Kind::Expression, e->LBody, 0});
            break;
          case Expression_Tag::ELET:
            stack.push_back({Task::Kind::Expression, e->Let_Body, 0});
            For_Each_Binding(Group_Of(*e),
                             [&](const Bindings::Instance* b) { stack.push_back({Task::Kind::Binding, b, 0}); });
            break;
          case Expression_Tag::ELIT:
          case Expression_Tag::ECON: break;
        }
        break;
      }
    }
  }
}

}  // namespace

std::unordered_set<Names::Name> Referred_Names(const Bindings::Instance& binding) {
  std::unordered_set<Names::Name> names;
  Walk_Scopes(
      binding, [](const Bindings::Instance&, std::int32_t) {}, [](const Bindings::Instance&) {},
      [&](Names::Name n, std::int32_t hidden) {
        if (hidden == 0) names.insert(n);
      });
  return names;
}

void Self_Referring_Bindings(const Bindings::Instance& root, std::unordered_set<const Bindings::Instance*>& walked,
                             std::unordered_set<const Bindings::Instance*>& self_referring) {
  // A binding whose alternatives are being walked, with how often lambdas
  // and patterns outside it hid its name: a use of the name refers to the
  // binding while no binder inside it hides the name further.
  struct Open_Binding {
    const Bindings::Instance* Binding;
    std::int32_t Hidden;
  };
  std::unordered_map<Names::Name, std::vector<Open_Binding>> open;
  Walk_Scopes(
      root,
      [&](const Bindings::Instance& b, std::int32_t hidden) {
        walked.insert(&b);
        open[b.Name_Value].push_back({&b, hidden});
      },
      [&](const Bindings::Instance& b) { open[b.Name_Value].pop_back(); },
      [&](Names::Name n, std::int32_t hidden) {
        const auto o = open.find(n);
        if (o == open.end()) return;
        // Inner bindings of the name were opened with as many hidings or more.
        for (auto b = o->second.rbegin(); b != o->second.rend() && b->Hidden == hidden; ++b)
          self_referring.insert(b->Binding);
      });
}

namespace {

// A node of the visits: expressions and alternatives carry qualified types,
// patterns do not.
struct Visit_Task {
  enum class Kind { Expression, Alt, Pattern } What;
  const void* Node;
};

// Pre-order over expressions, alternatives and (when wanted) patterns.
template <class Call>
void Walk(Root root, bool with_patterns, Call call) {
  std::vector<Visit_Task> stack;
  Kelm::Require(root.What == Root::Kind::Expression || root.What == Root::Kind::Alt,
                "only expressions and alternatives are visited");
  stack.push_back({root.What == Root::Kind::Expression ? Visit_Task::Kind::Expression : Visit_Task::Kind::Alt,
                   root.Node});
  while (!stack.empty()) {
    const Visit_Task task = stack.back();
    stack.pop_back();
    switch (task.What) {
      case Visit_Task::Kind::Pattern:
        call(task);
        break;
      case Visit_Task::Kind::Alt: {
        call(task);
        const auto* a = static_cast<const Alts::Instance*>(task.Node);
        stack.push_back({Visit_Task::Kind::Expression, a->Expr()});
        if (with_patterns && a->Has_Pat()) stack.push_back({Visit_Task::Kind::Pattern, a->Pat()});
        break;
      }
      case Visit_Task::Kind::Expression: {
        call(task);
        const auto* e = static_cast<const Expressions::Instance*>(task.Node);
        switch (e->Tag) {
          case Expression_Tag::EAPP:
            stack.push_back({Visit_Task::Kind::Expression, e->Right});
            stack.push_back({Visit_Task::Kind::Expression, e->Left});
            break;
          case Expression_Tag::ELAM: stack.push_back({Visit_Task::Kind::Expression, e->LBody}); break;
          case Expression_Tag::ELET: {
            const Binding_Groups::Instance& group = Group_Of(*e);
            stack.push_back({Visit_Task::Kind::Expression, e->Let_Body});
            // Each name of the group stands for its first binding in search
            // order, so a name bound twice is visited twice through that one.
            std::vector<const Bindings::Instance*> order;
            std::unordered_map<Names::Name, const Bindings::Instance*> first;
            For_Each_Binding(group, [&](const Bindings::Instance* b) {
              first.emplace(b->Name_Value, b);
              order.push_back(b);
            });
            for (auto b = order.rbegin(); b != order.rend(); ++b) {
              const Bindings::Instance* found = first.at((*b)->Name_Value);
              for (auto i = found->Alts_Value.rbegin(); i != found->Alts_Value.rend(); ++i)
                stack.push_back({Visit_Task::Kind::Alt, *i});
            }
            break;
          }
          case Expression_Tag::ELIT:
          case Expression_Tag::EVAR:
          case Expression_Tag::ECON: break;
        }
        break;
      }
    }
  }
}

}  // namespace

void Visit(Root root, const std::function<void(const Traverseable::Abstraction&)>& procedure) {
  Walk(root, true, [&](const Visit_Task& task) {
    switch (task.What) {
      case Visit_Task::Kind::Expression: procedure(*static_cast<const Expressions::Instance*>(task.Node)); break;
      case Visit_Task::Kind::Alt: procedure(*static_cast<const Alts::Instance*>(task.Node)); break;
      case Visit_Task::Kind::Pattern: procedure(*static_cast<const Patterns::Instance*>(task.Node)); break;
    }
  });
}

void Visit_Typed(Root root, const std::function<void(Core::Typeable::Abstraction&)>& procedure) {
  // The nodes are the procedure's to change (their qualified types); only
  // their structure is read here, and it never changes.
  Walk(root, false, [&](const Visit_Task& task) {
    switch (task.What) {
      case Visit_Task::Kind::Expression:
        procedure(*const_cast<Expressions::Instance*>(static_cast<const Expressions::Instance*>(task.Node)));
        break;
      case Visit_Task::Kind::Alt:
        procedure(*const_cast<Alts::Instance*>(static_cast<const Alts::Instance*>(task.Node)));
        break;
      case Visit_Task::Kind::Pattern: break;
    }
  });
}

}  // namespace Brontel::Core::Node_Walks
