# Install rules and CPack's settings for the two Debian packages: satsferry (the game, component
# game) and satsferry-server (the server, the sandbox wallet and the service, component server).
include(GNUInstallDirs)
find_program(HELP2MAN help2man REQUIRED)
find_program(LOWDOWN lowdown REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(SATSFERRY_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(SATSFERRY_PACKAGE_OUT ${PROJECT_BINARY_DIR}/packaging)
set(SATSFERRY_PREFIX /usr)
set(SATSFERRY_GAME_SHARE ${CMAKE_INSTALL_DATADIR}/satsferry)
set(SATSFERRY_SERVER_SHARE ${CMAKE_INSTALL_DATADIR}/satsferry-server)

# Man pages from each program's --help, with the sections of packaging/man/NAME.h2m and the
# documents under docs/ that each entry names after its summary.
set(man_pages)
foreach(entry "satsferry|6|steer a passenger ferry through twenty harbour levels and earn sats|playing.md|command-line.md"
              "satsferry-server|8|the Sats Ferry rewards server and its operator commands|server.md"
              "satsferry-sandbox-wallet|1|a local stand-in for the wallet provider")
  string(REPLACE "|" ";" entry "${entry}")
  list(POP_FRONT entry program section summary)
  list(TRANSFORM entry PREPEND ${PROJECT_SOURCE_DIR}/docs/)
  string(REPLACE ";" "|" docs "${entry}")
  set(page ${SATSFERRY_PACKAGE_OUT}/${program}.${section}.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DSECTION=${section}
            "-DSUMMARY=${summary}" -DVERSION=${PROJECT_VERSION}
            -DINCLUDE=${SATSFERRY_PACKAGING_DIR}/man/${program}.h2m "-DDOCS=${docs}"
            -DBUILD_SHARE=${PROJECT_BINARY_DIR}/share/satsferry
            -DINSTALLED_SHARE=${SATSFERRY_PREFIX}/${SATSFERRY_GAME_SHARE} -DOUT=${page}
            -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${program} ${SATSFERRY_PACKAGING_DIR}/man/${program}.h2m ${entry}
            ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    VERBATIM)
  list(APPEND man_pages ${page})
endforeach()

set(icon_png ${SATSFERRY_PACKAGE_OUT}/satsferry.png)
add_custom_command(
  OUTPUT ${icon_png}
  COMMAND ${RSVG_CONVERT} --width=256 --height=256 --output=${icon_png}
          ${SATSFERRY_PACKAGING_DIR}/satsferry.svg
  DEPENDS ${SATSFERRY_PACKAGING_DIR}/satsferry.svg
  VERBATIM)

set(server_toml ${SATSFERRY_PACKAGE_OUT}/server.toml)
add_custom_command(
  OUTPUT ${server_toml}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/config/server.toml -DOUT=${server_toml}
          -DGAME=$<TARGET_FILE:satsferry>
          -DINSTALLED_GAME=${SATSFERRY_PREFIX}/games/satsferry
          -DPRIZES=${SATSFERRY_PREFIX}/${SATSFERRY_SERVER_SHARE}/wheel_prizes.json
          -P ${PROJECT_SOURCE_DIR}/cmake/ServerEtcConfig.cmake
  DEPENDS satsferry ${PROJECT_SOURCE_DIR}/config/server.toml
          ${PROJECT_SOURCE_DIR}/cmake/ServerEtcConfig.cmake
  VERBATIM)

# The changelog Debian wants beside the copyright, one entry for this version.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(SATSFERRY_MAINTAINER "Sats Ferry developers <developers@satsferry.invalid>")
foreach(package satsferry satsferry-server)
  file(WRITE ${SATSFERRY_PACKAGE_OUT}/${package}/changelog
       "${package} (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
       "  * Release ${PROJECT_VERSION}.\n\n"
       " -- ${SATSFERRY_MAINTAINER}  ${changelog_date}\n")
  execute_process(COMMAND gzip -9nf ${SATSFERRY_PACKAGE_OUT}/${package}/changelog
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

add_custom_target(sf_package_files ALL DEPENDS ${man_pages} ${icon_png} ${server_toml})

# The game: its program in games/, its data/ and default settings in share/satsferry, where the
# program looks for them.
install(TARGETS satsferry RUNTIME DESTINATION games COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data DESTINATION ${SATSFERRY_GAME_SHARE} COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/config/game.toml ${PROJECT_SOURCE_DIR}/config/ads.toml
        DESTINATION ${SATSFERRY_GAME_SHARE}/config COMPONENT game)
install(FILES ${SATSFERRY_PACKAGING_DIR}/satsferry.desktop
              ${SATSFERRY_PACKAGING_DIR}/satsferry-link.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${SATSFERRY_PACKAGING_DIR}/satsferry.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        COMPONENT game)
install(FILES ${SATSFERRY_PACKAGE_OUT}/satsferry.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${SATSFERRY_PACKAGING_DIR}/copyright
              ${SATSFERRY_PACKAGE_OUT}/satsferry/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/satsferry COMPONENT game)
# Beside the README, whose links lead there.
install(FILES ${PROJECT_SOURCE_DIR}/docs/playing.md ${PROJECT_SOURCE_DIR}/docs/command-line.md
              ${PROJECT_SOURCE_DIR}/docs/benchmarks.md ${PROJECT_SOURCE_DIR}/docs/layout.md
              ${PROJECT_SOURCE_DIR}/docs/screenshot.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/satsferry/docs COMPONENT game)

# The server: its programs, the settings in /etc/satsferry, the service and the wheel's table.
install(TARGETS satsferry-server satsferry-sandbox-wallet RUNTIME
        DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(FILES ${server_toml} ${PROJECT_SOURCE_DIR}/config/sandbox_wallet.toml
        DESTINATION /etc/satsferry COMPONENT server)
install(FILES ${SATSFERRY_PACKAGING_DIR}/satsferry-server.service
        DESTINATION /lib/systemd/system COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/data/wheel_prizes.json DESTINATION ${SATSFERRY_SERVER_SHARE}
        COMPONENT server)
install(FILES ${SATSFERRY_PACKAGE_OUT}/satsferry-server.8.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)
install(FILES ${SATSFERRY_PACKAGE_OUT}/satsferry-sandbox-wallet.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/docs/server.md ${SATSFERRY_PACKAGING_DIR}/copyright
              ${SATSFERRY_PACKAGE_OUT}/satsferry-server/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/satsferry-server COMPONENT server)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME satsferry)
set(CPACK_PACKAGE_VENDOR "Sats Ferry developers")
set(CPACK_PACKAGE_CONTACT "${SATSFERRY_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${SATSFERRY_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME satsferry)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "xdg-utils, libnotify-bin")
set(CPACK_DEBIAN_GAME_DESCRIPTION
   "3D boat-ferry game that pays sats for won levels
Steer a passenger boat through twenty harbour levels: dock at the pickup
pier while the passengers board, fly through the rings, keep clear of the
other ships and dock at the drop pier before the clock runs out. Won levels
pay coins, unlock levels and boats, and earn satoshis on the rewards server,
which can be withdrawn to a lightning wallet.")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME satsferry-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
# The accepted build of its settings is the game of the same version, which replays the wins.
set(CPACK_DEBIAN_SERVER_PACKAGE_RECOMMENDS "satsferry (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_SERVER_DESCRIPTION
   "rewards server of the Sats Ferry game
Keeps the sats ledger of Sats Ferry players: accounts, balances, the daily
withdrawal cap, payouts to the wallet provider and the wallet login. It
replays every won level's run before crediting it. The package holds the
server with its operator commands, a sandbox wallet provider for testing,
and a systemd service that runs the server as its own system user on
SQLite or PostgreSQL.")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${SATSFERRY_PACKAGING_DIR}/server/conffiles ${SATSFERRY_PACKAGING_DIR}/server/postinst
    ${SATSFERRY_PACKAGING_DIR}/server/prerm ${SATSFERRY_PACKAGING_DIR}/server/postrm)
include(CPack)
