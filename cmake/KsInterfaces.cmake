# ks_interfaces(<target> [ALSO <target>...] FILES <definition file>... [TYPES <type map>...])
# Generates the C++ of the service interfaces declared in each definition
# file (scripts/generer_interfaces.py): for src/<dir>/Foo.ksi, the header
# <dir>/Foo.h (the interfaces) and Foo_genere.cpp (declaration tables,
# forwarders, dispatchers, EnregistrerInterfaces_Foo()), in the build tree
# under genere/, the source added to <target>, and for tests the refusing
# bases <library>/testing/Foo_Refus.h (core/testing/RefusEssai.h). The core's type map
# (src/core/invocation/TypesInvocation.map) always applies; TYPES adds others.
# ALSO names more targets that compile the same generated sources (a fuzz
# target beside the tests); targets this build does not make are skipped, and
# nothing is generated when none is made. A definition file is given to one
# call only. A definition error stops the build with "file:line: message".
set(KS_GENERATEUR_INTERFACES ${PROJECT_SOURCE_DIR}/scripts/generer_interfaces.py)

function(ks_interfaces target)
  cmake_parse_arguments(KS "" "" "FILES;TYPES;ALSO" ${ARGN})
  set(cibles)
  foreach(cible ${target} ${KS_ALSO})
    if(TARGET ${cible})
      list(APPEND cibles ${cible})
    endif()
  endforeach()
  if(NOT cibles)
    return()
  endif()
  set(racine ${PROJECT_SOURCE_DIR}/src)
  set(genere ${PROJECT_BINARY_DIR}/genere)
  set(cartes ${racine}/core/invocation/TypesInvocation.map)
  foreach(carte ${KS_TYPES})
    get_filename_component(carte ${carte} ABSOLUTE)
    list(APPEND cartes ${carte})
  endforeach()
  set(arguments_cartes)
  foreach(carte ${cartes})
    list(APPEND arguments_cartes --types ${carte})
  endforeach()
  foreach(definition ${KS_FILES})
    get_filename_component(definition ${definition} ABSOLUTE)
    file(RELATIVE_PATH relatif ${racine} ${definition})
    get_filename_component(dossier ${relatif} DIRECTORY)
    get_filename_component(nom ${relatif} NAME_WE)
    string(REGEX REPLACE "/.*" "" bibliotheque ${dossier})
    set(sortie ${genere}/${dossier})
    set(sortie_refus ${genere}/${bibliotheque}/testing)
    add_custom_command(
      OUTPUT ${sortie}/${nom}.h ${sortie}/${nom}_genere.cpp ${sortie_refus}/${nom}_Refus.h
      COMMAND Python3::Interpreter ${KS_GENERATEUR_INTERFACES} ${arguments_cartes}
              --entree ${definition} --inclusion ${dossier}/${nom}.h --sortie ${sortie} --racine ${racine}
              --sortie-refus ${sortie_refus}
              --depfile ${sortie}/${nom}.d
      DEPENDS ${KS_GENERATEUR_INTERFACES} ${definition} ${cartes}
      DEPFILE ${sortie}/${nom}.d
      COMMENT "Generating the interfaces of ${relatif}"
      VERBATIM)
    foreach(cible ${cibles})
      target_sources(${cible} PRIVATE ${sortie}/${nom}_genere.cpp)
    endforeach()
  endforeach()
  foreach(cible ${cibles})
    target_include_directories(${cible} PUBLIC ${genere})
  endforeach()
endfunction()
