# Writes the service's /etc/satsferry/server.toml (OUT) from the default settings (SOURCE): the
# database in the state folder, the wheel table at PRIZES, and the game installed beside it
# (INSTALLED_GAME; GAME, the same build here, prints its id) as the accepted build.
file(READ "${SOURCE}" text)
execute_process(COMMAND ${GAME} --build-id OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${GAME} --build-id failed")
endif()

function(replace from to)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SOURCE} no longer holds \"${from}\": update ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  string(REPLACE "${from}" "${to}" replaced "${text}")
  set(text "${replaced}" PARENT_SCOPE)
endfunction()

replace("database = \"sqlite:satsferry-server.sqlite3\""
        "database = \"sqlite:/var/lib/satsferry/satsferry-server.sqlite3\"")
replace("prizes_file = \"data/wheel_prizes.json\"" "prizes_file = \"${PRIZES}\"")
replace("# [[verify.builds]]\n# id = \"0.1.0+3f2a1c9.release\"\n# command = [\"/opt/satsferry/0.1.0+3f2a1c9/satsferry\", \"--verify-run\", \"-\"]\n"
        "[[verify.builds]]\nid = \"${id}\"\ncommand = [\"${INSTALLED_GAME}\", \"--verify-run\", \"-\"]\n")
file(WRITE "${OUT}" "${text}")
