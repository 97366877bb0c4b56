// The browser build's memcmp (platform/web/ByteCompare.cpp) must answer as the C library does:
// maps of strings and bit-for-bit pose checks rely on its sign, not only on zero.
#include "platform/web/ByteCompare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace strata;

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

// Every length up to past two words, a difference at every position, at every alignment, with
// bytes that differ in sign when read as char (0x7f against 0x80) and in their lowest bit only:
// a word compare that takes the wrong end of the word or compares signed bytes fails here.
TEST(ByteCompareTest, AnswersAsTheLibraryDoes) {
    struct Pair {
        unsigned char a, b;
    };
    const Pair pairs[] = {{0x7f, 0x80}, {0x80, 0x7f}, {0x00, 0xff}, {0x41, 0x40}, {0x01, 0x00}};
    std::vector<unsigned char> left(64), right(64);
    for (std::size_t offset = 0; offset < 8; ++offset)
        for (std::size_t n = 0; n <= 40; ++n) {
            for (std::size_t i = 0; i < left.size(); ++i) left[i] = right[i] = static_cast<unsigned char>(i * 37 + 11);
            ASSERT_EQ(CompareBytes(left.data() + offset, right.data() + offset, n), 0) << "n " << n;
            for (std::size_t at = 0; at < n; ++at)
                for (const Pair& p : pairs) {
                    left[offset + at] = p.a;
                    right[offset + at] = p.b;
                    // A later difference the other way round must not change the answer.
                    if (at + 1 < n) left[offset + at + 1] = static_cast<unsigned char>(right[offset + at + 1] + 1);
                    EXPECT_EQ(Sign(CompareBytes(left.data() + offset, right.data() + offset, n)),
                              Sign(std::memcmp(left.data() + offset, right.data() + offset, n)))
                        << "offset " << offset << " n " << n << " at " << at;
                    // The difference itself is outside the bytes compared.
                    EXPECT_EQ(CompareBytes(left.data() + offset, right.data() + offset, at), 0);
                    left[offset + at] = right[offset + at];
                    if (at + 1 < n) left[offset + at + 1] = right[offset + at + 1];
                }
        }
}
