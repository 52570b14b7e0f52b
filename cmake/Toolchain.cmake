set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# The built sample pack. Programs find it from their own place, as ../pack.
set(YAV_PACK_DIR ${PROJECT_BINARY_DIR}/pack)

# Everything is compiled alike, so that all targets can share a precompiled header.
add_compile_options(-fPIC -pthread -Wall -Wextra -Werror -Wno-missing-field-initializers)
# The fuzz targets build the game with clang, whose warnings are not those that the other builds hold it to.
if(YAV_FUZZ)
    add_compile_options(-Wno-error)
endif()
add_link_options(-pthread)
# Light on disk: no temporary assembler files, and the debug sections compressed in objects and programs alike (the
# debugger and the sanitizers' reports read them as they are).
add_compile_options(-pipe -gz)
add_link_options(-gz)
include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/Classes ${PROJECT_SOURCE_DIR}/libs)

# A unity build compiles a few sources of each large target as one: quicker from scratch, slower after an edit. Every
# source but the first of a batch is then an included file, where GCC takes a local type in a member for one of a
# header's.
option(YAV_UNITY "Compile a few sources as one" OFF)
if(YAV_UNITY)
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# GCC 12 reports overlapping copies inside std::string that cannot happen.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD AND NOT CMAKE_CROSSCOMPILING)
    add_link_options(-fuse-ld=mold)
elseif(MOLD)
    # A cross compiler looks for its own linker by its target's name: mold links for any target, as the ld of its
    # own folder.
    get_filename_component(mold_home ${MOLD} REALPATH)
    get_filename_component(mold_home ${mold_home}/../../libexec/mold ABSOLUTE)
    if(EXISTS ${mold_home}/ld)
        add_link_options(-B${mold_home})
    endif()
endif()

# Thin archives: relinking after one edit copies no object file.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
