# Settings for compiling to WebAssembly.

add_compile_options(-fno-exceptions)

# The JSON library is headers only, so the host's copy serves. It is reached through a link,
# because the host's C library lies right beside it and must stay off the include path.
find_path(BRIVOMAR_JSON_PARENT nlohmann/json.hpp PATHS /usr/include /usr/local/include
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(host_headers ${PROJECT_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK ${BRIVOMAR_JSON_PARENT}/nlohmann ${host_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${host_headers})
