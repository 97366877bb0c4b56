# strata_subdirs(<folder>...): adds the listed folders, in the order given. A listed folder
# without a CMakeLists.txt stops the configure, so a typo or a folder that is not there yet can
# never build green. A new folder joins the list of its parent on a line of its own.
function(strata_subdirs)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "strata_subdirs: ${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt (a typo, or a folder not in the tree)")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
