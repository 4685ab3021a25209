// Where module images lie: beside an installed library module's source, or
// in the image cache, one directory per module holding one file per version
// of its source and build, named by the hash of the source's key and the
// build's identity; the build's identity; and the pruning of
// a module's cache directory to its eight newest images.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/foundations/byte_buffers.hpp"
#include "kelm/runtime/directories.hpp"

namespace Brontel::Images {

// The images a cache directory keeps after pruning.
inline constexpr std::size_t Kept_Images = 8;

// What pruning knows of one cached image file.
struct Image_Entry {
  std::string Name;  // full name
  Kelm::Directories::Time Time;
};
using Image_Entry_Vectors = std::vector<Image_Entry>;

// The build's identity, fixed when it is built from the digest of its
// sources (build_identity.cmake). It is part of every module's identity and
// of its cache file's name, so that an image another build made, whose
// primitives, translation or Prelude may differ, is never taken for one of
// this build's.
extern const char Built_Identity[];
std::string Build_Identity();
// Stands for another build in the tests' compilation state; the empty
// identity restores the built one.
void Set_Build_Identity(std::string_view identity);

// The cache directory of the compilation state; empty (the start) means no
// cache.
void Set_Cache_Directory(std::string_view directory);
std::string Cache_Directory();

// The cache directory, the module's name, the digits of the FNV-1a 64 hash
// of the source's key followed by the build's identity, and ".vrnx"; empty when there is no cache directory. The source's key is
// computed now; what that raises passes on. A module name that is not one
// simple name (a '/', ".", "..", empty) is a name error, so that no name
// reaches outside the cache.
std::string Cache_Path(std::string_view module, std::string_view source);
// The same for a key already computed (the one of the bytes compiled).
std::string Cache_Path_Of_Key(std::string_view module, const Byte_Buffers::Byte_Array& source_key);
// The source's directory, its base name and ".vrnx".
std::string Source_Image_Path(std::string_view source);
// Whether the file holds a valid module image that is current for the
// source; never raises.
bool Is_Current_Image(std::string_view path, std::string_view source);
// Deletes all but the eight newest "*.vrnx" ordinary files of the directory,
// never the file KEPT (the full name of the image just written, when there is
// one); never raises: any error ends the pruning where it is. Another run may
// have chosen a deleted image: it holds the bytes it read, or, when it comes
// too late, finds no image and compiles the module.
void Prune_Cache(std::string_view directory, std::string_view kept = {});

}  // namespace Brontel::Images
