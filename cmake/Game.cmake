brevane_collect_sources(BREVANE_GAME_SOURCES ${BREVANE_GAME_FOLDERS})
include(${CMAKE_SOURCE_DIR}/cmake/Slices.cmake)
brevane_sliced_sources(BREVANE_SYSTEM_PARTS ${CMAKE_SOURCE_DIR}/registry/filler_part.cpp.in
                       ${CMAKE_SOURCE_DIR}/registry/filler_parts.h EXISTING_SYSTEM_PARTS)
brevane_sliced_sources(BREVANE_RECORD_PARTS ${CMAKE_SOURCE_DIR}/registry/game_record_part.cpp.in
                       ${CMAKE_SOURCE_DIR}/registry/game_record_slices.h GAME_RECORD_PARTS)
brevane_sliced_sources(BREVANE_COMPONENT_KIT_PARTS ${CMAKE_SOURCE_DIR}/registry/component_kit_part.cpp.in
                       ${CMAKE_SOURCE_DIR}/registry/component_kit_parts.h COMPONENT_KIT_PARTS)
list(APPEND BREVANE_GAME_SOURCES ${BREVANE_SYSTEM_PARTS} ${BREVANE_RECORD_PARTS} ${BREVANE_COMPONENT_KIT_PARTS})

set(BREVANE_ENGINE_LIBRARIES ostrum_ecs)
foreach(engine brevane_platform ostrum_ecs_engine)
  if(TARGET ${engine})
    list(APPEND BREVANE_ENGINE_LIBRARIES ${engine})
  endif()
endforeach()
if(BREVANE_SANITIZE)
  # Every program of the test build runs the whole game: the tests, the window's tests, the
  # testers' tools, the store's second process, the packer and the game itself. Linked statically,
  # each held its own copy of the sanitized game, a fifth of a gigabyte apiece; here the game and
  # its engine are one shared library that all of them load. The programs link the engine only
  # through this library: a second copy of the engine's static state in a program would be a second
  # engine.
  add_library(brevane_game SHARED ${BREVANE_GAME_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  set_target_properties(brevane_game ${BREVANE_ENGINE_LIBRARIES} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(brevane_game PRIVATE ${BREVANE_ENGINE_LIBRARIES})
  target_link_libraries(brevane_game PUBLIC Threads::Threads)
  foreach(engine ${BREVANE_ENGINE_LIBRARIES})
    set_property(TARGET brevane_game PROPERTY LINK_LIBRARY_OVERRIDE_${engine} WHOLE_ARCHIVE)
  endforeach()
  if(TARGET brevane_platform_sdl)
    # The window's backend is linked into the programs; its engine comes from the shared library.
    get_target_property(_sdl_links brevane_platform_sdl INTERFACE_LINK_LIBRARIES)
    list(TRANSFORM _sdl_links REPLACE "^brevane_platform$" brevane_game)
    set_property(TARGET brevane_platform_sdl PROPERTY INTERFACE_LINK_LIBRARIES ${_sdl_links})
  endif()
else()
  add_library(brevane_game STATIC ${BREVANE_GAME_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(brevane_game PUBLIC ${BREVANE_ENGINE_LIBRARIES})
endif()
target_include_directories(brevane_game PUBLIC ${CMAKE_SOURCE_DIR})
if(TARGET yaml-cpp::yaml-cpp)
  target_link_libraries(brevane_game PUBLIC yaml-cpp::yaml-cpp)
elseif(TARGET yaml-cpp)
  target_link_libraries(brevane_game PUBLIC yaml-cpp)
endif()
target_link_libraries(brevane_game PUBLIC nlohmann_json::nlohmann_json)
if(Boost_FOUND)
  target_include_directories(brevane_game SYSTEM PUBLIC ${Boost_INCLUDE_DIRS})
endif()
if(BREVANE_DEBUG_TOOLS)
  target_compile_definitions(brevane_game PUBLIC BREVANE_DEBUG_TOOLS=1)
endif()

# The configuration pack. The packer (tools/packer) reads every record of content/config/ as its
# class and writes the pack into the build tree's content folder; a broken record fails the build
# with its file, line and reason. The executables that run the game (the desktop game, the tests,
# the benchmarks) wait for the pack.
set(BREVANE_CONFIG_FOLDER ${CMAKE_SOURCE_DIR}/content/config)
set(BREVANE_CONFIG_PACK ${CMAKE_BINARY_DIR}/content/config.pack)
file(GLOB_RECURSE BREVANE_CONFIG_RECORDS CONFIGURE_DEPENDS ${BREVANE_CONFIG_FOLDER}/*.yml)
# Changes whenever a record file comes or goes, so a removed record is packed away too.
string(REPLACE ";" "\n" _brevane_record_list "${BREVANE_CONFIG_RECORDS}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/content/config-records.txt CONTENT "${_brevane_record_list}\n")
add_custom_command(
  OUTPUT ${BREVANE_CONFIG_PACK}
  COMMAND brevane_packer ${BREVANE_CONFIG_FOLDER} ${BREVANE_CONFIG_PACK}
  DEPENDS brevane_packer ${BREVANE_CONFIG_RECORDS} ${CMAKE_BINARY_DIR}/content/config-records.txt
  COMMENT "Packing the configuration records"
  VERBATIM)
add_custom_target(brevane_config_pack ALL DEPENDS ${BREVANE_CONFIG_PACK})

function(brevane_wire_config_pack)
  foreach(user brevane brevane_tests brevane_bench)
    if(TARGET ${user})
      add_dependencies(${user} brevane_config_pack)
    endif()
  endforeach()
  if(TARGET brevane_bench)
    target_compile_definitions(brevane_bench PRIVATE BREVANE_CONFIG_PACK_FILE="${BREVANE_CONFIG_PACK}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL brevane_wire_config_pack)

# The generated art. The generator (tools/artgen) paints the sprite catalogue and synthesises the
# sound catalogue of content/art/ into the build's content folder beside the pack; a bad entry
# fails the build with its file, line and reason.
set(BREVANE_ART_CATALOGUES ${CMAKE_SOURCE_DIR}/content/art/sprites.catalogue ${CMAKE_SOURCE_DIR}/content/art/sounds.catalogue)
set(BREVANE_ART_DIR ${CMAKE_BINARY_DIR}/content/art)
add_custom_command(
  OUTPUT ${BREVANE_ART_DIR}/art.stamp
  COMMAND brevane_artgen ${BREVANE_ART_CATALOGUES} ${BREVANE_ART_DIR}
  DEPENDS brevane_artgen ${BREVANE_ART_CATALOGUES}
  COMMENT "Generating the game's pictures and sounds"
  VERBATIM)
add_custom_target(brevane_art ALL DEPENDS ${BREVANE_ART_DIR}/art.stamp)

function(brevane_wire_art)
  foreach(user brevane brevane_tests brevane_desktop_tests brevane_bench)
    if(TARGET ${user})
      add_dependencies(${user} brevane_art)
    endif()
  endforeach()
  # The test programs name the folder through their generated paths file (cmake/TestPaths.cmake).
  foreach(user brevane brevane_bench)
    if(TARGET ${user})
      target_compile_definitions(${user} PRIVATE BREVANE_ART_DIR="${BREVANE_ART_DIR}")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL brevane_wire_art)
