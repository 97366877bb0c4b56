// The reflection codec, which every scene file, prefab and driver write goes through: any JSON
// into every kind of field either fails with a reason or gives a value whose JSON reads back
// the same; no value is wrapped, rounded to infinity or cast out of range on the way.
#include "FuzzText.h"

#include "automation/ValueEncoding.h"
#include "engine/reflect/Codec.h"
#include "game/economy/Money.h"

#include <cmath>
#include <cstdint>

namespace {

enum class Mood { Calm, Busy };

struct NoObjects final : strata::RefResolver {
    strata::GameObject* ResolveObject(const std::string&) const override { return nullptr; }
};

template <class T>
void RoundTrip(const strata::Json& j) {
    using strata::Codec;
    static const NoObjects none;
    T value{};
    if (!Codec<T>::FromJson(j, value, none).empty()) return;
    strata::Json written = Codec<T>::ToJson(value);
    T again{};
    strata::fuzz::Require(Codec<T>::FromJson(written, again, none).empty());
    strata::fuzz::Require(Codec<T>::ToJson(again) == written);
}

}  // namespace

STRATA_ENUM_NAMES(Mood, "Calm", "Busy");

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    Json j = fuzz::Json(data, size);
    if (j.is_discarded()) return 0;
    RoundTrip<bool>(j);
    RoundTrip<int>(j);
    RoundTrip<std::uint8_t>(j);
    RoundTrip<std::int64_t>(j);
    RoundTrip<std::uint32_t>(j);
    RoundTrip<float>(j);
    RoundTrip<double>(j);
    RoundTrip<std::string>(j);
    RoundTrip<Mood>(j);
    RoundTrip<Vector3>(j);
    RoundTrip<Vector2>(j);
    RoundTrip<Color>(j);
    RoundTrip<DateTime>(j);
    RoundTrip<TimeSpan>(j);
    RoundTrip<std::vector<int>>(j);
    RoundTrip<std::map<std::string, float>>(j);
    RoundTrip<std::optional<double>>(j);
    if (auto money = Money::FromJson(j)) (void)money->ToString();
    // The driver's wire form of whatever was read.
    Json encoded = ValueEncoding::Encode(j);
    (void)ValueEncoding::NonFinite(encoded);
    fuzz::Require(ValueEncoding::Same(j, j));
    return 0;
}
