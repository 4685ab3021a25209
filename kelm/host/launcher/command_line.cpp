// The host launcher's command line: options from the manifest's argument blocks.
#include "kelm/host/launcher/command_line.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace Kelm::Host::Launcher {

namespace {

using Kelm::Launch_Manifests::Entry_Kind;

// Decimal digits only, at least one.
bool All_Digits(std::string_view text) {
  // Without this test an empty text would pass the loop untouched and Parse_Number would read it
  // as 0.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Leaves value alone when the text is refused. The bound of 2^31 - 1 means the cast to 32 bits
// cannot lose anything.
bool Parse_Natural(const std::string& text, std::uint32_t& value) {
  std::uint64_t n = 0;
  if (!Parse_Number(text, 2147483647u, n)) return false;
  value = static_cast<std::uint32_t>(n);
  return true;
}

std::string Not_A_Number(const std::string& option, const std::string& value) {
  return "option " + option + ": '" + value + "' is not a number from 0 to 2147483647";
}

// stat follows symbolic links, so a link to a folder counts as one. A path that cannot be
// examined, for whatever reason, is simply not a folder.
bool Is_Folder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The values given for one argument.
struct Given {
  bool Present = false;
  std::string Option;  // as first written
  // Stays empty for a BOOLEAN and holds one value for every other type except LIST, which gains
  // one per use. Later code relies on this when it reads Values[0].
  std::vector<std::string> Values;
  // A natural's value, read once, and whether it is one (at most 2^31 - 1).
  std::uint32_t Number = 0;
  bool Is_Natural = false;
};

// An empty name tells Help_Text to print the option without a value. STRING and LIST share the
// default.
std::string Value_Name(const Argument& a) {
  switch (a.Type) {
    case Argument_Type::NATURAL: return "N";
    case Argument_Type::BOOLEAN: return "";
    case Argument_Type::INTERFACE: return "DIR";
    default: return "TEXT";
  }
}

}  // namespace

// Writes value only on success.
bool Parse_Number(std::string_view text, std::uint64_t most, std::uint64_t& value) {
  if (!All_Digits(text)) return false;
  std::uint64_t n = 0;
  for (char c : text) {
    // The bound is tested before multiplying, so n never exceeds most and cannot wrap. With most
    // 2147483647 and n 214748364, a next digit 7 passes because (most - 7) / 10 is 214748364,
    // while 8 gives 214748363 and is refused. Testing digit > most first keeps the subtraction
    // from going below zero.
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Leading zeros add nothing; only the value is bounded.
    if (digit > most || n > (most - digit) / 10) return false;
    n = n * 10 + digit;
  }
  value = n;
  return true;
}

// Works in stages: the words are gathered into one Given per manifest argument, the program's
// check judges them, the plan is built in manifest order, and a trial fill proves that it fits.
// The order of options on the command line therefore matters only among the values of one LIST.
Command_Line_Result Parse_Command_Line(const Command_Manifest& manifest, const std::vector<std::string>& arguments,
                                       std::span<const Host_Option> host_options, Argument_Check check) {
  Command_Line_Result result;
  // Every refusal points at the help, whatever was wrong.
  auto refuse = [&](std::string message) {
    // A refusal late in the function still carries a partly built Plan, so a caller has to look at
    // Result before using it.
    result.Result = Command_Line_Result::Outcome::REFUSED;
    result.Message = std::move(message) + " (see --help)";
    return result;
  };
  // Parallel to manifest.Arguments: the same index names the argument and what was given for it.
  std::vector<Given> given(manifest.Arguments.size());
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // After "--" every word is an argument, even one that looks like an option.
    if (options_ended) return refuse("unexpected argument '" + word + "'");
    if (word == "--") {
      options_ended = true;
      continue;
    }
    // Help wins over anything wrong in later words, but not over an earlier refusal. An option's
    // separate value is consumed together with the option, so a "--help" in that place is taken as
    // the value and never gets here.
    if (word == "-h" || word == "--help") {
      result.Result = Command_Line_Result::Outcome::HELP;
      return result;
    }
    int found = -1;
    std::string inline_value;
    bool has_inline = false;
    std::string written = word;  // the option without an "=VALUE"
    // A short option is exactly two characters, so a joined form such as "-n5" falls through to
    // the unexpected-argument refusal.
    if (word.size() == 2 && word[0] == '-' && word[1] != '-') {
      for (std::size_t a = 0; a < manifest.Arguments.size(); ++a)
        if (manifest.Arguments[a].Short == word[1]) found = static_cast<int>(a);
    } else if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
      std::string option = word;
      // Only the first equals sign splits: "--a=b=c" is option "--a" with value "b=c". "--a=" has
      // an inline value that is empty, which differs from having none.
      std::size_t equals = word.find('=');
      if (equals != std::string::npos) {
        option = word.substr(0, equals);
        inline_value = word.substr(equals + 1);
        has_inline = true;
        written = option;
      }
      for (std::size_t a = 0; a < manifest.Arguments.size(); ++a)
        if (manifest.Arguments[a].Long_Option() == option) found = static_cast<int>(a);
      if (found < 0) {
        // Host options are searched only after the manifest's, so a manifest argument hides a host
        // option of the same name.
        const Host_Option* host = nullptr;
        for (const Host_Option& h : host_options)
          if (option == "--" + std::string(h.Name)) host = &h;
        if (host != nullptr) {
          std::string value;
          if (host->Value_Name.empty()) {
            if (has_inline) return refuse("option " + option + " takes no value");
          } else if (has_inline) {
            value = inline_value;
          } else {
            if (i + 1 >= arguments.size()) return refuse("option " + word + " needs a value");
            value = arguments[++i];
          }
          // A host option's value names something (a folder, a count): an
          // empty one would silently mean its default.
          if (!host->Value_Name.empty() && value.empty()) return refuse("option " + option + " needs a value");
          // Takes effect during the scan: a refusal further on does not undo it, and a repeated
          // host option calls Set again. An option without a value name passes an empty text.
          if (host->Set != nullptr) host->Set(value);
          continue;
        }
      }
    } else {
      return refuse("unexpected argument '" + word + "'");
    }
    if (found < 0) return refuse("unknown option " + word);
    const Argument& a = manifest.Arguments[static_cast<std::size_t>(found)];
    Given& g = given[static_cast<std::size_t>(found)];
    if (g.Present && a.Type != Argument_Type::LIST) return refuse("option " + word + " is given twice");
    g.Present = true;
    if (g.Option.empty()) g.Option = written;
    if (a.Type == Argument_Type::BOOLEAN) {
      if (has_inline) return refuse("option " + a.Long_Option() + " takes no value");
      continue;
    }
    std::string value;
    if (has_inline) {
      value = inline_value;
    } else {
      if (i + 1 >= arguments.size()) return refuse("option " + word + " needs a value");
      // The next word is taken as it stands, even when it starts with a dash.
      value = arguments[++i];
    }
    if (a.Type == Argument_Type::NATURAL) {
      g.Is_Natural = Parse_Natural(value, g.Number);
      // A number too large for a word may be one the program's check gives
      // its own range for.
      if (!g.Is_Natural && !(check != nullptr && All_Digits(value))) return refuse(Not_A_Number(word, value));
    }
    if (a.Type == Argument_Type::INTERFACE && !Is_Folder(value))
      return refuse("option " + word + ": '" + value + "' is not a folder");
    g.Values.push_back(value);
  }

  if (check != nullptr) {
    std::vector<Given_Argument> present;
    for (std::size_t a = 0; a < manifest.Arguments.size(); ++a)
      if (given[a].Present) present.push_back({&manifest.Arguments[a], given[a].Option, given[a].Values});
    // The check sees only the arguments given, in manifest order; an empty answer means it accepts
    // them.
    std::string refusal = check(present);
    if (!refusal.empty()) return refuse(std::move(refusal));
    // Even when the check accepted it, a number that did not parse cannot become a launch word.
    // Without this pass its Number, still 0, would be sent instead.
    for (std::size_t a = 0; a < manifest.Arguments.size(); ++a)
      if (given[a].Present && manifest.Arguments[a].Type == Argument_Type::NATURAL && !given[a].Is_Natural)
        return refuse(Not_A_Number(given[a].Option, given[a].Values[0]));
  }

  // Caps first (the roles, then interface arguments), then words, then texts.
  Launch_Plan& plan = result.Plan;
  for (std::size_t r = 0; r < manifest.Roles.size(); ++r) {
    plan.Lines.push_back({Entry_Kind::CAP_ENTRY, manifest.Roles[r].Name});
    Cap_Request request;
    request.Role_Index = static_cast<int>(r);
    plan.Caps.push_back(std::move(request));
  }
  // Selector words are held back until every cap line is written, because the lines must list all
  // caps before the first word.
  std::vector<std::uint32_t> selector_words;
  std::vector<std::string> selector_names;
  for (std::size_t a = 0; a < manifest.Arguments.size(); ++a) {
    const Argument& arg = manifest.Arguments[a];
    if (arg.Type != Argument_Type::INTERFACE) continue;
    std::string path;
    if (given[a].Present) path = given[a].Values[0];
    else if (arg.Has_Default && !arg.Default.empty()) path = arg.Default;
    else path = ".";  // a directory argument not given is the current folder
    if (!Is_Folder(path)) return refuse("'" + path + "' is not a folder");
    Cap_Request request;
    request.Of = Cap_Request::Kind::DIRECTORY;
    request.Path = path;
    // With an accepted writable interface the folder goes with write rights
    // when the user may write it; the selector word tells which one it is.
    request.Writable = !arg.Accepts.empty() && ::access(path.c_str(), W_OK) == 0;
    plan.Lines.push_back({Entry_Kind::CAP_ENTRY, arg.Name});
    plan.Caps.push_back(std::move(request));
    // A negative Selector_Word means that the argument has no selector, and then no word tells the
    // program about write rights.
    if (arg.Selector_Word >= 0) {
      selector_names.push_back(arg.Selector_Name());
      selector_words.push_back(plan.Caps.back().Writable ? 1 : 0);
    }
  }
  for (std::size_t s = 0; s < selector_names.size(); ++s) {
    plan.Lines.push_back({Entry_Kind::WORD_ENTRY, selector_names[s]});
    plan.Words.push_back(selector_words[s]);
  }
  // An argument that was not given leaves no line at all, so a BOOLEAN is either the word 1 or
  // absent, never 0.
  for (std::size_t a = 0; a < manifest.Arguments.size(); ++a) {
    const Argument& arg = manifest.Arguments[a];
    if (!given[a].Present) continue;
    if (arg.Type == Argument_Type::NATURAL) {
      plan.Lines.push_back({Entry_Kind::WORD_ENTRY, arg.Name});
      plan.Words.push_back(given[a].Number);
    } else if (arg.Type == Argument_Type::BOOLEAN) {
      plan.Lines.push_back({Entry_Kind::WORD_ENTRY, arg.Name});
      plan.Words.push_back(1);
    }
  }
  for (std::size_t a = 0; a < manifest.Arguments.size(); ++a) {
    const Argument& arg = manifest.Arguments[a];
    if (!given[a].Present) continue;
    if (arg.Type == Argument_Type::STRING) {
      plan.Lines.push_back({Entry_Kind::STRING_ENTRY, arg.Name});
      plan.Items.push_back(given[a].Values[0]);
    } else if (arg.Type == Argument_Type::LIST) {
      plan.Lines.push_back({Entry_Kind::LIST_ENTRY, arg.Name});
      // A list given three times adds one line, one word holding 3 and three items. These counts
      // follow all other words, which keeps Words in the same order as Lines.
      plan.Words.push_back(static_cast<std::uint32_t>(given[a].Values.size()));
      for (const std::string& v : given[a].Values) plan.Items.push_back(v);
    }
  }
  // Selectors, numbers, flags and list counts all share this limit: two selectors, five numbers
  // and two lists make 9 and are refused.
  if (plan.Words.size() > Max_Launch_Words) return refuse("the command line gives more than 8 words");
  // A trial run whose bytes are thrown away; it turns texts that are too long into an ordinary
  // refusal here.
  std::uint8_t buffer[Launch_Buffer_Size];
  std::size_t used = 0;
  std::string message;
  if (!Fill_Launch_Buffer(plan, buffer, used, message)) return refuse(message);
  return result;
}

