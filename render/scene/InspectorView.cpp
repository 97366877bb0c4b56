/*
 * Draws the inspector model into a UI draw list and turns a point on the screen back into a row.
 * Fill and HitTest both take their geometry from Layout and their first row from the model's
 * TreeTop, so for the same screen size a click meets the row that was drawn there. Sizes follow
 * from the row height, which follows from the screen height. Fill paints back to front, with each
 * pane's content between a clip push and its pop.
 */
#include "render/scene/InspectorView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace strata {

namespace {

const glm::vec4 kBackdrop{0.03f, 0.04f, 0.07f, 0.82f};
const glm::vec4 kPane{0.10f, 0.12f, 0.17f, 0.92f};
const glm::vec4 kSelection{0.22f, 0.42f, 0.78f, 0.85f};
const glm::vec4 kHeaderBand{0.18f, 0.20f, 0.27f, 1.0f};
const glm::vec4 kText{0.93f, 0.94f, 0.96f, 1.0f};
const glm::vec4 kDim{0.56f, 0.59f, 0.65f, 1.0f};
// For inactive objects on the selection band, where kDim would stand out less.
const glm::vec4 kDimSelected{0.78f, 0.81f, 0.88f, 1.0f};
const glm::vec4 kAccent{0.98f, 0.78f, 0.33f, 1.0f};
const glm::vec4 kFieldName{0.55f, 0.78f, 1.0f, 1.0f};

// Scales with the row, so a height of 30 gives 12 pixels. HitTest must subtract the same padding
// that RowRect adds.
float Pad(const InspectorLayout& l) { return l.rowHeight * 0.4f; }

// The slot counts from the top of the pane, not from the start of the list: in a pane at 100 with
// rows of 20, slot 3 starts at 100 + 8 + 60 = 168.
UiRect RowRect(const UiRect& pane, const InspectorLayout& l, int slot) {
    return {pane.x, pane.y + Pad(l) + static_cast<float>(slot) * l.rowHeight, pane.width, l.rowHeight};
}

UiText& Label(UiDrawList& out, std::string text, UiRect rect, const InspectorLayout& l, glm::vec4 color) {
    UiText& t = out.Text(std::move(text), rect, l.textSize, color, TextAlign::Left, TextVAlign::Middle);
    // One line per row; without this a long value would wrap into the rows below. The clip cuts
    // what is too long.
    t.style.wrap = false;
    return t;
}

}  // namespace

InspectorLayout InspectorView::Layout(glm::vec2 screen) {
    InspectorLayout l;
    // About forty rows to the screen height, within limits: 1080 gives 27, 600 would give 15 and
    // is raised to 18, 2160 would give 54 and is held at 40.
    l.rowHeight = std::clamp(std::round(screen.y / 40.0f), 18.0f, 40.0f);
    l.textSize = std::round(l.rowHeight * 0.7f);
    l.indent = std::round(l.rowHeight * 0.7f);
    const float margin = std::round(l.rowHeight * 0.5f);
    // Room for two lines, the help text and the path, with padding above and below.
    l.title = {margin, margin, std::max(0.0f, screen.x - 2 * margin), l.rowHeight * 2.0f + 2 * Pad(l)};
    const float top = l.title.Bottom() + margin * 0.5f;
    const float width = std::max(0.0f, screen.x - 2 * margin);
    // Windows smaller than the margins give an empty pane rather than a negative size.
    const float height = std::max(0.0f, screen.y - top - margin);
    // A square window takes the stacked layout.
    if (screen.x > screen.y) {
        // Wide windows: the tree on the left, the fields beside it.
        const float treeWidth = std::round(width * 0.42f);
        l.tree = {margin, top, treeWidth, height};
        // The gap of half a margin comes out of this pane, so its right edge meets the title's:
        // with margin 14 and width 1000, the tree takes 420, and the fields run 573 from 441 to
        // 1014.
        l.fields = {margin + treeWidth + margin * 0.5f, top, std::max(0.0f, width - treeWidth - margin * 0.5f), height};
    } else {
        const float treeHeight = std::round(height * 0.45f);
        l.tree = {margin, top, width, treeHeight};
        l.fields = {margin, top + treeHeight + margin * 0.5f, width,
                    std::max(0.0f, height - treeHeight - margin * 0.5f)};
    }
    auto rowsIn = [&l](const UiRect& pane) {
        // The cast drops a partly visible row: a pane of 400 with rows of 20 and padding 8 holds
        // 19. At least 1 keeps the scrolling arithmetic valid in a tiny pane.
        return std::max(1, static_cast<int>((pane.height - 2 * Pad(l)) / l.rowHeight));
    };
    l.treeRows = rowsIn(l.tree);
    l.fieldRows = rowsIn(l.fields);
    return l;
}

