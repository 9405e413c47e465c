# The game's fonts are copied from the Debian font packages when the build is
# configured, not kept in the repository (see content/bundles/font/README.md):
#   content/bundles/font/Assets/Fonts/<name>.ttf  the bundle "font": the label
#                                                 fonts of English, Russian,
#                                                 Japanese and Thai
#   content/Resources/BuiltIn/<name>.ttf          the engine's built-in fonts
# A missing package font falls back to DejaVu Sans with a warning (the texts of
# that script then show without their glyphs).
set(clawminer_font_roots
  /usr/share/fonts/truetype
  /usr/share/fonts-droid-fallback/truetype)

# Copies the first existing candidate (paths relative to a font root) to `destination`.
function(clawminer_copy_font destination)
  foreach(candidate IN LISTS ARGN)
    foreach(root IN LISTS clawminer_font_roots)
      if(EXISTS "${root}/${candidate}")
        configure_file("${root}/${candidate}" "${destination}" COPYONLY)
        return()
      endif()
    endforeach()
    message(WARNING "font ${candidate} not found (scripts/install-deps installs it)")
  endforeach()
  message(SEND_ERROR "no font file for ${destination}")
endfunction()

set(clawminer_bundle_fonts "${PROJECT_SOURCE_DIR}/content/bundles/font/Assets/Fonts")
set(clawminer_builtin_fonts "${PROJECT_SOURCE_DIR}/content/Resources/BuiltIn")

clawminer_copy_font("${clawminer_bundle_fonts}/FZHPJW.ttf" dejavu/DejaVuSans-Bold.ttf)
clawminer_copy_font("${clawminer_bundle_fonts}/Kremlin Kommisar.ttf" dejavu/DejaVuSans-Bold.ttf)
clawminer_copy_font("${clawminer_bundle_fonts}/SUNRIZE.ttf" DroidSansFallback.ttf droid/DroidSansFallbackFull.ttf dejavu/DejaVuSans.ttf)
clawminer_copy_font("${clawminer_bundle_fonts}/tahomo.ttf" tlwg/Loma.ttf dejavu/DejaVuSans.ttf)
clawminer_copy_font("${clawminer_builtin_fonts}/Arial.ttf" dejavu/DejaVuSans.ttf)
clawminer_copy_font("${clawminer_builtin_fonts}/Fallback.ttf" DroidSansFallback.ttf droid/DroidSansFallbackFull.ttf dejavu/DejaVuSans.ttf)
