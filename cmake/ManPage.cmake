# Writes the gzipped man page OUT of PROGRAM from its --help with help2man: SECTION, SUMMARY,
# VERSION and the extra sections of INCLUDE. The build tree's resource folder in the help text
# (BUILD_SHARE) becomes the installed one (INSTALLED_SHARE).
execute_process(
  COMMAND help2man --no-info --no-discard-stderr --section=${SECTION} "--name=${SUMMARY}"
          --version-string=${VERSION} --include=${INCLUDE} ${PROGRAM}
  OUTPUT_VARIABLE page RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}")
endif()
# help2man writes every - as \-.
string(REPLACE "-" "\\-" build_share "${BUILD_SHARE}")
string(REPLACE "-" "\\-" installed_share "${INSTALLED_SHARE}")
string(REPLACE "${build_share}" "${installed_share}" page "${page}")
get_filename_component(name "${OUT}" NAME_WLE)
file(WRITE "${OUT}.tmp/${name}" "${page}")
execute_process(COMMAND gzip -9nf "${OUT}.tmp/${name}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip failed on ${name}")
endif()
file(RENAME "${OUT}.tmp/${name}.gz" "${OUT}")
file(REMOVE_RECURSE "${OUT}.tmp")
