#pragma once
// A JSON-lines file of the data directory (analytics.jsonl, attribution.jsonl): each line is
// appended with one write, so a line is either whole or, after a crash mid-write, a fragment
// that the next run closes with a line break before it appends, keeping every later object on
// a line of its own. The file is opened on the first line, private to the user.
#include <mutex>
#include <string>
#include <string_view>

#include "services/analytics/JsonLineWriter.h"

namespace strata {

class JsonLinesFile final : public JsonLineWriter {
public:
    explicit JsonLinesFile(std::string path);
    ~JsonLinesFile() override;
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Refuses (false) a line that holds a line break, as it would split the object.
    bool WriteLine(std::string_view line) override;
    const std::string& path() const { return _path; }

private:
    bool Open();

    std::mutex _mutex;
    std::string _path;
    int _fd = -1;
    bool _needsBreak = false;
};

}  // namespace strata
