/*
 * Resolves a mesh name to geometry, building a shape the first time it is asked for and handing
 * out the same stored copy afterwards. Seeded names are tried first, then fixed names are compared
 * one by one, so a name that matches neither gives null and stores nothing.
 */
#include "render/MeshLibrary.h"

#include "render/MeshFactory.h"

#include <charconv>

namespace strata {
namespace {

// Needs at least one digit after the prefix and nothing behind the number: "rock:7" gives 7, while
// "rock:", "rock:7a", "rock:-1" and "rock:4294967296" (one past 32 bits) fail. Use seed only after
// a true result.
bool ParseSeed(std::string_view name, std::string_view prefix, std::uint32_t& seed) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    const std::string_view digits = name.substr(prefix.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::vector<std::string> MeshLibrary::BuiltInNames() {
    return {"box", "roundedbox", "sphere", "cylinder", "capsule", "cone", "plane", "quad", "disc"};
}

std::unique_ptr<MeshData> MeshLibrary::Build(std::string_view name) {
    std::uint32_t seed = 0;
    if (ParseSeed(name, "rock:", seed)) return std::make_unique<MeshData>(MeshFactory::Rock(seed));
    if (ParseSeed(name, "piece:", seed)) return std::make_unique<MeshData>(MeshFactory::Piece(seed));
    if (name == "box") return std::make_unique<MeshData>(MeshFactory::Box());
    if (name == "roundedbox") return std::make_unique<MeshData>(MeshFactory::RoundedBox());
    if (name == "sphere") return std::make_unique<MeshData>(MeshFactory::IcoSphere(1));
    if (name == "cylinder") return std::make_unique<MeshData>(MeshFactory::Cylinder());
    if (name == "capsule") return std::make_unique<MeshData>(MeshFactory::Capsule());
    if (name == "cone") return std::make_unique<MeshData>(MeshFactory::Cone());
    if (name == "plane") return std::make_unique<MeshData>(MeshFactory::Plane());
    if (name == "quad") return std::make_unique<MeshData>(MeshFactory::Quad());
    if (name == "disc") return std::make_unique<MeshData>(MeshFactory::Disc());
    return nullptr;
}

// Accepts the names Build accepts without making any geometry, so a new fixed shape has to be
// added to both BuiltInNames and Build.
bool MeshLibrary::IsValidName(std::string_view name) {
    std::uint32_t seed = 0;
    if (ParseSeed(name, "rock:", seed) || ParseSeed(name, "piece:", seed)) return true;
    for (const std::string& builtIn : BuiltInNames())
        if (builtIn == name) return true;
    return false;
}

// The library owns the mesh and never removes one, so the pointer holds for the library's
// lifetime.
const MeshData* MeshLibrary::Get(std::string_view name) {
    if (auto it = _meshes.find(name); it != _meshes.end()) return it->second.get();
    std::unique_ptr<MeshData> mesh = Build(name);
    if (!mesh) return nullptr;
    return _meshes.emplace(std::string(name), std::move(mesh)).first->second.get();
}

}  // namespace strata
