/*
 * Polls the store and SaveTransfer each frame, picks one line to show and touches the banner and
 * text only when that line changes.
 */
#include "game/ui/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveTransfer.h"
#include "engine/text/Strings.h"
#include "engine/ui/Text.h"

namespace strata {

void SaveNotice::Update() {
    KeyValueStore& store = Prefs::Store();
    const float now = Time::realtimeSinceStartup();
    std::string news = store.TakeSaveNews();
    // Both sources are emptied each frame; when both have something, the transfer's message wins.
    if (std::string told = SaveTransfer::TakeTold(); !told.empty()) news = std::move(told);
    if (!news.empty()) {
        _news = std::move(news);
        _newsUntil = now + newsSeconds;
    }
    // The time runs on even while trouble hides the news, so old news may expire unseen.
    if (!_news.empty() && now >= _newsUntil) _news.clear();
    // What stops the saving outweighs news about it.
    const std::string trouble = store.SaveTrouble();
    const std::string& line = trouble.empty() ? _news : trouble;
    // An empty line counts as a change too, and hides the banner.
    if (line == _shown) return;
    _shown = line;
    if (message) message->text = Strings::Translate(line);
    if (banner) banner->SetActive(!line.empty());
}

void SaveNotice::Reflect() {
    Registrar<SaveNotice>("SaveNotice")
        .Field("banner", &SaveNotice::banner)
        .Field("message", &SaveNotice::message)
        .Field("newsSeconds", &SaveNotice::newsSeconds)
        .Field("_shown", &SaveNotice::_shown);
}

}  // namespace strata
