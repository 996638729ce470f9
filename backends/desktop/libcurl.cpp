/*
 * Loads libcurl at run time and looks up its functions by name, so that a system without it gives
 * an empty result. The caller gets either a full set of functions from an initialised library or
 * nothing.
 */
#include "backends/desktop/libcurl.h"

#include <dlfcn.h>

namespace brivomar {

std::optional<Libcurl> Libcurl::load() {
    // Never closed, since a look-up of a name may still be running in it when the app ends.
    void* library = ::dlopen("libcurl.so.4", RTLD_LAZY);
    if (library == nullptr) library = ::dlopen("libcurl-gnutls.so.4", RTLD_LAZY);
    if (library == nullptr) return std::nullopt;
    // Each pointer's type comes from the variable passed in, so a name must go with the variable
    // of that very function.
    const auto find = [library]<class Function>(const char* name, Function& function) {
        function = reinterpret_cast<Function>(::dlsym(library, name));
        return function != nullptr;
    };

    Libcurl curl;
    decltype(&curl_global_init) globalInit = nullptr;
    const bool complete =
        find("curl_global_init", globalInit) && find("curl_easy_init", curl.easyInit) &&
        find("curl_easy_setopt", curl.easySetopt) && find("curl_easy_getinfo", curl.easyGetinfo) &&
        find("curl_easy_cleanup", curl.easyCleanup) && find("curl_multi_init", curl.multiInit) &&
        find("curl_multi_add_handle", curl.multiAddHandle) &&
        find("curl_multi_remove_handle", curl.multiRemoveHandle) &&
        find("curl_multi_perform", curl.multiPerform) &&
        find("curl_multi_info_read", curl.multiInfoRead) &&
        find("curl_multi_poll", curl.multiPoll) && find("curl_multi_wakeup", curl.multiWakeup) &&
        find("curl_multi_cleanup", curl.multiCleanup);
    // The order matters: `globalInit` may be null unless the set is complete, and libcurl has to
    // be initialised before its other functions are used.
    if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
    return curl;
}

}  // namespace brivomar
