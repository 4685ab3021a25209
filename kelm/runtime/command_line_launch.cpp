// The launch handshake: declarations, receiving the parts of the launch,
// binding by name, and the replies that end a process.
#include "kelm/runtime/command_line_launch.hpp"

#include <cstring>

#include "kelm/invocation/system_calls.hpp"
#include "kelm/runtime/clock.hpp"
#include "kelm/runtime/command_arguments.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/base/number_images.hpp"
#include "kelm/runtime/file_streams.hpp"
#include "kelm/runtime/last_chance.hpp"
#include "kelm/runtime/launch_manifests.hpp"
#include "kelm/runtime/paths.hpp"
#include "kelm/runtime/standard_streams.hpp"

namespace Kelm::Command_Line::Items {

namespace {

// Walks buffer items from the start to item n (from 1); false when the walk
// meets a short or malformed item first.
bool Find_Item(const std::uint8_t* buffer, std::size_t length, int n, std::size_t& first, std::size_t& size) {
  // Position stays within length throughout, so the subtractions below can't wrap.
  std::size_t position = 0;
  for (int k = 1;; ++k) {
    // An item starts with its length in four bytes, lowest first; the text follows.
    if (length - position < 4) return false;
    std::uint32_t item_length = static_cast<std::uint32_t>(buffer[position]) |
                                static_cast<std::uint32_t>(buffer[position + 1]) << 8 |
                                static_cast<std::uint32_t>(buffer[position + 2]) << 16 |
                                static_cast<std::uint32_t>(buffer[position + 3]) << 24;
    if (item_length & 0x80000000u) throw Constraint_Error("a buffer item's length has its top bit set");
    // Compared with the bytes left rather than by adding to position, which could overflow.
    if (item_length > length - position - 4) return false;
    // Tested before the step to the next item, so a last item is found even when its full step
    // would pass the end of the buffer.
    if (k == n) {
      first = position + 4;
      size = item_length;
      return true;
    }
    std::size_t step = Kelm::Launch_Manifests::Item_Size(item_length);
    if (step > length - position) return false;
    position += step;
  }
}

}  // namespace

// n counts within the list: with First 3, n = 2 is the fourth item of the buffer. The walk starts
// from the front on each call. An item past the list's count, a missing buffer and a short buffer
// give the empty text.
std::string Item(const Item_List& list, int n) {
  Require(n >= 1 && list.First >= 1 && list.Count >= 0, "Kelm.Command_Line.Items.Item: bad item number");
  if (list.Count < n || list.Buffer == nullptr) return {};
  std::size_t first = 0, size = 0;
  if (!Find_Item(list.Buffer, list.Length, list.First + n - 1, first, size)) return {};
  return std::string(reinterpret_cast<const char*>(list.Buffer + first), size);
}

}  // namespace Kelm::Command_Line::Items

