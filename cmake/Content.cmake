# Run-time content. content/Resources and content/Scenes are read where they
# are; the streaming-asset folder <build>/StreamingAssets is built from
# content/bundles and content/StreamingAssets by cmake/PackContent.cmake.
# ContentPaths gets the three folders as its defaults, and every program and
# test of the build depends on the content, so they always see fresh bundles.
set(CLAWMINER_CONTENT_SOURCE "${PROJECT_SOURCE_DIR}/content")
set(CLAWMINER_STREAMING_ASSETS "${CMAKE_BINARY_DIR}/StreamingAssets")

set_property(SOURCE "${PROJECT_SOURCE_DIR}/src/engine/assets/ContentPaths.cpp"
  TARGET_DIRECTORY engine_platform
  APPEND PROPERTY COMPILE_DEFINITIONS
    "CLAWMINER_DEFAULT_RESOURCES_DIR=\"${CLAWMINER_CONTENT_SOURCE}/Resources\""
    "CLAWMINER_DEFAULT_SCENES_DIR=\"${CLAWMINER_CONTENT_SOURCE}/Scenes\""
    "CLAWMINER_DEFAULT_STREAMING_ASSETS_DIR=\"${CLAWMINER_STREAMING_ASSETS}\"")

file(GLOB_RECURSE content_inputs CONFIGURE_DEPENDS
  "${CLAWMINER_CONTENT_SOURCE}/bundles/*"
  "${CLAWMINER_CONTENT_SOURCE}/StreamingAssets/*")
# The list itself is an input: removing a file must repack too.
string(REPLACE ";" "\n" content_input_lines "${content_inputs}")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/content-inputs.txt" CONTENT "${content_input_lines}\n")

set(content_stamp "${CMAKE_BINARY_DIR}/content.stamp")
add_custom_command(
  OUTPUT "${content_stamp}"
  COMMAND "${CMAKE_COMMAND}"
    "-DCONTENT_DIR=${CLAWMINER_CONTENT_SOURCE}"
    "-DOUT_DIR=${CLAWMINER_STREAMING_ASSETS}"
    "-DWORK_DIR=${CMAKE_BINARY_DIR}/content-work"
    -P "${PROJECT_SOURCE_DIR}/cmake/PackContent.cmake"
  COMMAND "${CMAKE_COMMAND}" -E touch "${content_stamp}"
  DEPENDS ${content_inputs} "${CMAKE_BINARY_DIR}/content-inputs.txt" "${PROJECT_SOURCE_DIR}/cmake/PackContent.cmake"
  COMMENT "Packing content into ${CLAWMINER_STREAMING_ASSETS}"
  VERBATIM)
add_custom_target(clawminer_content ALL DEPENDS "${content_stamp}")

# Every executable of the build (the game, tests, benchmarks) needs the content.
function(clawminer_content_dependents dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_property(type TARGET ${target} PROPERTY TYPE)
    if(type STREQUAL "EXECUTABLE")
      add_dependencies(${target} clawminer_content)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    clawminer_content_dependents("${sub}")
  endforeach()
endfunction()
clawminer_content_dependents("${PROJECT_SOURCE_DIR}")
