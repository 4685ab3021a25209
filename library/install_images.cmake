# Installs the library's sources into LIBRARY and writes each module's image
# beside its source. One run of brontel compiles a main that imports every
# module, in a fresh package state over LIBRARY; the images it leaves in that
# state's cache are the modules' images.
#   -DBRONTEL=program -DSOURCES=modules folder -DLIBRARY=folder -DWORK=folder
file(REMOVE_RECURSE ${LIBRARY} ${WORK})
file(MAKE_DIRECTORY ${LIBRARY} ${WORK}/state ${WORK}/main)
# file(COPY) keeps the modification times.
file(COPY ${SOURCES} DESTINATION ${LIBRARY})
file(GLOB_RECURSE sources RELATIVE ${LIBRARY}/modules ${LIBRARY}/modules/*.hs)
set(main "module Main where\n")
set(modules "")
foreach(source IN LISTS sources)
  string(REGEX REPLACE "\\.hs$" "" stem ${source})
  string(REPLACE "/" "." module ${stem})
  list(APPEND modules ${module})
  if(NOT module STREQUAL "Prelude")
    string(APPEND main "import qualified ${module}\n")
  endif()
endforeach()
string(APPEND main "main :: IO ()\nmain = return ()\n")
file(WRITE ${WORK}/main/Main.hs "${main}")
execute_process(
  COMMAND ${BRONTEL} --library ${LIBRARY} --state ${WORK}/state -d ${WORK}/main -m Main.hs
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brontel could not compile the library (status ${status})")
endif()
foreach(source IN LISTS sources)
  string(REGEX REPLACE "\\.hs$" "" stem ${source})
  string(REPLACE "/" "." module ${stem})
  file(GLOB images ${WORK}/state/cache/${module}/*.vrnx)
  list(LENGTH images count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the module ${module} left ${count} images, not one")
  endif()
  file(COPY_FILE ${images} ${LIBRARY}/modules/${stem}.vrnx)
endforeach()
file(REMOVE_RECURSE ${WORK})
