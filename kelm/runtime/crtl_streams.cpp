// The stream layer: buffered standard streams over their capabilities, and
// files through the file provider with lazy seeks.
#include "kelm/runtime/crtl_streams.hpp"

#include <algorithm>
#include <cstring>
#include <span>

#include "kelm/invocation/system_calls.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/file_streams.hpp"
#include "kelm/runtime/standard_streams.hpp"

namespace Kelm::Crtl {

namespace {

namespace FS = Kelm::File_Streams;
using FS::File_Mode;

// One record per stream number, holding both directions at once. Input bounds count from 1: the
// unread bytes are In_First to In_Last, stored at In_Buffer[In_First - 1] onwards, and the buffer
// is empty when In_First exceeds In_Last, as in the initial 1 and 0. After a fill of 5 bytes and 2
// reads the bounds are 3 and 5, so 3 bytes are left. Position counts bytes handed to or taken from
// the caller, not bytes moved by the provider. Seek_Target is -1 when no seek is pending.
struct Stream_Record {
  std::uint8_t Out_Buffer[Stream_Buffer_Size];
  std::size_t Out_Count = 0;
  std::uint8_t In_Buffer[Stream_Buffer_Size];
  std::size_t In_First = 1;
  std::size_t In_Last = 0;
  bool Has_Ungot = false;
  std::uint8_t Ungot = 10;
  bool At_End = false;
  bool Error = false;
  std::int64_t Position = 0;
  std::int64_t Seek_Target = -1;
  bool Line_Started = false;  // a byte other than a line feed was written last
};

Stream_Record Streams[Stream_Count + 1];  // index 0 unused
int Errno = 0;

bool Is_Standard(Stream s) { return s >= 1 && s <= 3; }
// The range is tested before Is_Open, so the slot table is asked only about numbers that belong to
// files.
bool Is_File_Slot(Stream s) { return s >= FS::First_Slot && s <= FS::Last_Slot && FS::Is_Open(s); }

// The gate that most public calls pass before indexing Streams. A negative number throws, while 0,
// a closed slot or a number past the last slot gives false, which callers turn into their own
// failure result.
bool Usable(Stream s) {
  if (s < 0) throw Constraint_Error("a negative stream number");
  return Is_Standard(s) || Is_File_Slot(s);
}

// Bytes still waiting in Out_Buffer are dropped, not sent, so a caller that wants them written
// must call Flush first, as fclose does.
void Reset(Stream s) { Streams[s] = Stream_Record{}; }

// Clears only the reading side. Buffered output, the error indicator and a pending Seek_Target
// stay, which lets Settle call this while it still needs the target.
void Reset_Input(Stream_Record& r) {
  r.In_First = 1;
  r.In_Last = 0;
  r.Has_Ungot = false;
  r.At_End = false;
  r.Position = 0;
}

Kelm::Capability Standard_Cap(Stream s) {
  switch (s) {
    case 1: return Kelm::Standard_Streams::Standard_Input();
    case 2: return Kelm::Standard_Streams::Standard_Output();
    default: return Kelm::Standard_Streams::Standard_Error();
  }
}

// A standard stream's bytes go in the message Send_String would send, but the
// answer is looked at: a stream that did not take them (a full disk, a closed
// pipe) sets the error indicator, so that the failure is not lost.
bool Send_To_Standard_Stream(Kelm::Capability cap, const std::uint8_t* bytes, std::size_t count) {
  namespace SC = Kelm::System_Calls;
  Kelm::Invocation::Invocation_Record params{};
  SC::Initialize_Send(params, cap);
  SC::Send_Buffer(params, count, bytes, false);
  SC::Invoke_Capability(params);
  return !params.CONTROL.Has(Kelm::Invocation::Invocation_Flag::ERROR);
}

// Sends what is buffered and reports failure only through the record's Error, which callers must
// check afterwards. A standard stream without a capability, or a released slot, loses its bytes
// without an error.
void Flush(Stream s) {
  Stream_Record& r = Streams[s];
  if (r.Out_Count == 0) return;
  if (Is_Standard(s)) {
    Kelm::Capability cap = Standard_Cap(s);
    if (cap != 0 && !Send_To_Standard_Stream(cap, r.Out_Buffer, r.Out_Count)) r.Error = true;
  } else if (FS::Is_Open(s) && !FS::Is_Released(s)) {
    if (!FS::Provider().Write(s, std::span<const std::uint8_t>(r.Out_Buffer, r.Out_Count))) r.Error = true;
  }
  // The count returns to 0 even when the write failed. Put_Byte stores before it checks for a full
  // buffer, so a count left at Stream_Buffer_Size would make the next byte land past the end of
  // the array.
  r.Out_Count = 0;
}

void Put_Byte(Stream s, std::uint8_t byte) {
  Stream_Record& r = Streams[s];
  r.Out_Buffer[r.Out_Count++] = byte;
  r.Line_Started = byte != '\n';
  ++r.Position;
  // Standard streams go out at each line feed, files only when the buffer is full. Writing "ab"
  // and a line feed to standard output sends 3 bytes at once, while the same bytes to a file wait
  // for 1021 more, or for a flush or close.
  if (r.Out_Count == Stream_Buffer_Size || (Is_Standard(s) && byte == '\n')) Flush(s);
}

// Standard error is written at the end of every call.
void Flush_Standard_Error() {
  // Called after each fputc and fwrite, whatever their stream, so a message without a line feed
  // does not linger in the buffer. It costs nothing when standard error holds no bytes.
  if (Streams[3].Out_Count > 0) Flush(3);
}

// Replaces the input buffer, so it may be called only when the buffered bytes are used up. In_Last
// still 0 afterwards is the sign for "nothing more", and it covers the end of input, a missing
// capability, a released slot and a file not open for reading alike.
void Fill(Stream s) {
  Stream_Record& r = Streams[s];
  r.In_First = 1;
  r.In_Last = 0;
  if (s == 1) {
    Kelm::Capability cap = Kelm::Standard_Streams::Standard_Input();
    if (cap == 0) return;
    namespace SC = Kelm::System_Calls;
    Kelm::Invocation::Invocation_Record params;
    SC::Initialize_Send(params, cap);
    SC::Receive_Buffer(params, Stream_Buffer_Size);
    SC::Invoke_Capability(params);
    r.In_Last = SC::Copy_Text(params, SC::Get_Word_32(params, 0),
                              std::span<char>(reinterpret_cast<char*>(r.In_Buffer), Stream_Buffer_Size));
  } else if (!Is_Standard(s)) {
    if (FS::Is_Open(s) && !FS::Is_Released(s) && FS::Mode(s) == File_Mode::READ_FILE)
      r.In_Last = FS::Provider().Read(s, std::span<std::uint8_t>(r.In_Buffer, Stream_Buffer_Size));
    // The provider's count is capped at the buffer size, because the readers trust In_Last when
    // they index and copy from In_Buffer.
    if (r.In_Last > Stream_Buffer_Size) r.In_Last = Stream_Buffer_Size;
  }
}

// Moves a file being read to its pending seek target.
void Settle(Stream s) {
  Stream_Record& r = Streams[s];
  // Seek only records a target; the move happens here, at the next read or ungetc. Several seeks
  // in a row therefore cost at most one reopen.
  if (r.Seek_Target < 0) return;
  // The provider is read front to back, so going backwards means reopening the file and skipping
  // forward from 0. With Position 500 and target 200, the file is reopened and 200 bytes are read
  // and discarded.
  if (r.Seek_Target < r.Position) {
    Reset_Input(r);
    if (FS::Provider().Reopen(s, File_Mode::READ_FILE) != FS::Open_Result::OPENED) {
      r.Error = true;
      // The target is given up on failure, so that the next read does not try the same reopen
      // again. The failure stays visible in the error indicator.
      r.Seek_Target = -1;
      return;
    }
  }
  while (r.Position < r.Seek_Target) {
    // A pushed-back byte comes before the buffered ones and counts as one byte of the distance,
    // since ungetc moved Position back by one for it.
    if (r.Has_Ungot) {
      r.Has_Ungot = false;
      ++r.Position;
    } else if (r.In_First <= r.In_Last) {
      std::int64_t available = static_cast<std::int64_t>(r.In_Last - r.In_First + 1);
      // Skips the smaller of what is buffered and what remains. From 0 to 1500 with full buffers
      // of 1024, the first round skips 1024, the next fill supplies more and the second round
      // skips 476, leaving the rest readable.
      std::int64_t skip = available < r.Seek_Target - r.Position ? available : r.Seek_Target - r.Position;
      r.In_First += static_cast<std::size_t>(skip);
      r.Position += skip;
    } else {
      Fill(s);
      // A target beyond the end is no error: Position stops at the real end of the file, and the
      // next read finds nothing and sets At_End.
      if (r.In_Last == 0) break;
    }
  }
  r.Seek_Target = -1;
}

// One byte, or -1 at the end.
int Get_Byte(Stream s) {
  Stream_Record& r = Streams[s];
  // The pending seek has to be carried out before the pushed-back byte and the buffer are looked
  // at, as both may belong to the old position.
  if (!Is_Standard(s)) Settle(s);
  if (r.Has_Ungot) {
    r.Has_Ungot = false;
    ++r.Position;
    return r.Ungot;
  }
  if (r.In_First > r.In_Last) {
    Fill(s);
    if (r.In_Last == 0) {
      // At_End is only a report for feof. It does not stop later calls, which try Fill again and
      // can return bytes if the input has more by then.
      r.At_End = true;
      return -1;
    }
  }
  ++r.Position;
  // The bound counts from 1 and the array from 0, hence the - 1. The byte comes back as 0 to 255,
  // so it can't be confused with the -1 of the end.
  return r.In_Buffer[r.In_First++ - 1];
}

File_Mode Mode_Of(std::string_view mode) {
  // Tested first because "r+" would otherwise fall through to reading. Apart from that exact text
  // only the first character counts: "ab" appends, "wb" writes, and "rb" or an empty mode reads.
  if ((!mode.empty() && mode[0] == 'a') || mode == "r+") return File_Mode::APPEND_FILE;
  if (!mode.empty() && mode[0] == 'w') return File_Mode::WRITE_FILE;
  return File_Mode::READ_FILE;
}

void Set_Error_For(FS::Open_Result result) {
  switch (result) {
    case FS::Open_Result::NOT_FOUND: Errno = ENOENT_Number; break;
    case FS::Open_Result::NOT_ALLOWED: Errno = EACCES_Number; break;
    default: Errno = EIO_Number; break;
  }
}

// The starting position of a file just opened in mode.
void Start_Position(Stream s, File_Mode mode) {
  Stream_Record& r = Streams[s];
  r.Position = 0;
  if (mode == File_Mode::APPEND_FILE && !FS::Is_Released(s)) {
    FS::Size_Result size = FS::Provider().Size(s);
    // Appending starts at the present size, so that ftell64 counts from the start of the file. If
    // the size is not known, counting starts at 0.
    if (size.Known && size.Size >= 0) r.Position = size.Size;
  }
}

bool Being_Written(Stream s) { return FS::Mode(s) != File_Mode::READ_FILE; }

int Seek(Stream s, std::int64_t offset, int whence) {
  if (s < 0) throw Constraint_Error("a negative stream number");
  if (!Is_File_Slot(s)) {
    Errno = ESPIPE_Number;
    return -1;
  }
  Stream_Record& r = Streams[s];
  // A pending target counts as the current position, although no byte has moved yet. After a seek
  // to 200, a relative seek by -20 gives 180, wherever the buffer stands.
  std::int64_t current = r.Seek_Target >= 0 ? r.Seek_Target : r.Position;
  std::int64_t target = 0;
  switch (whence) {
    case 0: target = offset; break;
    case 1: target = current + offset; break;
    case 2:
      if (Being_Written(s)) {
        // Written files only grow, so their position is also their end, and the provider need not
        // be asked.
        target = r.Position + offset;
      } else {
        if (FS::Is_Released(s)) {
          Errno = ESPIPE_Number;
          return -1;
        }
        FS::Size_Result size = FS::Provider().Size(s);
        if (!size.Known) {
          Errno = ESPIPE_Number;
          return -1;
        }
        target = size.Size + offset;
      }
      break;
    default:
      Errno = EINVAL_Number;
      return -1;
  }
  if (target < 0) {
    Errno = EINVAL_Number;
    return -1;
  }
  if (Being_Written(s)) {
    // A file being written can't be moved. Only a seek that lands where it already stands
    // succeeds, such as offset 0 from the current position or from the end.
    if (target == r.Position) return 0;
    Errno = EINVAL_Number;
    return -1;
  }
  if (target < r.Position) {
    // Moving back reopens the file, which a released slot cannot do.
    if (FS::Is_Released(s) || !FS::Provider().Size(s).Known) {
      Errno = ESPIPE_Number;
      return -1;
    }
  }
  r.Seek_Target = target;
  r.At_End = false;
  return 0;
}

}  // namespace

int Error_Number() { return Errno; }
void Set_Error_Number(int number) { Errno = number; }

Stream Stdin() { return 1; }
Stream Stdout() { return 2; }
Stream Stderr() { return 3; }

int fileno(Stream stream) { return Usable(stream) ? stream - 1 : -1; }

Stream fdopen(int fd) {
  // Descriptors are stream numbers less one, so 0 to 2 become 1 to 3. Descriptors of files are
  // refused here, although fileno hands them out.
  if (fd >= 0 && fd <= 2) return fd + 1;
  Errno = EBADF_Number;
  return No_Stream;
}

bool isatty(int fd) { return fd < 3; }

bool is_regular_file(int fd) { return fd >= 3 && fd <= 10 && FS::Is_Open(fd + 1); }

bool is_file(Stream stream) { return Is_File_Slot(stream); }

Stream fopen(std::string_view name, std::string_view mode) {
  if (!FS::Has_Provider()) {
    Errno = ENOENT_Number;
    return No_Stream;
  }
  if (name.size() > Max_Name_Length) {
    Errno = ENAMETOOLONG_Number;
    return No_Stream;
  }
  Stream slot = No_Stream;
  // Takes the lowest free slot. The slot is marked open only after the provider has opened the
  // file, so a failed open leaves it free for the next call.
  for (Stream s = FS::First_Slot; s <= FS::Last_Slot; ++s)
    if (!FS::Is_Open(s)) {
      slot = s;
      break;
    }
  if (slot == No_Stream) {
    Errno = EMFILE_Number;
    return No_Stream;
  }
  File_Mode m = Mode_Of(mode);
  Reset(slot);
  FS::Open_Result result = FS::Provider().Open(slot, name, m);
  if (result != FS::Open_Result::OPENED) {
    Set_Error_For(result);
    return No_Stream;
  }
  FS::Set_Open(slot, m);
  Start_Position(slot, m);
  return slot;
}

Stream freopen(std::string_view /*name*/, std::string_view mode, Stream stream) {
  if (stream < 0) throw Constraint_Error("a negative stream number");
  if (!Is_File_Slot(stream) || FS::Is_Released(stream)) {
    Errno = EBADF_Number;
    return No_Stream;
  }
  // Buffered output must leave before Reopen, while the slot still stands for the file in its old
  // mode.
  Flush(stream);
  Reset_Input(Streams[stream]);
  Streams[stream].Seek_Target = -1;
  File_Mode m = Mode_Of(mode);
  FS::Open_Result result = FS::Provider().Reopen(stream, m);
  if (result != FS::Open_Result::OPENED) {
    // A failed reopen ends the stream: the slot becomes free and the caller's handle is no longer
    // usable.
    FS::Set_Closed(stream);
    Reset(stream);
    Set_Error_For(result);
    return No_Stream;
  }
  FS::Set_Mode(stream, m);
  Start_Position(stream, m);
  return stream;
}

int fclose(Stream stream) {
  if (stream < 0) throw Constraint_Error("a negative stream number");
  // Standard streams are flushed but stay open. Stream 0 flushes all streams, as in fflush, and a
  // closed slot fails with EBADF_Number.
  if (!Is_File_Slot(stream)) return fflush(stream);
  // The commit flag and the mode are taken while the slot is still open, and the error is read
  // only after Flush, since that last write may be the one that fails. Close then gets true only
  // if a commit was asked for and no error stands.
  bool commit = FS::Take_Commit(stream);
  bool written = Being_Written(stream);
  Flush(stream);
  bool error = Streams[stream].Error;
  bool closed = true;
  if (!FS::Is_Released(stream)) closed = FS::Provider().Close(stream, commit && !error);
  FS::Set_Closed(stream);
  Reset(stream);
  // A written stream whose writes failed is never committed, and says so.
  if ((commit && !closed) || (written && error)) {
    Errno = EIO_Number;
    return -1;
  }
  return 0;
}

int fflush(Stream stream) {
  if (stream == No_Stream) {
    for (Stream s = 1; s <= Stream_Count; ++s) {
      // With stream 0 the result is 0 even if a write fails; the failure shows in that stream's
      // own indicator. Bytes left in a record whose slot is closed have no destination and are
      // dropped.
      if (Streams[s].Out_Count == 0) continue;
      if (Is_Standard(s) || FS::Is_Open(s)) Flush(s);
      else Streams[s].Out_Count = 0;
    }
    return 0;
  }
  if (!Usable(stream)) {
    Errno = EBADF_Number;
    return -1;
  }
  Flush(stream);
  if (Streams[stream].Error) {
    Errno = EIO_Number;
    return -1;
  }
  return 0;
}

bool file_exists(std::string_view name) {
  if (!FS::Has_Provider() || name.size() > Max_Name_Length) return false;
  return FS::Provider().Exists(name);
}

std::string full_name(std::string_view name) { return std::string(name); }

int fputc(int byte, Stream stream) {
  if (!Usable(stream)) {
    Errno = EBADF_Number;
    return -1;
  }
  std::uint8_t b = static_cast<std::uint8_t>(byte & 0xFF);
  Put_Byte(stream, b);
  Flush_Standard_Error();
  // The indicator is sticky: after one failed write, later calls also report failure until
  // clearerr, rewind or a reset of the record. A file's buffered byte may be accepted here and
  // fail only at a later flush.
  if (Streams[stream].Error) {
    Errno = EIO_Number;
    return -1;
  }
  return b;
}

std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, Stream stream) {
  if (!Usable(stream)) {
    Errno = EBADF_Number;
    return 0;
  }
  // The product is checked by division before it is formed, as a wrapped product would write too
  // few bytes and still report success.
  if (size != 0 && count > SIZE_MAX / size) throw Constraint_Error("fwrite: size times count overflows");
  const std::uint8_t* bytes = static_cast<const std::uint8_t*>(buffer);
  for (std::size_t i = 0; i < size * count; ++i) Put_Byte(stream, bytes[i]);
  Flush_Standard_Error();
  if (Streams[stream].Error) {
    Errno = EIO_Number;
    return 0;
  }
  return count;
}

