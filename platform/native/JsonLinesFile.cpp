/*
 * Appends lines through a POSIX descriptor that is opened by the first write. WriteLine holds the
 * mutex across opening, writing and updating _needsBreak, which carries an unfinished line over to
 * the next call.
 */
#include "platform/native/JsonLinesFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace strata {

JsonLinesFile::JsonLinesFile(std::string path) : _path(std::move(path)) {}

JsonLinesFile::~JsonLinesFile() {
    if (_fd >= 0) ::close(_fd);
}

// Expects _mutex to be held. A failed open leaves _fd at -1, so the next line tries again.
bool JsonLinesFile::Open() {
    if (_fd >= 0) return true;
    int fd = ::open(_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') _needsBreak = true;
    }
    _fd = fd;
    return true;
}

bool JsonLinesFile::WriteLine(std::string_view line) {
    if (line.find_first_of("\r\n") != std::string_view::npos) return false;
    std::lock_guard lock(_mutex);
    if (!Open()) return false;
    std::string out;
    // Room for a leading and a trailing break.
    out.reserve(line.size() + 2);
    if (_needsBreak) out += '\n';
    out += line;
    out += '\n';
    std::size_t done = 0;
    // write may accept only part of the buffer; the loop continues from done.
    while (done < out.size()) {
        ssize_t n = ::write(_fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // If nothing got out, a break that was already due stays due.
        if (n <= 0) {
            // What got out is a fragment; the next line starts on a line of its own.
            _needsBreak = done > 0 || _needsBreak;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    _needsBreak = false;
    return true;
}

}  // namespace strata
