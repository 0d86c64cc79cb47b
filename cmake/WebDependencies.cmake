# The web build's libraries, under the names the desktop build uses: the compiled ones from the
# prefix scripts/web-deps.sh fills (SATSFERRY_WEB_DEPS), the header-only ones from the system's
# include folder, each folder linked on its own so no desktop header reaches the compiler.
if(NOT SATSFERRY_WEB_DEPS)
  message(FATAL_ERROR "SATSFERRY_WEB_DEPS names the prefix of scripts/web-deps.sh")
endif()
list(APPEND CMAKE_PREFIX_PATH ${SATSFERRY_WEB_DEPS})
list(APPEND CMAKE_FIND_ROOT_PATH ${SATSFERRY_WEB_DEPS})

set(SATSFERRY_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${SATSFERRY_WEB_HEADERS})
foreach(folder nlohmann toml++ CLI glm date spdlog fmt stb)
  file(CREATE_LINK /usr/include/${folder} ${SATSFERRY_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()

function(satsferry_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBRARIES;DEFINITIONS;OPTIONS")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBRARIES}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINITIONS}"
    INTERFACE_COMPILE_OPTIONS "${arg_OPTIONS}")
endfunction()

set(lib ${SATSFERRY_WEB_DEPS}/lib)
set(include ${SATSFERRY_WEB_DEPS}/include)
satsferry_web_library(Threads::Threads)
satsferry_web_library(SDL2::SDL2 INCLUDES ${include}/SDL2 LIBRARIES ${lib}/libSDL2.a)
satsferry_web_library(SDL2_mixer::SDL2_mixer INCLUDES ${include}/SDL2
  LIBRARIES ${lib}/libSDL2_mixer.a SDL2::SDL2)
satsferry_web_library(SDL2_ttf::SDL2_ttf INCLUDES ${include}/SDL2
  LIBRARIES ${lib}/libSDL2_ttf.a ${lib}/libfreetype.a SDL2::SDL2)
satsferry_web_library(PkgConfig::BULLET INCLUDES ${include}/bullet
  LIBRARIES ${lib}/libBulletDynamics.a ${lib}/libBulletCollision.a ${lib}/libLinearMath.a)
satsferry_web_library(PkgConfig::SQLITE3 INCLUDES ${include} LIBRARIES ${lib}/libsqlite3.a)
satsferry_web_library(OpenSSL::Crypto INCLUDES ${include} LIBRARIES ${lib}/libcrypto.a)
# WebGL 2 is OpenGL ES 3.0; emscripten's own headers and library give it.
satsferry_web_library(PkgConfig::GLES)
satsferry_web_library(PkgConfig::EGL)
# stb's implementations, compiled here as Debian's libstb is on the desktop.
file(WRITE ${CMAKE_BINARY_DIR}/stb_image_write.c
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(sf_stb STATIC ${CMAKE_BINARY_DIR}/stb_image_write.c)
target_include_directories(sf_stb SYSTEM PUBLIC ${SATSFERRY_WEB_HEADERS}/stb)
satsferry_web_library(PkgConfig::STB LIBRARIES sf_stb)
satsferry_web_library(nlohmann_json::nlohmann_json INCLUDES ${SATSFERRY_WEB_HEADERS})
satsferry_web_library(tomlplusplus::tomlplusplus INCLUDES ${SATSFERRY_WEB_HEADERS})
satsferry_web_library(CLI11::CLI11 INCLUDES ${SATSFERRY_WEB_HEADERS})
satsferry_web_library(glm::glm INCLUDES ${SATSFERRY_WEB_HEADERS})
satsferry_web_library(date::date INCLUDES ${SATSFERRY_WEB_HEADERS})
# spdlog and fmt as headers only: Debian's spdlog takes fmt from outside.
satsferry_web_library(spdlog::spdlog INCLUDES ${SATSFERRY_WEB_HEADERS} DEFINITIONS FMT_HEADER_ONLY)
