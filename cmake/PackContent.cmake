# Builds the run-time content folder (run by the clawminer_content target):
#   cmake -DCONTENT_DIR=<repo>/content -DOUT_DIR=<build>/StreamingAssets
#         -DWORK_DIR=<scratch folder> -P PackContent.cmake
#
# - content/StreamingAssets/* is copied into OUT_DIR (loose files);
# - every folder content/bundles/<name>/ becomes the zip OUT_DIR/AssetBundles/<name>,
#   its entry paths relative to that folder ("Assets/Config/Language.csv");
#   README.md files and dot files stay out;
# - the bundle "AssetBundles" holds the asset "AssetBundleManifest", made from
#   content/bundles/manifest.json ({ "dependencies": { "<bundle>": ["<bundle>", ...] } })
#   with each bundle's direct and transitive dependencies.
cmake_minimum_required(VERSION 3.25)

foreach(arg CONTENT_DIR OUT_DIR WORK_DIR)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "PackContent.cmake needs -D${arg}=...")
  endif()
endforeach()

set(bundles_src "${CONTENT_DIR}/bundles")
set(bundles_out "${OUT_DIR}/AssetBundles")
# Fixed entry times keep the bundles byte-identical from build to build.
set(entry_time "2021-06-07 00:00:00")

file(REMOVE_RECURSE "${bundles_out}" "${WORK_DIR}")
file(MAKE_DIRECTORY "${bundles_out}" "${WORK_DIR}")

if(IS_DIRECTORY "${CONTENT_DIR}/StreamingAssets")
  file(COPY "${CONTENT_DIR}/StreamingAssets/" DESTINATION "${OUT_DIR}"
       PATTERN "README.md" EXCLUDE PATTERN ".*" EXCLUDE)
endif()

function(pack_folder folder output)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
  list(FILTER files EXCLUDE REGEX "(^|/)\\.")
  list(FILTER files EXCLUDE REGEX "(^|/)README\\.md$")
  list(SORT files)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E tar cf "${output}" --format=zip "--mtime=${entry_time}" -- ${files}
    WORKING_DIRECTORY "${folder}"
    RESULT_VARIABLE rc
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${output}")
    message(FATAL_ERROR "packing ${folder} into ${output} failed: ${err}")
  endif()
endfunction()

# The bundles, one per folder.
set(bundle_names "")
if(IS_DIRECTORY "${bundles_src}")
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${bundles_src}" "${bundles_src}/*")
  list(SORT children)
  foreach(name IN LISTS children)
    if(NOT IS_DIRECTORY "${bundles_src}/${name}" OR name MATCHES "^\\.")
      continue()
    endif()
    if(name STREQUAL "AssetBundles")
      message(FATAL_ERROR "content/bundles/AssetBundles: that name belongs to the manifest bundle")
    endif()
    list(APPEND bundle_names "${name}")
    pack_folder("${bundles_src}/${name}" "${bundles_out}/${name}")
  endforeach()
endif()

# Direct dependencies from the source manifest.
set(manifest_src "${bundles_src}/manifest.json")
foreach(name IN LISTS bundle_names)
  set(direct_${name} "")
endforeach()
if(EXISTS "${manifest_src}")
  file(READ "${manifest_src}" manifest_text)
  string(JSON deps_type ERROR_VARIABLE json_error TYPE "${manifest_text}" dependencies)
  if(json_error OR NOT deps_type STREQUAL "OBJECT")
    message(FATAL_ERROR "${manifest_src}: needs an object \"dependencies\" (${json_error})")
  endif()
  string(JSON count LENGTH "${manifest_text}" dependencies)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON bundle MEMBER "${manifest_text}" dependencies ${i})
      if(NOT bundle IN_LIST bundle_names)
        message(FATAL_ERROR "${manifest_src}: '${bundle}' is not a folder of content/bundles")
      endif()
      string(JSON list_type TYPE "${manifest_text}" dependencies "${bundle}")
      if(NOT list_type STREQUAL "ARRAY")
        message(FATAL_ERROR "${manifest_src}: the dependencies of '${bundle}' must be a list of names")
      endif()
      string(JSON n LENGTH "${manifest_text}" dependencies "${bundle}")
      if(n GREATER 0)
        math(EXPR n_last "${n} - 1")
        foreach(j RANGE ${n_last})
          string(JSON dep GET "${manifest_text}" dependencies "${bundle}" ${j})
          if(NOT dep IN_LIST bundle_names)
            message(FATAL_ERROR "${manifest_src}: '${bundle}' depends on '${dep}', which is not a bundle")
          endif()
          list(APPEND direct_${bundle} "${dep}")
        endforeach()
      endif()
    endforeach()
  endif()
endif()

function(json_names out)
  set(items "")
  foreach(n IN LISTS ARGN)
    list(APPEND items "\"${n}\"")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()

# The manifest, with each bundle's transitive closure (breadth first, no repeats).
set(lines "")
foreach(name IN LISTS bundle_names)
  set(all "")
  set(queue ${direct_${name}})
  while(queue)
    list(POP_FRONT queue dep)
    if(dep STREQUAL name OR dep IN_LIST all)
      continue()
    endif()
    list(APPEND all "${dep}")
    list(APPEND queue ${direct_${dep}})
  endwhile()
  json_names(direct_json ${direct_${name}})
  json_names(all_json ${all})
  list(APPEND lines "    \"${name}\": { \"dependencies\": ${direct_json}, \"allDependencies\": ${all_json} }")
endforeach()
list(JOIN lines ",\n" body)
file(MAKE_DIRECTORY "${WORK_DIR}/manifest")
file(WRITE "${WORK_DIR}/manifest/AssetBundleManifest" "{\n  \"bundles\": {\n${body}\n  }\n}\n")
pack_folder("${WORK_DIR}/manifest" "${bundles_out}/AssetBundles")
