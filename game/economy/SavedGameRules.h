#pragma once
// What each key of the saved game may hold (the table of DataManager): a row that breaks its
// rule is dropped on reading, and an import that holds one is refused. Keys of the other
// components only need to be of a kind the store can hold.
#include "engine/store/SaveRules.h"

namespace strata {

class SavedGameRules {
public:
    static const SaveRules& Rules();
};

}  // namespace strata
