// The stdio-like stream layer: eleven static stream records (1..3 the standard
// streams, 4..11 files through the registered file provider), reporting
// failures as -1 or none and an error number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kelm::Crtl {

// A stream handle is its number; 0 means none.
using Stream = int;
inline constexpr Stream No_Stream = 0;
inline constexpr int Stream_Count = 11;
inline constexpr std::size_t Stream_Buffer_Size = 1024;
inline constexpr std::size_t Max_Name_Length = 1024;

// The error numbers the layer sets.
inline constexpr int ENOENT_Number = 2;   // no provider, or not found
inline constexpr int EIO_Number = 5;      // an error indicator, or a failed open
inline constexpr int EBADF_Number = 9;    // not a usable stream
inline constexpr int EACCES_Number = 13;  // not allowed, and unlink
inline constexpr int EINVAL_Number = 22;  // a bad seek or a position out of range
inline constexpr int EMFILE_Number = 24;  // no free file slot
inline constexpr int ESPIPE_Number = 29;  // seek or tell where it cannot be done
inline constexpr int ENAMETOOLONG_Number = 36;
inline constexpr int ENOSYS_Number = 38;  // tmpfile

// The process's error number.
int Error_Number();
void Set_Error_Number(int number);

// Handles and descriptors.
Stream Stdin();   // 1
Stream Stdout();  // 2
Stream Stderr();  // 3
int fileno(Stream stream);
Stream fdopen(int fd);
bool isatty(int fd);
bool is_regular_file(int fd);
bool is_file(Stream stream);

// Opening and closing.
Stream fopen(std::string_view name, std::string_view mode);
Stream freopen(std::string_view name, std::string_view mode, Stream stream);
int fclose(Stream stream);
int fflush(Stream stream);
bool file_exists(std::string_view name);
std::string full_name(std::string_view name);

// Writing.
int fputc(int byte, Stream stream);
std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, Stream stream);

// Reading.
int fgetc(Stream stream);
char* fgets(char* buffer, int n, Stream stream);
std::size_t fread(void* buffer, std::size_t size, std::size_t count, Stream stream);
std::size_t fread(void* buffer, std::size_t offset, std::size_t size, std::size_t count, Stream stream);
int ungetc(int byte, Stream stream);
void getc_immediate(Stream stream, int& byte, int& end_of_file);
void getc_immediate_nowait(Stream stream, int& byte, int& end_of_file, int& available);

// Indicators and positions.
int feof(Stream stream);
int ferror(Stream stream);
void clearerr(Stream stream);
void rewind(Stream stream);
int fseek(Stream stream, std::int32_t offset, int whence);
int fseek64(Stream stream, std::int64_t offset, int whence);
std::int32_t ftell(Stream stream);
std::int64_t ftell64(Stream stream);

// Operations without effect on Kelm.
void set_binary_mode(int fd);
void set_text_mode(int fd);
void set_mode(int fd, int mode);
int setvbuf(Stream stream, char* buffer, int mode, std::size_t size);
void tmpnam(char* buffer);
std::string temporary_name();
void put_char_stderr(int byte);
int is_fifo(std::string_view name);
int file_names_case_sensitive();  // 1
bool is_not_found_error(int number);
Stream tmpfile();
int unlink(std::string_view name);

// Whether something was written on the stream since its last line feed:
// the current column is not 1.
bool Line_Started(Stream stream);

// Before a failure's message on standard error: an empty write there, which
// asks its service to end the console's line when what the program wrote left
// it open. The program's streams get no byte of their own for it.
void Start_Message_Line();

// Every record back to its initial state, dropping buffered bytes; for tests.
void Reset_All_Streams();

}  // namespace Kelm::Crtl