namespace Kelm::Command_Line::Launch {

namespace {

namespace LM = Kelm::Launch_Manifests;
namespace B = Kelm::Launch_Manifests::Bindings;
namespace SC = Kelm::System_Calls;
using Kelm::Invocation::Invocation_Flag;
using Kelm::Invocation::Invocation_Record;

constexpr std::size_t Defaults_Size = 1024;
// A longer launch text is cut to this size by Receive_Launch.
constexpr std::size_t Received_Size = 4096;

// Where a declaration's value goes. Position is a cap slot, a word index or an item number,
// depending on the declaration's kind; Count_Word matters for lists. Default_First and
// Default_Last are an inclusive range in Defaults counted from 1, so 1 and 0 stand for the empty
// text.
struct Declaration_Values {
  int Position = 0;
  int Count_Word = 0;
  Kelm::Word Default = 0;
  std::size_t Default_First = 1;
  std::size_t Default_Last = 0;
};

B::Declarations Table;
// Runs parallel to Table: declaration d, counted from 1, has its values at d - 1.
Declaration_Values Values[B::Max_Declarations];
// Indexed by declaration, not by slot; 0 where the launch bound no cap.
Capability Bound_Caps[B::Max_Declarations];
char Defaults[Defaults_Size];
std::size_t Defaults_Used = 0;

std::uint8_t Received_Text[Received_Size];
std::size_t Received_Length = 0;
// The launcher's buffer when the launch call marked it writable, otherwise 0 with length 0.
// Failure texts and reply items are written there.
std::uint32_t Reply_Buffer_Address = 0;
std::size_t Reply_Buffer_Length = 0;
// The cap to answer the launcher with. 0 means that no answer is owed or that it has been sent,
// which makes the reply functions do nothing.
Capability Kept_Reply_Cap = 0;

void Add(LM::Entry_Kind kind, std::string_view name, bool required, Declaration_Values values) {
  // The table goes first because it may refuse the declaration; Values is then left untouched. On
  // success the new declaration is the last one.
  B::Add_Declaration(Table, kind, name, required);
  Values[B::Declaration_Count(Table) - 1] = values;
}

std::uint8_t* Launcher_Buffer() {
  return reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(Reply_Buffer_Address));
}

// Appends a buffer item to an items buffer; left out when it would pass the end.
void Append_Item(std::uint8_t* buffer, std::size_t& length, std::string_view text) {
  length = LM::Put_Item(text, buffer, Items_Size, length);
}

// Item n (from 1) of the received launch text.
std::string Received_Item(int n) {
  // The count of n is just large enough for Item to accept the number.
  return Items::Item(Items::Item_List{Received_Text, Received_Length, 1, n}, n);
}

// Applies the same length tests as Find_Item, so an item counted here can also be fetched. A
// malformed item ends the count without an error.
int Count_Received_Items() {
  std::size_t position = 0;
  int count = 0;
  while (Received_Length - position >= 4) {
    std::uint32_t n = static_cast<std::uint32_t>(Received_Text[position]) |
                      static_cast<std::uint32_t>(Received_Text[position + 1]) << 8 |
                      static_cast<std::uint32_t>(Received_Text[position + 2]) << 16 |
                      static_cast<std::uint32_t>(Received_Text[position + 3]) << 24;
    if (n > Received_Length - position - 4) break;
    ++count;
    std::size_t step = LM::Item_Size(n);
    if (step > Received_Length - position) break;
    position += step;
  }
  return count;
}

// Matches what was received against the declarations, then rebuilds the record in the program's
// own layout: caps by slot, words by index, items by item number. The accessors such as Cap, Word
// and Text_Item therefore depend on the declarations and not on the order in which the launcher
// sent things.
void Bind(Launch_Record& record) {
  const int items = Count_Received_Items();
  // The first item is the text that the entries are matched against; without items it is empty.
  std::string text = items > 0 ? Received_Item(1) : std::string();
  Kelm::Word words[8] = {};
  int word_count = 0;
  if (Kelm::Invocation::Has_Flag(record.Message, Invocation_Flag::SEND_WORDS)) {
    word_count = static_cast<int>(Kelm::Invocation::Sent_Word_Count(record.Message));
    for (int i = 0; i < word_count; ++i) {
      Kelm::Word w = record.Message.DATA[i];
      // Brings words with the top bit set down to the largest signed value: 0x80000001 becomes
      // 2147483647. Declare_Word holds its defaults to the same range.
      words[i] = (w & 0x80000000u) ? 2147483647u : w;
    }
  }
  static B::Binding binding;
  B::Bind(Table, text, record.Cap_Count, words, word_count, items, binding);
  // Thrown before the record is rearranged or an unused cap is deleted.
  if (binding.Status != B::Binding_Status::BOUND) throw Kelm::Last_Chance::Failed(B::Message(Table, text, binding));

  const int received_caps = record.Cap_Count;
  for (int c = 0; c < received_caps && c < Max_Caps; ++c)
    if (binding.Unused_Caps[c]) SC::Delete_Cap(record.Caps[c]);
  Capability received[Max_Caps];
  // The loop below writes slots while it reads by source, so it needs a copy: with source 0 going
  // to slot 1 and source 1 to slot 0, working in place would lose one of them.
  std::memcpy(received, record.Caps, sizeof received);

  // Slots and words that no declaration fills then read as 0.
  std::memset(record.Caps, 0, sizeof record.Caps);
  record.Cap_Count = 0;
  std::memset(record.Words, 0, sizeof record.Words);
  const int count = B::Declaration_Count(Table);
  for (int d = 1; d <= count; ++d) {
    const Declaration_Values& v = Values[d - 1];
    const B::Bound_Entry& e = binding.Entries[d - 1];
    switch (B::Kind_Of(Table, d)) {
      case LM::Entry_Kind::WORD_ENTRY:
        // The Declare functions refuse negative indexes; the upper limit is checked here, when the
        // launch is bound.
        if (v.Position < 0 || v.Position > 7) throw Constraint_Error("a word declaration's index is above 7");
        record.Words[v.Position] = e.Bound ? words[e.Source] : v.Default;
        break;
      case LM::Entry_Kind::LIST_ENTRY:
        if (v.Count_Word < 0 || v.Count_Word > 7) throw Constraint_Error("a list's count word is above 7");
        // Text_List takes its count from this word, so an unbound list reads as empty.
        record.Words[v.Count_Word] = e.Bound ? static_cast<Kelm::Word>(e.Count) : 0;
        break;
      case LM::Entry_Kind::CAP_ENTRY:
        if (e.Bound) {
          record.Caps[v.Position] = received[e.Source];
          Bound_Caps[d - 1] = received[e.Source];
        }
        // Counts up to the highest declared slot, bound or not: declaring slots 0 and 2 gives 3,
        // and slot 1 reads as 0.
        if (record.Cap_Count < v.Position + 1) record.Cap_Count = v.Position + 1;
        break;
      case LM::Entry_Kind::STRING_ENTRY:
        // Texts are laid out by the item loops below, which need them in order of item number.
        break;
    }
  }

  // Items carry no number of their own; their place in the buffer is their number. They are
  // therefore appended in rising order of declared position, whatever the order of the
  // declarations.
  record.Items_Length = 0;
  int highest = 0;
  for (int d = 1; d <= count; ++d) {
    LM::Entry_Kind kind = B::Kind_Of(Table, d);
    if ((kind == LM::Entry_Kind::STRING_ENTRY || kind == LM::Entry_Kind::LIST_ENTRY) && Values[d - 1].Position > highest)
      highest = Values[d - 1].Position;
  }
  for (int l = 1; l <= highest; ++l) {
    for (int d = 1; d <= count; ++d) {
      const Declaration_Values& v = Values[d - 1];
      const B::Bound_Entry& e = binding.Entries[d - 1];
      // Words and caps can have the same Position as an item, so the kind is tested as well.
      if (v.Position != l) continue;
      LM::Entry_Kind kind = B::Kind_Of(Table, d);
      if (kind == LM::Entry_Kind::STRING_ENTRY) {
        if (e.Bound) {
          Append_Item(record.Items, record.Items_Length, Received_Item(e.Source));
        } else {
          // The default takes the missing text's place, so that later items keep their numbers. A
          // default "abc" declared first has the range 1 .. 3: offset 0, length 3.
          Append_Item(record.Items, record.Items_Length,
                      std::string_view(Defaults + v.Default_First - 1, v.Default_Last + 1 - v.Default_First));
        }
      } else if (kind == LM::Entry_Kind::LIST_ENTRY && e.Bound) {
        // A bound list is a run of consecutive received items starting at Source. It adds as many
        // items as it has elements, so an item numbered after the list moves with its length.
        for (int k = 0; k < e.Count; ++k) Append_Item(record.Items, record.Items_Length, Received_Item(e.Source + k));
      }
    }
  }
}

bool Same_Role(std::string_view a, std::string_view b) { return B::Same_Name(a, b); }

}  // namespace

