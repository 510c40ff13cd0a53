# Relative relocations packed (DT_RELR). A position-independent executable carries one relocation of
# 24 bytes for every pointer into itself (vtables, type information, meta-objects, tables of texts):
# tens of thousands in the program, which the dynamic loader reads and applies before main().
# Packed, they take a few kilobytes and the executables stay position-independent.
#
# The linker must pack them and mark the executable as needing a C library that reads them. lld
# before 15 packs them without that mark, and the loader then refuses the executable, so where lld
# does not take the flag the executables that start often (qivo_pack_relocations) are linked by GNU
# ld when it takes it; the others keep their relative relocations and lld's speed.
include(CheckLinkerFlag)
set(QIVO_PACK_RELOCATIONS_OPTIONS "")
if(QIVO_LLD)
  check_linker_flag(CXX "-fuse-ld=lld;LINKER:-z,pack-relative-relocs;LINKER:--fatal-warnings" QIVO_LLD_PACKS_RELOCATIONS)
  if(QIVO_LLD_PACKS_RELOCATIONS)
    add_link_options(LINKER:-z,pack-relative-relocs)
  else()
    check_linker_flag(CXX "-fuse-ld=bfd;LINKER:-z,pack-relative-relocs;LINKER:--fatal-warnings"
                      QIVO_BFD_PACKS_RELOCATIONS)
    if(QIVO_BFD_PACKS_RELOCATIONS)
      set(QIVO_PACK_RELOCATIONS_OPTIONS -fuse-ld=bfd LINKER:-z,pack-relative-relocs)
    endif()
  endif()
else()
  check_linker_flag(CXX "LINKER:-z,pack-relative-relocs;LINKER:--fatal-warnings" QIVO_LINKER_PACKS_RELOCATIONS)
  if(QIVO_LINKER_PACKS_RELOCATIONS)
    add_link_options(LINKER:-z,pack-relative-relocs)
  endif()
endif()

# qivo_pack_relocations(<target>...): packs the relative relocations of these executables where the
# build's own linker does not pack everyone's.
function(qivo_pack_relocations)
  if(QIVO_PACK_RELOCATIONS_OPTIONS)
    foreach(target ${ARGN})
      # GNU ld's own script already keeps the static initialisers and the cold paths together.
      get_target_property(options ${target} LINK_OPTIONS)
      list(REMOVE_ITEM options -fuse-ld=lld -Wl,-z,keep-text-section-prefix)
      set_target_properties(${target} PROPERTIES LINK_OPTIONS "${options}")
      target_link_options(${target} PRIVATE ${QIVO_PACK_RELOCATIONS_OPTIONS})
    endforeach()
  endif()
endfunction()
