#pragma once
// The data folder holds the player's save and what the game sent out: only the player may read
// it. Folders this game creates are 0700 and files 0600, whatever the umask says.
#include <string>

namespace strata {

class PrivateFiles {
public:
    // Creates the folder (and missing parents) as 0700; true when it is there afterwards.
    static bool MakeFolder(const std::string& path, std::string& error);
    // Creates an empty file as 0600 when none is there; an existing one is left as it is.
    static bool Touch(const std::string& path);
    // Writes `bytes` to `path` in one step: a private temporary file, synced, then renamed over.
    static bool Replace(const std::string& path, const std::string& bytes, std::string& error);
    // Makes a file's data durable (fsync); false when the system refuses.
    static bool Sync(const std::string& path);
};

}  // namespace strata
