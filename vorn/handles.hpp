// Vorn handles: the machine's public face. A handle joins a machine with the
// symbol table of its names, an output procedure and the host's user data,
// and builds compiled terms into cells through a caller's resolver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vorn/machines.hpp"
#include "vorn/objects.hpp"
#include "vorn/terms.hpp"

namespace Vorn::Handles {

// Receives the text of Put one character at a time; empty for none.
using Output_Procedure = std::function<void(char)>;

// Gives the object for a name of a term being installed. It may install
// further terms into the same handle, bind and look up, but must not push,
// apply or evaluate while the build runs.
using Resolver = std::function<Object(std::string_view name)>;

using Symbol_Maps = std::unordered_map<std::string, Object>;
using Symbol_Vectors = std::vector<std::string>;

// A handle holds at most this many symbols (numbers 0 to 61,439).
inline constexpr std::uint32_t Max_Symbols = Symbol_Last - Symbol_Base + 1;

struct State {
  State(std::uint32_t core_size, Output_Procedure output, User_Data_Interface* user_data);

  Output_Procedure Output;
  Symbol_Maps Symbol_Map;
  Symbol_Vectors Symbol_Names;
  User_Data_Interface* User_Data;
  std::uint32_t Install_Depth = 0;
  Machines::Instance Machine;
};

// Copies of a handle denote the same state.
struct Handle {
  std::shared_ptr<State> H;
};

// A new handle with a machine of core_size cells (1 to 2^30). The user data is
// not owned and must live as long as the handle.
Handle Create(std::uint32_t core_size, Output_Procedure output = nullptr, User_Data_Interface* user_data = nullptr);

// Names.
Object Symbol(const Handle& h, std::string_view name);
void Bind(const Handle& h, std::string_view name, Object value);
Object Lookup(const Handle& h, std::string_view name);
// Forgets every binding; every name then looks up undefined.
void Unbind_All(const Handle& h);
// The name of a symbol object the handle made.
const std::string& Symbol_Name(const Handle& h, Object symbol);

// Building. The term must be compiled (no lambdas).
Object Install(const Handle& h, Terms::Term term, const Resolver& resolver);
void Push_Term(const Handle& h, Terms::Term term, const Resolver& resolver);

// The stack machine.
void Push(const Handle& h, Object x);
Object Pop(const Handle& h);
bool Is_Empty(const Handle& h);
void Apply(const Handle& h);
void Evaluate(const Handle& h);
Object Left(const Handle& h, Object x);
Object Right(const Handle& h, Object x);

// Printing.
std::string Show(const Handle& h, Object x);
void Put(const Handle& h, Object x);

// Primitives and foreign objects. The evaluator is not owned.
Object Add_Primitive(const Handle& h, Primitive_Evaluator_Interface* evaluator);
Object Add_Foreign_Object(const Handle& h, std::unique_ptr<Foreign_Object_Interface> object);
void Release_Foreign_Object(const Handle& h, Object reference);
void Clear_Foreign_Objects(const Handle& h);
void Register_Class(const Handle& h, const std::string& name, Machines::Constructor constructor);

// Settings and statistics.
void Set_Minimum_Free(const Handle& h, unsigned percent);
void Set_Step_Limit(const Handle& h, std::uint64_t limit);
void Set_Timing(const Handle& h, bool flag);
Machines::Duration Evaluation_Time(const Handle& h);
Machines::Duration GC_Time(const Handle& h);
std::uint64_t Steps(const Handle& h);
void Report(const Handle& h, const Kelm::Line_Sink& put_line);

// The handle's machine, for the image reader and writer and for tests.
Machines::Instance& Machine(const Handle& h);

}  // namespace Vorn::Handles
