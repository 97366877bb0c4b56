/*
 * Runs the simulator as a child process and talks to it over two pipes, one JSON value per line
 * each way. Send writes a command, Answer reads the next line, and Ask does both, so its result
 * belongs to its command only when no earlier answer is still unread. Kill and Finish end the
 * child and collect it, then set _pid to -1 so that the destructor doesn't kill it again.
 */
#include "tests/save/SimProcess.h"

#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace strata::test {

SimProcess::SimProcess(const std::string& dataDir, const std::vector<std::string>& extraArgs) {
    int toChild[2], fromChild[2];
    // Without O_CLOEXEC the child would also inherit the parent's ends, and while holding the
    // writing end of its own input it would never see that input close. The copies made by dup2
    // don't carry the flag.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the content folder is one path
    std::vector<std::string> args = {STRATA_SIM, "--data-dir", dataDir, "--content", STRATA_SOURCE_DIR "/content"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, STRATA_SIM, &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("spawn failed");
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends; were fromChild[1] kept open, Answer would wait forever
    // after the child's death.
    close(toChild[0]);
    close(fromChild[1]);
    _in = toChild[1];
    _out = fromChild[0];
}

SimProcess::~SimProcess() {
    if (_pid > 0) Kill();
    if (_in >= 0) close(_in);
    if (_out >= 0) close(_out);
}

void SimProcess::Send(const nlohmann::json& command) {
    std::string line = command.dump() + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        ssize_t n = write(_in, line.data() + done, line.size() - done);
        if (n <= 0) return;  // it has gone; the answers say how far it got
        done += static_cast<std::size_t>(n);
    }
}

std::optional<nlohmann::json> SimProcess::Answer() {
    for (;;) {
        std::size_t end = _buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            // A line that isn't JSON gives a discarded value, not an exception.
            return nlohmann::json::parse(line, nullptr, false);
        }
        char chunk[4096];
        ssize_t n = read(_out, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

nlohmann::json SimProcess::Ask(const nlohmann::json& command) {
    Send(command);
    return Answer().value_or(nlohmann::json());
}

std::vector<nlohmann::json> SimProcess::Kill() {
    std::vector<nlohmann::json> answers;
    if (_pid <= 0) return answers;
    kill(_pid, SIGKILL);
    int status = 0;
    // What the child wrote before it died stays in the pipe and is read below.
    waitpid(_pid, &status, 0);
    _pid = -1;
    while (auto answer = Answer()) answers.push_back(*answer);
    return answers;
}

int SimProcess::Finish() {
    if (_pid <= 0) return -1;
    close(_in);
    _in = -1;
    // Output is drained before the wait, or a child blocked on a full pipe would never exit.
    while (Answer()) {}
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace strata::test
