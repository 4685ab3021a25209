// Module source texts: supplied texts, paths, decoding and header names.
#include "brontel/foundations/sources.hpp"

#include <algorithm>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/text_maps.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/directories.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Sources {

namespace {

constexpr std::string_view Supplied_Prefix = "supplied:";

struct Supplied_Source {
  std::string Text;
  std::string Origin;
};

using Source_Maps = Text_Maps<Supplied_Source>;

// The texts supplied to the compilation state, by module name.
Source_Maps& Table() { return Compilation::Current_Part<Source_Maps>(); }

// The record of a supplied path's module; a module without one fails as a
// missing key of the table.
const Supplied_Source& Record_Of(std::string_view path) {
  const Source_Maps& table = Table();
  auto found = table.find(Module_Of_Path(path));
  if (found == table.end()) throw Kelm::Constraint_Error("no element available because key not in map");
  return found->second;
}

// The bytes of a file, read through the stream layer in one read of the size
// the directory operations give; the file is closed on every way out.
Byte_Buffers::Byte_Array File_Bytes(std::string_view path) {
  Kelm::Directories::File_Size size = Kelm::Directories::Size(path);
  Kelm::Crtl::Stream stream = Kelm::Crtl::fopen(path, "r");
  if (stream == Kelm::Crtl::No_Stream) throw Kelm::Name_Error("'" + std::string(path) + "': the file can't be read");
  std::vector<Byte_Buffers::Byte> bytes(static_cast<std::size_t>(size));
  std::size_t count = bytes.empty() ? 0 : Kelm::Crtl::fread(bytes.data(), 1, bytes.size(), stream);
  bool failed = Kelm::Crtl::ferror(stream) != 0;
  Kelm::Crtl::fclose(stream);
  if (failed) throw Kelm::Use_Error("'" + std::string(path) + "': the file can't be read");
  bytes.resize(count);
  return Byte_Buffers::Byte_Array(std::move(bytes), 1);
}

bool Is_Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Is_Upper(char c) { return c >= 'A' && c <= 'Z'; }
bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool Is_Name_Character(char c) { return Is_Letter(c) || Is_Digit(c) || c == '\'' || c == '_'; }

}  // namespace

void Supply(std::string_view module_name, std::string_view text, std::string_view origin) {
  Table().insert_or_assign(std::string(module_name), Supplied_Source{std::string(text), std::string(origin)});
}

void Remove(std::string_view module_name) {
  Source_Maps& table = Table();
  auto found = table.find(module_name);
  if (found != table.end()) table.erase(found);
}

void Clear() { Table().clear(); }

bool Is_Supplied_Module(std::string_view module_name) { return Table().find(module_name) != Table().end(); }

std::string Supplied_Path(std::string_view module_name) {
  Kelm::Require(Is_Supplied_Module(module_name), "Supplied_Path of a module that was not supplied");
  std::string path(Supplied_Prefix);
  for (char c : module_name) path.push_back(c == '.' ? '/' : c);
  path += ".hs";
  return path;
}

bool Is_Supplied(std::string_view path) {
  return path.size() >= Supplied_Prefix.size() + 1 && path.substr(0, Supplied_Prefix.size()) == Supplied_Prefix;
}

std::string Module_Of_Path(std::string_view path) {
  Kelm::Require(Is_Supplied(path), "Module_Of_Path of a path that is not supplied");
  std::string_view rest = path.substr(Supplied_Prefix.size());
  if (rest.size() > 3 && rest.substr(rest.size() - 3) == ".hs") rest.remove_suffix(3);
  std::string module_name;
  for (char c : rest) module_name.push_back(c == '/' ? '.' : c);
  return module_name;
}

bool Exists(std::string_view path) {
  if (Is_Supplied(path)) return Is_Supplied_Module(Module_Of_Path(path));
  return Kelm::Directories::Exists(path);
}

