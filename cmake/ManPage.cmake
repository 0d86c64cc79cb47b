# Writes the gzipped man page OUT of PROGRAM from its --help with help2man: SECTION, SUMMARY,
# VERSION, the extra sections of INCLUDE and the Markdown documents DOCS (separated by |) before
# SEE ALSO. The build tree's resource folder in the help text (BUILD_SHARE) becomes the installed
# one (INSTALLED_SHARE).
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
if(DOCS)
  set(manual "")
  string(REPLACE "|" ";" docs "${DOCS}")
  foreach(doc ${docs})
    execute_process(COMMAND lowdown -tman "${doc}" OUTPUT_VARIABLE roff RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "lowdown failed on ${doc}")
    endif()
    string(APPEND manual "${roff}")
  endforeach()
  string(FIND "${page}" ".SH \"SEE ALSO\"" see_also)
  if(see_also EQUAL -1)
    string(APPEND page "${manual}")
  else()
    string(SUBSTRING "${page}" 0 ${see_also} head)
    string(SUBSTRING "${page}" ${see_also} -1 tail)
    set(page "${head}${manual}${tail}")
  endif()
  # The documents' tables need tbl, which man runs when the first line asks for it.
  set(page "'\\\" t\n${page}")
endif()
get_filename_component(name "${OUT}" NAME_WLE)
file(WRITE "${OUT}.tmp/${name}" "${page}")
execute_process(COMMAND gzip -9nf "${OUT}.tmp/${name}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip failed on ${name}")
endif()
file(RENAME "${OUT}.tmp/${name}.gz" "${OUT}")
file(REMOVE_RECURSE "${OUT}.tmp")