void Declare_Cap(std::string_view name, int slot, bool required) {
  // Slots index the Caps array of the launch record, hence the limit of Max_Caps.
  if (slot < 0 || slot >= Max_Caps) throw Constraint_Error("too many caps declared");
  Add(LM::Entry_Kind::CAP_ENTRY, name, required, {slot, 0, 0, 1, 0});
}

void Declare_Word(std::string_view name, int index, Kelm::Word default_value) {
  Require(index >= 0, "Kelm.Command_Line.Launch.Declare_Word: a negative word index");
  // Defaults keep to the range that Bind allows for received words.
  Require(default_value <= 0x7FFFFFFFu, "Kelm.Command_Line.Launch.Declare_Word: a negative default");
  Add(LM::Entry_Kind::WORD_ENTRY, name, false, {index, 0, default_value, 1, 0});
}

void Declare_Boolean(std::string_view name, int index, bool default_value) {
  Require(index >= 0, "Kelm.Command_Line.Launch.Declare_Boolean: a negative word index");
  // A boolean is declared as a word of 0 or 1; Boolean_Word reads a value other than 0 as true.
  Add(LM::Entry_Kind::WORD_ENTRY, name, false, {index, 0, default_value ? 1u : 0u, 1, 0});
}

void Declare_Required_Word(std::string_view name, int index) {
  Require(index >= 0, "Kelm.Command_Line.Launch.Declare_Required_Word: a negative word index");
  Add(LM::Entry_Kind::WORD_ENTRY, name, true, {index, 0, 0, 1, 0});
}