void InspectorView::Fill(InspectorModel& model, glm::vec2 screen, UiDrawList& out) {
    // A minimised window can have no size, and then there is nothing to lay out.
    if (screen.x < 1.0f || screen.y < 1.0f) return;
    const InspectorLayout l = Layout(screen);
    const float pad = Pad(l);
    const float corner = l.rowHeight * 0.3f;
    out.Dim(screen, kBackdrop.a);

    // Title: what this is and how it is worked, then the selected path.
    out.Rect(l.title, kPane, corner);
    out.PushClip(l.title.Inset(pad * 0.5f));
    Label(out, "Inspector  (F1 closes; arrows, Page Up/Down, wheel, clicks)",
          {l.title.x + pad, l.title.y + pad, l.title.width - 2 * pad, l.rowHeight}, l, kDim);
    const std::string& path = model.selectedPath();
    Label(out, path.empty() ? std::string("(nothing selected)") : path,
          {l.title.x + pad, l.title.y + pad + l.rowHeight, l.title.width - 2 * pad, l.rowHeight}, l, kAccent);
    out.PopClip();

    // The tree.
    out.Rect(l.tree, kPane, corner);
    out.PushClip(l.tree.Inset(pad * 0.5f));
    const auto& rows = model.rows();
    // This may move the model's scroll position to bring the selection into view, so it is read
    // before the loop picks its rows.
    const int top = model.TreeTop(l.treeRows);
    for (int slot = 0; slot < l.treeRows; ++slot) {
        const int i = top + slot;
        if (i >= static_cast<int>(rows.size())) break;
        const InspectorRow& row = rows[static_cast<std::size_t>(i)];
        const UiRect r = RowRect(l.tree, l, slot);
        // Goes in before the labels so that the text lies over the band.
        if (i == model.selected())
            out.Rect({r.x + pad * 0.5f, r.y, r.width - pad, r.height}, kSelection, corner * 0.5f);
        const float x = r.x + pad + static_cast<float>(row.depth) * l.indent;
        // Leaves keep this column empty, so names of the same depth line up with or without an
        // arrow.
        if (row.hasChildren) Label(out, row.expanded ? "-" : "+", {x, r.y, l.indent, r.height}, l, kAccent);
        const bool selected = i == model.selected();
        // The first match wins: a scene is always in the accent colour, and only inactive objects
        // change colour when selected.
        const glm::vec4 color = row.scene ? kAccent : row.active ? kText : selected ? kDimSelected : kDim;
        Label(out, row.label.empty() ? std::string("(no name)") : row.label,
              {x + l.indent, r.y, r.Right() - x - l.indent, r.height}, l, color);
    }
    if (rows.empty()) Label(out, "No scene is loaded", RowRect(l.tree, l, 0).Inset(pad * 0.5f), l, kDim);
    out.PopClip();

    // The fields: component headers across the pane, names on the left, values beside them.
    out.Rect(l.fields, kPane, corner);
    const auto& fields = model.fields();
    // Without fields the upper bound is 0, not -1, which keeps the clamp's range valid.
    const int first = std::clamp(model.fieldsTop(), 0, std::max(0, static_cast<int>(fields.size()) - 1));
    // Near the end fewer rows remain than fit: 10 fields from 7 on fill 3 of 12 slots.
    const int shown = std::min(l.fieldRows, static_cast<int>(fields.size()) - first);
    const float nameWidth = std::round(l.fields.width * 0.38f);
    const UiRect inner = l.fields.Inset(pad * 0.5f);
    const UiRect names{inner.x, inner.y, nameWidth, inner.height};
    const UiRect values{inner.x + nameWidth, inner.y, std::max(0.0f, inner.width - nameWidth), inner.height};

    out.PushClip(inner);
    // The same slots are walked three times, for headers, names and values. Each pass has its own
    // clip, so a long name cannot run into the values, and the clip changes once per column
    // instead of on every row.
    for (int slot = 0; slot < shown; ++slot) {
        const InspectorField& field = fields[static_cast<std::size_t>(first + slot)];
        if (!field.header) continue;
        const UiRect r = RowRect(l.fields, l, slot);
        // One pixel is left free above and below, so neighbouring bands stay apart.
        out.Rect({r.x + pad * 0.5f, r.y + 1.0f, r.width - pad, r.height - 2.0f}, kHeaderBand, corner * 0.5f);
        Label(out, field.value.empty() ? field.name : field.name + "  (" + field.value + ")",
              {r.x + pad, r.y, r.width - 2 * pad, r.height}, l, field.enabled ? kAccent : kDim);
    }
    if (fields.empty())
        Label(out, "Select an object to see its fields", RowRect(l.fields, l, 0).Inset(pad * 0.5f), l, kDim);
    out.PopClip();

    // Narrower than the pane: names are cut where the value column starts.
    out.PushClip(names);
    for (int slot = 0; slot < shown; ++slot) {
        const InspectorField& field = fields[static_cast<std::size_t>(first + slot)];
        if (field.header) continue;
        const UiRect r = RowRect(l.fields, l, slot);
        Label(out, field.name, {names.x + pad * 1.5f, r.y, names.width - pad * 2.0f, r.height}, l, kFieldName);
    }
    out.PopClip();

    out.PushClip(values);
    for (int slot = 0; slot < shown; ++slot) {
        const InspectorField& field = fields[static_cast<std::size_t>(first + slot)];
        if (field.header) continue;
        const UiRect r = RowRect(l.fields, l, slot);
        Label(out, field.value, {values.x, r.y, values.width, r.height}, l, kText);
    }
    out.PopClip();
}

