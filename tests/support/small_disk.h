#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace glimmor::testing_world {

// A small tmpfs mounted over a folder, for a full or read-only disk made for real.
// The mount lives in a mount namespace of this test process alone (made once, as root
// or through a user namespace), so nothing outside the process ever sees it and it
// goes when the process ends. Where neither is allowed, mounted() is false and the
// test says it was skipped.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& at, std::size_t bytes, bool readOnly = false) : at_(at) {
        std::filesystem::create_directories(at);
        if (!privateMounts()) return;
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (mounted_ && readOnly)
            mounted_ = ::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return at_; }

private:
    static bool writeProc(const char* file, const std::string& text) {
        std::ofstream out(file);
        out << text;
        return static_cast<bool>(out.flush());
    }

    static bool privateMounts() {
        static const bool made = [] {
            const uid_t uid = ::getuid();
            const gid_t gid = ::getgid();
            if (::unshare(CLONE_NEWNS) != 0) {
                if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
                writeProc("/proc/self/setgroups", "deny");
                if (!writeProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                    !writeProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                    return false;
            }
            // Mounts made from here on stay in this namespace.
            return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        }();
        return made;
    }

    std::filesystem::path at_;
    bool mounted_ = false;
};

}  // namespace glimmor::testing_world
