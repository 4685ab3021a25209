// The seam between the directory operations and the process's one named-file
// provider, and the syntax rules of names that both sides use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kelm::Named_Files {

enum class Entry_Kind : std::uint8_t { DIRECTORY, ORDINARY_FILE, SPECIAL_FILE };

// Sizes are byte counts; times are nanoseconds since 1970-01-01 00:00:00, 0 when
// the time is not known.
using File_Size = std::uint64_t;
using File_Time = std::uint64_t;

// What a directory listing is given to. Want may record an entry itself and
// answer false; the provider then does not call Add for it.
class Entry_Receiver {
 public:
  virtual ~Entry_Receiver() = default;
  virtual bool Want(std::string_view name, Entry_Kind kind) = 0;
  virtual void Add(std::string_view name, Entry_Kind kind, File_Size size, File_Time modification_time) = 0;
};

// Serves files by name. Failures are Name_Error (a bad name, or one that names
// nothing suitable) and Use_Error (an operation the entry does not allow).
class Named_File_Provider {
 public:
  virtual ~Named_File_Provider() = default;
  virtual std::string Full_Name(std::string_view name) = 0;
  virtual std::string Current_Directory() = 0;
  virtual void Set_Directory(std::string_view directory) = 0;
  virtual bool Exists(std::string_view name) = 0;
  virtual Entry_Kind Kind(std::string_view name) = 0;
  virtual File_Size Size(std::string_view name) = 0;
  virtual File_Time Modification_Time(std::string_view name) = 0;
  virtual void Search(std::string_view directory, Entry_Receiver& receiver) = 0;
  // The parent exists: Create_Path makes a path one name at a time.
  virtual void Create_Directory(std::string_view new_directory) = 0;
  virtual void Delete_File(std::string_view name) = 0;
  virtual void Delete_Directory(std::string_view directory) = 0;
  virtual void Rename(std::string_view old_name, std::string_view new_name) = 0;
  virtual void Copy_File(std::string_view source_name, std::string_view target_name) = 0;
};

bool Has_Provider();
// Precondition: Has_Provider.
Named_File_Provider& Provider();
// Replaces any earlier provider; the provider must outlive every later use.
void Set_Provider(Named_File_Provider* provider);

// Name rules. Indexes count from 0, the first character of the name.
bool Is_Valid_Name(std::string_view name);
// A valid name that begins with "//".
bool Is_Full(std::string_view name);
// A valid full name that is only a root, with or without one trailing slash.
bool Is_Root(std::string_view name);
// The name without one trailing '/', except that "//" (and "/") stay whole.
std::string_view Without_Slash(std::string_view name);
// The index of the last '/' after the root of Without_Slash (name); 0 when there
// is none (a separator is never a name's first character).
std::size_t Last_Separator(std::string_view name);
// The index of the root's last character of a name that begins with "//" and
// has at least three characters; -1 (an empty root) for any other name.
std::ptrdiff_t Root_Last(std::string_view name);

}  // namespace Kelm::Named_Files
