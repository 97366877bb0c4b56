#pragma once
// The Export and Import rows of the settings: the save as one text, to keep a copy or to move
// it to another device. What the platform does with it is its own (SaveTransfer's hooks).
#include "engine/core/Component.h"

namespace strata {

class SaveTransferRows : public Component {
public:
    void ExportSave();
    void ImportSave();

    static void Reflect();
};

}  // namespace strata
