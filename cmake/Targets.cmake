# Sources are found by folder, so that adding a file touches no list.

set(YAV_EMPTY_SOURCE ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${YAV_EMPTY_SOURCE} CONTENT "")

# yav_header_set(<name> <header>): a precompiled header for other targets to reuse. It is named by its folder on the
# include path, not by its full path: the generated header that includes it then reads the same in every checkout,
# so that a second checkout's build takes the header and every object compiled with it from the compiler cache.
function(yav_header_set name header)
    add_library(${name} OBJECT ${YAV_EMPTY_SOURCE})
    get_filename_component(folder ${PROJECT_SOURCE_DIR}/${header} DIRECTORY)
    get_filename_component(file ${header} NAME)
    target_include_directories(${name} PRIVATE ${folder})
    target_precompile_headers(${name} PRIVATE <${file}>)
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

yav_header_set(standard_headers cmake/StandardHeaders.h)

# yav_sources(<variable> <folder>... [EXCLUDE <path>...]), with paths from the project's root.
function(yav_sources variable)
    cmake_parse_arguments(arg "" "" EXCLUDE ${ARGN})
    list(TRANSFORM arg_UNPARSED_ARGUMENTS REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/\\1/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${patterns})
    foreach(path IN LISTS arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${path}(/|$)")
    endforeach()
    list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/)
    if(NOT sources)
        set(sources ${YAV_EMPTY_SOURCE})
    endif()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# yav_unity_batches(<target> <source>...): in a unity build (YAV_UNITY, as CI builds), a few sources of the target are
# compiled as one, but never two that each define a name of their own alike.
# The batches are made as the build is configured: a build already configured keeps them.
# Sixteen sources to a batch cost a sanitized build a quarter less than eight, while the batches are still more than
# there are cores.
set(YAV_UNITY_BATCH 16 CACHE STRING "Sources compiled as one in a unity build")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/unity_batches.py)
function(yav_unity_batches target)
    if(NOT YAV_UNITY)
        return()
    endif()
    execute_process(COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/unity_batches.py ${YAV_UNITY_BATCH} ${ARGN}
        OUTPUT_VARIABLE pairs COMMAND_ERROR_IS_FATAL ANY)
    while(pairs)
        list(POP_FRONT pairs source batch)
        set_property(SOURCE ${source} PROPERTY UNITY_GROUP ${target}_${batch})
    endwhile()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# yav_layer(<name> <folder>... [EXCLUDE <path>...] [HEADERS <set>] [PUBLIC <target>...] [PRIVATE <target>...])
function(yav_layer name)
    cmake_parse_arguments(arg "" HEADERS "EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
    if(NOT arg_HEADERS)
        set(arg_HEADERS standard_headers)
    endif()
    yav_sources(sources ${arg_UNPARSED_ARGUMENTS} EXCLUDE ${arg_EXCLUDE})
    add_library(${name} STATIC ${sources})
    yav_unity_batches(${name} ${sources})
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM ${arg_HEADERS})
endfunction()
