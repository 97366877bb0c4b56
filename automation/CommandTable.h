#pragma once
// The driver's commands by name. A handler returns the answer's fields (without "ok") or throws
// CommandError / PathError for an answer with "ok": false.
#include "automation/CommandArgs.h"

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace strata {

using CommandHandler = std::function<nlohmann::json(const CommandArgs&)>;

class CommandTable {
public:
    void Add(const std::string& name, CommandHandler handler) { _handlers[name] = std::move(handler); }
    const CommandHandler* Find(const std::string& name) const {
        auto it = _handlers.find(name);
        return it == _handlers.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, CommandHandler> _handlers;
};

}  // namespace strata
