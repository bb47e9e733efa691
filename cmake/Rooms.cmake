# The rooms of the source tree: one folder each, and the rooms whose headers it may include.
# What a room may use is said once, here, and both the link and the include check
# (tests/room_includes_test.cmake) follow it.

# Declares that the sources in FOLDER may include the headers of the rooms USES (and, through
# them, of what those use).
function(bitlens_room_uses folder)
  set_property(GLOBAL PROPERTY BITLENS_ROOM_USES_${folder} "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY BITLENS_ROOMS ${folder})
endfunction()

# A room of plain C++ below the window: the static library NAME of the sources SOURCES in the
# folder NAME, linked with the rooms USES.
function(bitlens_room name)
  cmake_parse_arguments(PARSE_ARGV 1 room "" "" "USES;SOURCES")
  add_library(${name} STATIC ${room_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${room_USES})
  bitlens_warnings(${name})
  bitlens_room_uses(${name} ${room_USES})
endfunction()

# Writes every room's uses to FILE, as the include check reads them.
function(bitlens_write_rooms file)
  get_property(rooms GLOBAL PROPERTY BITLENS_ROOMS)
  set(text "set(ROOMS ${rooms})\n")
  foreach(room IN LISTS rooms)
    get_property(uses GLOBAL PROPERTY BITLENS_ROOM_USES_${room})
    string(APPEND text "set(ROOM_USES_${room} ${uses})\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