void Declare_Text_Item(std::string_view name, int item, std::string_view default_text) {
  Require(item >= 1, "Kelm.Command_Line.Launch.Declare_Text_Item: an item number below 1");
  if (Defaults_Used + default_text.size() > Defaults_Size) throw Constraint_Error("string defaults too long");
  // If two characters are in use, the default "xyz" gets the range 3 .. 5, counted from 1.
  Declaration_Values v{item, 0, 0, Defaults_Used + 1, Defaults_Used + default_text.size()};
  // The declaration table may refuse: only then is the default's room kept.
  Add(LM::Entry_Kind::STRING_ENTRY, name, false, v);
  if (!default_text.empty()) std::memcpy(Defaults + Defaults_Used, default_text.data(), default_text.size());
  Defaults_Used += default_text.size();
}

void Declare_Required_Text_Item(std::string_view name, int item) {
  Require(item >= 1, "Kelm.Command_Line.Launch.Declare_Required_Text_Item: an item number below 1");
  Add(LM::Entry_Kind::STRING_ENTRY, name, true, {item, 0, 0, 1, 0});
}

// A list is not required: when the launch does not give it, its count word is 0.
void Declare_List(std::string_view name, int first_item, int count_word) {
  Require(first_item >= 1, "Kelm.Command_Line.Launch.Declare_List: an item number below 1");
  Require(count_word >= 0, "Kelm.Command_Line.Launch.Declare_List: a negative word index");
  Add(LM::Entry_Kind::LIST_ENTRY, name, false, {first_item, count_word, 0, 1, 0});
}

