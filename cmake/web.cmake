# The browser build's libraries, under the names the desktop build finds them by, so no
# module's build file differs between the two. SDL2, Bullet, libcrypto and Dear ImGui are
# built for WebAssembly from Debian's sources by scripts/build-web-deps.sh into
# UNPARK_WEB_DEPS; the header-only libraries (nlohmann/json, glm, stb) are Debian's own
# headers, reached through a folder that holds only them (never all of /usr/include).
set(UNPARK_WEB_DEPS "${CMAKE_BINARY_DIR}/../deps" CACHE PATH "Libraries built for WebAssembly (scripts/build-web-deps.sh)")
get_filename_component(UNPARK_WEB_DEPS "${UNPARK_WEB_DEPS}" ABSOLUTE)
if(NOT EXISTS "${UNPARK_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "UNPARK_WEB_DEPS=${UNPARK_WEB_DEPS}: no libraries; run scripts/build-web-deps.sh there")
endif()
set(UNPARK_ASSETS_DIR "/assets")  # where the data package puts them in the page's file system

set(_hdr "${CMAKE_BINARY_DIR}/web_headers")
file(MAKE_DIRECTORY "${_hdr}")
foreach(_lib nlohmann glm stb)
  if(NOT EXISTS "${_hdr}/${_lib}")
    file(CREATE_LINK "/usr/include/${_lib}" "${_hdr}/${_lib}" SYMBOLIC)
  endif()
endforeach()

function(unpark_web_library name)
  cmake_parse_arguments(_w "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(_w_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_w_INCLUDES}")
    set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_w_INCLUDES}")
  endif()
  if(_w_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${_w_LIBS}")
  endif()
endfunction()

unpark_web_library(nlohmann_json::nlohmann_json INCLUDES "${_hdr}")
unpark_web_library(glm::glm INCLUDES "${_hdr}")
unpark_web_library(Threads::Threads)  # one thread: the mutexes are never contended
unpark_web_library(PkgConfig::BULLET INCLUDES "${UNPARK_WEB_DEPS}/include/bullet" LIBS "${UNPARK_WEB_DEPS}/lib/libbullet.a")
unpark_web_library(SDL2::SDL2 INCLUDES "${UNPARK_WEB_DEPS}/include;${UNPARK_WEB_DEPS}/include/SDL2"
                   LIBS "${UNPARK_WEB_DEPS}/lib/libSDL2.a")
unpark_web_library(PkgConfig::IMGUI INCLUDES "${UNPARK_WEB_DEPS}/include/imgui" LIBS "${UNPARK_WEB_DEPS}/lib/libimgui.a")
unpark_web_library(Freetype::Freetype)  # the browser's ImGui uses its own font builder
unpark_web_library(OpenSSL::Crypto INCLUDES "${UNPARK_WEB_DEPS}/include" LIBS "${UNPARK_WEB_DEPS}/lib/libcrypto.a")
unpark_web_library(OpenAL::OpenAL LIBS "-lopenal")
# A browser tab shows no desktop notifications: the service's calls answer "not shown".
unpark_web_library(PkgConfig::LIBNOTIFY INCLUDES "${CMAKE_SOURCE_DIR}/cmake/web/include")
# Debian's libstb compiles the image writer's and reader's implementations into its
# library; here they are compiled once for WebAssembly (the reader for PNG alone).
set(_stb "${CMAKE_BINARY_DIR}/stb_image_write.c")
file(CONFIGURE OUTPUT "${_stb}" CONTENT "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n#define STB_IMAGE_IMPLEMENTATION\n#define STBI_ONLY_PNG\n#include <stb/stb_image.h>\n")
add_library(unpark_web_stb STATIC "${_stb}")
target_include_directories(unpark_web_stb SYSTEM PUBLIC "${_hdr}" "${_hdr}/stb")
unpark_web_library(PkgConfig::STB LIBS unpark_web_stb)
set(STB_INCLUDE_DIR "${_hdr}/stb" CACHE PATH "stb headers")
# The JSON library reports bad input by exceptions; the browser build keeps them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 warns that its Coroutines TS names go away in LLVM 15; libc++ 13 has no others
# (engine/core/coroutine_compat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
