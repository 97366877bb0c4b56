/*
 * Draws the house ad's card into the UI list and turns taps on it into calls on the ad service.
 * Fill and HitTest both take their rectangles from LayoutFor, so what is tapped is what was drawn,
 * provided both get the same screen size. HouseAdTaps remembers where a press went down and, on
 * release, asks HitTest about both points before it closes or clicks the ad. The card keeps no
 * state: everything it shows comes from the AdScreenState passed in.
 */
#include "apps/client/HouseAdCard.h"

#include "engine/text/Strings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace strata {

namespace {

const glm::vec4 kBackdrop{0.04f, 0.05f, 0.08f, 1.0f};
const glm::vec4 kCardTop{0.18f, 0.22f, 0.34f, 1.0f};
const glm::vec4 kCardBottom{0.10f, 0.12f, 0.20f, 1.0f};
const glm::vec4 kGold{0.98f, 0.76f, 0.28f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kSoft{0.80f, 0.84f, 0.92f, 1.0f};
const glm::vec4 kClose{0.91f, 0.29f, 0.24f, 1.0f};
const glm::vec4 kBadge{0.0f, 0.0f, 0.0f, 0.35f};

const Phrase kBadgeText{"ad.badge", "AD"};
const Phrase kRewardedTitle{"ad.title", "Rewarded video"};
const Phrase kRewardedPlaying{"ad.rewarded.playing", "Watch to the end for your reward. Closing now skips it."};
const Phrase kRewardedEnded{"ad.rewarded.ended", "Reward earned! Close the video to collect it."};
const Phrase kInterstitialPlaying{"ad.interstitial.playing", "Back to the mine in a moment."};
const Phrase kInterstitialEnded{"ad.interstitial.ended", "Close to go back to the mine."};

// Rounds up, so 2.3 seconds left reads "3" and "0" appears only at the end. The tiny subtraction
// keeps 3.0000001 from reading "4", and negative time counts as zero.
std::string Seconds(double left) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, left) - 1e-6))); }

}  // namespace

HouseAdCard::Layout HouseAdCard::LayoutFor(glm::vec2 screen) {
    Layout l;
    // The smaller ratio makes a 1080x1920 layout fit both ways: 540x960 gives 0.5. The floor keeps
    // sizes above zero in a tiny window.
    l.unit = std::max(0.1f, std::min(screen.x / 1080.0f, screen.y / 1920.0f));
    // Held sideways the card needs only its own height, not a portrait screen's: sized by that,
    // its words stay readable instead of shrinking into a column.
    if (screen.x > screen.y) l.unit = std::max(l.unit, std::min(screen.x / 1080.0f, screen.y / 1300.0f));
    // The card stops at 940 by 1250 units, or earlier where the screen's margins do. At 1920x1080
    // the unit is 0.83, so the width is the full 781 pixels, while the height is held to the 980
    // that the margins leave.
    const glm::vec2 size{std::min(screen.x - 60.0f * l.unit, 940.0f * l.unit),
                         std::min(screen.y - 120.0f * l.unit, 1250.0f * l.unit)};
    l.card = UiRect::FromCentre(screen * 0.5f, size);
    const float closeSize = 120.0f * l.unit;
    l.close = {l.card.Right() - closeSize - 28.0f * l.unit, l.card.y + 28.0f * l.unit, closeSize, closeSize};
    return l;
}

