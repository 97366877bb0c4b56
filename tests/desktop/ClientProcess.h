#pragma once
// The desktop client as a child process, spoken to through the automation protocol: one JSON
// command per line on its standard input, one answer per line read back from its standard
// output. Its standard error goes to a file, so a failing test can show what the client said.
#include <nlohmann/json.hpp>

#include <string>
#include <sys/types.h>
#include <vector>

namespace strata::test {

class ClientProcess {
public:
    using Json = nlohmann::json;

    // Starts `program` with `arguments`; `errorLog` receives its standard error.
    ClientProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& errorLog);
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    bool started() const { return _pid > 0; }
    // The answer to one command; null when the client closed its output (it ended or crashed).
    Json Send(const Json& command) { return SendLine(command.dump()); }
    // The same for a line as it is, JSON or not.
    Json SendLine(const std::string& line);
    // Ends the input, as a script that is done would, and waits: the exit code, or -1 when the
    // client did not exit normally (a signal, or it never started).
    int Finish();
    // Everything the client wrote to standard error so far.
    std::string ErrorText() const;

private:
    bool ReadLine(std::string& line);
    void CloseInput();

    pid_t _pid = -1;
    int _in = -1;   // the client's standard input, our end
    int _out = -1;  // the client's standard output, our end
    std::string _buffer;
    std::string _errorLog;
    int _exitCode = -1;
    bool _finished = false;
};

}  // namespace strata::test
