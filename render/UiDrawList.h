#pragma once
// What the screen-space UI wants drawn this frame, in canvas pixels (y down), in painter's order.
#include "render/TextLayout.h"
#include "render/UiRect.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace strata {

// How much of an image or box is shown: from the left, from the bottom, or clockwise from the top.
enum class UiFill { None, Horizontal, Vertical, Radial };

// Drawn when it has a colour and any of blur, spread or offset; the default draws nothing.
struct UiShadow {
    float blur = 0.0f;
    glm::vec2 offset{0.0f};
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.35f};
    float spread = 0.0f;  // grows the shadow's shape before blurring

    bool Visible() const { return color.a > 0.0f && (blur > 0.0f || spread > 0.0f || offset != glm::vec2(0.0f)); }
};

struct UiRoundedRect {
    UiRect rect;
    glm::vec4 color{1.0f};
    std::optional<glm::vec4> colorBottom;  // set: a vertical gradient from color to colorBottom
    float radius = 0.0f;
    float borderWidth = 0.0f;  // drawn inside the rect
    glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 1.0f};
    UiShadow shadow;
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f;
};

struct UiImage {
    UiRect rect;
    std::string icon;       // a name of the icon atlas; empty draws a plain quad
    glm::vec4 color{1.0f};  // multiplies the icon's own colours
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f;
    bool preserveAspect = true;  // icons are square: fit inside the rect, centred
    UiShadow shadow;             // a soft drop shadow of the icon's shape
};

struct UiText {
    std::string text;
    UiRect rect;
    TextStyle style;
    glm::vec4 color{1.0f};
    float outlineWidth = 0.0f;  // pixels
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    UiShadow shadow;
};

struct UiPushClip {
    UiRect rect;
};

struct UiPopClip {};

using UiCommand = std::variant<UiRoundedRect, UiImage, UiText, UiPushClip, UiPopClip>;

class UiDrawList {
public:
    std::vector<UiCommand> commands;

    UiRoundedRect& Rect(const UiRect& rect, glm::vec4 color, float radius = 0.0f) {
        UiRoundedRect r;
        r.rect = rect;
        r.color = color;
        r.radius = radius;
        return std::get<UiRoundedRect>(commands.emplace_back(r));
    }
    UiImage& Image(const UiRect& rect, std::string icon, glm::vec4 color = glm::vec4(1.0f)) {
        UiImage i;
        i.rect = rect;
        i.icon = std::move(icon);
        i.color = color;
        return std::get<UiImage>(commands.emplace_back(std::move(i)));
    }
    UiText& Text(std::string text, const UiRect& rect, float size, glm::vec4 color = glm::vec4(1.0f),
                 TextAlign align = TextAlign::Center, TextVAlign valign = TextVAlign::Middle) {
        UiText t;
        t.text = std::move(text);
        t.rect = rect;
        t.style.size = size;
        t.style.align = align;
        t.style.valign = valign;
        t.color = color;
        return std::get<UiText>(commands.emplace_back(std::move(t)));
    }
    void PushClip(const UiRect& rect) { commands.emplace_back(UiPushClip{rect}); }
    void PopClip() { commands.emplace_back(UiPopClip{}); }
    // Darkens everything drawn so far: the backdrop of a panel.
    void Dim(glm::vec2 canvasSize, float alpha) {
        Rect({0, 0, canvasSize.x, canvasSize.y}, {0.02f, 0.02f, 0.06f, alpha});
    }
    void Clear() { commands.clear(); }
};

}  // namespace strata
