// The language interface: every operation forwards to the handle instance,
// the compiling ones inside the diagnostics guard, and failures become an
// error kind, a message and, for a match failure, a position.
#include "brontel/session/brontel.hpp"

#include <new>

#include "brontel/environment/image_cache.hpp"
#include "brontel/foundations/sources.hpp"
#include "brontel/session/handles.hpp"

namespace Brontel {

namespace {

// Operations that touch the instance go through here, so a null handle ends in an exception before
// any dereference. The reference is to the shared instance, not a copy, and dangles once the
// handle is finished.
Handles::Instance& Instance_Of(Handle handle) {
  if (handle.H == nullptr) throw Kelm::Constraint_Error("null access: a handle without an instance");
  return *handle.H;
}

// Accepts one to nine digits. The cap is what keeps Decimal in range: the largest text let
// through, 999999999, still fits in 32 bits, while ten digits might not. Empty text is refused, so
// a missing number never reads as 0.
bool All_Digits(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Checks nothing itself, so call it only on text that All_Digits accepted. "317" builds up as 3,
// 31, 317.
std::uint32_t Decimal(std::string_view text) {
  std::uint32_t value = 0;
  for (char c : text) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  return value;
}

}  // namespace

Type_Record Boolean_Type() { return {Value_Type::Boolean_Type}; }
Type_Record Integer_Type() { return {Value_Type::Integer_Type}; }
Type_Record String_Type() { return {Value_Type::String_Type}; }

// The type arrays start at their full length, filled with Unit_Type. Whoever replaces them must
// keep those lengths, because Evaluate indexes Arg_Types up to Argument_Count.
Binding_Instance::Binding_Instance(std::size_t argument_count, std::size_t result_count)
    : Argument_Count(argument_count),
      Result_Count(result_count),
      Arg_Types(argument_count),
      Res_Types(result_count) {}

std::vector<Vorn::Argument_Mode> Binding_Instance::Argument_Modes() const {
  return std::vector<Vorn::Argument_Mode>(Argument_Count, Vorn::Strict);
}

Vorn::Object Binding_Instance::Evaluate(Vorn::User_Data_Interface* user_data, const Vorn::Object_Array& arguments,
                                        int) {
  // The machine passes its user data as a plain interface. The checked cast gives null both for a
  // null pointer and for an object of another class, and either one stops the call here.
  auto* h = dynamic_cast<Handles::Instance*>(user_data);
  if (h == nullptr) throw Kelm::Constraint_Error("tag check failed: the machine's user data is not a handle instance");
  // Slots count from 1 and arguments from 0, so arguments[0] goes to slot 1 and arguments[2] to
  // slot 3.
  for (std::size_t k = 0; k < Argument_Count; ++k)
    Handles::Store_Object(*h, static_cast<std::int32_t>(k + 1), Arg_Types[k].Class, arguments[k]);
  if (Eval == nullptr) throw Kelm::Constraint_Error("null access: a binding without a procedure");
  // The temporary Handle only borrows the instance, so the procedure must not finish it. The
  // result shares slot 1 with the first argument, so a procedure reads that argument before
  // setting its result.
  Eval(Handle{h});
  return Handles::Slot_Object(*h, 1);
}

std::string Full_Name_Of(const std::exception& e) {
  if (const auto* k = dynamic_cast<const Kelm::Exception*>(&e)) return k->Full_Name();
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "STORAGE_ERROR";
  return "PROGRAM_ERROR";
}

Position Position_Of(std::string_view message) {
  const std::size_t blank = message.find(": ");
  if (blank == std::string_view::npos) return No_Position;
  const std::string_view before = message.substr(0, blank);
  const std::size_t second = before.rfind(':');
  // Excluding 0 keeps second - 1 below from wrapping around to the largest size.
  if (second == std::string_view::npos || second == 0) return No_Position;
  const std::size_t first = before.rfind(':', second - 1);
  if (first == std::string_view::npos || first == 0) return No_Position;
  const std::string_view line = before.substr(first + 1, second - first - 1);
  const std::string_view column = before.substr(second + 1);
  if (!All_Digits(line) || !All_Digits(column)) return No_Position;
  return Position{std::string(before.substr(0, first)), Decimal(line), Decimal(column)};
}

Evaluation_Result Error_Of(Handle handle, const std::exception& occurrence) {
  Evaluation_Result result;
  result.Success = false;
  const std::string message = occurrence.what();
  // A Runtime_Error does not carry its own kind; that is read from the instance, so convert the
  // error before another evaluation can change Failure. This is the one branch that needs a handle
  // with an instance.
  if (dynamic_cast<const Runtime_Error*>(&occurrence) != nullptr) {
    result.Kind = Instance_Of(handle).Failure;
  } else if (dynamic_cast<const Compile_Error*>(&occurrence) != nullptr) {
    result.Kind = Error_Kind::Compile_Failure;
  } else if (dynamic_cast<const Vorn::Step_Limit_Exceeded*>(&occurrence) != nullptr) {
    result.Kind = Error_Kind::Step_Limit;
  } else if (dynamic_cast<const Vorn::Memory_Exhausted*>(&occurrence) != nullptr) {
    result.Kind = Error_Kind::Out_Of_Memory;
  } else {
    result.Kind = Error_Kind::Internal_Error;
  }
  // Chosen by kind, not by exception class, since a Runtime_Error may bring any kind through
  // Failure. Internal errors get the exception's name in front: a std::logic_error saying "x"
  // becomes "PROGRAM_ERROR: x".
  switch (result.Kind) {
    case Error_Kind::Out_Of_Memory: result.Message = message.empty() ? "out of memory" : message; break;
    case Error_Kind::Step_Limit: result.Message = message.empty() ? "step limit exceeded" : message; break;
    case Error_Kind::Internal_Error:
      result.Message = Full_Name_Of(occurrence) + (message.empty() ? "" : ": " + message);
      break;
    default: result.Message = message; break;
  }
  // Other kinds get no position, even if their text happens to begin like one.
  result.Where = result.Kind == Error_Kind::Match_Failure ? Position_Of(result.Message) : No_Position;
  return result;
}

// Rethrowing recovers the exception's real class for the casts in the other overload. The pointer
// must not be null.
Evaluation_Result Error_Of(Handle handle, std::exception_ptr occurrence) {
  try {
    std::rethrow_exception(occurrence);
  } catch (const std::exception& e) {
    return Error_Of(handle, e);
  } catch (...) {
    return Error_Of(handle, Kelm::Program_Error("an exception that is not a standard one"));
  }
}

// Members are initialized in declaration order: the instance first, then the activation of its
// state, and only then does collecting begin. Echo is read here, so changing it later affects the
// next level begun, not this one.
Collection::Collection(Handle handle) : instance_(&Instance_Of(handle)), active_(*instance_->State) {
  Errors::Begin_Collect(instance_->Echo);
}

// The body runs before active_ is destroyed, so the Errors calls still see this handle's state. It
// also runs while an exception unwinds, which is how the diagnostics of a failed compilation reach
// the instance.
Collection::~Collection() {
  if (Errors::End_Collect()) Handles::Set_Diagnostics(*instance_, Errors::Diagnostics());
}

// Ownership leaves the smart pointer for the bare H. Handle has no destructor, so the instance
// lives until Finish or Finish_At_Exit is called.
Handle Create(std::uint32_t core_size, User_Data_Interface* user_data) {
  return Handle{Handles::Create(core_size, user_data).release()};
}

// Nulls only the variable passed in, so a second call on it does nothing. Other copies still hold
// the deleted pointer and must not be used or finished.
void Finish(Handle& handle) {
  if (handle.H == nullptr) return;
  delete handle.H;
  handle.H = nullptr;
}

void Finish_At_Exit(Handle& handle) {
  // Has to be set before Finish, which deletes the instance.
  if (handle.H != nullptr) handle.H->State_Left_To_Exit = true;
  Finish(handle);
}

std::string Current_Module(Handle handle) { return Handles::Current_Module(Instance_Of(handle)); }

void Load_Module(Handle handle, std::string_view path, bool flag) {
  Collection guard(handle);
  Handles::Load_Module(Instance_Of(handle), path, flag);
}

Diagnostic_Array Compile_File(Handle handle, std::string_view path) {
  // Taken outside the try, so a null handle throws to the caller instead of becoming a diagnostic.
  Handles::Instance& h = Instance_Of(handle);
  try {
    Load_Module(handle, path, false);
  } catch (const std::exception& e) {
    const std::string message = e.what();
    // The guard in Load_Module has already ended by now and stored what it collected, so this
    // entry is added after that and is part of the list returned below.
    Handles::Add_Diagnostic(h, Errors::Diagnostic{{}, Full_Name_Of(e) + ": " + message, false});
  }
  return Handles::Diagnostics(h);
}

Diagnostic_Array Compile_Module(Handle handle, std::string_view module_name) {
  std::string path;
  {
    // The supplied sources belong to the handle's state, which must be current for the lookup. The
    // block ends that activation before Compile_File starts its own.
    const Handles::Active active(Instance_Of(handle));
    if (Sources::Is_Supplied_Module(module_name)) path = Sources::Supplied_Path(module_name);
  }
  if (!path.empty()) return Compile_File(handle, path);
  // This diagnostic is only returned, not kept by the instance, so Diagnostics will not show it.
  return {Errors::Diagnostic{{}, "no source is supplied for the module " + std::string(module_name), false}};
}

Diagnostic_Array Diagnostics(Handle handle) { return Handles::Diagnostics(Instance_Of(handle)); }

bool Has_Errors(Handle handle) {
  // The Errors, Sources and Images functions take no handle and work on the current state, hence
  // the activation here and in the operations below that call them.
  const Handles::Active active(Instance_Of(handle));
  return Errors::Has_Errors();
}

std::string Format(const Errors::Diagnostic& diagnostic) { return Errors::Format(diagnostic); }

std::string Supply_Source(Handle handle, std::string_view text, std::string_view origin) {
  const Handles::Active active(Instance_Of(handle));
  const std::string name = Sources::Module_Name_Of(text);
  // Text without a module name is not registered; the empty string returned tells the caller so.
  if (!name.empty()) Sources::Supply(name, text, origin);
  return name;
}

void Remove_Source(Handle handle, std::string_view module_name) {
  const Handles::Active active(Instance_Of(handle));
  Sources::Remove(module_name);
}

void Clear_Sources(Handle handle) {
  const Handles::Active active(Instance_Of(handle));
  Sources::Clear();
}

void Add_Binding(Handle handle, std::string_view name, const Type_Array& arg_types, const Type_Array& res_types,
                 Binding_Function eval) {
  Handles::Instance& h = Instance_Of(handle);
  if (res_types.empty()) throw Kelm::Constraint_Error("a binding without a result type");
  // The counts come from the same arrays that are copied in next, which keeps the lengths Evaluate
  // relies on. Bind_Primitive takes over the binding.
  auto binding = std::make_unique<Binding_Instance>(arg_types.size(), res_types.size());
  binding->Arg_Types = arg_types;
  binding->Res_Types = res_types;
  binding->Eval = eval;
  Handles::Bind_Primitive(h, name, std::move(binding));
}

void Add_Binding(Handle handle, std::string_view name, const Type_Array& arg_types, Type_Record res_type,
                 Binding_Function eval) {
  Add_Binding(handle, name, arg_types, Type_Array{res_type}, eval);
}

bool Get_Boolean(Handle handle, std::int32_t index) { return Handles::Boolean_Slot(Instance_Of(handle), index); }
std::int32_t Get_Integer(Handle handle, std::int32_t index) { return Handles::Integer_Slot(Instance_Of(handle), index); }
std::string Get_String(Handle handle, std::int32_t index) { return Handles::String_Slot(Instance_Of(handle), index); }
void Set_Boolean(Handle handle, std::int32_t index, bool value) {
  Handles::Set_Boolean_Slot(Instance_Of(handle), index, value);
}
void Set_Integer(Handle handle, std::int32_t index, std::int32_t value) {
  Handles::Set_Integer_Slot(Instance_Of(handle), index, value);
}
void Set_String(Handle handle, std::int32_t index, std::string_view value) {
  Handles::Set_String_Slot(Instance_Of(handle), index, value);
}

User_Data_Interface* User_Data(Handle handle) { return Instance_Of(handle).User_Data; }
void Set_Echo(Handle handle, bool flag) { Instance_Of(handle).Echo = flag; }
void Set_Timing(Handle handle, bool flag) { Handles::Set_Timing(Instance_Of(handle), flag); }
void Set_Minimum_Free(Handle handle, std::uint32_t percent) {
  Handles::Set_Minimum_Free(Instance_Of(handle), percent);
}
void Set_Step_Limit(Handle handle, std::uint64_t limit) { Handles::Set_Step_Limit(Instance_Of(handle), limit); }
std::uint64_t Steps(Handle handle) { return Handles::Steps(Instance_Of(handle)); }
void Report(Handle handle) { Handles::Report(Instance_Of(handle)); }
void Set_Cache_Directory(Handle handle, std::string_view directory) {
  const Handles::Active active(Instance_Of(handle));
  Images::Set_Cache_Directory(directory);
}


void Save_Images(Handle handle) { Handles::Save_Images(Instance_Of(handle)); }

void Dump_Module(Handle handle, std::string_view image_path, std::string_view source_path,
                 std::string_view module_name) {
  Handles::Dump_Module(Instance_Of(handle), image_path, source_path, module_name);
}


std::string Type_Of(Handle handle, std::string_view text) {
  Collection guard(handle);
  return Handles::Type_Of(Instance_Of(handle), text);
}

std::string Compile(Handle handle, std::string_view text) {
  Handles::Instance& h = Instance_Of(handle);
  {
    // The block closes the guard before the shown text is fetched, so the diagnostics are stored
    // by then. If compiling throws, Pop_Shown is not reached.
    Collection guard(handle);
    Handles::Compile(h, text, false);
  }
  return Handles::Pop_Shown(h);
}

namespace {

std::string Evaluate_Text(Handle handle, std::string_view text, bool as_io) {
  Handles::Instance& h = Instance_Of(handle);
  {
    Collection guard(handle);
    Handles::Evaluate(h, text, as_io);
  }
  return Handles::Pop_Shown(h);
}

// Turns every exception into a result, including the one for a null handle, which comes back as
// Internal_Error. The guard has unwound before the handler runs, so the diagnostics are already on
// the instance.
Evaluation_Result Try(Handle handle, std::string_view text, bool as_io) {
  try {
    Evaluation_Result result;
    result.Value = Evaluate_Text(handle, text, as_io);
    // Kind keeps its default, Internal_Error, on success too, so callers must test Success before
    // looking at Kind.
    result.Success = true;
    return result;
  } catch (...) {
    return Error_Of(handle, std::current_exception());
  }
}

}  // namespace

std::string Evaluate(Handle handle, std::string_view text) { return Evaluate_Text(handle, text, false); }
std::string Evaluate_IO(Handle handle, std::string_view text) { return Evaluate_Text(handle, text, true); }
// The program's main is its last evaluation: it runs without the machine's
// bindings, which would keep the whole library live (Handles::Run_Program).
void Run_Action(Handle handle, std::string_view text) {
  Handles::Instance& h = Instance_Of(handle);
  {
    Collection guard(handle);
    Handles::Run_Program(h, text);
  }
  // Takes the shown text and drops it, as a run returns no value.
  Handles::Pop_Shown(h);
}
Evaluation_Result Try_Evaluate(Handle handle, std::string_view text) { return Try(handle, text, false); }
Evaluation_Result Evaluate_Line(Handle handle, std::string_view text) { return Try(handle, text, true); }

}  // namespace Brontel
