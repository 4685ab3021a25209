// The image cache's paths and its pruning, and the image beside a source.
#include "brontel/environment/image_cache.hpp"

#include <algorithm>

#include "brontel/environment/image_contents.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/source_records.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Images {

namespace {

// Works out where module images are stored and trims a module's cache directory. The directory and
// the build identity belong to the compilation state; the setters replace them, and the path
// functions read them at the time of the call, so a change affects paths asked for later.
// Cache_Path computes the source's key and leaves the rest to Cache_Path_Of_Key. Is_Current_Image
// and Prune_Cache use neither value and work on the paths they are given.
struct Cache_Folder {
  std::string Directory;
};

std::string& The_Cache_Directory() { return Compilation::Current_Part<Cache_Folder>().Directory; }

// The identity the state's images are made and read under: this build's,
// unless a test says it is another's.
struct Build_Identity_Part {
  std::string Identity{Built_Identity};
};

std::string& The_Build_Identity() { return Compilation::Current_Part<Build_Identity_Part>().Identity; }

std::string Hash_Digits(std::uint64_t hash) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text(16, '0');
  // The lowest four bits go to the rightmost place, and unused places stay '0', so the name has a
  // fixed width: 0x1f gives fourteen zeros and then "1f".
  for (int i = 0; i < 16; ++i) text[static_cast<std::size_t>(15 - i)] = Digits[(hash >> (4 * i)) & 15];
  return text;
}

}  // namespace

std::string Build_Identity() { return The_Build_Identity(); }

void Set_Build_Identity(std::string_view identity) {
  The_Build_Identity() = identity.empty() ? std::string(Built_Identity) : std::string(identity);
}

void Set_Cache_Directory(std::string_view directory) { The_Cache_Directory() = directory; }

std::string Cache_Directory() { return The_Cache_Directory(); }

std::string Cache_Path_Of_Key(std::string_view module, const Byte_Buffers::Byte_Array& source_key) {
  const std::string directory = Cache_Directory();
  if (directory.empty()) return {};
  // Tested after the return above, so without a cache directory even a bad module name gives the
  // empty path and no error.
  if (module.empty() || module == "." || module == "..")
    throw Kelm::Name_Error("'" + std::string(module) + "' is not a simple name");
  // The key's hash is the starting value for hashing the identity, so a change in either one leads
  // to another file name.
  const std::uint64_t hash = Source_Records::Hash_Text(
      Source_Records::Hash_Bytes(Source_Records::Offset_Basis, source_key), The_Build_Identity());
  return Kelm::Directories::Compose(Kelm::Directories::Compose(directory, module), Hash_Digits(hash), "vrnx");
}

std::string Cache_Path(std::string_view module, std::string_view source) {
  // Asked first so that without a cache no key is computed and none of its errors can arise.
  if (Cache_Directory().empty()) return {};
  return Cache_Path_Of_Key(module, Source_Records::Source_Key(source));
}

std::string Source_Image_Path(std::string_view source) {
  const std::string directory = Kelm::Directories::Containing_Directory(Kelm::Directories::Full_Name(source));
  return Kelm::Directories::Compose(directory, Kelm::Directories::Base_Name(source), "vrnx");
}

bool Is_Current_Image(std::string_view path, std::string_view source) {
  Contents contents;
  contents.Load(path);
  // Is_Current requires a valid image, so the order of the two tests matters.
  return contents.Is_Valid() && contents.Is_Current(source);
}

void Prune_Cache(std::string_view directory, std::string_view kept) {
  try {
    // The names are collected and the search ended before anything is deleted, so the directory
    // does not change under the search.
    Image_Entry_Vectors entries;
    {
      Kelm::Directories::Search_Type search;
      Kelm::Directories::Start_Search(search, directory, "*.vrnx",
                                      Kelm::Directories::Only({Kelm::Directories::File_Kind::ORDINARY_FILE}));
      while (Kelm::Directories::More_Entries(search)) {
        Kelm::Directories::Directory_Entry_Type entry;
        Kelm::Directories::Get_Next_Entry(search, entry);
        entries.push_back({Kelm::Directories::Full_Name(entry), Kelm::Directories::Modification_Time(entry)});
      }
      Kelm::Directories::End_Search(search);
    }
    if (entries.size() <= Kept_Images) return;
    std::sort(entries.begin(), entries.end(),
              [](const Image_Entry& left, const Image_Entry& right) { return left.Time > right.Time; });
    const std::string kept_name = kept.empty() ? std::string() : Kelm::Directories::Full_Name(kept);
    // Newest first, indexes 0 to 7 stay. Of ten files, 8 and 9 are candidates; if the kept image
    // is one of them, perhaps because times are equal, nine files remain. Both names are full
    // names, so they compare as text.
    for (std::size_t i = Kept_Images; i < entries.size(); ++i)
      if (entries[i].Name != kept_name) Kelm::Directories::Delete_File(entries[i].Name);
  } catch (...) {
    // Pruning is housekeeping: whatever stops it leaves the rest in place.
  }
}

}  // namespace Brontel::Images
