# Writes OUTPUT, a source defining the build's identity: a digest of every
# source file named in LIST (one name a line, relative to ROOT) and of its
# bytes. A build of other sources has another identity, and the module images
# it made are not taken for this build's. The file is rewritten only when the
# identity changes.
#   -DROOT=source tree -DLIST=file of names -DOUTPUT=file
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LIST} names)
set(all "")
foreach(name IN LISTS names)
  file(SHA256 ${ROOT}/${name} digest)
  string(APPEND all "${name} ${digest}\n")
endforeach()
string(SHA256 identity "${all}")
string(SUBSTRING ${identity} 0 32 identity)
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT
"// Written by build_identity.cmake: the digest of the sources this build was made from.
#include \"brontel/environment/image_cache.hpp\"

namespace Brontel::Images {

const char Built_Identity[] = \"@identity@\";

}  // namespace Brontel::Images
" @ONLY)
