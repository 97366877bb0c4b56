/*
 * Connects the local device to the desktop: settings missing from the options are filled from the
 * environment before the base class is built, and pages and vibrations go to replaceable
 * callbacks. Launch hands the address to the spawner, which is SpawnDetached unless the options
 * bring another. Nothing waits for the started program on the calling thread.
 */
#include "platform/native/NativeDevice.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace strata {

namespace {

LocalDeviceOptions LocalOptions(const NativeDeviceOptions& options) {
    LocalDeviceOptions local;
    local.region = options.region;
    // An absent locale is looked up in the environment, but one given as an empty text is kept as
    // it is.
    local.locale = options.locale ? *options.locale : NativeDevice::LocaleFromEnvironment();
    local.language = options.language.empty() ? NativeDevice::LanguageFromEnvironment() : options.language;
    return local;
}

}  // namespace

NativeDevice::NativeDevice(NativeDeviceOptions options)
    : LocalDevice(LocalOptions(options)), _spawn(std::move(options.spawn)), _haptics(std::move(options.haptics)) {
    if (!_spawn) _spawn = SpawnDetached;
}

std::string NativeDevice::LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset: with LC_ALL="" and LANG=de_DE.UTF-8 the answer is
        // de_DE.UTF-8.
        if (value && *value) return value;
    }
    return {};
}

std::string NativeDevice::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

bool NativeDevice::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers lead into argv's own strings, which outlive the spawn call; the list must end
    // in a null pointer.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The browser has no business with the game's files and sockets.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // waitpid blocks until the child ends, so it gets its own thread, and a signal only makes it
    // wait again. True therefore means started, not succeeded.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

bool NativeDevice::Launch(const std::string& url) { return _spawn({"xdg-open", url}); }

void NativeDevice::Play(std::int64_t milliseconds) {
    if (_haptics) _haptics(milliseconds);
}

}  // namespace strata