void HouseAdCard::Fill(const AdScreenState& ad, double lengthSeconds, glm::vec2 screen, UiDrawList& out) {
    if (!ad.showing || screen.x < 1.0f || screen.y < 1.0f) return;
    const Layout l = LayoutFor(screen);
    const float u = l.unit;
    const bool rewarded = ad.kind == AdKind::Rewarded;
    // Ended and canClose are separate: the control may appear while the countdown still runs.
    const bool ended = ad.secondsLeft <= 0.0;

    // An ad covers the game entirely.
    out.Rect({0, 0, screen.x, screen.y}, kBackdrop);
    UiRoundedRect& card = out.Rect(l.card, kCardTop, 44.0f * u);
    card.colorBottom = kCardBottom;
    card.shadow.blur = 30.0f * u;
    card.shadow.offset = {0.0f, 12.0f * u};
    card.shadow.color = {0.0f, 0.0f, 0.0f, 0.5f};

    // The badge that says this is an ad.
    const UiRect badge{l.card.x + 36.0f * u, l.card.y + 40.0f * u, 130.0f * u, 64.0f * u};
    out.Rect(badge, kBadge, 32.0f * u);
    out.Text(Strings::Get(kBadgeText), badge, 40.0f * u, kSoft);

    const glm::vec2 centre = l.card.Centre();
    const UiRect disc = UiRect::FromCentre({centre.x, l.card.y + l.card.height * 0.30f}, glm::vec2(300.0f * u));
    // A corner radius of half the width turns the square into a circle.
    out.Rect(disc, {1.0f, 1.0f, 1.0f, 0.10f}, disc.width * 0.5f);
    out.Image(disc.Inset(60.0f * u), rewarded ? "play" : "pickaxe", kGold);

    const float textWidth = l.card.width - 120.0f * u;
    const float left = centre.x - textWidth * 0.5f;
    // Title and message hang from the disc, while the progress bar and timer are placed from the
    // card's bottom edge. At 1080x1920 the message ends at y = 1220 and the bar starts at 1285, so
    // taller text or a shorter card eats into that gap.
    const float titleTop = disc.Bottom() + 50.0f * u;
    UiText& title = out.Text(rewarded ? Strings::Get(kRewardedTitle) : std::string("Strata"),
                             {left, titleTop, textWidth, 110.0f * u}, 76.0f * u, kWhite);
    title.style.shrinkToFit = true;
    title.outlineWidth = 3.0f * u;
    title.outlineColor = {0.05f, 0.06f, 0.12f, 1.0f};

    std::string message;
    if (rewarded) message = Strings::Get(ended ? kRewardedEnded : kRewardedPlaying);
    else message = Strings::Get(ended ? kInterstitialEnded : kInterstitialPlaying);
    UiText& body = out.Text(message, {left, titleTop + 130.0f * u, textWidth, 180.0f * u}, 46.0f * u, kSoft,
                            TextAlign::Center, TextVAlign::Top);
    body.style.wrap = true;
    body.style.shrinkToFit = true;
    body.style.lineSpacing = 1.15f;

    // How far the ad has run, then the countdown, large, while it runs.
    if (lengthSeconds > 0.0) {
        // With 12 of 30 seconds left the bar is at 1 - 0.4 = 0.6. The clamp covers time left that
        // is negative or longer than the given length.
        const float done = static_cast<float>(std::clamp(1.0 - ad.secondsLeft / lengthSeconds, 0.0, 1.0));
        const UiRect track{left, l.card.Bottom() - 300.0f * u, textWidth, 22.0f * u};
        out.Rect(track, {1.0f, 1.0f, 1.0f, 0.12f}, track.height * 0.5f);
        // Same rectangle as the track; only fillAmount shortens what is seen of it.
        UiRoundedRect& bar = out.Rect(track, kGold, track.height * 0.5f);
        bar.fill = UiFill::Horizontal;
        bar.fillAmount = done;
    }
    const UiRect timer{left, l.card.Bottom() - 250.0f * u, textWidth, 150.0f * u};
    if (!ended) {
        out.Text(Seconds(ad.secondsLeft) + " s", timer, 110.0f * u, kGold);
    } else if (rewarded) {
        // An interstitial that has ended leaves this place empty, as there is no reward to
        // confirm.
        out.Image(UiRect::FromCentre(timer.Centre(), glm::vec2(130.0f * u)), "check", {0.45f, 0.85f, 0.45f, 1.0f});
    }

    // The close control, once the ad may be left; until then its place counts down.
    if (ad.canClose) {
        UiRoundedRect& button = out.Rect(l.close, kClose, l.close.width * 0.5f);
        button.colorBottom = glm::vec4(glm::vec3(kClose) * 0.82f, 1.0f);
        button.shadow.blur = 10.0f * u;
        button.shadow.offset = {0.0f, 6.0f * u};
        button.shadow.color = {0.0f, 0.0f, 0.0f, 0.3f};
        out.Image(l.close.Inset(l.close.width * 0.25f), "close", kWhite);
    } else {
        out.Rect(l.close, kBadge, l.close.width * 0.5f);
        // The same seconds as the large timer, so this counts to the end of the ad.
        out.Text(Seconds(ad.secondsLeft), l.close, 52.0f * u, kSoft);
    }
}

HouseAdCard::Spot HouseAdCard::HitTest(const AdScreenState& ad, glm::vec2 screen, glm::vec2 point) {
    if (!ad.showing) return Spot::None;
    const Layout l = LayoutFor(screen);
    // Tested before the card, because the control lies inside it. Until the ad can be closed, the
    // same place counts as the card.
    if (ad.canClose && l.close.Contains(point)) return Spot::Close;
    if (l.card.Contains(point)) return Spot::Card;
    return Spot::None;
}

bool HouseAdTaps::Follow(bool shown) {
    const bool cameUp = shown && !_shown;
    // A press left over from one ad must not pair with a release on the next.
    if (!shown) _press.reset();
    _shown = shown;
    return cameUp;
}

void HouseAdTaps::Pointer(const WindowEvent& e, const AdScreenState& ad, glm::vec2 screen, HouseAds* ads) {
    if (e.type == WindowEventType::PointerDown) {
        // One press is remembered at a time; a second one going down replaces it.
        _press = e.position;
        return;
    }
    if (e.type != WindowEventType::PointerUp || !_press) return;
    // The press is judged now, not when it went down, so both points are measured against the same
    // ad state and screen size.
    const HouseAdCard::Spot down = HouseAdCard::HitTest(ad, screen, *_press);
    // Cleared before the checks below, so a release that does nothing still uses up its press.
    _press.reset();
    if (!ads || down == HouseAdCard::Spot::None || HouseAdCard::HitTest(ad, screen, e.position) != down) return;
    if (down == HouseAdCard::Spot::Close) ads->Close();
    else ads->Click();
}

}  // namespace strata
