// The language's programming interface: a host creates a handle over one
// interpreter handle instance, compiles, types and evaluates texts, loads
// modules, binds host procedures as machine primitives, exchanges values
// through sixteen slots and turns any failure into an error kind and a text.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/errors.hpp"
#include "kelm/base/exceptions.hpp"
#include "vorn/objects.hpp"

namespace Brontel {

namespace Handles {
class Instance;
}

// The class of a host value slot and of a binding's argument or result.
enum class Value_Type : std::uint8_t { Unit_Type = 0, Boolean_Type = 1, Integer_Type = 2, String_Type = 3 };

struct Type_Record {
  Value_Type Class = Value_Type::Unit_Type;
};
using Type_Array = std::vector<Type_Record>;
Type_Record Boolean_Type();
Type_Record Integer_Type();
Type_Record String_Type();

enum class Error_Kind : std::uint8_t {
  Error_Call = 0,
  Match_Failure = 1,
  Uncaught_IO_Error = 2,
  Step_Limit = 3,
  Out_Of_Memory = 4,
  Compile_Failure = 5,
  Internal_Error = 6,
};

// A compilation failed; its diagnostics were reported.
KELM_DECLARE_EXCEPTION(Compile_Error, Kelm::Exception, "BRONTEL.COMPILE_ERROR");
// An evaluation failed; the message is for the user and the instance keeps
// its kind in Failure.
KELM_DECLARE_EXCEPTION(Runtime_Error, Kelm::Exception, "BRONTEL.RUNTIME_ERROR");

struct Position {
  std::string File;
  std::uint32_t Line = 0;
  std::uint32_t Column = 0;
  friend bool operator==(const Position&, const Position&) = default;
};
inline const Position No_Position{};

struct Evaluation_Result {
  bool Success = false;
  std::string Value;  // when Success
  Error_Kind Kind = Error_Kind::Internal_Error;
  std::string Message;
  Position Where;
};

using Diagnostic_Array = std::vector<Errors::Diagnostic>;

// The host's own object, kept by the instance.
class User_Data_Interface {
 public:
  virtual ~User_Data_Interface() = default;
};

// Copies share one instance; H is null until Create and after Finish.
class Handle {
 public:
  Handles::Instance* H = nullptr;
};

using Binding_Function = void (*)(Handle);

// A host procedure bound as a machine primitive: its arguments arrive in
// slots 1, 2, ... and its result is taken from slot 1. Every argument is strict.
class Binding_Instance : public Vorn::Primitive_Evaluator_Interface {
 public:
  Binding_Instance(std::size_t argument_count, std::size_t result_count);
  std::size_t Arity() const override { return Argument_Count; }
  std::vector<Vorn::Argument_Mode> Argument_Modes() const override;
  Vorn::Object Evaluate(Vorn::User_Data_Interface* user_data, const Vorn::Object_Array& arguments, int mode) override;

  const std::size_t Argument_Count;
  const std::size_t Result_Count;
  Binding_Function Eval = nullptr;
  Type_Array Arg_Types;
  Type_Array Res_Types;
};

// The full name of an exception as the last-chance text prints it: a Kelm
// exception's own, STORAGE_ERROR for an allocation failure, PROGRAM_ERROR
// for anything else.
std::string Full_Name_Of(const std::exception& e);
// The position at the front of a message «file:line:col: text», or No_Position.
Position Position_Of(std::string_view message);

// The operations; every one needs a handle whose H is not null (else a
// Constraint_Error), and a slot index 1 to 16.
Handle Create(std::uint32_t core_size, User_Data_Interface* user_data = nullptr);
void Finish(Handle& handle);
// Finish for a process that ends with the handle: the tables of its
// compilations are left to the process's end, as a process's own are,
// instead of being freed one node at a time.
void Finish_At_Exit(Handle& handle);
std::string Current_Module(Handle handle);
std::string Type_Of(Handle handle, std::string_view text);
std::string Compile(Handle handle, std::string_view text);
std::string Evaluate(Handle handle, std::string_view text);
std::string Evaluate_IO(Handle handle, std::string_view text);
void Run_Action(Handle handle, std::string_view text);
Evaluation_Result Try_Evaluate(Handle handle, std::string_view text);
Evaluation_Result Evaluate_Line(Handle handle, std::string_view text);
Evaluation_Result Error_Of(Handle handle, const std::exception& occurrence);
Evaluation_Result Error_Of(Handle handle, std::exception_ptr occurrence);
void Load_Module(Handle handle, std::string_view path, bool flag);
Diagnostic_Array Compile_File(Handle handle, std::string_view path);
Diagnostic_Array Compile_Module(Handle handle, std::string_view module_name);
Diagnostic_Array Diagnostics(Handle handle);
// Whether any compilation of the handle has reported an error.
bool Has_Errors(Handle handle);
std::string Format(const Errors::Diagnostic& diagnostic);
void Save_Images(Handle handle);
void Dump_Module(Handle handle, std::string_view image_path, std::string_view source_path,
                 std::string_view module_name);
// The supplied sources are the handle's own: two handles may each supply a
// module of the same name.
std::string Supply_Source(Handle handle, std::string_view text, std::string_view origin);
void Remove_Source(Handle handle, std::string_view module_name);
void Clear_Sources(Handle handle);
void Add_Binding(Handle handle, std::string_view name, const Type_Array& arg_types, const Type_Array& res_types,
                 Binding_Function eval);
void Add_Binding(Handle handle, std::string_view name, const Type_Array& arg_types, Type_Record res_type,
                 Binding_Function eval);
bool Get_Boolean(Handle handle, std::int32_t index);
std::int32_t Get_Integer(Handle handle, std::int32_t index);
std::string Get_String(Handle handle, std::int32_t index);
void Set_Boolean(Handle handle, std::int32_t index, bool value);
void Set_Integer(Handle handle, std::int32_t index, std::int32_t value);
void Set_String(Handle handle, std::int32_t index, std::string_view value);
User_Data_Interface* User_Data(Handle handle);
void Set_Echo(Handle handle, bool flag);
void Set_Timing(Handle handle, bool flag);
void Set_Minimum_Free(Handle handle, std::uint32_t percent);
void Set_Step_Limit(Handle handle, std::uint64_t limit);
std::uint64_t Steps(Handle handle);
void Report(Handle handle);
// The folder of the handle's image cache; a handle starts with the folder
// set where it was created (the launcher's), empty for none.
void Set_Cache_Directory(Handle handle, std::string_view directory);

// The diagnostics guard: one collecting level of the handle's diagnostics
// around a guarded operation, with the handle's compilation state current;
// when it ends the outermost level, the instance keeps what was collected.
class Collection {
 public:
  explicit Collection(Handle handle);
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;
  ~Collection();

 private:
  Handles::Instance* instance_;
  Compilation::Activation active_;
};

}  // namespace Brontel
