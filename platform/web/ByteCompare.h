#pragma once
// memcmp's answer, eight bytes at a time (see ByteCompare.cpp for why the browser build has it).
#include <cstddef>

namespace strata {

// Zero when the first n bytes are the same, else the difference of the first differing bytes
// taken as unsigned (so its sign is memcmp's).
int CompareBytes(const void* left, const void* right, std::size_t n);

}  // namespace strata
