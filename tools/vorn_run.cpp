// vorn-run: parses, compiles and evaluates a Vorn term text on a new handle
// with a few integer test primitives, and prints the value's debug image.
// A developer tool over the machine alone, with a plain main (no launcher).
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "kelm/host/standard_stream_set.hpp"
#include "kelm/runtime/clock_source.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/text_output.hpp"
#include "vorn/compiler.hpp"
#include "vorn/handles.hpp"
#include "vorn/parser.hpp"
#include "vorn/terms.hpp"

namespace {

using namespace Vorn;

const char* const Usage =
    "usage: vorn-run [--core N] [--steps N] [--report] [--timing] (-e TEXT | FILE)\n"
    "  --core N: cells of the machine (default 262144); --steps N: step limit (0: none);\n"
    "  --report: the machine's statistics and the steps taken; --timing: time them too.\n"
    "  Lines beginning with '!' define a name (\"!name term\"); lines beginning with\n"
    "  \"--\" and blank lines are ignored; the other lines, joined by blanks, are the\n"
    "  term to evaluate. Primitives: #add #sub #mul (integers), #equal? #less? (1 or 0),\n"
    "  #choose c a b (a when c is 0, else b).";

enum class Operation { Add, Sub, Mul, Equal, Less };

std::int32_t Integer_Argument(Object x, const char* name) {
  if (!Is_Integer(x)) throw Kelm::Constraint_Error(std::string(name) + ": argument is not an integer");
  return Vorn_Representation::To_Integer(x);
}

// The arithmetic test primitives: two strict integer arguments; the results
// wrap to 30 bits, the comparisons give 1 or 0.
class Integer_Primitive final : public Primitive_Evaluator_Interface {
 public:
  Integer_Primitive(Operation op, const char* name) : op_(op), name_(name) {}
  std::size_t Arity() const override { return 2; }
  std::vector<Argument_Mode> Argument_Modes() const override { return {Strict, Strict}; }
  Object Evaluate(User_Data_Interface*, const Object_Array& arguments, int) override {
    if (op_ == Operation::Equal) return To_Object(std::int32_t{arguments[0] == arguments[1]});
    std::int64_t a = Integer_Argument(arguments[0], name_);
    std::int64_t b = Integer_Argument(arguments[1], name_);
    std::int64_t r = 0;
    switch (op_) {
      case Operation::Add: r = a + b; break;
      case Operation::Sub: r = a - b; break;
      case Operation::Mul: r = a * b; break;
      case Operation::Less: r = a < b; break;
      case Operation::Equal: break;
    }
    return To_Object(static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(r))));
  }

 private:
  Operation op_;
  const char* name_;
};

// #choose c a b: a when c is the integer 0, else b; the machine's Boolean
// convention, with the comparisons giving 1 for true.
class Choose_Primitive final : public Primitive_Evaluator_Interface {
 public:
  std::size_t Arity() const override { return 3; }
  std::vector<Argument_Mode> Argument_Modes() const override { return {Strict, Lazy, Lazy}; }
  Object Evaluate(User_Data_Interface*, const Object_Array& arguments, int) override {
    return arguments[0].Word == 0 ? arguments[1] : arguments[2];
  }
};

std::int64_t Clock_Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

struct Options {
  std::uint32_t Core = 262144;
  std::uint64_t Steps = 0;
  bool Report = false;
  bool Timing = false;
  bool Have_Text = false;
  std::string Text;
};

[[noreturn]] void Refuse(const std::string& why) {
  Kelm::Text_Output::Put_Line_Error("vorn-run: " + why + " (see --help)");
  Kelm::Text_Output::Flush();
  std::exit(2);
}

std::uint64_t Number(const char* option, const char* text, std::uint64_t low, std::uint64_t high) {
  if (text == nullptr) Refuse(std::string(option) + " needs a value");
  std::uint64_t value = 0;
  if (*text == '\0') Refuse(std::string(option) + ": not a number: ''");
  for (const char* p = text; *p; ++p) {
    const std::uint64_t digit = static_cast<std::uint64_t>(*p - '0');
    if (*p < '0' || *p > '9' || value > (UINT64_MAX - digit) / 10)
      Refuse(std::string(option) + ": not a number in range: " + text);
    value = value * 10 + digit;
  }
  if (value < low || value > high) Refuse(std::string(option) + ": out of range: " + text);
  return value;
}

