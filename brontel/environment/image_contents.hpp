// What one module image file says about its module: its entries, read and
// judged (valid, current, module hash, imports), and applied to a fresh
// module environment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/environment_abstraction.hpp"
#include "brontel/environment/image_entries.hpp"

namespace Brontel::Images {

using String_Vectors = std::vector<std::string>;
using Byte_Vectors = std::vector<Byte_Array>;

// A value: copies are deep. Reading never fails loudly: a missing, unreadable
// or damaged image, or one without a header of this format, leaves it not
// valid, and the module is compiled from its source.
class Contents {
 public:
  Contents() = default;
  Contents(const Contents&) = default;
  Contents& operator=(const Contents&) = default;
  virtual ~Contents() = default;

  // Replaces everything by what the image file at the path holds; never
  // raises. Any error ends in the empty contents, entries read before it
  // dropped too.
  virtual void Load(std::string_view path);
  virtual bool Is_Valid() const { return Valid; }
  // Whether the source exists and its key, computed now, equals the recorded
  // one byte for byte; False on any error. Requires Is_Valid.
  virtual bool Is_Current(std::string_view source) const;
  // Requires Is_Valid.
  virtual std::uint64_t Module_Hash() const;
  // A new array of copies of the recorded imports, in order. Requires Is_Valid.
  virtual Import_Array Imports() const;
  // Installs the image's exports, schemes, data types, classes, instances,
  // fixities, synonyms and foreign exports in the environment; requires
  // Is_Valid. The first error leaves it with its exception, and what was
  // installed stays: the caller drops that environment and compiles the
  // module from its source.
  virtual void Apply(Environment::Abstraction& env) const;

  // Adds one entry that the image reader reports; decodes it when it is a
  // header of this format. Its errors leave it (Load empties the contents).
  void Read_Entry(const std::string& name, const Byte_Array& bytes);

  // The components. A header of this format was decoded.
  bool Valid = false;
  // The recorded source key, one character per byte.
  std::string Source;
  std::uint64_t Module_Hash_Field = 0;
  Import_Vectors Imports_Field;
  // Every entry in the reader's order; Bytes(I) belongs to Names(I).
  String_Vectors Names;
  Byte_Vectors Bytes;
};

// The parts of Apply, each reading one entry from its first byte.
void Apply_Header(const Byte_Array& bytes, Environment::Abstraction& env);
void Apply_Fixities(const Byte_Array& bytes, Environment::Abstraction& env);
void Apply_Synonyms(const Byte_Array& bytes, Environment::Abstraction& env);
void Apply_Foreign_Exports(const Byte_Array& bytes, Environment::Abstraction& env);

}  // namespace Brontel::Images