// Collects the launch, which may come in several parts, keeps the means to reply and then binds.
// Declarations have to be made before this call, because Bind works from the table as it stands.
void Receive_Launch(Launch_Record& record) {
  Kelm::Standard_Streams::Set(0, 0, 0);
  // Reset once, before the loop, since the caps of successive parts are added up.
  record.Cap_Count = 0;
  bool overflow = false;
  for (;;) {
    SC::Initialize_Receive(record.Message, 2);
    SC::Expect_Buffer(record.Message);
    SC::Receive_Words(record.Message, 8);
    // One call carries at most four caps, so a launch with more of them needs several parts.
    SC::Receive_Caps(record.Message, 4);
    SC::Invoke_Capability(record.Message);
    if (Kelm::Invocation::Has_Flag(record.Message, Invocation_Flag::SEND_CAPS)) {
      const unsigned n = Kelm::Invocation::Sent_Cap_Count(record.Message);
      for (unsigned i = 0; i < n; ++i) {
        if (record.Cap_Count < Max_Caps) {
          record.Caps[record.Cap_Count++] = record.Message.CAPS[i];
        } else {
          SC::Delete_Cap(record.Message.CAPS[i]);
          // Noted rather than thrown: the reply cap is not kept yet, so a failure here could not
          // be reported to the launcher.
          overflow = true;
        }
      }
    }
    // The next receive reuses the same message record, so the words and buffer that count are
    // those of the last part.
    if (!Kelm::Invocation::Has_Flag(record.Message, Invocation_Flag::CONTINUED)) break;
    Invocation_Record answer;
    // An answer without words or caps acknowledges the part; the loop then waits for the next one.
    SC::Initialize_Reply(answer, record.Message.REPLY_CAP);
    SC::Invoke_Capability(answer);
  }
  // Cleared so that a launch without a buffer leaves no text or reply address from an earlier one.
  Received_Length = 0;
  Reply_Buffer_Address = 0;
  Reply_Buffer_Length = 0;
  if (Kelm::Invocation::Has_Flag(record.Message, Invocation_Flag::SEND_BUFFER)) {
    std::size_t length = record.Message.BUFFER_LENGTH > 0 ? static_cast<std::size_t>(record.Message.BUFFER_LENGTH) : 0;
    if (length > Received_Size) length = Received_Size;
    const std::uint8_t* from =
        reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(record.Message.BUFFER_ADDRESS));
    if (from != nullptr && length > 0) std::memcpy(Received_Text, from, length);
    else length = 0;
    Received_Length = length;
    if (Kelm::Invocation::Has_Flag(record.Message, Invocation_Flag::WRITABLE_BUFFER) && from != nullptr) {
      Reply_Buffer_Address = record.Message.BUFFER_ADDRESS;
      // The full length, not the one cut to Received_Size, because replies are written to the
      // launcher's buffer itself.
      Reply_Buffer_Length = record.Message.BUFFER_LENGTH > 0 ? static_cast<std::size_t>(record.Message.BUFFER_LENGTH) : 0;
    }
  }
  Kept_Reply_Cap = record.Message.REPLY_CAP;
  // Installed before the two steps below that can fail, so that an uncaught failure in them still
  // has a handler that answers the launcher.
  if (Kept_Reply_Cap != 0) Kelm::Last_Chance::Set_Handler(Last_Chance_Reply);
  if (overflow) throw Kelm::Last_Chance::Failed("the launch call has more than 64 caps");
  Bind(record);
}

// A slot past the record's count gives 0, the same as a declared cap that was not bound; a
// negative slot is an error.
Capability Cap(const Launch_Record& record, int slot) {
  if (slot < 0) throw Constraint_Error("a negative capability slot");
  if (slot >= record.Cap_Count) return 0;
  if (slot >= Max_Caps) throw Constraint_Error("a capability slot above 63");
  return record.Caps[slot];
}

Kelm::Word Word(const Launch_Record& record, int index) {
  if (index < 0 || index > 7) throw Constraint_Error("a word index outside 0 .. 7");
  return record.Words[index];
}

bool Boolean_Word(const Launch_Record& record, int index) { return Word(record, index) != 0; }

std::string Text_Item(const Launch_Record& record, int n) {
  Require(n >= 1, "Kelm.Command_Line.Launch.Text_Item: an item number below 1");
  // Treats item n as a list of one, so a number past the last item gives the empty text.
  return Items::Item(Items::Item_List{record.Items, record.Items_Length, n, 1}, 1);
}

Items::Item_List Text_List(const Launch_Record& record, int first, int count_word) {
  Require(first >= 1, "Kelm.Command_Line.Launch.Text_List: an item number below 1");
  // The list is a view: it points into the record's item buffer, so the record has to outlive it.
  return Items::Item_List{record.Items, record.Items_Length, first, static_cast<int>(Word(record, count_word))};
}

// Binds the cap in a slot to a role of the process. The standard streams and the clock are handled
// here, and other names go to Kelm::Paths. Standard streams are set even when the cap is 0.
void Bind_Role(const Launch_Record& record, std::string_view role, int slot) {
  Capability cap = Cap(record, slot);
  if (Same_Role(role, "Streams.Standard_Input")) {
    Kelm::Standard_Streams::Set_Standard_Input(cap);
  } else if (Same_Role(role, "Streams.Standard_Output")) {
    Kelm::Standard_Streams::Set_Standard_Output(cap);
  } else if (Same_Role(role, "Streams.Standard_Error")) {
    Kelm::Standard_Streams::Set_Standard_Error(cap);
  } else if (Same_Role(role, "Time.Clock_Service")) {
    // Without a cap the clock stays unopened, so a later reading fails its open check instead of
    // calling through an empty capability.
    if (cap != 0) Kelm::Clock::Open(cap);
  } else {
    Kelm::Paths::Bind_Role(role, cap);
  }
}

