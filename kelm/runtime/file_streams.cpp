// The open-file table: slot states, commit marks and the release at the end.
#include "kelm/runtime/file_streams.hpp"

#include "kelm/base/exceptions.hpp"

namespace Kelm::File_Streams {

namespace {

// Keeps one state record for each file slot 4 to 11, and a pointer to the one registered provider.
// The setters go through a range check that throws, while the queries answer a slot outside the
// range with a default. Opening or closing a slot overwrites its whole record, so no commit or
// release mark carries over to its next file. Release_All closes files through the provider but
// leaves the slots marked open and released.
struct File_State {
  bool Open = false;
  bool Released = false;
  bool Commit = false;
  File_Mode Mode = File_Mode::READ_FILE;
};

File_State Files[Last_Slot - First_Slot + 1];
File_Provider* Current = nullptr;

bool In_Range(int slot) { return slot >= First_Slot && slot <= Last_Slot; }

File_State& Checked(int slot) {
  if (!In_Range(slot)) throw Constraint_Error("file slot out of range");
  return Files[slot - First_Slot];
}

}  // namespace

void Set_Provider(File_Provider* provider) { Current = provider; }

File_Provider& Provider() {
  if (Current == nullptr) throw Constraint_Error("no file provider is registered");
  return *Current;
}

bool Has_Provider() { return Current != nullptr; }

bool Is_Open(int slot) { return In_Range(slot) && Files[slot - First_Slot].Open; }
bool Is_Released(int slot) { return In_Range(slot) && Files[slot - First_Slot].Released; }
File_Mode Mode(int slot) { return In_Range(slot) ? Files[slot - First_Slot].Mode : File_Mode::READ_FILE; }

void Set_Open(int slot, File_Mode mode) { Checked(slot) = File_State{true, false, false, mode}; }
void Set_Mode(int slot, File_Mode mode) { Checked(slot).Mode = mode; }
void Set_Closed(int slot) { Checked(slot) = File_State{}; }

void Commit_On_Close(int slot) {
  if (Is_Open(slot)) Files[slot - First_Slot].Commit = true;
}

// Reading clears the mark, so one Commit_On_Close request is answered at most once.
bool Take_Commit(int slot) {
  if (!In_Range(slot)) return false;
  bool commit = Files[slot - First_Slot].Commit;
  Files[slot - First_Slot].Commit = false;
  return commit;
}

void Release_All() {
  for (int slot = First_Slot; slot <= Last_Slot; ++slot) {
    File_State& f = Files[slot - First_Slot];
    if (!f.Open || f.Released) continue;
    // Marked before Close is called, so a provider that throws still leaves the slot released and
    // a repeated pass skips it.
    f.Released = true;
    f.Commit = false;
    if (Current != nullptr) {
      // The result is not examined; a provider failure must not stop the others.
      try {
        Current->Close(slot, false);
      } catch (const std::exception&) {
      }
    }
  }
}

}  // namespace Kelm::File_Streams
