/*
 * Maps each log level to a console function through one embedded JavaScript call.
 */
#include "platform/web/ConsoleSink.h"

#include <emscripten.h>

#include <string>

namespace strata {

// clang-format off
EM_JS(void, strata_console, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level == 2) console.error(line);
    else if (level == 1) console.warn(line);
    else console.log(line);
});
// clang-format on

void ConsoleSink::Write(LogLevel level, std::string_view text) {
    const int code = level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0;
    // A string_view need not end in a zero byte, which UTF8ToString relies on, hence the copy.
    strata_console(code, std::string(text).c_str());
}

}  // namespace strata
