#pragma once
// The real driver, strata-sim, as a child process on a data folder: commands go in on its
// standard input, answers come back one line each, and it can be killed at any moment.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace strata::test {

class SimProcess {
public:
    SimProcess(const std::string& dataDir, const std::vector<std::string>& extraArgs = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Queues commands without waiting for their answers.
    void Send(const nlohmann::json& command);
    // The next answer, or nothing once the process has gone.
    std::optional<nlohmann::json> Answer();
    // One command and its answer.
    nlohmann::json Ask(const nlohmann::json& command);
    // SIGKILL, then every answer it wrote before it died.
    std::vector<nlohmann::json> Kill();
    // Closes its input (a normal end: it quits and saves) and waits; the exit code.
    int Finish();

private:
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
};

}  // namespace strata::test
