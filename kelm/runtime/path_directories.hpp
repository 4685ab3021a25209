// The process's named-file provider: the directory operations carried out over
// the directories handed to the process, through the resolution of names.
#pragma once

#include <string>
#include <string_view>

#include "kelm/invocation/directory_clients.hpp"
#include "kelm/runtime/named_files.hpp"
#include "kelm/runtime/paths.hpp"

namespace Kelm::Paths::Directories {

class Provider_Type final : public Kelm::Named_Files::Named_File_Provider {
 public:
  std::string Full_Name(std::string_view name) override;
  std::string Current_Directory() override;
  void Set_Directory(std::string_view directory) override;
  bool Exists(std::string_view name) override;
  Kelm::Named_Files::Entry_Kind Kind(std::string_view name) override;
  Kelm::Named_Files::File_Size Size(std::string_view name) override;
  Kelm::Named_Files::File_Time Modification_Time(std::string_view name) override;
  void Search(std::string_view directory, Kelm::Named_Files::Entry_Receiver& receiver) override;
  void Create_Directory(std::string_view new_directory) override;
  void Delete_File(std::string_view name) override;
  void Delete_Directory(std::string_view directory) override;
  void Rename(std::string_view old_name, std::string_view new_name) override;
  void Copy_File(std::string_view source_name, std::string_view target_name) override;
};

// Registers the one provider object with Kelm::Named_Files the first time.
void Install();

// The entry of Name that Path resolves to; Name_Error when it is missing,
// Use_Error for a root.
std::size_t Find_Existing(std::string_view name, Resolved_Path& path);
// Use_Error unless the path's base may be changed.
void Require_Writable(std::string_view name, const Resolved_Path& path);
// Lists Directory into Receiver, passing over the names that Skip has.
void List_Into(Directory_Interface::Directory_Object& directory, Directory_Interface::Directory_Object* skip,
               Kelm::Named_Files::Entry_Receiver& receiver);
// The failure of a client call that the directory refused.
[[noreturn]] void Refused(std::string_view name);

}  // namespace Kelm::Paths::Directories
