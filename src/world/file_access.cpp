#include "world/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

namespace glimmor {

namespace {

constexpr std::string_view kTemporaryMark = ".saving";
constexpr std::string_view kUniqueSuffix = "-XXXXXX";
// Room for the mark and the unique part within the usual 255-byte file name.
constexpr std::size_t kTemporaryStemLength = 200;
constexpr int kMaxLinkSteps = 40;

void tell(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
}

bool fail(std::string* why, int error) {
    tell(why, reasonOfError(error));
    return false;
}

// Closes the descriptor when it goes out of scope, unless it was closed and checked.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Answers 0, or the errno of a failed close (a write the system had delayed).
    int close() {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

std::string temporaryStem(std::string_view fileName) {
    return std::string(fileName.substr(0, kTemporaryStemLength)) + std::string(kTemporaryMark);
}

// The file a path finally leads to, following links (relative ones from the link's
// folder); the path itself when it is no link or does not exist.
std::optional<std::filesystem::path> followLinks(std::filesystem::path path, std::string* why) {
    for (int step = 0; step < kMaxLinkSteps; ++step) {
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(path, ec);
        if (ec || status.type() != std::filesystem::file_type::symlink) return path;
        const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        if (ec) {
            fail(why, ec.value());
            return std::nullopt;
        }
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    fail(why, ELOOP);
    return std::nullopt;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error = put < 0 ? errno : ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return true;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const std::filesystem::path& folder) {
    // The rename is done and the file complete; a folder that cannot be synced (some
    // file systems refuse) leaves the new name less durable, not the save failed.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.get());
}

// True for a regular file; else false with the reason.
bool refuseUnlessRegular(const struct stat& info, std::string* why) {
    if (S_ISREG(info.st_mode)) return true;
    if (S_ISDIR(info.st_mode)) return fail(why, EISDIR);
    tell(why, "it is not a regular file");
    return false;
}

// Writes, sets the mode, syncs and closes the new file; answers 0 or the errno of the first failure.
int fillAndClose(FileDescriptor& f, std::span<const std::uint8_t> bytes, mode_t mode) {
    int error = 0;
    if (!writeAll(f.get(), bytes, error)) return error;
    if (::fchmod(f.get(), mode) != 0 || ::fsync(f.get()) != 0) return errno;
    return f.close();
}

void removeStaleTemporaries(const std::filesystem::path& folder, std::string_view fileName) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryFileOf(name, fileName)) continue;
        // unlink, so a link planted under such a name goes and what it leads to stays.
        ::unlink(it->path().c_str());
    }
}

}  // namespace

std::string reasonOfError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "permission is denied";
        case ENOENT:
            return "it does not exist";
        case ENOTDIR:
            return "a folder on its path is not a folder";
        case EISDIR:
            return "it is a folder";
        case ENAMETOOLONG:
            return "the name is too long";
        case ELOOP:
            return "it is a link that leads round in circles";
        case ENOMEM:
            return "there is not enough memory";
        case EFBIG:
            return "the file is too large for the disk";
        case EMFILE:
        case ENFILE:
            return "too many files are open";
        case EIO:
            return "the disk reported an error";
        default: {
            std::string text = std::strerror(error);
            if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
            return text;
        }
    }
}

std::string describeSize(std::uint64_t bytes) {
    constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
    if (bytes >= kMegabyte && bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
    const std::string digits = std::to_string(bytes);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped + (bytes == 1 ? " byte" : " bytes");
}

std::string shownPath(const std::filesystem::path& path) {
    std::string text = path.string();
    while (text.starts_with("./")) text.erase(0, 2);
    return text;
}

std::string loadFailure(std::string_view shown, std::string_view why) {
    return "Could not load " + std::string(shown) + ": " + std::string(why) + ".";
}

std::string saveFailure(std::string_view shown, std::string_view why) {
    return "Could not save " + std::string(shown) + ": " + std::string(why) + ".";
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                       std::uint64_t maxBytes, std::string* why) {
    // What is no regular file is not even opened (opening a device can act on it); the
    // kind is asked again of what was opened, in case the name changed in between, and
    // without O_NONBLOCK opening a FIFO put there meanwhile would wait for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        fail(why, errno);
        return std::nullopt;
    }
    if (!refuseUnlessRegular(info, why)) return std::nullopt;
    FileDescriptor f(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!f || ::fstat(f.get(), &info) != 0) {
        fail(why, errno);
        return std::nullopt;
    }
    if (!refuseUnlessRegular(info, why)) return std::nullopt;
    const auto tooLarge = [&] {
        tell(why, "the file is larger than " + describeSize(maxBytes));
        return std::nullopt;
    };
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return tooLarge();
    try {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        std::uint8_t more[4096];
        // Read to the end, not only to the size seen: a file that grows meanwhile still
        // stops at the cap.
        for (;;) {
            const bool room = got < bytes.size();
            const ssize_t n = room ? ::read(f.get(), bytes.data() + got, bytes.size() - got)
                                   : ::read(f.get(), more, sizeof more);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                fail(why, errno);
                return std::nullopt;
            }
            if (n == 0) break;
            if (!room) {
                if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
                bytes.insert(bytes.end(), more, more + n);
            }
            got += static_cast<std::size_t>(n);
        }
        // A file that shrank meanwhile ends where its reading ended.
        bytes.resize(got);
        return bytes;
    } catch (const std::bad_alloc&) {
        fail(why, ENOMEM);
        return std::nullopt;
    }
}

bool isTemporaryFileOf(std::string_view name, std::string_view fileName) {
    const std::string stem = temporaryStem(fileName);
    if (name == stem) return true;
    return name.size() == stem.size() + kUniqueSuffix.size() && name.starts_with(stem) &&
           name[stem.size()] == '-';
}

bool isTemporaryFileName(std::string_view name) {
    if (name.ends_with(kTemporaryMark)) return true;
    const std::size_t mark = name.rfind(kTemporaryMark);
    return mark != std::string_view::npos &&
           name.size() == mark + kTemporaryMark.size() + kUniqueSuffix.size() &&
           name[mark + kTemporaryMark.size()] == '-';
}

bool replaceWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      std::string* why) {
    const auto target = followLinks(path, why);
    if (!target) return false;
    mode_t mode = newFileMode();
    struct stat info {};
    if (::lstat(target->c_str(), &info) == 0) {
        if (!refuseUnlessRegular(info, why)) return false;
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(why, errno);
    }

    const std::string fileName = target->filename().string();
    const std::filesystem::path folder = target->has_parent_path() ? target->parent_path() : ".";
    std::string temporary = (folder / (temporaryStem(fileName) + std::string(kUniqueSuffix))).string();
    // mkstemp creates the name new and exclusive (O_CREAT | O_EXCL): a link there is never followed.
    FileDescriptor f(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!f && errno == ENOENT) {
        tell(why, "its folder does not exist");
        return false;
    }
    if (!f) return fail(why, errno);
    int error = fillAndClose(f, bytes, mode);
    if (error == 0 && ::rename(temporary.c_str(), target->c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return fail(why, error);
    }
    syncFolder(folder);
    removeStaleTemporaries(folder, fileName);
    return true;
}

}  // namespace glimmor
