# The optional parts of the build: what a machine may lack, and so what may be left out.
#
#   renderer  the OpenGL ES renderer (libgles-dev), decided in render/
#   window    the SDL2 window, sound and input (libsdl2-dev), decided in platform/sdl/
#   client    the game in a window: the renderer and a window (the desktop's SDL2 one, or the
#             browser's), decided in the top-level CMakeLists.txt and in cmake/Web.cmake
#
# Benchmarks without Google Benchmark and the browser tests without emscripten, node or chromium
# are left out where they are looked for (the top-level CMakeLists.txt, tests/web/).
#
# The folder that looks for a dependency records the outcome once with strata_optional(). A
# folder that needs a part starts with strata_requires(<part>...), which leaves the rest of the
# folder out, with a status line saying why, when a part is missing; strata_have() asks without
# leaving. Both stop the configure on a part they do not know, so a misspelt name fails loudly
# instead of quietly dropping a folder.

# strata_optional(<part> <ON|OFF> [<why it is missing>])
function(strata_optional part have)
  set_property(GLOBAL APPEND PROPERTY STRATA_OPTIONAL_PARTS ${part})
  set_property(GLOBAL PROPERTY STRATA_HAVE_${part} ${have})
  set_property(GLOBAL PROPERTY STRATA_MISSING_${part} "${ARGN}")
endfunction()

# strata_have(<part> <variable>): sets the variable to ON or OFF.
function(strata_have part variable)
  get_property(known GLOBAL PROPERTY STRATA_OPTIONAL_PARTS)
  if(NOT part IN_LIST known)
    message(FATAL_ERROR "No optional part '${part}' (known: ${known}); see cmake/Optional.cmake")
  endif()
  get_property(have GLOBAL PROPERTY STRATA_HAVE_${part})
  if(have)
    set(${variable} ON PARENT_SCOPE)
  else()
    set(${variable} OFF PARENT_SCOPE)
  endif()
endfunction()

# strata_requires(<part>...): a macro, so that its return() leaves the calling CMakeLists.txt.
macro(strata_requires)
  foreach(_strata_part ${ARGN})
    strata_have(${_strata_part} _strata_have)
    if(NOT _strata_have)
      get_property(_strata_why GLOBAL PROPERTY STRATA_MISSING_${_strata_part})
      file(RELATIVE_PATH _strata_dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
      message(STATUS "${_strata_dir}: not built, no ${_strata_part} (${_strata_why})")
      return()
    endif()
  endforeach()
endmacro()
