/*
 * Holds two hooks, handed out by reference so the platform can assign them, and one line for the
 * player: Tell overwrites an unread line, and TakeTold empties it.
 */
#include "engine/store/SaveTransfer.h"

#include <utility>

namespace strata {

namespace {
std::string told;
}  // namespace

std::function<std::string()>& SaveTransfer::ExportHook() {
    static std::function<std::string()> hook;
    return hook;
}

std::function<std::string()>& SaveTransfer::ImportHook() {
    static std::function<std::string()> hook;
    return hook;
}

void SaveTransfer::Tell(std::string line) { told = std::move(line); }

std::string SaveTransfer::TakeTold() { return std::exchange(told, {}); }

}  // namespace strata
