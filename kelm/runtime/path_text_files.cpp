// The text file provider: the eight file slots, each reading a file (or a special
// file) or writing a new version of one that is committed at close.
#include "kelm/runtime/path_text_files.hpp"

#include <string>

#include "kelm/invocation/directory_clients.hpp"
#include "kelm/invocation/file_clients.hpp"
#include "kelm/invocation/stream_clients.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/paths.hpp"

namespace Kelm::Paths::Text_Files {

namespace FS = Kelm::File_Streams;
namespace File_Interface = Kelm::Interfaces::Files::File;
namespace Writable_File_Interface = Kelm::Interfaces::Files::Writable_File;
namespace Version_Interface = Kelm::Interfaces::Files::Transactional_Writable_File;
namespace Plain_Reader_Interface = Kelm::Interfaces::Streams::Reader;
namespace Reader_Interface = Kelm::Interfaces::Streams::Releasable_Reader;
namespace Writer_Interface = Kelm::Interfaces::Streams::Releasable_Writer;
using Directory_Interface::File_Kind;
using FS::File_Mode;
using FS::Open_Result;
using Kelm::Interfaces::Objects::Invocation_Error;

namespace {

// One file slot; a client is open exactly while its flag is set.
struct Open_File {
  std::string Name;  // the full name, at most Max_Name_Length bytes
  // Set in the write and append modes; it is the version that Close commits. Reader or Writer may
  // be open on it.
  bool Has_Version = false;
  Version_Interface::Client::Transactional_Writable_File_Client Version;
  // Set when an ordinary file is opened for reading; Reader is then opened from File.
  bool Has_File = false;
  File_Interface::Client::File_Client File;
  // Set for a special file, which has neither File nor Version behind it, so Size has no answer
  // for it.
  bool Has_Plain_Reader = false;
  Plain_Reader_Interface::Client::Reader_Client Plain_Reader;
  bool Has_Reader = false;
  Reader_Interface::Client::Releasable_Reader_Client Reader;
  bool Has_Writer = false;
  Writer_Interface::Client::Releasable_Writer_Client Writer;
};

// Maps a slot number to its record: with the range 4 .. 11, slot 6 is slots[2]. The range check
// keeps any other number from indexing the array.
Open_File& Slot(int slot) {
  static Open_File* slots = new Open_File[FS::Last_Slot - FS::First_Slot + 1];  // for the life of the process
  if (slot < FS::First_Slot || slot > FS::Last_Slot) throw Constraint_Error("a file slot outside 4 .. 11");
  return slots[slot - FS::First_Slot];
}

// Closes the streams before the version and the file they were opened from. It does not commit the
// version, and it leaves Name in place.
void Reset_Slot(Open_File& file) {
  Close_Quietly(file.Reader, file.Has_Reader);
  Close_Quietly(file.Writer, file.Has_Writer);
  Close_Quietly(file.Version, file.Has_Version);
  Close_Quietly(file.File, file.Has_File);
  Close_Quietly(file.Plain_Reader, file.Has_Plain_Reader);
}

// The reader sees what was written into the new version when there is one.
Open_Result Open_Slot_Reader(Open_File& file) {
  // A slot with neither has nothing to read from, as when Reopen is called on a slot that was
  // closed.
  if (!file.Has_Version && !file.Has_File) return Open_Result::FAILED;
  Capability reader = file.Has_Version ? file.Version.Open_Reader().Interface_Cap()
                                       : file.File.Open_Reader().Interface_Cap();
  file.Reader.Init(reader);
  file.Has_Reader = true;
  return Open_Result::OPENED;
}

// Needs an open Version. APPEND_FILE asks for a writer that appends; any other mode rewrites the
// contents.
Open_Result Open_Writer(Open_File& file, File_Mode mode) {
  Capability writer = mode == File_Mode::APPEND_FILE ? file.Version.Append().Interface_Cap()
                                                     : file.Version.Rewrite().Interface_Cap();
  file.Writer.Init(writer);
  file.Has_Writer = true;
  return Open_Result::OPENED;
}

Open_Result Open_Version(Writable_File_Interface::Client::Writable_File_Client& w, Open_File& file,
                         File_Mode mode) {
  // The file can be opened but gives no right to write.
  if (w.Writable_File_Cap() == 0) return Open_Result::NOT_ALLOWED;
  file.Version.Init(w.New_Version().Interface_Cap());
  file.Has_Version = true;
  // Once the version is open, w has no further use; the slot keeps just the version.
  w.Close();
  return Open_Writer(file, mode);
}

// Reading looks the entry up and opens it according to its kind; writing and appending go through
// a new version. The path must have a last name, which Open checks. Clients opened before a
// failure stay in the slot for Open to close.
Open_Result Open_Resolved(Open_File& file, Resolved_Path& path, File_Mode mode) {
  const std::string& last = Last_Name(path);
  if (mode == File_Mode::READ_FILE) {
    Directory_Interface::Directory_Object& directory = Directory_Of(path);
    std::size_t index = directory.Find_Entry(last);
    if (index == 0) return Open_Result::NOT_FOUND;
    switch (directory.Entry_File_Kind(index)) {
      case File_Kind::ORDINARY_FILE: {
        Capability cap = directory.Get_Ordinary_File(index).File_Cap();
        if (cap == 0) return Open_Result::NOT_ALLOWED;
        file.File.Init(cap);
        file.Has_File = true;
        return Open_Slot_Reader(file);
      }
      case File_Kind::SPECIAL_FILE: {
        Capability cap = directory.Get_Special_Reader(index).Interface_Cap();
        if (cap == 0) return Open_Result::NOT_ALLOWED;
        file.Plain_Reader.Init(cap);
        file.Has_Plain_Reader = true;
        return Open_Result::OPENED;
      }
      case File_Kind::DIRECTORY: break;
    }
    // A directory can't be read as a text file and is reported like an absent name.
    return Open_Result::NOT_FOUND;
  }
  // Done for WRITE_FILE alone, since that mode may create the file; appending needs a file that is
  // already there.
  if (mode == File_Mode::WRITE_FILE) {
    try {
      Make_State_Path(path);
    } catch (const Use_Error&) {
      return Open_Result::NOT_ALLOWED;
    }
  }
  // The kind and the entry are read after Make_State_Path, because the path may stand for another
  // directory by then.
  if (Kind_Of(path) == Directory_Kind::Directory) return Open_Result::NOT_ALLOWED;
  std::size_t index = Directory_Of(path).Find_Entry(last);
  if (index != 0) {
    if (Directory_Of(path).Entry_File_Kind(index) != File_Kind::ORDINARY_FILE) return Open_Result::NOT_ALLOWED;
    Writable_File_Interface::Client::Writable_File_Client w = Fixed_Directory_Of(path).Get_Writable_File(index);
    return Open_Version(w, file, mode);
  }
  if (mode == File_Mode::APPEND_FILE) return Open_Result::NOT_FOUND;
  // Creating an entry needs a Writable_Directory, while the existing file above could be opened
  // through a fixed directory.
  if (Kind_Of(path) != Directory_Kind::Writable_Directory) return Open_Result::NOT_ALLOWED;
  Writable_File_Interface::Client::Writable_File_Client w = Writable_Directory_Of(path).Create_File(last);
  return Open_Version(w, file, mode);
}

}  // namespace

// Empties the slot before anything else, so a file still open in it is closed without a commit,
// even when the new open fails.
Open_Result Provider_Type::Open(int slot, std::string_view name, File_Mode mode) {
  Open_File& file = Slot(slot);
  Reset_Slot(file);
  // Stands when the name resolves to a root, which has no last name to open.
  Open_Result result = Open_Result::NOT_FOUND;
  Resolved_Path path;
  try {
    std::string full = Parse_Path(name);
    if (full.size() > Max_Name_Length) return Open_Result::NOT_FOUND;
    file.Name = std::move(full);
    Resolve(name, path);
    if (Has_Last_Name(path)) result = Open_Resolved(file, path, mode);
  } catch (const Name_Error&) {
    result = Open_Result::NOT_FOUND;
  } catch (const Invocation_Error&) {
    result = Open_Result::FAILED;
  }
  Clear(path);
  // A failure part of the way may leave a file or a version open in the slot; this closes it.
  if (result != Open_Result::OPENED) Reset_Slot(file);
  return result;
}

// Answers for files only: a directory or a root gives false here, although the directory
// provider's Exists gives true for both.
bool Provider_Type::Exists(std::string_view name) {
  Resolved_Path path;
  try {
    Resolve(name, path);
    if (!Has_Last_Name(path)) return false;
    Directory_Interface::Directory_Object& directory = Directory_Of(path);
    std::size_t index = directory.Find_Entry(Last_Name(path));
    return index != 0 && directory.Entry_File_Kind(index) != File_Kind::DIRECTORY;
  } catch (const Name_Error&) {
    return false;
  } catch (const Invocation_Error&) {
    return false;
  }
}

// Closes the streams but keeps the version or file, so a text just written can be read back before
// it is committed. Without a version, a write mode opens the file anew by its stored name.
Open_Result Provider_Type::Reopen(int slot, File_Mode mode) {
  Open_File& file = Slot(slot);
  Close_Quietly(file.Reader, file.Has_Reader);
  Close_Quietly(file.Writer, file.Has_Writer);
  Open_Result result = Open_Result::FAILED;
  try {
    if (mode == File_Mode::READ_FILE) {
      // A special file's reader is left as it is, so reading goes on from where it stood.
      result = file.Has_Plain_Reader ? Open_Result::OPENED : Open_Slot_Reader(file);
    } else if (file.Has_Version) {
      result = Open_Writer(file, mode);
    } else {
      // A copy is needed: Open takes a view and assigns file.Name before its last use of that
      // view, which would then refer to replaced characters.
      std::string name = file.Name;
      return Open(slot, name, mode);
    }
  } catch (const Invocation_Error&) {
    result = Open_Result::FAILED;
  }
  if (result != Open_Result::OPENED) Reset_Slot(file);
  return result;
}

// Gives 0 at the end of the data, for a slot without a reader and for a refused call, so the
// caller can't tell these apart.
std::size_t Provider_Type::Read(int slot, std::span<std::uint8_t> buffer) {
  Open_File& file = Slot(slot);
  std::span<std::byte> bytes = std::as_writable_bytes(buffer);
  try {
    std::size_t count = 0;
    if (file.Has_Reader) {
      count = file.Reader.Read(bytes);
    } else if (file.Has_Plain_Reader) {
      count = file.Plain_Reader.Read(bytes);
    }
    // Keeps a count reported by the other side from exceeding what the buffer holds.
    return std::min(count, buffer.size());
  } catch (const Invocation_Error&) {
    return 0;
  }
}

// False means that the slot has no writer or that the call was refused.
bool Provider_Type::Write(int slot, std::span<const std::uint8_t> bytes) {
  Open_File& file = Slot(slot);
  if (!file.Has_Writer) return false;
  try {
    file.Writer.Write(std::as_bytes(bytes));
    return true;
  } catch (const Invocation_Error&) {
    return false;
  }
}

FS::Size_Result Provider_Type::Size(int slot) {
  Open_File& file = Slot(slot);
  try {
    // The version comes first, so the size takes in what was written but not yet committed.
    if (file.Has_Version) return {static_cast<std::int64_t>(file.Version.Size()), true};
    if (file.Has_File) return {static_cast<std::int64_t>(file.File.Size()), true};
  } catch (const Invocation_Error&) {
  }
  return {0, false};
}

// Closes the writer before the commit, then empties the slot whatever the outcome. The result is
// false just when a commit was tried and refused; a slot without a version gives true.
bool Provider_Type::Close(int slot, bool commit) {
  Open_File& file = Slot(slot);
  Close_Quietly(file.Reader, file.Has_Reader);
  Close_Quietly(file.Writer, file.Has_Writer);
  bool done = true;
  if (commit && file.Has_Version) {
    try {
      file.Version.Commit();
    } catch (const Invocation_Error&) {
      done = false;
    }
  }
  Reset_Slot(file);
  return done;
}

// ---------------------------------------------------------------- installing

namespace {
bool Installed = false;
}  // namespace

// Registers the provider once; later calls leave the registration as it is.
void Install() {
  if (Installed) return;
  static Provider_Type* provider = new Provider_Type();  // lives as long as the program
  FS::Set_Provider(provider);
  Installed = true;
}

}  // namespace Kelm::Paths::Text_Files
