#pragma once
// Builds each named mesh once and keeps it: "box", "roundedbox", "sphere", "cylinder", "capsule",
// "cone", "plane", "quad", "disc", and seeded shapes "rock:N" and "piece:N".
#include "render/MeshData.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strata {

class MeshLibrary {
public:
    // Null for a name that is neither a known shape nor a seeded one with a valid number.
    const MeshData* Get(std::string_view name);
    static bool IsValidName(std::string_view name);
    static std::vector<std::string> BuiltInNames();

private:
    static std::unique_ptr<MeshData> Build(std::string_view name);
    std::map<std::string, std::unique_ptr<MeshData>, std::less<>> _meshes;
};

}  // namespace strata
