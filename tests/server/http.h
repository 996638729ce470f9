#pragma once

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace brivomar::server {

using Variables = std::map<std::string, std::string>;

inline constexpr const char* kFormType = "application/x-www-form-urlencoded";

/// A GET of `target` exactly as written, with the body left as it came. Status -1 if none did.
inline httplib::Response fetch(const std::string& address, const std::string& target,
                               const httplib::Headers& headers = {}) {
    httplib::Client client(address);
    client.set_url_encode(false);
    client.set_decompress(false);
    const httplib::Result result = client.Get(target, headers);
    return result ? *result : httplib::Response();
}

/// Posts `form` as a score. Status -1 if no reply came.
inline httplib::Response submit(const std::string& address, const std::string& form) {
    const httplib::Result result = httplib::Client(address).Post("/submitAir.php", form, kFormType);
    return result ? *result : httplib::Response();
}

inline Variables variablesOf(const std::string& form) {
    httplib::Params variables;
    httplib::detail::parse_query_text(form, variables);
    return {variables.begin(), variables.end()};
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace brivomar::server