Options Read_Options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(a, "--core") == 0) {
      o.Core = static_cast<std::uint32_t>(Number(a, next, 1, std::uint64_t{1} << 30));
      ++i;
    } else if (std::strcmp(a, "--steps") == 0) {
      o.Steps = Number(a, next, 0, UINT64_MAX);
      ++i;
    } else if (std::strcmp(a, "--report") == 0) {
      o.Report = true;
    } else if (std::strcmp(a, "--timing") == 0) {
      o.Timing = true;
    } else if (std::strcmp(a, "-e") == 0) {
      if (next == nullptr) Refuse("-e needs a text");
      if (o.Have_Text) Refuse("only one term text");
      o.Text = next;
      o.Have_Text = true;
      ++i;
    } else if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
      Kelm::Text_Output::Put_Line(Usage);
      Kelm::Text_Output::Flush();
      std::exit(0);
    } else if (a[0] == '-' && a[1] != '\0') {
      Refuse(std::string("unknown option: ") + a);
    } else {
      if (o.Have_Text) Refuse("only one term text");
      // A folder opens as a stream that reads nothing: refuse it as what it is
      // not, a file to read.
      struct stat st {};
      std::ifstream file;
      if (::stat(a, &st) == 0 && !S_ISDIR(st.st_mode)) file.open(a, std::ios::binary);
      if (!file.is_open()) Refuse(std::string("cannot read ") + a);
      // Read piece by piece into the text itself: the heap running out is
      // then a bad_alloc here, not swallowed by a stream copy.
      char piece[65536];
      while (file.read(piece, sizeof piece) || file.gcount() > 0)
        o.Text.append(piece, static_cast<std::size_t>(file.gcount()));
      if (file.bad()) Refuse(std::string("cannot read ") + a);
      o.Have_Text = true;
    }
  }
  if (!o.Have_Text) Refuse("no term text");
  return o;
}

// Where a line's text begins: the blanks a definition or comment may be
// indented by are the same for both.
std::size_t First_Text(const std::string& line) { return line.find_first_not_of(" \t\r"); }

int Run(const Options& o) {
  Handles::Handle h = Handles::Create(o.Core);
  Integer_Primitive add(Operation::Add, "#add"), sub(Operation::Sub, "#sub"), mul(Operation::Mul, "#mul");
  Integer_Primitive equal(Operation::Equal, "#equal?"), less(Operation::Less, "#less?");
  Choose_Primitive choose;
  struct Named {
    const char* name;
    Primitive_Evaluator_Interface* evaluator;
  };
  for (Named p : {Named{"#add", &add}, Named{"#sub", &sub}, Named{"#mul", &mul}, Named{"#equal?", &equal},
                  Named{"#less?", &less}, Named{"#choose", &choose}})
    Handles::Bind(h, p.name, Handles::Add_Primitive(h, p.evaluator));
  Handles::Set_Step_Limit(h, o.Steps);
  if (o.Timing) {
    Kelm::Clock_Source::Set(Clock_Now);
    Handles::Set_Timing(h, true);
  }

  Handles::Resolver resolve = [&h](std::string_view name) { return Handles::Lookup(h, name); };
  auto define = [&](std::string_view name, Terms::Term term) { Handles::Bind(h, name, Handles::Install(h, term, resolve)); };

  // Definitions are made in text order; the remaining lines form the term.
  std::string expression;
  std::istringstream lines(o.Text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t first = First_Text(line);
    if (first == std::string::npos || line.compare(first, 2, "--") == 0) continue;
    if (line.back() == '\r') line.pop_back();
    if (line[first] == '!') {
      // The parser knows only blanks: the definition goes from its '!'.
      Vorn::Parser::Parse(std::string_view(line).substr(first), define);
      continue;
    }
    if (!expression.empty()) expression += ' ';
    expression.append(line, first);
  }
  if (expression.empty()) expression = " ";

  Terms::Term term = Compiler::Compile(Vorn::Parser::Parse(expression));
  Handles::Push_Term(h, term, resolve);
  Terms::Reset_Pool();
  Handles::Evaluate(h);
  Object value = Handles::Pop(h);
  Kelm::Text_Output::Put_Line(Handles::Show(h, value));
  if (o.Report) {
    Handles::Report(h, Kelm::Text_Output::Put_Line);
    Kelm::Text_Output::Put_Line("Steps: " + std::to_string(Handles::Steps(h)));
  }
  Handles::Clear_Foreign_Objects(h);
  return 0;
}

// The one line of a failure on standard error. Standard output may be the
// stream that failed, so it is not flushed here, and a failing standard error
// leaves the status to tell.
void Report_Failure(const std::string& line) {
  try {
    Kelm::Text_Output::Put_Line_Error(line);
  } catch (const Kelm::Exception&) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Not a launched program: the runtime's standard streams come from the
  // host's stream set over file descriptors 0 to 2.
  Kelm::Host::Standard_Stream_Set::Install_If_Unlaunched();
  // Everything runs under the handler, reading the file too: a file too large
  // for memory is a storage failure like any other.
  try {
    Options o = Read_Options(argc, argv);
    const int status = Run(o);
    Kelm::Text_Output::Flush();
    return status;
  } catch (const Kelm::Exception& e) {
    Report_Failure(std::string(e.Full_Name()) + ": " + e.what());
  } catch (const std::bad_alloc&) {
    Report_Failure("STORAGE_ERROR: the heap is exhausted");
  } catch (const std::exception& e) {
    Report_Failure(std::string("PROGRAM_ERROR: ") + e.what());
  }
  return 1;
}
