// Helpers of the module image tests: a fixity table standing in for the
// parser's, a module with something of every kind of entry, and the
// contents that an image of it would load.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/environment/environment_prelude.hpp"
#include "brontel/environment/image_contents.hpp"
#include "brontel/environment/image_entries.hpp"
#include "brontel/environment/image_fixities.hpp"
#include "brontel/foundations/core_type_synonyms.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/host/file_services.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/paths.hpp"
#include "tests/brontel/environment/environment_support.hpp"
#include "tests/support/files.hpp"
#include "tests/support/host_folders.hpp"
#include "tests/support/image_files.hpp"
#include "vorn/handles.hpp"
#include "vorn/images/images.hpp"
#include "vorn/objects.hpp"

namespace Image_Support {

using namespace Environment_Support;
namespace I = Brontel::Images;
namespace BB = Brontel::Byte_Buffers;
using Brontel::Syntax::Modules::Import_Declaration;

// The fixity table as a list in insertion order, an entry replaced in place.
class List_Fixities : public I::Fixity_Table {
 public:
  void Set_Fixity(std::string_view name, std::string_view module, int associativity, int priority) override {
    if (associativity < 0 || associativity > 2 || priority < 0 || priority > 9)
      throw Kelm::Constraint_Error("fixity out of range");
    for (I::Fixity_Definition& f : Entries)
      if (f.Name == name) {
        f = {std::string(name), std::string(module), associativity, priority};
        return;
      }
    Entries.push_back({std::string(name), std::string(module), associativity, priority});
  }
  std::vector<I::Fixity_Definition> Iterate_Fixities() const override { return Entries; }
  // The fixity of the key as (module, associativity, priority); none when absent.
  std::tuple<std::string, int, int> Of(const std::string& name) const {
    for (const I::Fixity_Definition& f : Entries)
      if (f.Name == name) return {f.Module, f.Associativity, f.Priority};
    return {"none", -1, -1};
  }
  std::vector<I::Fixity_Definition> Entries;
};

// A fixity table registered while it lives.
struct Registered_Fixities : List_Fixities {
  Registered_Fixities() { I::Set_Fixity_Table(this); }
  ~Registered_Fixities() override { I::Set_Fixity_Table(nullptr); }
  Registered_Fixities(const Registered_Fixities&) = delete;
  Registered_Fixities& operator=(const Registered_Fixities&) = delete;
};

// A test fixture with its own fixity table registered while it runs.
class Image_Test : public ::testing::Test {
 protected:
  Registered_Fixities fixities;
};

// The same, with a fresh temporary folder as the process's current writable
// directory and the host bytes of its files.
class Image_Folder_Test : public Image_Test_Support::Folder_Test {
 protected:
  Image_Folder_Test() : Folder_Test("brontel-images") {}
  Registered_Fixities fixities;
};

// Writes a machine image at the path whose exports are the names, with the
// annotations the function gives. Without a handle the names are bound to I
// in a new one; a handle given binds them already.
inline void Write_Image(const std::string& path, const std::vector<std::string>& names,
                        const std::function<BB::Byte_Array(const std::string&)>& annotation,
                        Vorn::Handles::Handle* handle = nullptr) {
  Vorn::Handles::Handle own = handle == nullptr ? Vorn::Handles::Create(4096) : Vorn::Handles::Handle();
  const Vorn::Handles::Handle& h = handle == nullptr ? own : *handle;
  if (handle == nullptr)
    for (const std::string& n : names) Vorn::Handles::Bind(h, n, Vorn::Combinator_Object(Vorn::Comb_I));
  Vorn::Handles::Images::Write(h, path, names, "test", [&](const std::string& name) {
    const BB::Byte_Array bytes = annotation(name);
    return Vorn::Byte_Array(bytes.Elements().begin(), bytes.Elements().end());
  });
}

inline BB::Byte_Array Bytes(std::initializer_list<int> values) {
  std::vector<BB::Byte> v;
  for (int b : values) v.push_back(static_cast<BB::Byte>(b));
  return BB::Byte_Array(v, 1);
}

inline std::string Text_Of(const BB::Byte_Array& bytes) {
  std::string text;
  for (BB::Byte b : bytes.Elements()) text.push_back(static_cast<char>(b));
  return text;
}

// A made-up source key: simple name, size, content hash.
inline BB::Byte_Array Key(const std::string& simple_name, std::uint64_t size, std::uint64_t hash) {
  BB::Writer w;
  w.Write_String(simple_name);
  w.Write_Word_64(size);
  w.Write_Word_64(hash);
  return w.To_Bytes();
}

inline const Sch::Instance* Scheme_Of(const Env::Abstraction& env, const std::string& name) {
  return Brontel::Core::Type_Env::Find(env.Type_Env(), N(name));
}

inline std::string Shown_Scheme(const Env::Abstraction& env, const std::string& name) {
  const Sch::Instance* s = Scheme_Of(env, name);
  return s == nullptr ? "none" : s->Show();
}

// class Super_Named a => Named a where label :: a -> a; tag :: a -> a,
// with a default for tag.
inline const TC::Instance* Named_Class() {
  const CT::Reference a = Var("a");
  std::vector<const CB::Instance*> bindings;
  for (const char* m : {"label", "tag"}) {
    const auto* q =
        Brontel::Core::Qualified_Types::Qualified_Type(Pr::Predicate_Array({Pr::Predicate("Named", a)}), Fn(a, a));
    bindings.push_back(CB::New_Explicit(N(m), Brontel::Core::Alts::Alt_Array(), Sch::Quantify(q->Tyvars(), q)));
  }
  BG::Instance_Builder builder;
  BG::Add_Explicit(builder, CB::Binding_Array(std::move(bindings)));
  return TC::Add_Class(N("Named"), N("a"), Pr::Predicate_Array({Pr::Predicate("Super_Named", a)}), BG::Build(builder),
                      Name_Array({N("tag")}));
}

// The module Geometry, importing the built-in Prelude:
//   data Shape = Circle Int | Rect { width :: Int, height :: Int }
//   data Colour = Red | Green | Blue
//   class Super_Named a; class Super_Named a => Named a (above)
//   instance Named Shape; instance Named a => Named [a]
//   type Size = Int; type Twice a = (a, a)
//   infixr 6 <+>          (and a fixity of another module in the table)
//   foreign export "area" area :: Int -> Int
//   schemes of area, helper, and a selector name without a scheme
// With an export list (Shape, area, Named) and a re-export of Prelude's Bool.
struct Geometry {
  explicit Geometry(List_Fixities& fixities) {
    env->Import_Environment(prelude.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
    const CT::Reference shape = Con("Shape");
    env->Add_Data_Type(Build(shape, {{"Circle", Fn(CT::Int_Type(), shape)},
                                     {"Rect", Fn(CT::Int_Type(), Fn(CT::Int_Type(), shape)), {"width", "height"}}}));
    env->Add_Data_Type(Enumeration("Colour", {"Red", "Green", "Blue"}));
    env->Declare_Class(Class("Super_Named", {}));
    env->Declare_Class(Named_Class());
    env->Declare_Instance(N("Named"), Pr::Predicate_Array(), shape, nullptr);
    env->Declare_Instance(N("Named"), Pr::Predicate_Array({Pr::Predicate("Named", Var("a"))}), CT::List_Of(Var("a")),
                          nullptr);
    Brontel::Core::Type_Synonyms::Declare(N("Geometry.Size"), Name_Array(), CT::Int_Type());
    env->Add_Synonym("Size");
    Brontel::Core::Type_Synonyms::Declare(N("Geometry.Twice"), Name_Array({N("a")}), CT::Pair_Type(Var("a"), Var("a")));
    env->Add_Synonym("Twice");
    fixities.Set_Fixity("Prelude.++", "Prelude", 1, 5);
    fixities.Set_Fixity("Geometry.<+>", "Geometry", 1, 6);
    env->Add_Foreign_Export("area", "export<area>", Fn(CT::Int_Type(), CT::Int_Type()));
    env->Add_Scheme("area", Scheme(Fn(CT::Int_Type(), CT::Int_Type())));
    env->Add_Scheme("helper", Scheme(Fn(Var("b"), CT::List_Of(Var("b")))));
    env->Clear_Exports_All();
    env->Add_Export("Shape", Namespace::Type_Names);
    env->Add_Export("Named", Namespace::Type_Names);
    env->Add_Export("area", Namespace::Value_Names);
    env->Add_Reexported_Name("Bool", "Prelude.Bool", Namespace::Type_Names);
  }

  // The value names the image exports: global names of own values, one
  // without a scheme among them.
  std::vector<std::string> Values() const {
    return {"Geometry.area", "Geometry.helper", "Geometry.Circle", "Geometry.Rect", "Geometry.label",
            "$method:Named:label"};
  }

  I::Module_Entries Entries() const {
    return I::Make_Module_Entries(*env, Key("Geometry.hs", 120, 0x1234), 0xfeedULL, I::Import_Array());
  }

  std::unique_ptr<Env::Instance> prelude = Env::Prelude::Create();
  std::unique_ptr<Env::Instance> env = Module("Geometry");
};

// The contents that loading an image with these entries gives, entry by
// entry as the image reader would report them.
inline I::Contents Contents_Of(const I::Module_Entries& entries, const std::vector<std::string>& names) {
  I::Contents contents;
  for (const std::string& name : names) {
    const BB::Byte_Array bytes = I::Entry_Bytes(entries, name);
    // The machine image keeps no annotation without bytes.
    if (!bytes.Is_Empty()) contents.Read_Entry(name, bytes);
  }
  return contents;
}

}  // namespace Image_Support
