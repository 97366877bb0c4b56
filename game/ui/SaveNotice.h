#pragma once
// Tells the player what became of the save: a lasting line while progress cannot be saved
// ("Progress can't be saved: the disk is full"), and a passing one after a restore from a
// backup ("Restored from the backup of 14:02"). The store knows; this shows it.
#include "engine/core/Component.h"

#include <string>

namespace strata {

class Text;

class SaveNotice : public Component {
public:
    GameObject* banner = nullptr;  // shown while there is something to say
    Text* message = nullptr;
    float newsSeconds = 8.0f;  // how long a passing line stays, in real time

    void Update() override;

    const std::string& shown() const { return _shown; }

    static void Reflect();

private:
    std::string _news;
    float _newsUntil = 0.0f;
    std::string _shown;
};

}  // namespace strata