std::int64_t Size(std::string_view path) {
  std::uint64_t bytes = Is_Supplied(path) ? Record_Of(path).Text.size() : Kelm::Directories::Size(path);
  Kelm::Require(bytes <= 2'147'483'647, "source larger than 2,147,483,647 bytes");
  return static_cast<std::int64_t>(bytes);
}

std::string Full_Name(std::string_view path) {
  if (Is_Supplied(path)) return std::string(path);
  return Kelm::Directories::Full_Name(path);
}

std::string Simple_Name(std::string_view path) {
  if (Is_Supplied(path)) return Base_Name(path) + ".hs";
  return Kelm::Directories::Simple_Name(path);
}

std::string Base_Name(std::string_view path) {
  if (Is_Supplied(path)) {
    std::string module_name = Module_Of_Path(path);
    std::size_t dot = module_name.rfind('.');
    return dot == std::string::npos ? module_name : module_name.substr(dot + 1);
  }
  return Kelm::Directories::Base_Name(path);
}

std::string Directory_Of(std::string_view path) {
  if (Is_Supplied(path)) return "";
  return Kelm::Directories::Containing_Directory(path);
}

std::string Origin_Name(std::string_view path) {
  if (Is_Supplied(path)) {
    const Source_Maps& table = Table();
    auto found = table.find(Module_Of_Path(path));
    if (found != table.end() && !found->second.Origin.empty()) return found->second.Origin;
  }
  return std::string(path);
}

Byte_Buffers::Byte_Array Source_Bytes(std::string_view path) {
  if (!Is_Supplied(path)) return File_Bytes(path);
  const std::string& text = Record_Of(path).Text;
  return Byte_Buffers::Byte_Array(std::vector<Byte_Buffers::Byte>(text.begin(), text.end()), 1);
}

std::string Read_Text(std::string_view path) { return Decode_Text(Source_Bytes(path)); }

std::string Decode_Text(const Byte_Buffers::Byte_Array& bytes) {
  const std::vector<Byte_Buffers::Byte>& b = bytes.Elements();
  std::string text;
  text.reserve(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (b[i] == 13 && i + 1 < b.size() && b[i + 1] == 10) continue;
    text.push_back(static_cast<char>(b[i]));
  }
  return text;
}

namespace {

// Where the text's first token begins, past blanks and comments; the size
// of the text when it has none.
std::size_t First_Token(std::string_view text) {
  std::size_t p = 0;
  const std::size_t n = text.size();
  auto at = [&](std::size_t i, std::string_view s) { return text.substr(i).substr(0, s.size()) == s; };
  while (p < n) {
    char c = text[p];
    if (c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ') {
      ++p;
    } else if (at(p, "--")) {
      std::size_t lf = text.find('\n', p);
      p = lf == std::string_view::npos ? n : lf;
    } else if (at(p, "{-")) {
      int depth = 0;
      while (p < n) {
        if (at(p, "{-")) {
          ++depth;
          p += 2;
        } else if (at(p, "-}")) {
          --depth;
          p += 2;
          if (depth == 0) break;
        } else {
          ++p;
        }
      }
    } else {
      return p;
    }
  }
  return n;
}

}  // namespace

std::int32_t Header_Line_Of(std::string_view text) {
  const std::size_t p = First_Token(text);
  if (text.substr(p, 6) != "module" || (p + 6 < text.size() && Is_Name_Character(text[p + 6]))) return 0;
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.begin() + p, '\n'));
  return lines >= 2147483647 ? 0 : static_cast<std::int32_t>(lines + 1);
}

std::string Module_Name_Of(std::string_view text) {
  std::size_t p = First_Token(text);
  const std::size_t n = text.size();
  if (text.substr(p, 6) != "module") return "";
  p += 6;
  if (p < n && Is_Name_Character(text[p])) return "";
  while (p < n && (text[p] == '\t' || text[p] == '\n' || text[p] == '\r' || text[p] == ' ')) ++p;
  if (p >= n || !Is_Upper(text[p])) return "";
  std::size_t start = p;
  for (;;) {
    while (p < n && Is_Name_Character(text[p])) ++p;
    if (p + 1 < n && text[p] == '.' && Is_Upper(text[p + 1])) {
      ++p;
    } else {
      break;
    }
  }
  return std::string(text.substr(start, p - start));
}

std::string Display_Simple_Name(std::string_view path) {
  if (Is_Supplied(path)) return Simple_Name(path);
  // The simple-name rule of the directory operations, without their
  // validity check: one trailing "/" set aside, a "//" root name is its own
  // simple name, else the text after the last "/".
  std::string_view w = path;
  if (w.size() >= 2 && w.back() == '/' && w != "//") w.remove_suffix(1);
  std::size_t root_end = 0;  // characters of a leading "//root"
  if (w.size() >= 3 && w.substr(0, 2) == "//") {
    std::size_t slash = w.find('/', 2);
    root_end = slash == std::string_view::npos ? w.size() : slash;
  }
  std::size_t slash = w.rfind('/');
  if (slash == std::string_view::npos || slash < root_end) return std::string(w);
  return std::string(w.substr(slash + 1));
}

}  // namespace Brontel::Sources
