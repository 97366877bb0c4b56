// memcmp for the WebAssembly build. The C library's compares a byte at a time, and the compiler
// calls it even for a fixed dozen bytes (it inlines small compares for native targets, not for
// WebAssembly): the engine compares poses and shapes bit for bit every physics step, and the
// string-keyed maps compare keys on every lookup, so that loop was a twentieth of the hour in the
// browser. This one compares eight bytes at a time, with the same answer.
//
// The browser build links it as an object into each of its programs (cmake/Web.cmake), where it
// takes the place of the library's memcmp; natively only its test uses it.
#include "platform/web/ByteCompare.h"

#include <cstdint>
#include <cstring>

namespace strata {
namespace {

// The difference of the first differing bytes of two unequal words read from memory, on a
// little-endian machine (WebAssembly and x86 both): the first byte in memory is the lowest one.
template <typename Word>
int FirstDifference(Word x, Word y) {
    const int shift = __builtin_ctzll(static_cast<unsigned long long>(x ^ y)) & ~7;
    return static_cast<int>((x >> shift) & 0xff) - static_cast<int>((y >> shift) & 0xff);
}

template <typename Word>
Word Load(const unsigned char* p) {
    Word w;
    __builtin_memcpy(&w, p, sizeof(Word));
    return w;
}

}  // namespace

int CompareBytes(const void* left, const void* right, std::size_t n) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "FirstDifference reads little-endian words");
    const auto* l = static_cast<const unsigned char*>(left);
    const auto* r = static_cast<const unsigned char*>(right);
    for (; n >= 8; n -= 8, l += 8, r += 8) {
        const auto x = Load<std::uint64_t>(l), y = Load<std::uint64_t>(r);
        if (x != y) return FirstDifference(x, y);
    }
    if (n >= 4) {
        const auto x = Load<std::uint32_t>(l), y = Load<std::uint32_t>(r);
        if (x != y) return FirstDifference(x, y);
        n -= 4, l += 4, r += 4;
    }
    for (; n > 0; --n, ++l, ++r)
        if (*l != *r) return *l - *r;
    return 0;
}

}  // namespace strata

#ifdef __EMSCRIPTEN__
extern "C" int memcmp(const void* left, const void* right, std::size_t n) {
    return strata::CompareBytes(left, right, n);
}
#endif
