# The layers of src/ as build targets. Each layer is a library made of one
# or more folders of src/ and links only the layers below it.
#
# A layer does not expose src/ as a whole: it exposes an include root of
# its own in the build tree, which holds links to the headers of its own
# folders and nothing else. A file sees the headers of its own layer and of
# the layers it links, so an include of a folder above fails to compile.
# Subfolders (platform/win32, uninstall/win32) are not part of their parent
# folder's root: they are layers of their own.

set(KL_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# Links the headers of src/FOLDER into the include root of LAYER.
function(kl_layer_headers layer folder)
  set(source ${PROJECT_SOURCE_DIR}/src/${folder})
  set(view ${KL_LAYER_ROOTS}/${layer}/${folder})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
  foreach(header ${headers})
    file(CREATE_LINK ${source}/${header} ${view}/${header} SYMBOLIC)
  endforeach()
endfunction()

# kl_layer(NAME [HEADERS_ONLY] FOLDERS folder... [LINKS layer...])
# A static library (an interface library for folders of headers alone);
# each folder's own CMakeLists.txt adds its sources to it.
function(kl_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "HEADERS_ONLY" "" "FOLDERS;LINKS")
  foreach(folder ${arg_FOLDERS})
    kl_layer_headers(${name} ${folder})
  endforeach()
  if(arg_HEADERS_ONLY)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${KL_LAYER_ROOTS}/${name})
    target_link_libraries(${name} INTERFACE ${arg_LINKS})
  else()
    add_library(${name} STATIC)
    target_include_directories(${name} PUBLIC ${KL_LAYER_ROOTS}/${name})
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
  endif()
endfunction()
