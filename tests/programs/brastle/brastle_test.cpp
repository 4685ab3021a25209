// brastle run in a test process: its first line before its launch is answered, the
// restore lines, its manifest against its declarations, and the failure lines when
// the kernel does not make or does not refuse its capabilities.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kelm/host/endpoints.hpp"
#include "kelm/host/launcher/launcher.hpp"
#include "tests/programs/launcher_tests/program_fixture.hpp"

namespace {

namespace L = Kelm::Host::Launcher;
namespace F = Kelm::Invocation;

const std::string Ok_Made = "brastle: made: 2000 capabilities, and each names its endpoint: ok\n";

std::vector<std::string> Events;

// Puts a stream that records its writes in the place of standard output (slot 1).
void Record_Output(L::Launch_Plan& plan) {
  Program_Checks::Record_Writes(plan, 1, "Streams.Standard_Output", Events);
}

// The same, but the lines go to standard error (what a death test can see).
void Output_To_Error(L::Launch_Plan& plan) {
  plan.Caps.at(1).Of = L::Cap_Request::Kind::CUSTOM;
  plan.Caps.at(1).Make = [] {
    return Kelm::Host::Make_Operation([](const Kelm::Host::Request& r, Kelm::Host::Reply&) {
      const std::string_view text = r.Text();
      if (::write(2, text.data(), text.size()) < 0) std::abort();
    });
  };
}

struct Ended {};

TEST(Brastle, WritesItsFirstLineBeforeItsLaunchIsAnsweredThenOneLinePerRestore) {
  Kelm::Host::Endpoints::Reset();
  // The end of the process comes back here instead of ending the test.
  Kelm::Host::Endpoints::Set_Process_End([](int status) {
    Events.push_back("end " + std::to_string(status));
    throw Ended{};
  });
  Kelm::Host::Set_Entry_Observer([](const F::Invocation_Record& r) {
    // The process's first reply with the word 0 is its launch reply.
    if (r.CONTROL.Has(F::Invocation_Flag::REPLY) && F::Sent_Word_Count(r) == 1 && r.DATA[0] == 0)
      Events.push_back("launch answered");
  });
  L::Program program = L::The_Program;
  program.Adjust_Launch = Record_Output;
  L::Outcome outcome;
  // The end hook throws through the process, which the launcher then sees end
  // by its last chance; the status the host ended it with is the "end" event.
  L::Run(program, {"--restores", "2"}, &outcome);
  EXPECT_TRUE(outcome.Replied);
  EXPECT_EQ(Events, (std::vector<std::string>{
                        Ok_Made, "launch answered",
                        "brastle: restore 1: 2000 capabilities, and each names its endpoint: ok\n",
                        "brastle: restore 2: 2000 capabilities, and each names its endpoint: ok\n", "end 0"}));
  EXPECT_EQ(L::Check_Declarations(L::Parse_Manifest(program.Manifest)), std::vector<std::string>{});
  Kelm::Host::Endpoints::Reset();
}

TEST(Brastle, TheExecutableCarriesTheSameManifest) {
  const L::Command_Manifest manifest = Program_Checks::Built_Manifest("brastle", L::The_Program.Manifest);
  EXPECT_EQ(manifest.Value("command"), "Kelm.Core.Brastle");
  ASSERT_EQ(manifest.Roles.size(), 2u);
  EXPECT_EQ(manifest.Roles[0].Name, "Caps.Create_Endpoint");
  EXPECT_EQ(manifest.Roles[0].Kind, L::Service_Kind::SYSTEM_CREATE_ENDPOINT);
}

// A create-endpoint capability that refuses the capability of identifier 1,429
// for the endpoint 0x42521924, or hands out one that is no endpoint for identifier 77.
enum class Fault { REFUSE_1429, NOT_AN_ENDPOINT_77 };
Fault Chosen = Fault::REFUSE_1429;

Kelm::Host::Object_Ref Faulty_Create_Endpoint(const L::Role&) {
  auto real = Kelm::Host::Endpoints::Make_Create_Endpoint();
  return Kelm::Host::Make_Operation([real](const Kelm::Host::Request& r, Kelm::Host::Reply& reply) {
    if (r.Words.size() == 3 && r.Word_64_At(0) == 0x42521924) {
      if (Chosen == Fault::REFUSE_1429 && r.Word_At(2) == 1429) return;
      if (Chosen == Fault::NOT_AN_ENDPOINT_77 && r.Word_At(2) == 77) {
        reply.Send_Cap(Kelm::Host::Make_Operation([](const Kelm::Host::Request&, Kelm::Host::Reply&) {}));
        return;
      }
    }
    real->Call(r, reply);
  });
}

// Each death test runs in a fresh copy of this program, so brastle's module state
// starts anew there.
void Run_With(Fault fault) {
  Chosen = fault;
  L::Program program = L::The_Program;
  program.Adjust_Launch = Output_To_Error;
  program.Make_Service = Faulty_Create_Endpoint;
  L::Run(program, {"--restores", "0"});
  std::exit(3);  // not reached: the host ends the serving process
}

TEST(Brastle, ACapabilityThatCannotBeMadeStopsTheMaking) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(Run_With(Fault::REFUSE_1429), testing::ExitedWithCode(0),
              "^brastle: FAIL: made 1428 capabilities of 2000\n$");
}

TEST(Brastle, ASendAnsweredWithoutAnErrorIsCountedBad) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(Run_With(Fault::NOT_AN_ENDPOINT_77), testing::ExitedWithCode(0),
              "^brastle: FAIL: made: 1 of 2000 capabilities don't name the endpoint\n$");
}

}  // namespace
