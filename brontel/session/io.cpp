// Program IO over the stream layer: one byte per code up to 0xFF, the bracket
// notation above it, carriage returns skipped on input, and written files
// committed when the program closes them.
#include "brontel/session/io.hpp"

#include <algorithm>
#include <optional>

#include "brontel/foundations/compilation_state.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/directories.hpp"
#include "kelm/runtime/file_streams.hpp"
#include "kelm/runtime/last_chance.hpp"
#include "kelm/runtime/paths.hpp"

namespace Brontel::IO {

namespace Crtl = Kelm::Crtl;

namespace {

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

int Next_Byte(Crtl::Stream stream, std::deque<int>& ahead) {
  if (!ahead.empty()) {
    const int b = ahead.front();
    ahead.pop_front();
    return b;
  }
  return Crtl::fgetc(stream);
}

int Hex_Value(int b) {
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  return -1;
}

// After a '[': the rest of «["hex"]» when it follows, else nothing, with
// every byte looked at put back.
std::optional<std::uint32_t> Bracketed_Code(Crtl::Stream stream, std::deque<int>& ahead) {
  std::vector<int> seen;
  auto next = [&] {
    const int b = Next_Byte(stream, ahead);
    if (b >= 0) seen.push_back(b);
    return b;
  };
  std::optional<std::uint32_t> code;
  if (next() == '"') {
    std::uint32_t value = 0;
    int digits = 0;
    int b = next();
    while (digits < 8 && Hex_Value(b) >= 0) {
      value = value * 16 + static_cast<std::uint32_t>(Hex_Value(b));
      ++digits;
      b = next();
    }
    if ((digits == 4 || digits == 6 || digits == 8) && b == '"' && next() == ']') code = value;
  }
  if (!code) ahead.insert(ahead.begin(), seen.begin(), seen.end());
  return code;
}

std::int32_t Read_Code(Crtl::Stream stream, std::deque<int>& ahead) {
  for (;;) {
    const int b = Next_Byte(stream, ahead);
    if (b < 0) return -1;
    if (b == '\r') continue;
    if (b == '[') {
      if (const std::optional<std::uint32_t> code = Bracketed_Code(stream, ahead))
        return static_cast<std::int32_t>(*code);
    }
    return b;
  }
}

// A standard stream that cannot be written fails the run with the stream's
// name; a file is the program's error.
// The next code, its bytes put back to be read again.
std::int32_t Peek_Code(Crtl::Stream stream, std::deque<int>& ahead) {
  const std::int32_t code = Read_Code(stream, ahead);
  if (code >= 0) {
    const std::string bytes = Encode_Code(static_cast<std::uint32_t>(code));
    ahead.insert(ahead.begin(), reinterpret_cast<const unsigned char*>(bytes.data()),
                 reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size());
  }
  return code;
}

void Write_Text(Crtl::Stream stream, std::string_view text, std::string_view name) {
  for (char c : text)
    if (Crtl::fputc(static_cast<unsigned char>(c), stream) < 0) {
      // Like a standard stream's, a file's failed write ends the run.
      throw Kelm::Last_Chance::Failed(std::string(name) + ": write failed");
    }
}

}  // namespace

std::string Encode_Code(std::uint32_t code) {
  if (code <= 0xFF) return std::string(1, static_cast<char>(code));
  const int digits = code <= 0xFFFF ? 4 : code <= 0xFFFFFF ? 6 : 8;
  static const char hex[] = "0123456789ABCDEF";
  std::string text = "[\"";
  for (int k = digits - 1; k >= 0; --k) text += hex[(code >> (4 * k)) & 0xF];
  text += "\"]";
  return text;
}

Text_File* Local_IO_Type::File_Of(std::uint32_t handle) const {
  if (handle < 3 || handle - 3 >= Files.size()) return nullptr;
  Text_File* file = Files[handle - 3].get();
  return file != nullptr && file->Stream != Crtl::No_Stream ? file : nullptr;
}

void Local_IO_Type::Check_Open(std::uint32_t handle) const {
  static const char* const standard_names[] = {"<stdin>", "<stdout>", "<stderr>"};
  std::string name;
  if (handle < 3) {
    if (!Standard_Closed[handle]) return;
    name = standard_names[handle];
  } else {
    if (handle - 3 >= Files.size() || Files[handle - 3] == nullptr || Files[handle - 3]->Stream != Crtl::No_Stream)
      return;
    name = Files[handle - 3]->Name;
  }
  throw Closed_Handle(name + ": illegal operation (handle is closed)");
}

void Local_IO_Type::Begin_Evaluation() {
  Path.clear();
  Standard_Closed = {};
}

void Local_IO_Type::Put(std::uint32_t handle, std::uint32_t code) {
  Check_Open(handle);
  Crtl::Stream target = Crtl::Stdout();
  std::string_view name = "standard output";
  if (handle == 2) {
    target = Crtl::Stderr();
    name = "standard error";
  } else if (Text_File* file = File_Of(handle)) {
    if (!file->Writing) throw Kelm::Use_Error(Quoted(file->Name) + ": not open for writing");
    target = file->Stream;
    name = file->Name;
  }
  Write_Text(target, code == 10 ? std::string_view("\n") : std::string_view(Encode_Code(code)), name);
}

std::int32_t Local_IO_Type::Read(std::uint32_t handle, bool take) {
  Check_Open(handle);
  if (handle == 0) {
    Crtl::fflush(Crtl::Stdout());
    return take ? Read_Code(Crtl::Stdin(), Input_Ahead) : Peek_Code(Crtl::Stdin(), Input_Ahead);
  }
  Text_File* file = File_Of(handle);
  if (file == nullptr) return -1;
  if (file->Writing) throw Kelm::Use_Error(Quoted(file->Name) + ": not open for reading");
  return take ? Read_Code(file->Stream, file->Ahead) : Peek_Code(file->Stream, file->Ahead);
}

std::int32_t Local_IO_Type::Get(std::uint32_t handle) { return Read(handle, true); }

std::int32_t Local_IO_Type::Peek(std::uint32_t handle) { return Read(handle, false); }

void Local_IO_Type::Name_Char(std::uint32_t code, bool first) {
  if (first) Path.clear();
  Path += code < 256 ? static_cast<char>(code) : '?';
}

bool Leaves_The_Directory(std::string_view name) {
  if (name.starts_with('/')) return true;
  long depth = 0;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view one = name.substr(start, end - start);
    if (one == "..") {
      if (--depth < 0) return true;
    } else if (!one.empty() && one != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return false;
}

namespace {

bool Is_Directory(std::string_view name) {
  try {
    return Kelm::Directories::Exists(name) && Kelm::Directories::Kind(name) == Kelm::Directories::File_Kind::DIRECTORY;
  } catch (const Kelm::Exception&) {
    return false;
  }
}

}  // namespace

std::int32_t Local_IO_Type::Open(Open_Mode mode) {
  if (mode > Append_Mode) throw Kelm::Constraint_Error("open mode out of range");
  const std::string name = std::move(Path);
  Path.clear();
  // A program's files stay in its Directory: a full name with another root
  // (//state, //cache, ...) is refused as not allowed.
  std::string full;
  try {
    full = Kelm::Paths::Parse_Path(name);
  } catch (const Kelm::Name_Error&) {
    // A name that is no file's name here (a ':' in its first part, an empty
    // part between two '/', too deep) is told apart from a missing file.
    if (Leaves_The_Directory(name)) return -4;
    return name.empty() ? -1 : -6;
  }
  if (full.compare(0, 3, "//.") != 0 || (full.size() > 3 && full[3] != '/')) return -4;
  Crtl::Stream stream = Crtl::fopen(name, mode == Read_Mode ? "r" : mode == Write_Mode ? "w" : "a");
  if (stream == Crtl::No_Stream && mode == Append_Mode && Crtl::Error_Number() == Crtl::ENOENT_Number)
    stream = Crtl::fopen(name, "w");
  if (stream == Crtl::No_Stream) {
    switch (Crtl::Error_Number()) {
      case Crtl::ENOENT_Number: return Is_Directory(name) ? -5 : -1;
      case Crtl::EMFILE_Number: return -3;
      default: return Is_Directory(name) ? -5 : -2;
    }
  }
  auto file = std::make_unique<Text_File>();
  file->Stream = stream;
  file->Name = name;
  file->Writing = mode != Read_Mode;
  Files.push_back(std::move(file));
  return static_cast<std::int32_t>(Files.size() + 2);
}

void Local_IO_Type::Close(std::uint32_t handle) {
  if (handle < 3) {
    if (Standard_Closed[handle]) return;
    Standard_Closed[handle] = true;
    // What the program wrote goes now; the process's stream stays for the
    // messages of the run.
    if (handle == 1 && Crtl::fflush(Crtl::Stdout()) != 0) throw Kelm::Last_Chance::Failed(std::string(Kelm::Last_Chance::Standard_Output_Write_Failed));
    if (handle == 2 && Crtl::fflush(Crtl::Stderr()) != 0) throw Kelm::Last_Chance::Failed(std::string(Kelm::Last_Chance::Standard_Error_Write_Failed));
    return;
  }
  Text_File* file = File_Of(handle);
  if (file == nullptr) return;
  const Crtl::Stream stream = file->Stream;
  file->Stream = Crtl::No_Stream;
  file->Ahead.clear();
  if (file->Writing) Kelm::File_Streams::Commit_On_Close(stream);
  if (Crtl::fclose(stream) != 0 && file->Writing)
    throw Kelm::Last_Chance::Failed(file->Name + ": write failed");
}

Local_IO_Type::~Local_IO_Type() {
  for (const std::unique_ptr<Text_File>& file : Files) {
    if (file->Stream == Crtl::No_Stream) continue;
    Crtl::fclose(file->Stream);
    file->Stream = Crtl::No_Stream;
  }
}

std::int32_t Null_IO_Instance::Open(Open_Mode) { return -1; }

Local_IO_Type& Local_IO() { return Compilation::Current_Part<Local_IO_Type>(); }

Null_IO_Instance& Null_IO() {
  // Holds nothing: one for the process.
  static Null_IO_Instance object;
  return object;
}

}  // namespace Brontel::IO
