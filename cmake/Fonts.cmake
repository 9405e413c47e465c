# The game's fonts are copied from the Debian font packages when the build is
# configured, not kept in the repository (see content/bundles/font/README.md):
#   content/bundles/font/Assets/Fonts/<name>.ttf  the bundle "font": the label
#                                                 fonts of English, Russian,
#                                                 Japanese and Thai
#   content/Resources/BuiltIn/<name>.ttf          the engine's built-in fonts
# A missing package font falls back to DejaVu Sans with a warning (the texts of
# that script then show without their glyphs).
#
# Each font file ships once: a bundle font whose file is already shipped (as a
# built-in font or under another bundle name) is not copied but listed in the
# bundle's Assets/Fonts/Aliases.json, which names the font that holds its bytes:
#   { "Kremlin Kommisar": { "font": "FZHPJW" }, "SUNRIZE": { "builtIn": "Fallback.ttf" } }
set(clawminer_font_roots
  /usr/share/fonts/truetype
  /usr/share/fonts-droid-fallback/truetype)

set(clawminer_bundle_fonts "${PROJECT_SOURCE_DIR}/content/bundles/font/Assets/Fonts")
set(clawminer_builtin_fonts "${PROJECT_SOURCE_DIR}/content/Resources/BuiltIn")
set_property(GLOBAL PROPERTY clawminer_font_sources "")
set_property(GLOBAL PROPERTY clawminer_font_holders "")
set_property(GLOBAL PROPERTY clawminer_font_aliases "")

# Ships the first existing candidate (paths relative to a font root) as the
# font `name` of `kind` (builtIn or font), or lists it as an alias of the font
# that already ships the same file.
function(clawminer_ship_font kind name)
  if(kind STREQUAL "builtIn")
    set(destination "${clawminer_builtin_fonts}/${name}")
  else()
    set(destination "${clawminer_bundle_fonts}/${name}.ttf")
  endif()
  foreach(candidate IN LISTS ARGN)
    foreach(root IN LISTS clawminer_font_roots)
      if(EXISTS "${root}/${candidate}")
        get_filename_component(source "${root}/${candidate}" REALPATH)
        get_property(sources GLOBAL PROPERTY clawminer_font_sources)
        get_property(holders GLOBAL PROPERTY clawminer_font_holders)
        list(FIND sources "${source}" shipped)
        if(shipped GREATER_EQUAL 0 AND kind STREQUAL "font")
          list(GET holders ${shipped} holder)
          file(REMOVE "${destination}")
          set_property(GLOBAL APPEND PROPERTY clawminer_font_aliases "\"${name}\": { ${holder} }")
        else()
          configure_file("${source}" "${destination}" COPYONLY)
          set_property(GLOBAL APPEND PROPERTY clawminer_font_sources "${source}")
          set_property(GLOBAL APPEND PROPERTY clawminer_font_holders "\"${kind}\": \"${name}\"")
        endif()
        return()
      endif()
    endforeach()
    message(WARNING "font ${candidate} not found (scripts/install-deps installs it)")
  endforeach()
  message(SEND_ERROR "no font file for ${destination}")
endfunction()

# Built-in fonts first: the engine reads them without the bundle, so bundle
# fonts point at them and not the other way round.
clawminer_ship_font(builtIn "Arial.ttf" dejavu/DejaVuSans.ttf)
clawminer_ship_font(builtIn "Fallback.ttf" DroidSansFallback.ttf droid/DroidSansFallbackFull.ttf dejavu/DejaVuSans.ttf)
clawminer_ship_font(font "FZHPJW" dejavu/DejaVuSans-Bold.ttf)
clawminer_ship_font(font "Kremlin Kommisar" dejavu/DejaVuSans-Bold.ttf)
clawminer_ship_font(font "SUNRIZE" DroidSansFallback.ttf droid/DroidSansFallbackFull.ttf dejavu/DejaVuSans.ttf)
clawminer_ship_font(font "tahomo" tlwg/Loma.ttf dejavu/DejaVuSans.ttf)

get_property(aliases GLOBAL PROPERTY clawminer_font_aliases)
list(JOIN aliases ",\n  " alias_lines)
if(alias_lines)
  set(alias_lines "\n  ${alias_lines}\n")
endif()
file(CONFIGURE OUTPUT "${clawminer_bundle_fonts}/Aliases.json" CONTENT "{${alias_lines}}\n")
