# The browser build: engine, services, game, the portable platform code, the automation
# protocol, the renderer, the shared app host and client, the browser platform and the web apps,
# compiled with emscripten. Tests,
# benchmarks, SQLite, curl and SDL have no place here.
set(STRATA_TESTS OFF)
set(STRATA_BENCH OFF)
set(STRATA_DESKTOP OFF)
# The page is the client's window: the shared client code (apps/client) is built for it.
strata_optional(client ON)

# The header-only libraries come from the host's /usr/include, but that folder itself must stay
# off the search path (its C library headers would shadow emscripten's): link just those folders.
set(STRATA_WEB_SYSINCLUDE ${CMAKE_BINARY_DIR}/sysinclude)
file(MAKE_DIRECTORY ${STRATA_WEB_SYSINCLUDE})
foreach(lib nlohmann glm fmt date tweeny stb)
  if(NOT EXISTS ${STRATA_WEB_SYSINCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${STRATA_WEB_SYSINCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()

find_package(Threads REQUIRED)

# emscripten's JavaScript optimiser needs Debian's acorn, which node finds only through NODE_PATH;
# set it for every link so a plain `ninja -C build/web` works too.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

add_library(strata_headers INTERFACE)
target_include_directories(strata_headers INTERFACE ${CMAKE_SOURCE_DIR})
target_include_directories(strata_headers SYSTEM INTERFACE ${STRATA_WEB_SYSINCLUDE})
target_compile_definitions(strata_headers INTERFACE GLM_FORCE_CXX17 GLM_ENABLE_EXPERIMENTAL FMT_HEADER_ONLY)
# The game catches exceptions (bad content, protocol errors), so they must be caught here too.
# WebAssembly's own exceptions, not emscripten's JavaScript emulation: with the emulation every
# call that might throw inside a try block leaves the module through a JavaScript trampoline,
# and the frame loop guards each component's update that way (the hour ran 2.4 times as long
# as native with it, 1.7 times without, and the .wasm is a seventh smaller). Every browser
# that runs WebGL 2 and node from 17 on have them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Sign extension and bulk memory as single instructions (memcpy and memset of unknown size become
# memory.copy and memory.fill): every browser with WebAssembly exceptions has both, and neither
# changes a result.
add_compile_options(-msign-ext -mbulk-memory)
add_link_options(-msign-ext -mbulk-memory)

# The library's coroutines are still the experimental ones; they behave the same.
target_compile_options(strata_headers INTERFACE -Wno-deprecated-experimental-coroutine)

# WebGL 2 is emscripten's GLES 3; its GL library is linked by the flags of the page's target.
set(STRATA_GLES_LIB GL)

add_subdirectory(engine)
add_subdirectory(services)
add_subdirectory(game)
add_subdirectory(platform/portable)
add_subdirectory(automation)
add_subdirectory(render)
add_subdirectory(platform/web)
add_subdirectory(apps/common)
add_subdirectory(apps/client)
add_subdirectory(apps/strata-web)
add_subdirectory(tests/determinism)
add_subdirectory(bench/hour)
add_subdirectory(bench/money)

# Every program of the build compares bytes with the word-wise memcmp (platform/web/ByteCompare.cpp).
foreach(program strata-web strata-hour strata-determinism strata-money-bands)
  target_link_libraries(${program} PRIVATE platform_web_memcmp)
endforeach()

# Sources that share helper names in their unnamed namespaces are compiled on their own.
function(strata_web_unity_apart target)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
if(CMAKE_UNITY_BUILD)
  strata_web_unity_apart(engine_text engine/text/DateText.cpp)
  strata_web_unity_apart(game game/boosters/OfflineBonusManager.cpp game/boosters/PermanentEarningTimer.cpp)
  strata_web_unity_apart(render render/MeshFactory.cpp)
endif()

# Targets built file by file even in a unity build: scripts/web-build names the ones whose unity
# files clashed, so a new clash costs one target's unity files, not the whole build.
set(STRATA_WEB_UNITY_OFF "" CACHE STRING "Targets built file by file in a unity build")
foreach(target ${STRATA_WEB_UNITY_OFF})
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endif()
endforeach()
