find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(GTest REQUIRED)
# Asio and Beast are headers; Asio's threads come from Threads.
find_package(Boost 1.81 REQUIRED CONFIG COMPONENTS headers)

pkg_check_modules(Media REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer glesv2 freetype2 stb)
pkg_check_modules(Server REQUIRED IMPORTED_TARGET sqlite3)
# Only test servers and clients use it.
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(Toml REQUIRED IMPORTED_TARGET tomlplusplus)

# What every file may use. GLM, nlohmann/json, Boost.Describe, utfcpp and CLI11 are headers on the system path.
add_library(fendrake_common INTERFACE)
target_include_directories(fendrake_common INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
target_compile_definitions(fendrake_common INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)
target_link_libraries(fendrake_common INTERFACE fmt::fmt Threads::Threads)
target_precompile_headers(fendrake_common INTERFACE ${CMAKE_SOURCE_DIR}/src/precompiled.h)
