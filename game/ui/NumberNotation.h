#pragma once
// How amounts of money read on screen: the letters of the money text (1.5K, 12.3aa: the
// default), scientific (1.23e15) or engineering (12.3e15, the exponent a multiple of three).
// Long games reach amounts whose letters few players can rank; the two others read at a glance.
// Money::ToString stays the letters text that saves, logs and tests rely on; this is the layer
// every screen text goes through.
//
// Saved key (int, the player's choice; absent: letters):
//   NumberNotation   0 letters, 1 scientific, 2 engineering
#include "game/economy/Money.h"

#include <string>

namespace strata {

enum class Notation { Letters, Scientific, Engineering };

class NumberNotation {
public:
    static constexpr const char* kKey = "NumberNotation";

    // The player's choice, read from the store each time, so an outside edit shows at once.
    // A stored value that names no notation reads as letters (and is logged once).
    static Notation Current();
    static void Set(Notation notation);
    // The next of the three, in the order above, back to letters after engineering.
    static Notation Next(Notation notation);
    static const char* Name(Notation notation);

    // The screen text of an amount in the player's notation, or in the one given. Amounts below
    // 1000 read the same in all three (whole numbers).
    static std::string Text(const Money& money);
    static std::string Text(const Money& money, Notation notation);
};

}  // namespace strata
