# Writes the build id source (OUT) from VERSION, BUILD_TYPE and the checkout's git state (SOURCE);
# the file is rewritten only when the id changes, so an unchanged build relinks nothing.
execute_process(COMMAND git -C "${SOURCE}" rev-parse --short=7 HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                RESULT_VARIABLE commitFailed)
if(commitFailed OR commit STREQUAL "")
  set(commit "nogit")
endif()
execute_process(COMMAND git -C "${SOURCE}" status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT changes STREQUAL "")
  string(APPEND commit ".dirty")
endif()
string(TOLOWER "${BUILD_TYPE}" type)
if(type STREQUAL "")
  set(type "none")
endif()
set(id "${VERSION}+${commit}.${type}")
string(REGEX REPLACE "[^A-Za-z0-9._+-]" "-" id "${id}")
string(SUBSTRING "${id}" 0 100 id)
set(text "// Generated at build time: the id of this build.\n#include \"platform/core/build_id.h\"\n\nnamespace platform {\n\nstd::string_view buildId() { return \"${id}\"; }\n\n}  // namespace platform\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
