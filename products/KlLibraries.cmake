# Target helpers for the product's libraries and their test doubles.

# A code library whose exports are undecorated standard-call names listed in
# a .def file; the file name carries no "lib" prefix.
function(kl_stdcall_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;DEF" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES} ${ARG_DEF})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${ARG_OUTPUT_NAME})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
endfunction()

# A resource-only library: no code, no entry point, no runtime. Bitmaps named
# in the .rc file are looked up in the INCLUDES folders.
function(kl_resource_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;RC" "DEFINES;INCLUDES" ${ARGN})
  add_library(${target} SHARED ${ARG_RC})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${ARG_OUTPUT_NAME} LINKER_LANGUAGE C)
  target_compile_definitions(${target} PRIVATE ${ARG_DEFINES})
  target_include_directories(${target} PRIVATE ${ARG_INCLUDES})
  target_link_options(${target} PRIVATE -nostdlib -Wl,-e,0)
endfunction()
