// The interpreter handle instance: its compilation state, one machine with
// its symbol table, the environment of the current module, the parse context, sixteen host value
// slots, the program IO of the machine's IO primitives, the fields through
// which runtime errors reach the host, the diagnostics of the last guarded
// operation and the records of the module images read into the machine.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brontel/core/environment_abstraction.hpp"
#include "brontel/environment/environment.hpp"
#include "brontel/environment/image_entries.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/parser/parser.hpp"
#include "brontel/session/brontel.hpp"
#include "brontel/session/io.hpp"
#include "brontel/session/values.hpp"
#include "brontel/syntax/syntax_expressions.hpp"
#include "vorn/handles.hpp"

namespace Brontel::Handles {

inline constexpr std::int32_t Slot_Count = 16;

// Storing a value replaces class and value together.
struct Slot {
  Value_Type Class = Value_Type::Unit_Type;
  bool Boolean_Value = false;
  std::int32_t Integer_Value = 0;
  std::string String_Value;
};

// One runtime error message built by "#errorChar" and raised by
// "#errorRaise". The machine overwrites every reduced redex with its result,
// so a chain of "#errorChar" calls runs once per graph node: each chain keeps
// its text here under the key its calls return, and a later raise through
// the same, already reduced, node finds the text again.
struct Error_Entry {
  std::string Text;
  Error_Kind Kind = Error_Kind::Error_Call;
};

class Loader_Abstraction;

using Image_Maps = std::unordered_map<std::string, Environment::Reference>;
using Name_Owner_Maps = std::unordered_map<std::string, std::string>;
using Evaluator_Vectors = std::vector<std::unique_ptr<Vorn::Primitive_Evaluator_Interface>>;

class Instance : public Vorn::User_Data_Interface {
 public:
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  ~Instance() override;

  // Every table the handle's compilations change. Made first and destroyed
  // last, since what the other fields hold lives in its tables; each call of
  // the handle makes it current (Active).
  std::unique_ptr<Compilation::State> State = std::make_unique<Compilation::State>();
  // Set when the process ends with the handle: its state is then left to
  // the process's end instead of being freed one node at a time.
  bool State_Left_To_Exit = false;
  // Every primitive evaluator the machine calls, owned here: the machine's
  // table only refers to them, so they must outlive the machine below.
  Evaluator_Vectors Evaluators;
  // The built-in Prelude environment, which is Env until the Prelude is loaded.
  std::unique_ptr<Environment::Instance> Builtin_Prelude;

  Vorn::Handles::Handle Vorn_Handle;
  Environment::Reference Env = nullptr;
  std::unique_ptr<Parser::Parse_Context> Context;
  // The loader the handle was created with (a test's); null for the parser's.
  Loader_Abstraction* Module_Loader = nullptr;
  Brontel::User_Data_Interface* User_Data = nullptr;
  std::array<Slot, Slot_Count> Slots;
  IO::Abstraction* IO = nullptr;
  std::string Error_Text;
  Brontel::Error_Kind Error_Kind = Brontel::Error_Kind::Error_Call;
  Brontel::Error_Kind Failure = Brontel::Error_Kind::Error_Call;
  bool Echo = true;
  Errors::Diagnostic_Vectors Reported;
  Image_Maps Images;
  Name_Owner_Maps Image_Names;
  // The error messages of the chains that ran, keyed from 1.
  std::vector<Error_Entry> Error_Entries;
  // When set, every name Link binds is added to it: a module image that
  // fails to be written takes back the code it installed.
  std::vector<std::string>* Linked_Names = nullptr;
};

// Makes the handle's compilation state current for a call of the handle,
// and puts back the one before when the call ends, also by an exception: two
// handles in one process work in turns, each in its own tables.
class Active {
 public:
  explicit Active(const Instance& h) : activation_(*h.State) {}

