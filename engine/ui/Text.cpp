#include "engine/ui/Text.h"

#include "engine/reflect/Reflect.h"
#include "engine/text/Strings.h"

namespace strata {

void Text::OnFieldsLoaded() {
    // Found anew each time: a prefab's override may give the label other words, and words already
    // put into the player's language still name their key.
    key = Strings::KeyOf(text, Strings::Chosen());
    if (!key.empty()) text = Strings::Get(std::string_view(key));
}

float Text::LayoutSize(float scale) const { return static_cast<float>(bestFit ? bestFitMaxSize : fontSize) * scale; }

void Text::Reflect() {
    Registrar<Text, Graphic>("Text")
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Field("bestFitMinSize", &Text::bestFitMinSize)
        .Field("bestFitMaxSize", &Text::bestFitMaxSize);
}

}  // namespace strata