InspectorView::Hit InspectorView::HitTest(InspectorModel& model, glm::vec2 screen, glm::vec2 point) {
    const InspectorLayout l = Layout(screen);
    // The whole pane counts as one spot without a row, because fields are scrolled but not
    // selected.
    if (l.fields.Contains(point)) return {Spot::Fields, -1};
    if (!l.tree.Contains(point)) return {};
    const float offset = point.y - l.tree.y - Pad(l);
    // The cast below truncates towards zero, so without this test a point in the top padding would
    // count as the first row.
    if (offset < 0.0f) return {};
    const int slot = static_cast<int>(offset / l.rowHeight);
    // The strip under the last whole row belongs to no row, even if the list goes on.
    if (slot >= l.treeRows) return {};
    const int row = model.TreeTop(l.treeRows) + slot;
    if (row >= static_cast<int>(model.rows().size())) return {};
    const InspectorRow& r = model.rows()[static_cast<std::size_t>(row)];
    const float arrowLeft = l.tree.x + Pad(l) + static_cast<float>(r.depth) * l.indent;
    // The arrow also takes the padding to its left, which makes it easier to hit, and ends where
    // the name starts. With the tree at 14, padding 10.8, indent 19 and depth 2, it reaches from
    // 52 to 81.8.
    if (r.hasChildren && point.x >= arrowLeft - Pad(l) && point.x < arrowLeft + l.indent) return {Spot::Arrow, row};
    return {Spot::Row, row};
}

}  // namespace strata
