# SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run as `cmake -P src/CheckRoomIncludes.cmake`: fails when a file of src/ includes a header of a room above
# its own (see Rooms.cmake).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Rooms.cmake)
zelmor_check_room_includes()
