#include "game/ui/LanguageRow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GameLanguage.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/HudScript.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace strata {

void LanguageRow::OnEnable() { Show(); }

void LanguageRow::Cycle() {
    GameLanguage::SetChoice(GameLanguage::Next(GameLanguage::Choice()));
    GameLanguage::Apply();
    Show();
    // The texts built in code that stay on screen behind the settings: the HUD's amounts and levels.
    if (GamePlayGui* screen = GamePlayGui::Instance) {
        screen->UpdateMoney();
        screen->UpdateDiamonds();
        screen->UpdateEmployeeTextStats();
    }
    if (HudScript* hud = Engine::Current().FindObjectOfType<HudScript>(true)) hud->ShowLevel();
}

void LanguageRow::Show() {
    if (valueText) valueText->text = GameLanguage::Name(GameLanguage::Choice());
}

GameObject* LanguageRow::AddTo(GameObject* card) {
    if (!card) return nullptr;
    if (Transform* found = card->transform.Find("LanguageRow")) return found->gameObject();
    GameObject* added = Engine::Current().Instantiate("ui/LanguageRow", &card->transform);
    if (!added) return nullptr;
    added->name = "LanguageRow";
    // The rows top down, the new one after the numbers row (else last), and the line of page
    // buttons under them that marks where the rows end.
    std::vector<RectTransform*> rows;
    RectTransform* pages = nullptr;
    auto endsWith = [](const std::string& name, std::string_view end) {
        return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    for (Transform* child : card->transform.children()) {
        GameObject* go = child->gameObject();
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt || go == added) continue;
        if (endsWith(go->name, "Row")) rows.push_back(rt);
        else if (!pages && go->name == "StatisticsButton") pages = rt;
        // A group of rows that fills the card (its rows are placed as the card's own are).
        else if (endsWith(go->name, "Rows"))
            for (Transform* grouped : child->children())
                if (auto* row = grouped->gameObject()->GetComponent<RectTransform>();
                    row && endsWith(grouped->gameObject()->name, "Row"))
                    rows.push_back(row);
    }
    auto* own = added->GetComponent<RectTransform>();
    if (rows.empty() || !own) return added;
    auto numbers =
        std::find_if(rows.begin(), rows.end(), [](RectTransform* r) { return r->gameObject->name == "NumbersRow"; });
    rows.insert(numbers == rows.end() ? rows.end() : numbers + 1, own);
    const float first = rows.front()->anchoredPosition().y;
    const float height = rows.front()->sizeDelta().y;
    const float end = pages ? pages->anchoredPosition().y : first - height * static_cast<float>(rows.size());
    const float pitch = (first - end) / static_cast<float>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Vector2 size = rows[i]->sizeDelta();
        rows[i]->SetAnchoredPosition(Vector2(rows[i]->anchoredPosition().x, first - pitch * static_cast<float>(i)));
        rows[i]->SetSizeDelta(Vector2(size.x, std::min(size.y, pitch - 10.0f)));
        // Shorter rows: their values shrink into their pills where a language's words are long.
        for (Text* text : rows[i]->gameObject->GetComponentsInChildren<Text>(true))
            if (text->gameObject != rows[i]->gameObject &&
                text->gameObject->transform.parent() != &rows[i]->gameObject->transform) {
                text->bestFit = true;
                text->bestFitMaxSize = text->fontSize;
                text->bestFitMinSize = std::min(text->fontSize, 28);
            }
    }
    return added;
}

void LanguageRow::Reflect() {
    Registrar<LanguageRow>("LanguageRow")
        .Field("valueText", &LanguageRow::valueText)
        .Operation("Cycle", &LanguageRow::Cycle);
}

}  // namespace strata
