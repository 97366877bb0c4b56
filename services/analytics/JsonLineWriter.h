#pragma once
// Where a service's JSON-lines record goes: one JSON object per call, one line each. The
// platform implements it (a file in the data directory), so the services do no I/O.
#include <string_view>

namespace strata {

class JsonLineWriter {
public:
    virtual ~JsonLineWriter() = default;
    // `line` is one JSON object without a line break; the writer ends the line. False when it
    // could not be written. May be called from any thread.
    virtual bool WriteLine(std::string_view line) = 0;
};

}  // namespace strata
