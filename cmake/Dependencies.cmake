# One dep::<name> target for each library of tools/packages.txt.
find_package(PkgConfig REQUIRED)

function(yav_dependency name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(dep::${name} ALIAS PkgConfig::${name})
endfunction()

yav_dependency(sdl sdl2 SDL2_image SDL2_ttf SDL2_mixer)
yav_dependency(luajit luajit)
yav_dependency(pugixml pugixml)
yav_dependency(curl libcurl)
yav_dependency(zip libzip)
yav_dependency(zlib zlib)
yav_dependency(fmt fmt)
yav_dependency(spdlog spdlog)
yav_dependency(jsoncpp jsoncpp)
yav_dependency(httplib cpp-httplib)
yav_dependency(openssl openssl)
yav_dependency(cli11 CLI11)
yav_dependency(gtest gmock)
yav_dependency(benchmark benchmark)

# SQLiteCpp's own CMake target pulls in plain SQLite, which silently ignores keys.
yav_dependency(cipher sqlcipher)
find_library(SQLITECPP_ARCHIVE libSQLiteCpp.a REQUIRED)
add_library(dep::sqlcipher INTERFACE IMPORTED GLOBAL)
target_link_libraries(dep::sqlcipher INTERFACE ${SQLITECPP_ARCHIVE} dep::cipher)

# jni.h comes with the JDK; the virtual machine itself is handed over at run time.
file(GLOB YAV_JDK_INCLUDES /usr/lib/jvm/java-17-openjdk-*/include)
find_path(JNI_HEADER_DIR jni.h PATHS ${YAV_JDK_INCLUDES} REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
add_library(dep::jni INTERFACE IMPORTED GLOBAL)
target_include_directories(dep::jni SYSTEM INTERFACE ${JNI_HEADER_DIR} ${JNI_HEADER_DIR}/linux)

# msgpack-cxx is header-only, in the standard include path.
add_library(dep::msgpack INTERFACE IMPORTED GLOBAL)

# These are set for everyone: a precompiled header is refused where they differ.
add_compile_definitions(FMT_SHARED MSGPACK_NO_BOOST _REENTRANT _DEFAULT_SOURCE _XOPEN_SOURCE=600)
