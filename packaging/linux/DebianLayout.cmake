# SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the files it staged for a package, before it packs them (CPACK_PRE_BUILD_SCRIPTS). The
# Debian package takes Debian's layout: the game goes from /usr/bin to /usr/games, where Debian keeps its
# games, and is stripped as Debian strips its programs; the package's changelog goes beside the copyright
# file. `cmake --install` keeps bin/, which is on PATH on every system, also under a prefix such as
# ~/.local.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
    file(MAKE_DIRECTORY "${usr}/games")
    file(RENAME "${usr}/bin/zelmor-sokoban" "${usr}/games/zelmor-sokoban")
    # CPack has stripped the symbols; dh_strip also takes out the compilers' identification in .comment,
    # which nothing reads.
    execute_process(COMMAND "${CPACK_ZELMOR_OBJCOPY}" --remove-section=.comment "${usr}/games/zelmor-sokoban"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${CPACK_ZELMOR_OBJCOPY} could not take .comment out of the game: ${status}")
    endif()
    file(GLOB left "${usr}/bin/*")
    if(NOT left)
        file(REMOVE_RECURSE "${usr}/bin")
    endif()
    file(COPY "${CPACK_ZELMOR_DEBIAN_CHANGELOG}" DESTINATION "${usr}/share/doc/zelmor-sokoban"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
