/*
 * Fills a draw list with a mock game HUD whose texts and amounts are fixed; time only drives two
 * small sine movements. Elements are laid down back to front, so the order of calls decides what
 * covers what. Coordinates grow rightwards and downwards, and positions taken from the canvas size
 * keep parts at the right or bottom edge or in the centre. Each returned element is finished
 * before the next one is added, so no reference has to outlive a later addition.
 */
#include "apps/render-demo/HudMock.h"

#include <cmath>
#include <string>

namespace strata {
namespace {

const glm::vec4 White{1, 1, 1, 1};
const glm::vec4 Ink{0.27f, 0.16f, 0.09f, 1.0f};
const glm::vec4 Cream{1.0f, 0.97f, 0.90f, 1.0f};
const glm::vec4 CreamDark{0.96f, 0.88f, 0.74f, 1.0f};

// Shifts the shadow straight down by y and tints it dark brown, to suit the warm palette.
UiShadow Soft(float blur, float y, float alpha = 0.3f)
{
    UiShadow s;
    s.blur = blur;
    s.offset = {0, y};
    s.color = {0.15f, 0.08f, 0.02f, alpha};
    return s;
}

// Centres the text vertically and lets it shrink to fit its rectangle. Returns the element so that
// a caller can adjust it further, as Panel does to turn on wrapping.
UiText& Label(UiDrawList& ui, const std::string& text, const UiRect& rect, float size, glm::vec4 color, float outline,
              glm::vec4 outlineColor, TextAlign align = TextAlign::Center)
{
    UiText& t = ui.Text(text, rect, size, color, align, TextVAlign::Middle);
    t.outlineWidth = outline;
    t.outlineColor = outlineColor;
    t.style.shrinkToFit = true;
    // Only outlined text gets a drop shadow; plain dark text on a light card goes without.
    if (outline > 0) {
        t.shadow.blur = 2;
        t.shadow.offset = {0, 4};
        t.shadow.color = {0, 0, 0, 0.3f};
    }
    return t;
}

// A chunky pressable button: a darker base under a lighter face, like a key cap.
void Button(UiDrawList& ui, const UiRect& r, glm::vec4 top, glm::vec4 bottom, glm::vec4 base, float radius)
{
    // The base sits 8 lower and the face is 4 shorter, so a 12-unit lip shows underneath. For a
    // button at y 50 with height 110, the face ends at 156 and the base at 168.
    UiRoundedRect& under = ui.Rect({r.x, r.y + 8, r.width, r.height}, base, radius);
    under.shadow = Soft(14, 8, 0.35f);
    UiRoundedRect& face = ui.Rect({r.x, r.y, r.width, r.height - 4}, top, radius);
    face.colorBottom = bottom;
    face.borderWidth = 3;
    // Derives a lighter rim from the top colour: a channel of 0.55 becomes about 0.66.
    face.borderColor = glm::vec4(glm::vec3(top) * 1.05f + 0.08f, 1.0f);
    // A faint white strip across the upper part of the face, inset by 14 at each side. On a
    // 110-unit square button it is 82 wide and 33 high.
    UiRoundedRect& shine = ui.Rect({r.x + 14, r.y + 8, r.width - 28, r.height * 0.3f}, {1, 1, 1, 0.22f}, radius * 0.6f);
    (void)shine;
}

} // namespace

void HudMock::Fill(UiDrawList& ui, glm::vec2 canvas, float time, bool panel) const
{
    TopBar(ui, canvas, time);
    BoosterCard(ui, canvas);
    BonusColumn(ui, canvas, time);
    UpgradeButtons(ui, canvas);
    // Comes last because its dimming has to cover the rest of the HUD.
    if (panel)
        Panel(ui, canvas);
}

void HudMock::TopBar(UiDrawList& ui, glm::vec2 canvas, float time) const
{
    const glm::vec4 pill{0.18f, 0.11f, 0.07f, 0.62f};
    // Money: the largest number on screen.
    UiRoundedRect& money = ui.Rect({70, 52, 400, 104}, pill, 52);
    money.borderWidth = 4;
    money.borderColor = {1.0f, 0.85f, 0.45f, 0.5f};
    // The coin spans x 22 to 158 and overlaps the pill's left end at 70, so the amount starts at
    // 170 to stay clear of it.
    UiImage& coin = ui.Image({22, 36, 136, 136}, "coin");
    coin.shadow = Soft(6, 6, 0.35f);
    Label(ui, "1.5K", {170, 52, 280, 104}, 74, White, 5, Ink, TextAlign::Left);

    UiRoundedRect& gems = ui.Rect({560, 62, 250, 84}, pill, 42);
    gems.borderWidth = 4;
    gems.borderColor = {0.6f, 0.95f, 1.0f, 0.45f};
    UiImage& gem = ui.Image({522, 46, 114, 114}, "gem");
    gem.shadow = Soft(6, 6, 0.35f);
    Label(ui, "25", {640, 62, 150, 84}, 60, White, 4, {0.05f, 0.2f, 0.35f, 1}, TextAlign::Left);

    // Measured from the right edge: the two buttons leave a margin of 25 and a gap of 15 between
    // them. Each 80-unit icon has 15 to spare on either side.
    Button(ui, {canvas.x - 260, 50, 110, 110}, {0.55f, 0.85f, 0.35f, 1}, {0.36f, 0.68f, 0.22f, 1}, {0.2f, 0.45f, 0.12f, 1}, 30);
    ui.Image({canvas.x - 245, 62, 80, 80}, "cart", White);
    Button(ui, {canvas.x - 135, 50, 110, 110}, {0.75f, 0.78f, 0.84f, 1}, {0.55f, 0.58f, 0.66f, 1}, {0.3f, 0.32f, 0.4f, 1}, 30);
    ui.Image({canvas.x - 120, 62, 80, 80}, "gear", White);

    // Level bar: label, progress and the level-up button.
    UiRoundedRect& track = ui.Rect({50, 200, 640, 56}, {0.18f, 0.11f, 0.07f, 0.55f}, 28);
    track.borderWidth = 4;
    track.borderColor = {1, 1, 1, 0.25f};
    // Swings between 0.60 and 0.64, so the bar visibly moves.
    const float progress = 0.62f + 0.02f * std::sin(time);
    // Inset by 8 on each side of the track. The rectangle keeps its full width of 624 and
    // fillAmount decides how much shows, about 387 at 0.62.
    UiRoundedRect& fill = ui.Rect({58, 208, 624, 40}, {1.0f, 0.85f, 0.3f, 1}, 20);
    fill.colorBottom = glm::vec4(1.0f, 0.6f, 0.15f, 1);
    fill.fill = UiFill::Horizontal;
    fill.fillAmount = progress;
    // Uses the track's rectangle, not the filled part, so the text stays put as the progress
    // changes.
    Label(ui, "Lvl 3", {50, 200, 640, 56}, 40, White, 4, Ink);
    Button(ui, {710, 186, 200, 84}, {1.0f, 0.78f, 0.3f, 1}, {0.98f, 0.58f, 0.16f, 1}, {0.7f, 0.35f, 0.08f, 1}, 40);
    ui.Image({722, 196, 58, 58}, "arrow", White);
    Label(ui, "UP", {776, 186, 120, 80}, 44, White, 4, {0.55f, 0.28f, 0.05f, 1});
}

void HudMock::BoosterCard(UiDrawList& ui, glm::vec2 canvas) const
{
    // Half the width of 500 is taken from the middle: on a canvas 1080 wide the card runs from x
    // 290 to 790.
    const UiRect card{canvas.x * 0.5f - 250, 300, 500, 96};
    UiRoundedRect& r = ui.Rect(card, Cream, 30);
    r.colorBottom = CreamDark;
    r.shadow = Soft(22, 10, 0.35f);
    r.borderWidth = 4;
    r.borderColor = {1.0f, 0.75f, 0.3f, 1};
    UiRoundedRect& badge = ui.Rect({card.x + 14, card.y + 12, 72, 72}, {1.0f, 0.62f, 0.18f, 1}, 36);
    badge.colorBottom = glm::vec4(0.95f, 0.42f, 0.1f, 1);
    ui.Image({card.x + 22, card.y + 20, 56, 56}, "lightning");
    // The text area ends at card.x + 334, just before the timer pill, which begins at card.x +
    // 340.
    Label(ui, "Speed x2", {card.x + 104, card.y + 10, 230, 76}, 42, Ink, 0, {}, TextAlign::Left);
    UiRoundedRect& timer = ui.Rect({card.Right() - 160, card.y + 20, 140, 56}, {0.27f, 0.16f, 0.09f, 0.85f}, 28);
    (void)timer;
    Label(ui, "04:59", {card.Right() - 160, card.y + 20, 140, 56}, 36, White, 0, {});
}

void HudMock::BonusColumn(UiDrawList& ui, glm::vec2 canvas, float time) const
{
    // icons and drain are read with the same index, so both need an entry for each pass of the
    // loop.
    const char* icons[] = {"coin", "lightning", "gem"};
    const float drain[] = {0.72f, 0.4f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 c(canvas.x - 100, 640 + 170.0f * static_cast<float>(i));
        // Only the first disc pulses, by 4 percent either way, which takes its diameter from about
        // 127 to 137. Size, corner radius and icon are derived from d around a fixed centre, so
        // the disc stays round and in place.
        const float pulse = i == 0 ? 1.0f + 0.04f * std::sin(time * 5.0f) : 1.0f;
        const float d = 132 * pulse;
        UiRoundedRect& disc = ui.Rect(UiRect::FromCentre(c, {d, d}), Cream, d * 0.5f);
        disc.colorBottom = CreamDark;
        disc.shadow = Soft(16, 8, 0.35f);
        // The fill is transparent, so only the border shows as a ring; the radial fill draws the
        // share of it given in drain.
        UiRoundedRect& ring = ui.Rect(UiRect::FromCentre(c, {d, d}), {0, 0, 0, 0}, d * 0.5f);
        ring.borderWidth = 11;
        ring.borderColor = {0.35f, 0.85f, 0.35f, 1};
        ring.fill = UiFill::Radial;
        ring.fillAmount = drain[i];
        ui.Image(UiRect::FromCentre(c, {d * 0.6f, d * 0.6f}), icons[i]);
    }
    // Lies across the lower edge of the first disc, which ends near y 706, and is added after the
    // loop to stay on top.
    Label(ui, "x2", {canvas.x - 170, 700, 140, 60}, 40, White, 4, Ink);
}

void HudMock::UpgradeButtons(UiDrawList& ui, glm::vec2 canvas) const
{
    struct Upgrade {
        const char* icon;
        const char* name;
        const char* level;
        const char* price;
        bool affordable;
    };
    const Upgrade upgrades[] = {{"coin", "Profit", "Lvl. 3", "1.2K", true},
                                {"lightning", "Speed", "Lvl. 5", "850", true},
                                {"person", "Hire", "Lvl. 2", "5.3K", false}};
    // Four gaps: one at each edge and two between the three buttons. A canvas 1080 wide gives
    // (1080 - 112) / 3, about 323 per button.
    const float gap = 28, width = (canvas.x - 4 * gap) / 3, height = 330;
    const float y = canvas.y - height - 60;
    // A warm strip behind the buttons ties them to the bottom edge.
    UiRoundedRect& strip = ui.Rect({-40, y - 40, canvas.x + 80, height + 140}, {0.2f, 0.12f, 0.07f, 0.0f}, 60);
    strip.colorBottom = glm::vec4(0.2f, 0.12f, 0.07f, 0.55f);
    for (int i = 0; i < 3; ++i) {
        const Upgrade& u = upgrades[i];
        const UiRect r{gap + (width + gap) * static_cast<float>(i), y, width, height};
        if (u.affordable)
            Button(ui, r, {1.0f, 0.97f, 0.90f, 1}, {0.97f, 0.86f, 0.68f, 1}, {0.72f, 0.5f, 0.3f, 1}, 40);
        else
            Button(ui, r, {0.86f, 0.85f, 0.83f, 1}, {0.74f, 0.73f, 0.71f, 1}, {0.5f, 0.49f, 0.48f, 1}, 40);
        const glm::vec4 tint = u.affordable ? White : glm::vec4(0.75f, 0.75f, 0.75f, 1);
        // A radius of half the size makes the plate a circle, and the 100-unit icon sits 12 inside
        // it.
        UiRoundedRect& plate = ui.Rect({r.x + width * 0.5f - 62, r.y + 22, 124, 124},
                                       u.affordable ? glm::vec4(1.0f, 0.86f, 0.55f, 1) : glm::vec4(0.78f, 0.77f, 0.75f, 1), 62);
        plate.colorBottom = u.affordable ? glm::vec4(1.0f, 0.72f, 0.35f, 1) : glm::vec4(0.68f, 0.67f, 0.65f, 1);
        // The person icon keeps its own grey whether or not the upgrade is affordable. The
        // std::string makes this a comparison of text; two char pointers would compare addresses.
        UiImage& icon = ui.Image({r.x + width * 0.5f - 50, r.y + 34, 100, 100}, u.icon,
                                 std::string(u.icon) == "person" ? glm::vec4(0.45f, 0.45f, 0.48f, 1) : tint);
        icon.shadow = Soft(4, 4, 0.25f);
        const glm::vec4 ink = u.affordable ? Ink : glm::vec4(0.42f, 0.41f, 0.4f, 1);
        Label(ui, u.name, {r.x, r.y + 150, width, 50}, 40, ink, 0, {});
        Label(ui, u.level, {r.x, r.y + 196, width, 40}, 32, glm::vec4(glm::vec3(ink), 0.75f), 0, {});
        const UiRect price{r.x + 20, r.y + 244, width - 40, 66};
        UiRoundedRect& pill = ui.Rect(price, u.affordable ? glm::vec4(0.45f, 0.78f, 0.3f, 1) : glm::vec4(0.62f, 0.62f, 0.62f, 1), 33);
        pill.colorBottom = u.affordable ? glm::vec4(0.3f, 0.62f, 0.2f, 1) : glm::vec4(0.52f, 0.52f, 0.52f, 1);
        ui.Image({price.x + 8, price.y + 5, 56, 56}, "coin", tint);
        // Starts after the coin, which ends at price.x + 64, and stops 14 short of the pill's
        // right end.
        Label(ui, u.price, {price.x + 66, price.y, price.width - 80, price.height}, 42, White, 3,
              u.affordable ? glm::vec4(0.15f, 0.35f, 0.08f, 1) : glm::vec4(0.35f, 0.35f, 0.35f, 1));
    }
}

void HudMock::Panel(UiDrawList& ui, glm::vec2 canvas) const
{
    // Added before the card, so it darkens what is already drawn but not the panel itself.
    ui.Dim(canvas, 0.55f);
    // The top is 560 above the middle and the height is 1060, so the card sits 30 above centre: on
    // a canvas 1920 high it runs from y 400 to 1460.
    const UiRect card{90, canvas.y * 0.5f - 560, canvas.x - 180, 1060};
    UiRoundedRect& body = ui.Rect(card, Cream, 56);
    body.colorBottom = CreamDark;
    body.shadow = Soft(40, 20, 0.5f);
    body.borderWidth = 6;
    body.borderColor = {1.0f, 0.78f, 0.35f, 1};
    // Straddles the card's top edge, with 50 above it and 70 below.
    UiRoundedRect& header = ui.Rect({card.x + 60, card.y - 50, card.width - 120, 120}, {1.0f, 0.68f, 0.2f, 1}, 60);
    header.colorBottom = glm::vec4(0.95f, 0.45f, 0.12f, 1);
    header.shadow = Soft(12, 8, 0.35f);
    Label(ui, "Offline Earnings", {card.x + 60, card.y - 50, card.width - 120, 120}, 56, White, 5, {0.55f, 0.25f, 0.05f, 1});
    Button(ui, {card.Right() - 100, card.y - 30, 110, 110}, {0.95f, 0.4f, 0.3f, 1}, {0.8f, 0.25f, 0.2f, 1}, {0.5f, 0.12f, 0.1f, 1}, 55);
    ui.Image({card.Right() - 78, card.y - 12, 66, 66}, "close");

    Label(ui, "While you were away your miners dug on.", {card.x + 60, card.y + 110, card.width - 120, 110}, 40, Ink, 0, {}).style.wrap = true;
    ui.Image({card.x + 150, card.y + 250, 150, 150}, "coin").shadow = Soft(8, 8, 0.3f);
    Label(ui, "12.5K", {card.x + 320, card.y + 250, 400, 150}, 110, {1.0f, 0.8f, 0.25f, 1}, 6, Ink, TextAlign::Left);

    // A clipped list: the last row is cut by the scroll view's edge.
    const UiRect view{card.x + 50, card.y + 440, card.width - 100, 250};
    ui.Rect(view, {0.9f, 0.8f, 0.64f, 1}, 24);
    // Rows start 16, 116 and 216 below the view's top and are 84 high, so the third would end at
    // 300 and is cut at 250. The background is drawn before the clip begins.
    ui.PushClip(view);
    const char* rows[] = {"Layer 1   x 3 loads", "Layer 2   x 5 loads", "Layer 3   x 2 loads"};
    for (int i = 0; i < 3; ++i) {
        const UiRect row{view.x + 16, view.y + 16 + 100.0f * static_cast<float>(i), view.width - 32, 84};
        ui.Rect(row, Cream, 20);
        ui.Image({row.x + 12, row.y + 12, 60, 60}, "pickaxe");
        Label(ui, rows[i], {row.x + 90, row.y, row.width - 100, row.height}, 36, Ink, 0, {}, TextAlign::Left);
    }
    // Has to match the PushClip above; the claim buttons lie below the view and would otherwise be
    // clipped away.
    ui.PopClip();

    // Margins of 50 and two gaps of 20 leave the rest for three buttons: a card 900 wide gives
    // about 253 each.
    const float bw = (card.width - 100 - 40) / 3, by = card.Bottom() - 230;
    struct Claim {
        const char* icon;
        const char* text;
        glm::vec4 top, bottom, base;
    };
    const Claim claims[] = {{"", "Claim", {0.55f, 0.85f, 0.35f, 1}, {0.36f, 0.68f, 0.22f, 1}, {0.2f, 0.45f, 0.12f, 1}},
                            {"gem", "x2", {0.45f, 0.8f, 1.0f, 1}, {0.2f, 0.55f, 0.9f, 1}, {0.1f, 0.3f, 0.6f, 1}},
                            {"play", "x3", {1.0f, 0.78f, 0.3f, 1}, {0.98f, 0.55f, 0.16f, 1}, {0.7f, 0.35f, 0.08f, 1}}};
    for (int i = 0; i < 3; ++i) {
        const UiRect b{card.x + 50 + (bw + 20) * static_cast<float>(i), by, bw, 150};
        Button(ui, b, claims[i].top, claims[i].bottom, claims[i].base, 40);
        // Reads the first character, so the pointer must not be null. An entry without an icon has
        // its text centred over the whole button.
        if (*claims[i].icon) {
            ui.Image({b.x + 24, b.y + 38, 70, 70}, claims[i].icon);
            // Six units less height centres the text on the raised face, not on the face and lip
            // together. The outline takes the button's own base colour.
            Label(ui, claims[i].text, {b.x + 90, b.y, b.width - 100, b.height - 6}, 54, White, 4, glm::vec4(glm::vec3(claims[i].base), 1));
        } else {
            Label(ui, claims[i].text, {b.x, b.y, b.width, b.height - 6}, 50, White, 4, glm::vec4(glm::vec3(claims[i].base), 1));
        }
    }
}

} // namespace strata