void Bind_Standard_Input(const Launch_Record& record, int slot) {
  Kelm::Standard_Streams::Set_Standard_Input(Cap(record, slot));
}
void Bind_Standard_Output(const Launch_Record& record, int slot) {
  Kelm::Standard_Streams::Set_Standard_Output(Cap(record, slot));
}
void Bind_Standard_Error(const Launch_Record& record, int slot) {
  Kelm::Standard_Streams::Set_Standard_Error(Cap(record, slot));
}

void Bind_Library(const Launch_Record& record, std::string_view package_name, int slot) {
  Kelm::Paths::Bind_Library(package_name, Cap(record, slot));
}

void Set_Arguments(std::string_view command_name, const Items::Item_List& list) {
  Kelm::Command_Arguments::Set_Command_Name(command_name);
  // Arguments are appended to those already held, while the command name is replaced; a second
  // call therefore extends the list.
  for (int k = 1; k <= list.Count; ++k) Kelm::Command_Arguments::Add_Argument(Items::Item(list, k));
}

int Declaration_Count() { return B::Declaration_Count(Table); }

std::string Declaration_Name(int n) {
  Require(n >= 1 && n <= Declaration_Count(), "Kelm.Command_Line.Launch.Declaration_Name: no such declaration");
  return std::string(B::Name_Of(Table, n));
}

// n is the number of a declaration, not a slot. The result is 0 for other kinds and for a cap that
// was not bound.
Capability Declared_Cap(int n) {
  Require(n >= 1 && n <= Declaration_Count(), "Kelm.Command_Line.Launch.Declared_Cap: no such declaration");
  return B::Kind_Of(Table, n) == LM::Entry_Kind::CAP_ENTRY ? Bound_Caps[n - 1] : 0;
}

Declaration_Info Declaration(int n) {
  Require(n >= 1 && n <= Declaration_Count(), "Kelm.Command_Line.Launch.Declaration: no such declaration");
  const Declaration_Values& v = Values[n - 1];
  Declaration_Info info;
  // The enumeration's value is the index into Kind_Letters, so their orders have to agree.
  info.Kind = LM::Kind_Letters[static_cast<std::size_t>(B::Kind_Of(Table, n))];
  info.Name = std::string(B::Name_Of(Table, n));
  info.Required = B::Required_Of(Table, n);
  info.Position = v.Position;
  info.Count_Word = v.Count_Word;
  info.Default = v.Default;
  // For a declaration without a default text the range 1 .. 0 gives length 0.
  info.Default_Text = std::string(Defaults + v.Default_First - 1, v.Default_Last + 1 - v.Default_First);
  return info;
}

Capability Reply_Cap() { return Kept_Reply_Cap; }

// Word 0 is refused because the reply functions send the outcome there; an index above 7 is
// ignored.
void Set_Reply_Word(Launch_Record& record, int index, Kelm::Word value) {
  if (index <= 0) throw Constraint_Error("reply word 0 is the exit status");
  if (index > 7) return;
  record.Reply_Words[index] = value;
  // The reply sends words 1 up to the highest one set. Setting word 3 alone sends 1 and 2 as well,
  // with the values the record holds.
  if (record.Reply_Word_Last < index) record.Reply_Word_Last = index;
}

void Set_Reply_Boolean(Launch_Record& record, int index, bool value) { Set_Reply_Word(record, index, value ? 1 : 0); }

void Set_Reply_Cap(Launch_Record& record, int index, Capability cap) {
  if (index < 0) throw Constraint_Error("a negative reply cap index");
  if (index > 3) return;
  record.Reply_Caps[index] = cap;
  // As with words, lower caps go along: setting index 2 alone makes the count 3.
  if (record.Reply_Cap_Count < index + 1) record.Reply_Cap_Count = index + 1;
}

void Add_Reply_Item(Launch_Record& record, std::string_view text) {
  // The text stays in the record until Reply_Exit_Status reports success; failure replies don't
  // carry these items.
  Append_Item(record.Reply_Items, record.Reply_Items_Length, text);
}

