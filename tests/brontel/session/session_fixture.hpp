// Helpers for the tests of the interpreter handle: a temporary host folder as
// the process's current directory, and standard streams whose output is
// recorded and whose input is given by the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "brontel/session/brontel.hpp"
#include "brontel/session/handles.hpp"
#include "kelm/host/kernel.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/file_streams.hpp"
#include "kelm/runtime/paths.hpp"
#include "kelm/runtime/standard_streams.hpp"
#include "tests/support/files.hpp"
#include "tests/support/host_folders.hpp"

namespace Session_Test {

namespace Host = Kelm::Host;

alignas(16) inline std::byte Invoke_Buffer[4096];  // static, so below 4 GiB

class Streams_And_Folder : public ::testing::Test {
 protected:
  // Access of the folder bound as the current directory.
  virtual Kelm::Host::Linux_Files::Access Folder_Access() const { return Kelm::Host::Linux_Files::Access::WRITABLE; }

  void SetUp() override {
    Kelm::System_Calls::Use_Buffer(Invoke_Buffer, sizeof Invoke_Buffer);
    Host::Reset();
    Kelm::Crtl::Reset_All_Streams();
    auto chunks = input;
    Host::Object_Ref in = Host::Make_Operation([chunks](const Host::Request&, Host::Reply& reply) {
      if (chunks->empty()) {
        reply.Send_Word(0);
        return;
      }
      reply.Send_Text(chunks->front());
      chunks->pop_front();
    });
    Kelm::Standard_Streams::Set(Host::Install(in), Host::Install(Recorder(out)), Host::Install(Recorder(err)));
    root = Test_Support::Temporary_Folder("brontel-session");
    ASSERT_FALSE(root.empty());
    Kelm::Paths::Reset();
    const bool writable = Folder_Access() == Kelm::Host::Linux_Files::Access::WRITABLE;
    Kelm::Paths::Bind_Role(writable ? "Files.Current_Writable_Directory" : "Files.Current_Directory",
                           Test_Support::Host_Folder(root, Folder_Access()));
  }
  void TearDown() override {
    Kelm::File_Streams::Release_All();
    Kelm::Crtl::Reset_All_Streams();
    Kelm::Paths::Reset();
    Kelm::Standard_Streams::Set(0, 0, 0);
    Host::Reset();
    std::filesystem::remove_all(root);
  }

  // Everything written on standard output (or error) so far, flushed first.
  std::string Output() {
    Kelm::Crtl::fflush(Kelm::Crtl::Stdout());
    std::string all;
    for (const std::string& s : *out) all += s;
    return all;
  }
  std::string Error_Output() {
    std::string all;
    for (const std::string& s : *err) all += s;
    return all;
  }
  void Put_File(const std::string& name, const std::string& text) { Test_Support::Put(root / name, text); }
  std::string Host_File(const std::string& name) { return Test_Support::Get(root / name); }
  bool Host_Exists(const std::string& name) { return std::filesystem::exists(root / name); }

  std::shared_ptr<std::vector<std::string>> out = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::vector<std::string>> err = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::deque<std::string>> input = std::make_shared<std::deque<std::string>>();
  std::filesystem::path root;

 private:
  static Host::Object_Ref Recorder(std::shared_ptr<std::vector<std::string>> writes) {
    return Host::Make_Operation([writes](const Host::Request& r, Host::Reply&) { writes->emplace_back(r.Text()); });
  }
};

// A handle over the small Prelude of these tests, found in a package state
// of its own beside an empty library.
class Small_Prelude_Handle : public Streams_And_Folder {
 protected:
  void SetUp() override {
    Streams_And_Folder::SetUp();
    const std::filesystem::path source = BRONTEL_TEST_SOURCE_DIR;
    ASSERT_TRUE(std::filesystem::exists(source / "tests/brontel/session/modules/Prelude.hs")) << source;
    state = Test_Support::Temporary_Folder("brontel-state");
    ASSERT_FALSE(state.empty());
    // The package state's Prelude takes the place of the library's.
    std::filesystem::create_directories(state / "modules");
    std::filesystem::copy_file(source / "tests/brontel/session/modules/Prelude.hs",
                               state / "modules" / "Prelude.hs");
    library = Test_Support::Temporary_Folder("brontel-library");
    ASSERT_FALSE(library.empty());
    Kelm::Paths::Bind_Role("Files.Package_Library",
                           Test_Support::Host_Folder(library, Kelm::Host::Linux_Files::Access::READ_ONLY));
    Kelm::Paths::Bind_Role("Files.Package_State",
                           Test_Support::Host_Folder(state, Kelm::Host::Linux_Files::Access::WRITABLE));
    handle = Brontel::Create(262144);
    Brontel::Set_Echo(handle, false);
  }
  void TearDown() override {
    Brontel::Finish(handle);
    Streams_And_Folder::TearDown();
    std::filesystem::remove_all(state);
    std::filesystem::remove_all(library);
  }

  // The steps the machine takes to run the action that prints the
  // expression's value (checked against VALUE), which it runs as one
  // evaluation. The first run also reduces the graph that the code shares
  // between runs; the second is counted.
  std::int64_t Steps_Of(const std::string& expression, const std::string& value) {
    std::int64_t steps = 0;
    for (int run = 1; run <= 2; ++run) {
      out->clear();
      Brontel::Evaluate_IO(handle, "print (" + expression + ")");
      EXPECT_EQ(Output(), value + "\n") << expression;
      steps = static_cast<std::int64_t>(Brontel::Steps(handle));
    }
    return steps;
  }

  std::filesystem::path state, library;
  Brontel::Handle handle;
};

}  // namespace Session_Test