 private:
  Compilation::Activation activation_;
};

// What the handle asks of the module loader. The parser's loader answers it;
// a test may install one of its own.
class Loader_Abstraction {
 public:
  virtual ~Loader_Abstraction() = default;
  // The environment of the module whose source is at the path, or null when
  // it could not be loaded (its diagnostics reported).
  virtual Environment::Reference Load_Module(Parser::Parse_Context& context, std::string_view path, bool flag) = 0;
  // The image file the loader read the environment's module from; empty when
  // it was compiled from source.
  virtual std::string Module_Path(Environment::Reference env) = 0;
  // The source the environment's module was loaded for; empty when the
  // loader does not know it.
  virtual std::string Module_Source(Environment::Reference) { return {}; }
  // Calls the procedure for each module compiled from source in this
  // process, with its name and source path.
  virtual void Iterate_Compiled_Modules(const std::function<void(std::string_view, std::string_view)>& process) = 0;
  // The module's hash over its source and its imports' identities.
  virtual std::uint64_t Module_Identity(std::string_view source_path, Environment::Reference env) = 0;
  // The import declarations recorded for the module.
  virtual Images::Import_Array Module_Imports(std::string_view module_name) = 0;
  // The key of the source bytes the module was compiled from.
  virtual Byte_Buffers::Byte_Array Source_Key(std::string_view source_path) = 0;
};
// The parser's module loader, the default.
Loader_Abstraction& Parser_Module_Loader();
// The handle's loader: the one it was created with, or the parser's.
Loader_Abstraction* Loader(const Instance& h);

// Creation: the machine with its primitives and error bindings, then the
// Prelude «modules/Prelude.hs» under the resources root and its images. A
// core the system cannot give, or one too small for the library (with the
// least that holds it), fails with Kelm::Last_Chance::Failed.
// LOADER, when given, takes the parser's place for this handle (a test's).
std::unique_ptr<Instance> Create(std::int64_t core_size, Brontel::User_Data_Interface* user_data,
                                 Loader_Abstraction* loader = nullptr);
// Loads the module of PATH and its imports; a PATH that names no file, or a
// folder, is one error diagnostic that names it as given.
void Load_Module(Instance& h, std::string_view path, bool flag);
// Own_Bindings, then Own_Names, of the current module, unfiltered.
void Iterate_Names(Instance& h, const std::function<void(std::string_view)>& process);

// Slots; an index outside 1 to 16 is a Constraint_Error before anything changes.
void Set_Boolean_Slot(Instance& h, std::int32_t index, bool value);
void Set_Integer_Slot(Instance& h, std::int32_t index, std::int32_t value);
void Set_String_Slot(Instance& h, std::int32_t index, std::string_view value);
// The object read as a value of the class.
void Store_Object(Instance& h, std::int32_t index, Value_Type type, Vorn::Object object);
// The readers require the slot to hold that class (else Constraint_Error).
bool Boolean_Slot(const Instance& h, std::int32_t index);
std::string String_Slot(const Instance& h, std::int32_t index);
std::int32_t Integer_Slot(const Instance& h, std::int32_t index);
// The slot's value as a machine object: I, K or K I, the integer, or the
// list of the characters built of "#cons" cells ending in K.
Vorn::Object Slot_Object(Instance& h, std::int32_t index);

// The machine and the fields.
void Bind_Primitive(Instance& h, std::string_view name, std::unique_ptr<Vorn::Primitive_Evaluator_Interface> evaluator);
std::string Pop_Shown(Instance& h);
std::string Show(Instance& h, Vorn::Object object);
void Add_Diagnostic(Instance& h, const Errors::Diagnostic& diagnostic);
void Set_Diagnostics(Instance& h, const Errors::Diagnostic_Vectors& diagnostics);
Errors::Diagnostic_Vectors Diagnostics(const Instance& h);
void Set_Minimum_Free(Instance& h, std::uint32_t percent);
void Set_Timing(Instance& h, bool flag);
void Set_Step_Limit(Instance& h, std::uint64_t limit);
std::uint64_t Steps(const Instance& h);
void Report(Instance& h);
std::string Current_Module(const Instance& h);
inline Brontel::Error_Kind Failure(const Instance& h) { return h.Failure; }
inline Environment::Reference Environment_Of(const Instance& h) { return h.Env; }
inline Brontel::User_Data_Interface* User_Data(const Instance& h) { return h.User_Data; }
inline bool Echo(const Instance& h) { return h.Echo; }
inline void Set_Echo(Instance& h, bool flag) { h.Echo = flag; }
// The program IO is not owned; the read-eval-print session installs its own.
inline void Set_IO(Instance& h, IO::Abstraction* io) { h.IO = io; }
// Whether the image at the path is valid and was made from the source as it is now.
bool Is_Current_Image(std::string_view image_path, std::string_view source_path);

// Clears what an abandoned evaluation may have left: the error being
// collected and the program IO's pending file name.
void Begin_Evaluation(Instance& h);

// The error primitives' host procedures.
void Error_Primitive(Handle handle);
void Error_Char_Primitive(Handle handle);
void Error_Raise_Primitive(Handle handle);

// Linking: the object bound to the name in the machine, compiling and
// binding first the name's definition and every definition it needs that is
// not bound yet. A name that nothing defines is a Program_Error «undefined: ».
Vorn::Object Link(Instance& h, std::string_view name);


// The end of the pipeline, shared by an expression and by the definitions
// it links: a calculus term with its cheap applications reduced and its
// static arguments abstracted (the machine's code is then made and
// installed by Calculus::Install or Calculus::Push).
Calculus::Term Simplified(Calculus::Term term);

// Reads into the machine, once each, imports before importers, the images
// the loader used for the module and every module it imports; modules
// compiled from source are left to the linker.
void Read_Images(Instance& h, Environment::Reference env);


// Foreign exports of the current module, called by a host.
// Preconditions of Call_Export: the module has the export. Arguments must
// fit the signature (else Values::Argument_Error); the result is read back
// as the signature's result type says, without evaluating anything.
Values::Value Call_Export(Instance& h, std::string_view name, const Values::Value_Array& arguments);
// Unchecked: the result object stays on top of the machine's stack.
void Call_Export_Objects(Instance& h, std::string_view name, const Vorn::Object_Array& arguments);
Names::Name_Array Foreign_Exports(const Instance& h);
bool Contains_Foreign_Export(const Instance& h, std::string_view name);
// The number of arguments of a signature: of its arrows at the top.
std::int64_t Arity(Core::Types::Reference signature);
// Whether the host value fits the host type.
bool Matches(const Values::Value& value, Core::Types::Reference type);
// Pushes the machine encoding of the value on the machine's stack.
void Push_Value(Instance& h, const Values::Value& value);


// Compiling and evaluating one expression text in the current module; a
// syntax error is a Compile_Error with the parser's message.
void Compile(Instance& h, std::string_view text, bool as_io);
void Evaluate(Instance& h, std::string_view text, bool as_io);
// Evaluate as an IO action, with the machine's bindings forgotten once the
// action is compiled: the program's code holds all it uses, and the
// bindings would keep the whole library, and any chain of actions a
// top-level definition builds, live through every collection. The handle
// cannot link names again afterwards.
void Run_Program(Instance& h, std::string_view text);
std::string Type_Of(Instance& h, std::string_view text);
// Whether the type text is the signature of the foreign export.
// Precondition: the module has the export.
bool Export_Has_Type(Instance& h, std::string_view name, std::string_view type_text);

// Compiling and evaluating one expression in the current module. The
// syntax forms take the text's expression already parsed; Text is what
// messages name.
//
// Compiles and links the expression and pushes its object on the machine's
// stack; As_IO runs it as an action through the Prelude's runIO.
void Compile_Syntax(Instance& h, Syntax::Expressions::Reference expression, std::string_view text, bool as_io);
// Compile_Syntax, then the machine evaluates what was pushed; the result
// stays on top of the stack.
void Evaluate_Syntax(Instance& h, Syntax::Expressions::Reference expression, std::string_view text, bool as_io);
// The expression's most general qualified type as text, or the inference's
// error message.
std::string Type_Of_Syntax(Instance& h, Syntax::Expressions::Reference expression);


// Writes the image of the current module, compiled from the source at
// Source_Path, to Image_Path under the module name.
// Whole_Only: a value that fails to compile fails the dump instead of being
// left out of the image, so that no image lacks it (the image cache).
void Dump_Module(Instance& h, std::string_view image_path, std::string_view source_path, std::string_view module_name,
                 bool whole_only = false);
// Writes into the image cache the image of every module compiled from
// source; never raises, and leaves the current module as it was.
void Save_Images(Instance& h);
// The cache step of one module.
void Save_Cache(Instance& h, std::string_view module_name, std::string_view source_path);

}  // namespace Brontel::Handles
