/*
 * Runs the client with two pipes on its standard streams and turns each command into one blocking
 * exchange: SendLine writes a line, then ReadLine waits for the next full line of output. Both
 * descriptors turn to -1 once closed, which later calls take as the end of the conversation.
 * Finish closes the input, drains the output and reaps the child, in that order, and the
 * destructor calls it too.
 */
#include "tests/desktop/ClientProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace strata::test {

ClientProcess::ClientProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& errorLog)
    : _errorLog(errorLog) {
    // A client that dies while we write must fail the test, not kill it.
    std::signal(SIGPIPE, SIG_IGN);
    // Close-on-exec keeps the original pipe ends out of the spawned client; the copies made by
    // dup2 below lose that flag and survive as its standard input and output.
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    // The array borrows the strings' own buffers and must end in a null pointer; program doubles
    // as argv[0].
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here as well, since a write end left open in this process would
    // keep ReadLine from seeing end of file.
    close(toChild[0]);
    close(fromChild[1]);
    if (failed != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        return;
    }
    _pid = pid;
    _in = toChild[1];
    _out = fromChild[0];
}

ClientProcess::~ClientProcess() { Finish(); }

bool ClientProcess::ReadLine(std::string& line) {
    for (;;) {
        const auto end = _buffer.find('\n');
        // One read may bring part of a line or several, so the rest stays in _buffer: after "a\nb"
        // arrives, "a" is returned and "b" waits for its newline.
        if (end != std::string::npos) {
            line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return true;
        }
        if (_out < 0) return false;
        char chunk[4096];
        const ssize_t n = read(_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(_out);
            _out = -1;
            return false;
        }
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

ClientProcess::Json ClientProcess::SendLine(const std::string& line) {
    if (_in < 0) return nullptr;
    const std::string text = line + "\n";
    // A pipe may accept only part of the text, so the loop resumes at the first unsent byte.
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = write(_in, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return nullptr;
        sent += static_cast<std::size_t>(n);
    }
    std::string answerLine;
    if (!ReadLine(answerLine)) return nullptr;
    // Parsing without exceptions yields a discarded value on bad text, reported as a failed answer
    // to keep it apart from the null of a closed client.
    Json answer = Json::parse(answerLine, nullptr, false);
    return answer.is_discarded() ? Json{{"ok", false}, {"error", "not JSON: " + answerLine}} : answer;
}

void ClientProcess::CloseInput() {
    if (_in >= 0) close(_in);
    _in = -1;
}

int ClientProcess::Finish() {
    // The child can be reaped only once, so a repeated call returns the stored code.
    if (_finished || _pid <= 0) return _exitCode;
    _finished = true;
    CloseInput();
    // Whatever is still on its way out is read and dropped, so the client never blocks on a full pipe.
    std::string line;
    while (ReadLine(line)) {}
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {}
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return _exitCode;
}

std::string ClientProcess::ErrorText() const {
    std::ifstream in(_errorLog);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace strata::test
