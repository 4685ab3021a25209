// The interpreter interface's status images and values, and the units' number texts.
#include "kelm/invocation/commands_interpreter.hpp"

#include <gtest/gtest.h>

#include "kelm/invocation/lists.hpp"
#include "kelm/invocation/runtime_interfaces.hpp"

namespace {

using namespace Kelm::Interfaces::Commands::Interpreter;

// Each status must survive the trip to text and back, since the images are lower case inside
// double quotes and the quotes belong to the text.
TEST(Interpreter_Status, ImagesAreJsonStringsOfTheNames) {
  EXPECT_EQ(Image(Status::FINISHED), "\"finished\"");
  EXPECT_EQ(Image(Status::DONE), "\"done\"");
  // Reading ignores letter case, although Image writes lower case.
  EXPECT_EQ(Value("\"MoRe\""), Status::MORE);
  for (Status s : {Status::DONE, Status::MORE, Status::FAILED, Status::INTERRUPTED, Status::FINISHED})
    EXPECT_EQ(Value(Image(s)), s);
  // A quoted word that names no status raises the lists' error and does not fall back to a
  // default.
  EXPECT_THROW(Value("\"stopped\""), Kelm::Lists::Format_Error);
}

// A driver calls an interpreter only through the interface's operations.
class Echo_Interpreter final : public Interpreter_Object {
 public:
  std::size_t Initial_Status() override { return 0; }
  Status Execute(std::string_view line, Kelm::Interfaces::Streams::Writer::Writer_Object& output) override {
    // Only an empty line shows whether End was called: DONE before it, FINISHED after it. A line
    // with text is echoed and answers DONE in either state.
    if (line.empty()) return ended_ ? Status::FINISHED : Status::DONE;
    output.Write(std::as_bytes(std::span(line.data(), line.size())));
    return Status::DONE;
  }
  std::string Prompt() override { return "> "; }
  std::size_t Complete(std::string_view, std::size_t) override { return 0; }
  std::size_t Completion_Start() override { return 0; }
  std::string Completion(std::size_t) override { return {}; }
  std::string Completion_Suffix(std::size_t) override { return " "; }
  void Continue() override {}
  void End() override { ended_ = true; }

 private:
  bool ended_ = false;
};

class Collecting_Writer final : public Kelm::Interfaces::Streams::Writer::Writer_Object {
 public:
  Kelm::Capability Writer_Cap() override { return 0; }
  // Bytes are appended, so Text holds the output of all calls in order.
  void Write(std::span<const std::byte> bytes) override {
    Text.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::string Text;
};

TEST(Interpreter_Object, EndThenAnEmptyLineFinishes) {
  Echo_Interpreter echo;
  // The calls go through a base reference, so they compile only against operations the interface
  // itself declares.
  Interpreter_Object& interpreter = echo;
  Collecting_Writer out;
  EXPECT_EQ(interpreter.Execute("hi", out), Status::DONE);
  EXPECT_EQ(out.Text, "hi");
  EXPECT_EQ(interpreter.Execute("", out), Status::DONE);
  // End returns nothing; its effect shows in the next empty line.
  interpreter.End();
  EXPECT_EQ(interpreter.Execute("", out), Status::FINISHED);
}

TEST(Units, NumberTextsAndTheirErrors) {
  using namespace Kelm::Interfaces::Core::Units;
  // The largest unsigned value, 2^64 - 1, which a signed conversion on the way would turn into -1.
  EXPECT_EQ(Unsigned_64_Image(18446744073709551615u), "18446744073709551615");
  EXPECT_EQ(Integer_64_Image(-5), "-5");
  // The magnitude 2^63 has no positive counterpart in 64 signed bits, so a reader that negates at
  // the end would overflow here.
  EXPECT_EQ(Integer_64_Value("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(Natural_64_Value("12"), 12u);
  // The lists' own format errors pass through unchanged.
  try {
    // This is 2^63, one more than INT64_MAX.
    Integer_64_Value("9223372036854775808");
    // Reached only when nothing was thrown; FAIL also leaves the test, so the last check is then
    // skipped.
    FAIL();
  } catch (const Kelm::Lists::Format_Error& e) {
    EXPECT_STREQ(e.what(), "a number out of range");
  }
  EXPECT_THROW(Unsigned_64_Value("x"), Kelm::Lists::Format_Error);
}

}  // namespace
