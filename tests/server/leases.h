#pragma once

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>

namespace brivomar::server {

/// The owner that files are given to so that a thread without CAP_LEASE can take no lease on them,
/// as for a server that runs as another user than the files' owner.
inline constexpr uid_t kOtherOwner = 65534;

/// Whether this process may give files to another owner, which testing without leases takes.
inline bool mayGiveFilesAway() {
    return geteuid() == 0;
}

/// Gives `file` to another owner.
inline void giveAway(const std::filesystem::path& file) {
    if (chown(file.c_str(), kOtherOwner, kOtherOwner) != 0) {
        throw std::runtime_error("cannot give away " + file.string());
    }
}

/// Runs `work` on a thread of its own without CAP_LEASE, as a server that may take no lease on a
/// file of another owner: a thread's capabilities are its own.
template <typename Work>
auto withoutLeases(Work work) {
    return std::async(std::launch::async,
                      [&] {
                          __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3,
                                                          .pid = 0};
                          std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
                          constexpr unsigned kBitsPerWord = 32;
                          if (syscall(SYS_capget, &header, data.data()) != 0) {
                              throw std::runtime_error("cannot tell this thread's capabilities");
                          }
                          data[CAP_LEASE / kBitsPerWord].effective &=
                              ~(1U << (CAP_LEASE % kBitsPerWord));
                          if (syscall(SYS_capset, &header, data.data()) != 0) {
                              throw std::runtime_error("cannot give up CAP_LEASE");
                          }
                          return work();
                      })
        .get();
}

/// Whether a lease on `file` is being broken, as the system tells: a writer waits for it.
inline bool leaseIsBreaking(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return false;
    // Such as "1: LEASE  BREAKING  READ  1234 fe:01:5678 0 EOF", the file's inode last.
    const std::string inode = ':' + std::to_string(status.st_ino) + ' ';
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find("LEASE") != std::string::npos && line.find("BREAKING") != std::string::npos &&
            line.find(inode) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace brivomar::server