// Puts the manifest text first and then the items in plan order. The buffer must have room for
// Launch_Buffer_Size bytes, and message is set only on failure.
bool Fill_Launch_Buffer(const Launch_Plan& plan, std::uint8_t* buffer, std::size_t& used, std::string& message) {
  Kelm::Launch_Manifests::Manifest text;
  for (const Plan_Line& line : plan.Lines) Kelm::Launch_Manifests::Add(text, line.Kind, line.Name);
  std::memset(buffer, 0, Launch_Buffer_Size);
  used = 0;
  std::size_t next = Kelm::Launch_Manifests::Put_Item(text, buffer, Launch_Buffer_Size, 0);
  bool fits = !Kelm::Launch_Manifests::Overflowed(text) && next != 0;
  used = next;
  // Put_Item returning the offset it was given is taken as "did not fit". The loop stops there,
  // since placing a later, shorter item would shift the items against their lines.
  for (std::size_t i = 0; fits && i < plan.Items.size(); ++i) {
    next = Kelm::Launch_Manifests::Put_Item(std::string_view(plan.Items[i]), buffer, Launch_Buffer_Size, used);
    fits = next != used;
    used = next;
  }
  if (!fits) message = "the command line's texts do not fit in the launch buffer of 4096 bytes";
  return fits;
}