namespace {

// Flushes standard output and error: the text of the first failure, or
// nothing. The streams carry what the program wrote, no line end added.
std::string Flush_Standard_Streams() {
  namespace Crtl = Kelm::Crtl;
  std::string failure;
  // Standard error is flushed even after standard output has failed, but the first failure is the
  // one returned.
  for (Crtl::Stream s : {Crtl::Stdout(), Crtl::Stderr()}) {
    bool flushed = false;
    try {
      flushed = Crtl::fflush(s) == 0;
    } catch (const std::exception&) {
    }
    if (!flushed && failure.empty())
      failure = s == Crtl::Stdout() ? Last_Chance::Standard_Output_Write_Failed : Last_Chance::Standard_Error_Write_Failed;
  }
  return failure;
}

// Exceptions are dropped so that a file that can't be released does not prevent the reply that
// follows.
void Release_Files() {
  try {
    Kelm::File_Streams::Release_All();
  } catch (const std::exception&) {
  }
}

}  // namespace

// Ignores flush failures; a caller that must report them uses Reply_Exit_Status instead.
void Finish_Standard_Output() {
  (void)Flush_Standard_Streams();
  Release_Files();
}

// Answers with word 0 set to 1. When there is a text and a buffer for it, the text goes into the
// launcher's buffer and word 1 gives its length.
void Send_Failure(std::string_view text) {
  if (Kept_Reply_Cap == 0) return;
  Invocation_Record reply;
  SC::Initialize_Reply(reply, Kept_Reply_Cap);
  SC::Send_Word(reply, 1);
  if (!text.empty() && Reply_Buffer_Length > 0) {
    // A text of 200 bytes for a buffer of 80 is cut to 80, and word 1 says 80.
    std::size_t n = text.size() < Reply_Buffer_Length ? text.size() : Reply_Buffer_Length;
    std::memcpy(Launcher_Buffer(), text.data(), n);
    SC::Send_Word(reply, static_cast<Kelm::Word>(n));
  }
  // Cleared before the call: if the call throws and the last-chance handler runs, no second reply
  // is tried.
  Kept_Reply_Cap = 0;
  SC::Invoke_Capability(reply);
}

// Ends a run with one reply. A failed flush takes precedence over the exit status, a status other
// than 0 is reported as a failure text, and the record's reply values are sent when neither
// applies.
void Reply_Exit_Status(Launch_Record& record) {
  if (Kept_Reply_Cap == 0) return;
  // Output that could not be written fails the run, wherever it was held.
  const std::string failure = Flush_Standard_Streams();
  Release_Files();
  if (!failure.empty()) {
    Send_Failure(failure);
    return;
  }
  int status = Kelm::Command_Arguments::Exit_Status();
  if (status != 0) {
    // The status travels in the text; word 0 is 1 whatever its value.
    Send_Failure("exit status" + Kelm::Image(status));
    return;
  }
  Invocation_Record reply;
  SC::Initialize_Reply(reply, Kept_Reply_Cap);
  SC::Send_Word(reply, 0);
  // Words are sent in order after word 0, so each arrives at the index it was set under.
  for (int i = 1; i <= record.Reply_Word_Last; ++i) SC::Send_Word(reply, record.Reply_Words[i]);
  for (int i = 0; i < record.Reply_Cap_Count; ++i) SC::Send_Cap(reply, record.Reply_Caps[i]);
  // Items are copied whole or not at all, unlike a failure text, which may be cut.
  if (record.Reply_Items_Length > 0 && record.Reply_Items_Length <= Reply_Buffer_Length)
    std::memcpy(Launcher_Buffer(), record.Reply_Items, record.Reply_Items_Length);
  Kept_Reply_Cap = 0;
  SC::Invoke_Capability(reply);
}

void Reply_Failure(std::string_view text) {
  // Comes before the reply, so that the program's output and files are dealt with while the
  // launcher still waits.
  Finish_Standard_Output();
  Send_Failure(text);
}

// The handler that Receive_Launch installs. Unlike Reply_Failure it does not flush the standard
// streams, and after a reply has been sent it just releases the files.
void Last_Chance_Reply(std::string_view text) {
  try {
    Kelm::File_Streams::Release_All();
  } catch (const std::exception&) {
  }
  Send_Failure(text);
}

}  // namespace Kelm::Command_Line::Launch
