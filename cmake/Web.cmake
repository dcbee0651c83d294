# The browser build (emcmake cmake ... -DBRIGADE_WEB_PREFIX=<libraries from scripts/web-deps.sh>):
# the same targets the desktop build finds on the system, made from the libraries built for
# WebAssembly, and the link settings of the page and of the tests run under node.
if(NOT BRIGADE_WEB_PREFIX OR NOT EXISTS "${BRIGADE_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "BRIGADE_WEB_PREFIX must name the folder scripts/web-deps.sh made (got '${BRIGADE_WEB_PREFIX}')")
endif()
set(_lib "${BRIGADE_WEB_PREFIX}/lib")
set(_inc "${BRIGADE_WEB_PREFIX}/include")

# C++ exceptions as WebAssembly exceptions everywhere; libc++ gaps filled by cmake/web/include.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/include/web_prelude.h")

function(brigade_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${A_LIBS}"
                                           INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}")
endfunction()

# Archives by path: a plain -lSDL2 would make emscripten fetch its own port instead.
brigade_web_library(PkgConfig::SDL2 INCLUDES "${_inc};${_inc}/SDL2" LIBS "${_lib}/libSDL2.a")
brigade_web_library(PkgConfig::BULLET INCLUDES "${_inc}/bullet"
  LIBS "${_lib}/libBulletDynamics.a;${_lib}/libBulletCollision.a;${_lib}/libLinearMath.a")
brigade_web_library(SQLite::SQLite3 INCLUDES "${_inc}" LIBS "${_lib}/libsqlite3.a")
brigade_web_library(PkgConfig::EPOXY)
add_library(brigade_web_stb STATIC "${CMAKE_SOURCE_DIR}/cmake/web/stb.c")
target_include_directories(brigade_web_stb SYSTEM PRIVATE "${_inc}")
brigade_web_library(PkgConfig::STB INCLUDES "${_inc}/stb;${_inc}" LIBS brigade_web_stb)
brigade_web_library(glm::glm INCLUDES "${_inc}")
brigade_web_library(nlohmann_json::nlohmann_json INCLUDES "${_inc}")
brigade_web_library(fmt::fmt INCLUDES "${_inc}" DEFINES "FMT_HEADER_ONLY")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# GoogleTest from the sources Debian installs, compiled like the rest.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
foreach(_t gtest gtest_main gmock)
  if(NOT TARGET GTest::${_t})
    add_library(GTest::${_t} ALIAS ${_t})
  endif()
endforeach()
set(GTest_FOUND TRUE)

# The page preloads the assets here (the font keeps its own path, so tests and page agree on it).
set(BRIGADE_WEB_ASSETS_DIR "/assets")

find_program(BRIGADE_PYTHON python3 REQUIRED)

# The data file carries the font cut down to the letters the game's texts draw (scripts/subset-font.py,
# run again whenever a text changes), under the full font's path. It needs a Python with fontTools.
foreach(_py "${BRIGADE_PYTHON}" /usr/bin/python3)
  execute_process(COMMAND "${_py}" -c "import fontTools.subset" RESULT_VARIABLE _no OUTPUT_QUIET ERROR_QUIET)
  if(_no EQUAL 0)
    set(BRIGADE_FONT_PYTHON "${_py}")
    break()
  endif()
endforeach()
if(NOT BRIGADE_FONT_PYTHON)
  message(FATAL_ERROR "No Python with fontTools to cut the font for the browser (scripts/install-deps.sh web installs it)")
endif()
file(GLOB_RECURSE _texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json" "${CMAKE_SOURCE_DIR}/assets/*.txt"
  "${CMAKE_SOURCE_DIR}/game/*.cpp" "${CMAKE_SOURCE_DIR}/game/*.h"
  "${CMAKE_SOURCE_DIR}/engine/ui/*.cpp" "${CMAKE_SOURCE_DIR}/engine/ui/*.h")
get_filename_component(_font_name "${BRIGADE_FONT_FILE}" NAME)
set(BRIGADE_WEB_FONT "${CMAKE_BINARY_DIR}/font/${_font_name}")
add_custom_command(OUTPUT "${BRIGADE_WEB_FONT}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/font"
  COMMAND "${BRIGADE_FONT_PYTHON}" -B "${CMAKE_SOURCE_DIR}/scripts/subset-font.py" "${BRIGADE_FONT_FILE}"
          "${BRIGADE_WEB_FONT}" "${CMAKE_SOURCE_DIR}"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/subset-font.py" "${BRIGADE_FONT_FILE}" ${_texts}
  COMMENT "Cutting the font down to the game's letters" VERBATIM)
add_custom_target(brigade_web_font DEPENDS "${BRIGADE_WEB_FONT}")

# A page: PAGE.html (web/shell.html), PAGE.js, PAGE.wasm and PAGE.data (assets and font). The game's
# runtime stays inside the one function PAGE.js defines and the page calls (Brigade), so no other
# script on the page finds its file system or its functions. A TEST page is the browser test's: it
# adds the hooks of app/WebHooks.cpp, Module.ccall to call them and Module.FS. The page players get
# is finished by scripts/web-release.py: its manifest, icons, service worker and compressed copies.
function(brigade_web_page target page)
  cmake_parse_arguments(A "TEST" "" "" ${ARGN})
  set(_web "${CMAKE_SOURCE_DIR}/web")
  add_dependencies(${target} brigade_web_font)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${page} SUFFIX ".html"
    LINK_DEPENDS "${BRIGADE_WEB_FONT};${_web}/shell.html;${_web}/saves.js;${_web}/sw.js;${_web}/manifest.webmanifest;${_web}/icons/icon-192.png;${_web}/icons/icon-512.png")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    -sMODULARIZE=1 -sEXPORT_NAME=Brigade
    -lidbfs.js -sMINIFY_HTML=0
    # SDL's audio resumes the page's audio context on the first touch through these.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json"
    "SHELL:--shell-file ${_web}/shell.html"
    "SHELL:--pre-js ${_web}/saves.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${BRIGADE_WEB_ASSETS_DIR}"
    "SHELL:--preload-file ${BRIGADE_WEB_FONT}@${BRIGADE_FONT_FILE}")
  if(A_TEST)
    target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/app/WebHooks.cpp")
    target_link_options(${target} PRIVATE "SHELL:-s EXPORTED_RUNTIME_METHODS=[ccall,FS]")
  else()
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND "${BRIGADE_PYTHON}" -B "${CMAKE_SOURCE_DIR}/scripts/web-release.py" "${CMAKE_BINARY_DIR}" ${page}
      VERBATIM)
  endif()
endfunction()

# Tests that need a GL context, a window or another process (death tests among them) stay with
# the desktop build.
function(brigade_web_test_sources var)
  set(_list ${${var}})
  list(FILTER _list EXCLUDE REGEX "/tests/(e2e/|engine/platform/SdlPlatformTest|engine/render/(RenderTest|OffscreenMemoryTest|ShowcaseTest)|engine/store/(PrefsStoreKillTest|PrefsGroupTest|SaveLockTest)|engine/particles/ParticleEffectTest|game/meta/FreshInstallTest|game/ui/LoadingWindowTest)")
  set(${var} ${_list} PARENT_SCOPE)
endfunction()

# The unit tests under node, on the real file system, each test in its own process as on the
# desktop. Left out: what a browser has no way to do (another process holding a file lock,
# reading this process's memory use from /proc).
function(brigade_web_tests target)
  # WebGL2 library functions only resolve the renderer's calls; no test here makes a context.
  target_link_options(${target} PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=128MB -sEXIT_RUNTIME=1 "SHELL:-s EXPORTED_RUNTIME_METHODS=[allocateUTF8]")
  find_program(BRIGADE_NODE node REQUIRED)
  # This emscripten loads its wasm with fetch when node has one, which node refuses for a file.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${BRIGADE_NODE};--no-experimental-fetch")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 120
    TEST_FILTER "-PrefsStoreTest.WriteBlockedByAnotherProcessFailsLoudly:FrameStatsTest.ReadsThisProcesssMemoryAndCpuClock")
endfunction()