int fgetc(Stream stream) {
  if (!Usable(stream)) {
    Errno = EBADF_Number;
    return -1;
  }
  return Get_Byte(stream);
}

char* fgets(char* buffer, int n, Stream stream) {
  // One place is kept for the terminating zero, so n must be at least 2 to hold any byte. With n
  // of 4 and input "hello", the buffer gets "hel" and its zero, and the next call goes on at "lo".
  if (n < 2) return nullptr;
  if (!Usable(stream)) {
    Errno = EBADF_Number;
    return nullptr;
  }
  int stored = 0;
  while (stored < n - 1) {
    int c = Get_Byte(stream);
    if (c < 0) break;
    buffer[stored++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // Nothing read means the end was met at once, and the caller's buffer is left untouched. If the
  // end comes after some bytes, those are returned as a last line without a line feed.
  if (stored == 0) return nullptr;
  buffer[stored] = '\0';
  return buffer;
}

std::size_t fread(void* buffer, std::size_t offset, std::size_t size, std::size_t count, Stream stream) {
  if (size == 0 || count == 0) return 0;
  if (!Usable(stream)) {
    Errno = EBADF_Number;
    return 0;
  }
  if (count > SIZE_MAX / size) throw Constraint_Error("fread: size times count overflows");
  std::uint8_t* bytes = static_cast<std::uint8_t*>(buffer) + offset;
  const std::size_t wanted = size * count;
  std::size_t read = 0;
  Stream_Record& r = Streams[stream];
  while (read < wanted) {
    // What the buffer holds is copied at once; a byte pushed back, a pending
    // seek and an empty buffer go the way of single bytes.
    if (!Is_Standard(stream)) Settle(stream);
    if (!r.Has_Ungot && r.In_First <= r.In_Last) {
      const std::size_t available = static_cast<std::size_t>(r.In_Last - r.In_First + 1);
      const std::size_t n = std::min(available, wanted - read);
      std::memcpy(bytes + read, r.In_Buffer + (r.In_First - 1), n);
      r.In_First += n;
      r.Position += static_cast<std::int64_t>(n);
      read += n;
      continue;
    }
    int c = Get_Byte(stream);
    if (c < 0) break;
    bytes[read++] = static_cast<std::uint8_t>(c);
  }
  // Only whole elements are counted. With size 4, count 3 and 10 bytes left, all 10 are copied and
  // consumed but the result is 2.
  return read / size;
}

std::size_t fread(void* buffer, std::size_t size, std::size_t count, Stream stream) {
  return fread(buffer, 0, size, count, stream);
}

int ungetc(int byte, Stream stream) {
  if (byte == -1) return -1;
  if (!Usable(stream)) return -1;
  // A pending seek is carried out first; left for later, it would skip over the pushed-back byte
  // or throw it away.
  if (!Is_Standard(stream)) Settle(stream);
  Stream_Record& r = Streams[stream];
  r.Ungot = static_cast<std::uint8_t>(byte & 0xFF);
  r.Has_Ungot = true;
  r.At_End = false;
  if (r.Position > 0) --r.Position;
  return byte;
}

void getc_immediate(Stream stream, int& byte, int& end_of_file) {
  if (!Usable(stream)) {
    Errno = EBADF_Number;
    byte = -1;
    end_of_file = 1;
    return;
  }
  byte = Get_Byte(stream);
  end_of_file = byte < 0 ? 1 : 0;
}

void getc_immediate_nowait(Stream stream, int& byte, int& end_of_file, int& available) {
  end_of_file = 0;
  byte = 0;
  available = 0;
  if (!Usable(stream)) return;
  Stream_Record& r = Streams[stream];
  // Without a pushed-back or buffered byte no read is tried and all three results stay 0, which
  // means "nothing now" and not the end.
  if (r.Has_Ungot || r.In_First <= r.In_Last) {
    byte = Get_Byte(stream);
    available = 1;
  }
}

int feof(Stream stream) { return Usable(stream) && Streams[stream].At_End ? 1 : 0; }
int ferror(Stream stream) { return Usable(stream) && Streams[stream].Error ? 1 : 0; }

void clearerr(Stream stream) {
  if (!Usable(stream)) return;
  Streams[stream].At_End = false;
  Streams[stream].Error = false;
}

void rewind(Stream stream) {
  if (!Usable(stream)) return;
  Stream_Record& r = Streams[stream];
  r.At_End = false;
  r.Error = false;
  if (Is_Standard(stream)) return;
  // Unlike fseek, this reopens the file at once. Standard streams, released slots and files being
  // written only get their indicators cleared.
  if (!FS::Is_Released(stream) && FS::Mode(stream) == File_Mode::READ_FILE) {
    Reset_Input(r);
    r.Seek_Target = -1;
    if (FS::Provider().Reopen(stream, File_Mode::READ_FILE) != FS::Open_Result::OPENED) r.Error = true;
  }
}

int fseek(Stream stream, std::int32_t offset, int whence) { return Seek(stream, offset, whence); }
int fseek64(Stream stream, std::int64_t offset, int whence) { return Seek(stream, offset, whence); }

std::int64_t ftell64(Stream stream) {
  if (stream < 0) throw Constraint_Error("a negative stream number");
  if (!Is_File_Slot(stream)) {
    Errno = ESPIPE_Number;
    return -1;
  }
  const Stream_Record& r = Streams[stream];
  // Reports a pending target as if the move had been made, so ftell after fseek agrees with what
  // was asked for.
  return r.Seek_Target >= 0 ? r.Seek_Target : r.Position;
}

std::int32_t ftell(Stream stream) {
  std::int64_t position = ftell64(stream);
  if (position > INT32_MAX) {
    Errno = EINVAL_Number;
    return -1;
  }
  return static_cast<std::int32_t>(position);
}

void set_binary_mode(int) {}
void set_text_mode(int) {}
void set_mode(int, int) {}
int setvbuf(Stream, char*, int, std::size_t) { return 0; }
void tmpnam(char*) {}
std::string temporary_name() { return {}; }
void put_char_stderr(int) {}
int is_fifo(std::string_view) { return 0; }
int file_names_case_sensitive() { return 1; }
bool is_not_found_error(int number) { return number == ENOENT_Number; }

Stream tmpfile() {
  Errno = ENOSYS_Number;
  return No_Stream;
}

int unlink(std::string_view) {
  Errno = EACCES_Number;
  return -1;
}

bool Line_Started(Stream stream) { return Usable(stream) && Streams[stream].Line_Started; }

void Start_Message_Line() {
  // The program's own bytes go first, so that the empty write comes after them and its service
  // sees whether they left the line open.
  Flush_Standard_Error();
  const Kelm::Capability cap = Kelm::Standard_Streams::Standard_Error();
  // The record's own buffer, as every write sends, holding none of its bytes.
  if (cap != 0) (void)Send_To_Standard_Stream(cap, Streams[3].Out_Buffer, 0);
}

void Reset_All_Streams() {
  // Only the records are reset. Which slots are open is kept by File_Streams and does not change
  // here.
  for (Stream s = 1; s <= Stream_Count; ++s) Reset(s);
  Errno = 0;
}

}  // namespace Kelm::Crtl
