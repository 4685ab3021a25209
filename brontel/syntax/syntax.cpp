// The syntax allocator of the compilation state and the texts shared by expressions and patterns: literals and names in prefix position.
#include "brontel/syntax/syntax.hpp"

#include <cctype>
#include <unordered_set>

#include "brontel/foundations/compilation_state.hpp"

namespace Brontel::Syntax {

namespace {

// The applications are made on the heap, outside the allocator: those
// held since the last prune, the nodes kept, and the applications among
// them, which live as long as the compilation state.
struct Application_Record {
  Application_Record() = default;
  Application_Record(const Application_Record&) = delete;
  Application_Record& operator=(const Application_Record&) = delete;
  ~Application_Record() {
    for (const Instance* node : Held) delete node;
    for (const Instance* node : Kept_Applications) delete node;
  }
  std::vector<const Instance*> Held;
  std::unordered_set<const Instance*> Kept;
  std::vector<const Instance*> Kept_Applications;
};

struct Syntax_Nodes {
  Brontel::Allocator<Instance> Allocator{"syntax allocator:"};
  Application_Record Applications;
};

Application_Record& Applications() { return Compilation::Current_Part<Syntax_Nodes>().Applications; }

}  // namespace

Brontel::Allocator<Instance>& Allocator() { return Compilation::Current_Part<Syntax_Nodes>().Allocator; }

void Keep(const Instance* node) {
  Allocator().Keep(node);
  Applications().Kept.insert(node);
}

void Prune_Allocator() {
  Allocator().Prune();
  Application_Record& record = Applications();
  for (const Instance* node : record.Held)
    if (record.Kept.count(node) == 0)
      delete node;
    else
      record.Kept_Applications.push_back(node);
  record.Held.clear();
}

void Hold_Application(const Instance* node) { Applications().Held.push_back(node); }
void Report_Allocator(const Kelm::Line_Sink& put_line) { Allocator().Report(put_line); }

namespace {

// One character inside quotes: printable ASCII as itself, the rest by
// decimal code. The caller adds "\&" where a digit follows a code.
std::string Escape(std::int64_t code, char quote) {
  if (code == quote || code == '\\') return std::string("\\") + static_cast<char>(code);
  if (code == '\n') return "\\n";
  if (code >= 32 && code < 127) return std::string(1, static_cast<char>(code));
  return "\\" + std::to_string(code);
}

}  // namespace

std::string Character_Image(std::int64_t code) { return "'" + Escape(code, '\'') + "'"; }

std::string String_Image(const std::string& text) {
  std::string image = "\"";
  bool after_code = false;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (after_code && code >= '0' && code <= '9') image += "\\&";
    std::string piece = Escape(code, '"');
    after_code = piece.size() > 1 && piece[1] >= '0' && piece[1] <= '9';
    image += piece;
  }
  return image + "\"";
}

std::string Literal_Image(Literal_Class literal_class, std::int64_t code, const std::string& image) {
  switch (literal_class) {
    case Literal_Class::Character_Literal:
      return Character_Image(code);
    case Literal_Class::String_Literal:
      return String_Image(image);
    default:
      return image;
  }
}

Show_Level Literal_Level(const std::string& image) {
  return !image.empty() && image.front() == '-' ? Show_Level::Application : Show_Level::Atom;
}

std::string Prefix_Name(const std::string& name) {
  if (name.empty()) return name;
  const unsigned char first = static_cast<unsigned char>(name.front());
  const bool symbolic = !(std::isalpha(first) || first == '_' || first == '(' || first == '[');
  return symbolic ? "(" + name + ")" : name;
}

}  // namespace Brontel::Syntax
