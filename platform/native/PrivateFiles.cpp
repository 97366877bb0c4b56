/*
 * Creates and rewrites files with POSIX calls, giving the private mode at the moment of creation
 * so that no wider one has to be narrowed later. Failures come back as false, and the methods that
 * take an error text also fill in the reason. Replace works on a temporary file, so the old
 * contents stand until the final rename.
 */
#include "platform/native/PrivateFiles.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace strata {

bool PrivateFiles::MakeFolder(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no folder named";
        return false;
    }
    struct stat info {};
    // Each missing folder on the way down is made in turn, each one private.
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        // For "/a/b/c" the parts are "/a", "/a/b" and then the whole path; searching from index 1
        // skips the leading slash.
        const std::string part = at == std::string::npos ? path : path.substr(0, at);
        if (!part.empty() && ::stat(part.c_str(), &info) != 0) {
            // EEXIST is no failure: another process may have made the folder since the stat.
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                error = std::strerror(errno);
                return false;
            }
        }
        if (at == std::string::npos) break;
    }
    // The loop accepts anything that exists, so a plain file at the path is caught here.
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "it is not a folder";
        return false;
    }
    return true;
}

bool PrivateFiles::Touch(const std::string& path) {
    // The mode counts only when the file is created; an existing file keeps its own.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool PrivateFiles::Sync(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool PrivateFiles::Replace(const std::string& path, const std::string& bytes, std::string& error) {
    // The temporary file sits beside the target because rename cannot cross file systems.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from done.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so the final name does not come to stand for data still unwritten.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace strata
