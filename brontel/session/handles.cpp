// The interpreter handle instance: creation, slots, the small operations on
// the record and the error primitives.
#include "brontel/session/handles.hpp"

#include "brontel/environment/environment_prelude.hpp"
#include "brontel/environment/image_cache.hpp"
#include "brontel/session/primitives.hpp"
#include "brontel/session/resources_kelm.hpp"
#include "kelm/runtime/directories.hpp"
#include "kelm/runtime/last_chance.hpp"
#include "kelm/runtime/text_output.hpp"

namespace Brontel::Handles {

using Vorn::Object;

namespace {

std::size_t Slot_Index(std::int32_t index) {
  if (index < 1 || index > Slot_Count) throw Kelm::Constraint_Error("slot index " + std::to_string(index) + " out of range");
  return static_cast<std::size_t>(index - 1);
}

const Slot& Slot_Of(const Instance& h, std::int32_t index, Value_Type expected) {
  const Slot& slot = h.Slots[Slot_Index(index)];
  if (slot.Class != expected) throw Kelm::Constraint_Error("slot " + std::to_string(index) + " holds another class of value");
  return slot;
}

Environment::Reference Env_Of(const Instance& h) {
  if (h.Env == nullptr) throw Kelm::Constraint_Error("null access: the handle has no module environment");
  return h.Env;
}

Object K() { return Vorn::Combinator_Object(Vorn::Comb_K); }
Object I() { return Vorn::Combinator_Object(Vorn::Comb_I); }
Object C() { return Vorn::Combinator_Object(Vorn::Comb_C); }

// An application whose left side is I stands for its right side.
Object Skip_Indirections(const Vorn::Handles::Handle& vh, Object x) {
  while (Vorn::Is_Application(x) && Vorn::Handles::Left(vh, x) == I()) x = Vorn::Handles::Right(vh, x);
  return x;
}

bool Is_Application_Of(const Vorn::Handles::Handle& vh, Object x, Object head) {
  return Vorn::Is_Application(x) && Skip_Indirections(vh, Vorn::Handles::Left(vh, x)) == head;
}

// A string arrives either as the cells "#cons" c rest, as the host builds
// them, or as the list cell K (C (C I c) rest) that "#cons" reduces to.
std::string Read_String(Instance& h, Object x) {
  const Vorn::Handles::Handle& vh = h.Vorn_Handle;
  const Object cons = Vorn::Handles::Lookup(vh, "#cons");
  const auto refuse = [] { throw Kelm::Constraint_Error("a string slot's object is not a list of characters"); };
  std::string text;
  for (x = Skip_Indirections(vh, x); x != K(); x = Skip_Indirections(vh, x)) {
    if (!Vorn::Is_Application(x)) refuse();
    Object character, rest;
    const Object left = Skip_Indirections(vh, Vorn::Handles::Left(vh, x));
    if (left == K()) {
      const Object cell = Skip_Indirections(vh, Vorn::Handles::Right(vh, x));
      if (!Vorn::Is_Application(cell)) refuse();
      const Object head = Skip_Indirections(vh, Vorn::Handles::Left(vh, cell));
      if (!Is_Application_Of(vh, head, C())) refuse();
      const Object pair = Skip_Indirections(vh, Vorn::Handles::Right(vh, head));
      if (!Vorn::Is_Application(pair)) refuse();
      const Object ci = Skip_Indirections(vh, Vorn::Handles::Left(vh, pair));
      if (!Is_Application_Of(vh, ci, C()) || Skip_Indirections(vh, Vorn::Handles::Right(vh, ci)) != I()) refuse();
      character = Vorn::Handles::Right(vh, pair);
      rest = Vorn::Handles::Right(vh, cell);
    } else if (Vorn::Is_Application(left) && Skip_Indirections(vh, Vorn::Handles::Left(vh, left)) == cons) {
      character = Vorn::Handles::Right(vh, left);
      rest = Vorn::Handles::Right(vh, x);
    } else {
      refuse();
    }
    character = Skip_Indirections(vh, character);
    if (!Vorn::Is_Integer(character) || Vorn::Payload_Of(character) > 255)
      throw Kelm::Constraint_Error("a character code outside 0 to 255 in a string slot");
    text += static_cast<char>(Vorn::Payload_Of(character));
    x = rest;
  }
  return text;
}

// Set while a creation measures what the library takes, so that a measuring
// creation that fails too is not measured again.
bool Measuring = false;

std::string Cannot_Give(std::int64_t core_size) {
  // The machine's cells are eight bytes each, and it owns one cell more.
  const std::uint64_t megabytes = ((static_cast<std::uint64_t>(core_size) + 1) * 8) >> 20;
  return "the system cannot give a core of " + std::to_string(core_size) + " cells (" + std::to_string(megabytes) +
         " MB)";
}

// The library is installed into one semispace without a collection, so a
// core of N cells holds it when its (N + 1) / 2 cells hold the cells the
// library takes. What it takes depends on the modules of the library as
// they are, so it is measured, by creating a handle with a core large enough.
[[noreturn]] void Too_Small_For_The_Library(std::int64_t core_size, Brontel::User_Data_Interface* user_data) {
  const std::string too_small = "the core of " + std::to_string(core_size) + (core_size == 1 ? " cell" : " cells") +
                                " is too small for the library";
  if (Measuring) throw Kelm::Last_Chance::Failed(too_small);
  Measuring = true;
  std::uint64_t least = 0;
  for (std::int64_t size = std::max<std::int64_t>(2 * core_size, 65536); least == 0 && size <= (std::int64_t{1} << 30);
       size *= 2) {
    try {
      const std::unique_ptr<Instance> probe = Create(size, user_data);
      const Vorn::Machines::Instance& machine = Vorn::Handles::Machine(probe->Vorn_Handle);
      least = std::max<std::uint64_t>(2 * std::uint64_t{machine.Core.Free - machine.Core.To_Space}, 2) - 1;
    } catch (const Kelm::Last_Chance::Failed&) {
      // Too small again: the next.
    } catch (...) {
      break;
    }
  }
  Measuring = false;
  if (least == 0) throw Kelm::Last_Chance::Failed(too_small);
  throw Kelm::Last_Chance::Failed(too_small + ": it needs at least " + std::to_string(least) + " cells");
}

}  // namespace

Instance::~Instance() {
  // What the environments and the parse context hold lives in the state's
  // tables: they go first, with the state current.
  const Active active(*this);
  Env = nullptr;
  Context.reset();
  Builtin_Prelude.reset();
  if (State_Left_To_Exit) {
    // Reachable to the end, as tables of the process are.
    static auto* left = new std::vector<std::unique_ptr<Compilation::State>>();
    left->push_back(std::move(State));
  }
}

Loader_Abstraction* Loader(const Instance& h) {
  return h.Module_Loader != nullptr ? h.Module_Loader : &Parser_Module_Loader();
}

std::unique_ptr<Instance> Create(std::int64_t core_size, Brontel::User_Data_Interface* user_data,
                                 Loader_Abstraction* loader) {
  auto h = std::make_unique<Instance>();
  // The launcher sets the cache folder before any handle exists: a handle
  // keeps the folder of the state it is made in.
  const std::string cache_directory = Images::Cache_Directory();
  const Active active(*h);
  Images::Set_Cache_Directory(cache_directory);
  h->Module_Loader = loader;
  h->Context = std::make_unique<Parser::Parse_Context>();
  const std::string prelude_path = Brontel_Resources_Kelm::Resources_Root() + "modules/Prelude.hs";
  h->Builtin_Prelude = Environment::Prelude::Create();
  h->Env = h->Builtin_Prelude.get();
  h->User_Data = user_data;
  h->IO = &IO::Local_IO();
  if (core_size < 0 || core_size > (std::int64_t{1} << 30))
    throw Kelm::Constraint_Error("core size " + std::to_string(core_size) + " out of range");
  try {
    h->Vorn_Handle = Vorn::Handles::Create(static_cast<std::uint32_t>(core_size), nullptr, h.get());
  } catch (const Kelm::Storage_Error&) {
    throw Kelm::Last_Chance::Failed(Cannot_Give(core_size));
  } catch (const std::bad_alloc&) {
    throw Kelm::Last_Chance::Failed(Cannot_Give(core_size));
  }
  // The primitives and the library take cells: a core too small for them
  // says how large one must be.
  try {
    Primitives::Install(h->Vorn_Handle, h->Evaluators);
    const auto bind_error = [&](std::string_view name, Type_Array args, Type_Record result, Binding_Function eval) {
      auto binding = std::make_unique<Binding_Instance>(args.size(), 1);
      binding->Arg_Types = std::move(args);
      binding->Res_Types = {result};
      binding->Eval = eval;
      Bind_Primitive(*h, name, std::move(binding));
    };
    bind_error("#error", {String_Type()}, Boolean_Type(), Error_Primitive);
    bind_error("#errorChar", {Integer_Type(), Integer_Type()}, Integer_Type(), Error_Char_Primitive);
    bind_error("#errorRaise", {Integer_Type()}, Integer_Type(), Error_Raise_Primitive);
    Primitives::Install_Text_Primitives(h->Vorn_Handle, h->Evaluators);
    if (Loader_Abstraction* loader = Loader(*h)) {
      // Nothing runs without the Prelude: one that is missing or does not
      // compile fails the creation, its errors reported once by its load,
      // instead of a half-made Prelude being used (and, forgotten for its
      // errors, loaded and reported again by each module that imports it).
      const std::int32_t errors_before = Errors::Error_Count();
      try {
        h->Env = loader->Load_Module(*h->Context, prelude_path, false);
      } catch (const Kelm::Name_Error&) {
        if (!Kelm::Directories::Exists(prelude_path))
          throw Compile_Error("the package library holds no modules/Prelude.hs");
        throw;
      }
      // The loader reports every failure to load (a test's may answer null
      // for a Prelude it does not have).
      if (Errors::Error_Count() != errors_before)
        throw Compile_Error("the library's Prelude does not compile");
      Read_Images(*h, h->Env);
    }
  } catch (const Vorn::Memory_Exhausted&) {
    Too_Small_For_The_Library(core_size, user_data);
  } catch (const Vorn::Append_Overflow&) {
    Too_Small_For_The_Library(core_size, user_data);
  }
  return h;
}

void Load_Module(Instance& h, std::string_view path, bool flag) {
  const Active active(h);
  Loader_Abstraction* loader = Loader(h);
  if (loader == nullptr) throw Kelm::Program_Error("no module loader is installed");
  // The file itself cannot be had (not an import of it): one error that
  // names it as it was given, not by the path layer's internal name.
  const auto file_problem = [&]() -> std::string {
    try {
      if (!Kelm::Directories::Exists(path)) return ": no such file";
      if (Kelm::Directories::Kind(path) == Kelm::Directories::File_Kind::DIRECTORY) return ": a folder, not a file";
    } catch (const Kelm::Exception&) {
    }
    return {};
  };
  std::string problem;
  try {
    h.Env = loader->Load_Module(*h.Context, path, flag);
  } catch (const Kelm::Name_Error&) {
    problem = file_problem();
    if (problem.empty()) throw;
  } catch (const Kelm::Use_Error&) {
    problem = file_problem();
    if (problem.empty()) throw;
  }
  if (!problem.empty()) {
    Errors::Error("", 0, 0, std::string(path) + problem);
    return;
  }
  if (h.Env != nullptr) Read_Images(h, h.Env);
}

void Iterate_Names(Instance& h, const std::function<void(std::string_view)>& process) {
  const Active active(h);
  const Environment::Reference env = Env_Of(h);
  for (Names::Name n : env->Own_Bindings().Elements()) process(Names::To_String(n));
  for (Names::Name n : env->Own_Names().Elements()) process(Names::To_String(n));
}

void Set_Boolean_Slot(Instance& h, std::int32_t index, bool value) {
  Slot& slot = h.Slots[Slot_Index(index)];
  slot = Slot{Value_Type::Boolean_Type, value, 0, {}};
}

void Set_Integer_Slot(Instance& h, std::int32_t index, std::int32_t value) {
  Slot& slot = h.Slots[Slot_Index(index)];
  slot = Slot{Value_Type::Integer_Type, false, value, {}};
}

void Set_String_Slot(Instance& h, std::int32_t index, std::string_view value) {
  Slot& slot = h.Slots[Slot_Index(index)];
  slot = Slot{Value_Type::String_Type, false, 0, std::string(value)};
}

void Store_Object(Instance& h, std::int32_t index, Value_Type type, Object object) {
  Slot& slot = h.Slots[Slot_Index(index)];
  switch (type) {
    case Value_Type::Unit_Type: slot = Slot{}; return;
    case Value_Type::Boolean_Type: slot = Slot{Value_Type::Boolean_Type, object == K(), 0, {}}; return;
    case Value_Type::Integer_Type:
      slot = Slot{Value_Type::Integer_Type, false, Vorn_Representation::To_Integer(object), {}};
      return;
    case Value_Type::String_Type: {
      std::string text = Read_String(h, object);
      slot = Slot{Value_Type::String_Type, false, 0, std::move(text)};
      return;
    }
  }
  throw Kelm::Constraint_Error("value type out of range");
}

bool Boolean_Slot(const Instance& h, std::int32_t index) {
  return Slot_Of(h, index, Value_Type::Boolean_Type).Boolean_Value;
}
std::string String_Slot(const Instance& h, std::int32_t index) {
  return Slot_Of(h, index, Value_Type::String_Type).String_Value;
}
std::int32_t Integer_Slot(const Instance& h, std::int32_t index) {
  return Slot_Of(h, index, Value_Type::Integer_Type).Integer_Value;
}

Object Slot_Object(Instance& h, std::int32_t index) {
  const Slot& slot = h.Slots[Slot_Index(index)];
  const Vorn::Handles::Handle& vh = h.Vorn_Handle;
  switch (slot.Class) {
    case Value_Type::Unit_Type: return I();
    case Value_Type::Boolean_Type:
      if (slot.Boolean_Value) return K();
      Vorn::Handles::Push(vh, K());
      Vorn::Handles::Push(vh, I());
      Vorn::Handles::Apply(vh);
      return Vorn::Handles::Pop(vh);
    case Value_Type::Integer_Type: return Vorn::To_Object(slot.Integer_Value);
    case Value_Type::String_Type: {
      const std::string text = slot.String_Value;
      const Object cons = Vorn::Handles::Lookup(vh, "#cons");
      for (char c : text) {
        Vorn::Handles::Push(vh, cons);
        Vorn::Handles::Push(vh, Vorn::To_Object(static_cast<std::int32_t>(static_cast<unsigned char>(c))));
        Vorn::Handles::Apply(vh);
      }
      Vorn::Handles::Push(vh, K());
      for (std::size_t k = 0; k < text.size(); ++k) Vorn::Handles::Apply(vh);
      return Vorn::Handles::Pop(vh);
    }
  }
  throw Kelm::Constraint_Error("value type out of range");
}

void Bind_Primitive(Instance& h, std::string_view name, std::unique_ptr<Vorn::Primitive_Evaluator_Interface> evaluator) {
  const Object object = Vorn::Handles::Add_Primitive(h.Vorn_Handle, evaluator.get());
  h.Evaluators.push_back(std::move(evaluator));
  Vorn::Handles::Bind(h.Vorn_Handle, name, object);
  Primitives::Record_Runtime_Name(name);
}

std::string Pop_Shown(Instance& h) { return Vorn::Handles::Show(h.Vorn_Handle, Vorn::Handles::Pop(h.Vorn_Handle)); }

std::string Show(Instance& h, Object object) { return Vorn::Handles::Show(h.Vorn_Handle, object); }

void Add_Diagnostic(Instance& h, const Errors::Diagnostic& diagnostic) {
  h.Reported.push_back(diagnostic);
  if (h.Echo) Kelm::Text_Output::Put_Line_Error(Errors::Format(diagnostic));
}

void Set_Diagnostics(Instance& h, const Errors::Diagnostic_Vectors& diagnostics) { h.Reported = diagnostics; }

Errors::Diagnostic_Vectors Diagnostics(const Instance& h) { return h.Reported; }

void Set_Minimum_Free(Instance& h, std::uint32_t percent) {
  Kelm::Require(percent <= 100, "a minimum free percentage above 100");
  Vorn::Handles::Set_Minimum_Free(h.Vorn_Handle, percent);
}

void Set_Timing(Instance& h, bool flag) { Vorn::Handles::Set_Timing(h.Vorn_Handle, flag); }

void Set_Step_Limit(Instance& h, std::uint64_t limit) { Vorn::Handles::Set_Step_Limit(h.Vorn_Handle, limit); }

std::uint64_t Steps(const Instance& h) { return Vorn::Handles::Steps(h.Vorn_Handle); }

void Report(Instance& h) { Vorn::Handles::Report(h.Vorn_Handle, Kelm::Text_Output::Put_Line); }

std::string Current_Module(const Instance& h) { return Env_Of(h)->Name(); }

bool Is_Current_Image(std::string_view image_path, std::string_view source_path) {
  return Images::Is_Current_Image(image_path, source_path);
}

void Begin_Evaluation(Instance& h) {
  h.Error_Text.clear();
  h.Error_Kind = Brontel::Error_Kind::Error_Call;
  if (h.IO != nullptr) h.IO->Begin_Evaluation();
}

void Error_Primitive(Handle handle) {
  Instance& h = *handle.H;
  const std::string text = String_Slot(h, 1);
  h.Failure = Brontel::Error_Kind::Error_Call;
  throw Runtime_Error(text);
}

void Error_Char_Primitive(Handle handle) {
  Instance& h = *handle.H;
  const std::int32_t code = Integer_Slot(h, 1);
  const std::int32_t chain = Integer_Slot(h, 2);
  // The first call of a chain (its accumulator 0) opens an entry; the
  // later ones extend the entry whose key they are given.
  std::size_t key = 0;
  if (chain >= 1 && static_cast<std::size_t>(chain) <= h.Error_Entries.size()) {
    key = static_cast<std::size_t>(chain);
  } else {
    h.Error_Entries.emplace_back();
    key = h.Error_Entries.size();
  }
  Error_Entry& entry = h.Error_Entries[key - 1];
  if (code == -1 || (code == 0 && entry.Text.empty())) {
    entry.Kind = Brontel::Error_Kind::Match_Failure;
  } else if (code == -2) {
    entry.Kind = Brontel::Error_Kind::Uncaught_IO_Error;
  } else {
    entry.Text += code >= 0 && code <= 255 ? static_cast<char>(code) : '?';
  }
  h.Error_Text = entry.Text;
  h.Error_Kind = entry.Kind;
  Set_Integer_Slot(h, 1, static_cast<std::int32_t>(key));
}

void Error_Raise_Primitive(Handle handle) {
  Instance& h = *handle.H;
  const std::int32_t key = Integer_Slot(h, 1);
  Error_Entry raised;
  if (key >= 1 && static_cast<std::size_t>(key) <= h.Error_Entries.size()) raised = h.Error_Entries[key - 1];
  h.Error_Text.clear();
  h.Failure = raised.Kind;
  h.Error_Kind = Brontel::Error_Kind::Error_Call;
  throw Runtime_Error(raised.Text);
}

}  // namespace Brontel::Handles
