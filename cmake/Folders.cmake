# Game folders compiled into brevane_game; each folder's sources are picked up as they appear.
set(BREVANE_GAME_FOLDERS
  registry
  presentation interfaces
  app config
  battle skills buffs ai
  classes meta items services
  ui tutorial)

function(brevane_collect_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
