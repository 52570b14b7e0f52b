# Cross-builds for 32-bit ARM (armhf) against a sysroot of Debian's armhf packages (tools/arm/sysroot.sh), which
# `./check arm` makes in build/arm-sysroot. Programs built here run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

get_filename_component(yav_sysroot ${CMAKE_CURRENT_LIST_DIR}/../build/arm-sysroot/root ABSOLUTE)
set(CMAKE_SYSROOT ${yav_sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L ${yav_sysroot})

set(ENV{PKG_CONFIG_SYSROOT_DIR} ${yav_sysroot})
set(ENV{PKG_CONFIG_LIBDIR} ${yav_sysroot}/usr/lib/arm-linux-gnueabihf/pkgconfig:${yav_sysroot}/usr/share/pkgconfig)