std::string Help_Text(const Command_Manifest& manifest, std::span<const Host_Option> host_options) {
  std::string text = manifest.Value("name") + ": " + manifest.Value("title") + "\n";
  text += manifest.Value("summary") + "\n";
  std::string description = manifest.Value("description");
  if (!description.empty()) {
    text += "\n";
    for (std::size_t i = 0; i < description.size(); ++i) {
      // The manifest writes a line break as a backslash followed by n. Any other backslash,
      // including one at the very end, is copied unchanged.
      if (description[i] == '\\' && i + 1 < description.size() && description[i + 1] == 'n') {
        text += '\n';
        ++i;
      } else {
        text += description[i];
      }
    }
    text += "\n";
  }
  text += "\nUsage: " + manifest.Value("name") + " [OPTION]...\n\nOptions:\n";
  auto option_line = [&](const std::string& left, const std::string& help) {
    std::string line = "  " + left;
    // Help texts line up at column 30: "-h, --help" takes 12 characters with its indent and gets
    // 18 spaces. A left part that reaches 30 gets two spaces, so the texts never touch.
    if (line.size() < 30) line.append(30 - line.size(), ' ');
    else line += "  ";
    text += line + help + "\n";
  };
  for (const Argument& a : manifest.Arguments) {
    std::string left;
    if (a.Short != 0) left = std::string("-") + a.Short + ", ";
    left += a.Long_Option();
    std::string value = Value_Name(a);
    if (!value.empty()) left += " " + value;
    std::string help = a.Help;
    // Only a default from the manifest is shown; the fallback to the current folder for a folder
    // argument without one is not.
    if (a.Has_Default && !a.Default.empty()) help += " (default " + a.Default + ")";
    if (a.Type == Argument_Type::LIST) help += " (may be given more than once)";
    option_line(left, help);
  }
  for (const Host_Option& h : host_options) {
    std::string left = "--" + std::string(h.Name);
    if (!h.Value_Name.empty()) left += " " + std::string(h.Value_Name);
    option_line(left, std::string(h.Help));
  }
  option_line("-h, --help", "show this help and stop");
  std::string footer = manifest.Value("help-footer");
  if (!footer.empty()) text += "\n" + footer + "\n";
  return text;
}

}  // namespace Kelm::Host::Launcher
