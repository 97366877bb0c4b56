/*
 * Flattens the live object trees into rows and reads the selected object's fields as text. Refresh
 * rebuilds rows and fields from the engine, while the methods for input work on the copied rows
 * and change only selection, expansion and scrolling. Rows stand in depth-first order, so a row's
 * descendants follow it directly with greater depths, and parents and subtrees are found from
 * depth alone. Row indexes change with every rebuild; Remember therefore stores the selection as
 * keys after each change, and the next Refresh searches by them.
 */
#include "render/scene/InspectorModel.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

#include <algorithm>
#include <exception>

namespace strata {

namespace {

// Children already marked destroyed are left out, so a parent whose last child is going shows no
// arrow.
std::vector<GameObject*> LiveChildren(const GameObject& object) {
    std::vector<GameObject*> out;
    for (Transform* child : object.transform.children())
        if (child->gameObject() && !child->gameObject()->IsDestroyed()) out.push_back(child->gameObject());
    return out;
}

std::vector<GameObject*> LiveRoots(const Scene& scene) {
    std::vector<GameObject*> out = scene.GetRootGameObjects();
    std::erase_if(out, [](const GameObject* o) { return !o || o->IsDestroyed(); });
    return out;
}

}  // namespace

InspectorModel::InspectorModel(Encoder encode) : _encode(std::move(encode)) {
    // Calling an empty std::function throws, and ReadFields would then show that error in place of
    // the values.
    if (!_encode) _encode = [](Json value) { return value; };
}

void InspectorModel::Refresh(const Engine* engine) {
    _rows.clear();
    _fields.clear();
    if (engine) {
        for (const Scene* scene : engine->loadedScenes()) {
            if (!scene) continue;
            const std::vector<GameObject*> roots = LiveRoots(*scene);
            InspectorRow row;
            row.label = scene->name;
            row.scene = true;
            row.hasChildren = !roots.empty();
            // Scenes have no id here and are remembered by name, so loaded scenes of the same name
            // open and close together.
            row.expanded = !_collapsedScenes.count(Key{0, scene->name});
            _rows.push_back(row);
            if (row.expanded)
                for (const GameObject* root : roots) AddObject(*root, 1);
        }
    }

    // Find the selection again: by its key, else its nearest ancestor still shown, else the row
    // that took its place.
    auto find = [this](const Key& key) {
        // Key defines only a less-than, so two keys are equal when neither is less than the other.
        for (int i = 0; i < static_cast<int>(_rows.size()); ++i)
            if (!(KeyOf(i) < key) && !(key < KeyOf(i))) return i;
        return -1;
    };
    int found = _selected >= 0 ? find(_selectedKey) : -1;
    for (std::size_t i = 0; found < 0 && i < _selectedAncestors.size(); ++i) found = find(_selectedAncestors[i]);
    // With row 7 selected and 5 rows left this picks row 4. On the first refresh the selection is
    // -1, which clamps to the top row.
    if (found < 0 && !_rows.empty()) found = std::clamp(_selected, 0, static_cast<int>(_rows.size()) - 1);
    _selected = found;
    // Needed even when the same object was found, since it may have a new parent and so other
    // ancestors.
    Remember();

    _selectedPath.clear();
    if (_selected < 0 || !engine) return;
    const InspectorRow& row = _rows[static_cast<std::size_t>(_selected)];
    if (row.scene) {
        _selectedPath = "/" + row.label;
        return;
    }
    // Rows hold no pointers, so the object is looked up again by its id.
    if (const GameObject* object = engine->FindById(row.id)) {
        _selectedPath = object->Path();
        ReadFields(*object);
    }
}

void InspectorModel::AddObject(const GameObject& object, int depth) {
    const std::vector<GameObject*> children = LiveChildren(object);
    InspectorRow row;
    row.label = object.name;
    row.depth = depth;
    row.hasChildren = !children.empty();
    // A leaf shows as closed, but its id stays in the set, so it is open again once it gains
    // children.
    row.expanded = row.hasChildren && _expandedObjects.count(object.instanceId());
    row.active = object.activeInHierarchy();
    row.id = object.instanceId();
    _rows.push_back(row);
    if (row.expanded)
        for (const GameObject* child : children) AddObject(*child, depth + 1);
}

void InspectorModel::ReadFields(const GameObject& object) {
    auto add = [this](std::string name, Json value) {
        std::string text;
        try {
            // Bytes that are not valid UTF-8 are replaced; the default handler would throw on
            // them. Anything the encoder throws ends up as the value's text.
            text = _encode(std::move(value)).dump(-1, ' ', false, Json::error_handler_t::replace);
        } catch (const std::exception& e) {
            text = std::string("(") + e.what() + ")";
        }
        if (text.size() > kLongestValue) {
            // Cut on a character boundary, so the text stays UTF-8.
            std::size_t cut = kLongestValue;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
            // A two-byte character at bytes 159 and 160 moves the cut from 160 back to 159,
            // dropping the character whole.
            text = text.substr(0, cut) + "...";
        }
        _fields.push_back(InspectorField{std::move(name), std::move(text), false, true});
    };

    _fields.push_back(InspectorField{"GameObject", object.activeSelf() ? "" : "inactive", true, object.activeSelf()});
    add("activeSelf", object.activeSelf());
    add("tag", object.tag);
    add("layer", object.layer);
    add("position", Codec<Vector3>::ToJson(object.transform.position()));
    add("localPosition", Codec<Vector3>::ToJson(object.transform.localPosition));
    add("localScale", Codec<Vector3>::ToJson(object.transform.localScale));

    for (const auto& owned : object.components()) {
        const Component* component = owned.get();
        if (!component || component->IsDestroyed()) continue;
        const TypeInfo* type = component->typeInfo();
        // A component without type information still gets its header; the loop below then has
        // nothing to walk.
        _fields.push_back(InspectorField{type ? type->name : std::string("(unregistered component)"),
                                         component->enabled() ? "" : "disabled", true, component->enabled()});
        // The type's own fields first, then those it inherits, as a read by name finds them.
        for (const TypeInfo* t = type; t; t = t->Base()) {
            for (const FieldInfo& field : t->fields) {
                if (!field.get) continue;
                Json value;
                try {
                    // A getter that throws costs only its own row; the fields after it are still
                    // read.
                    value = field.get(*component);
                } catch (const std::exception& e) {
                    _fields.push_back(InspectorField{field.name, std::string("(") + e.what() + ")", false, true});
                    continue;
                }
                add(field.name, std::move(value));
            }
        }
    }
    // The number of visible rows is not known here, so this only keeps the top on an existing
    // field: 10 fields allow at most 9. ScrollFields applies the tighter limit.
    const int most = std::max(0, static_cast<int>(_fields.size()) - 1);
    _fieldsTop = std::clamp(_fieldsTop, 0, most);
}

// Objects are keyed by id alone, so a renamed or moved object keeps its key. The row must be a
// valid index.
InspectorModel::Key InspectorModel::KeyOf(int row) const {
    const InspectorRow& r = _rows[static_cast<std::size_t>(row)];
    return r.scene ? Key{0, r.label} : Key{r.id, {}};
}

int InspectorModel::ParentOf(int row) const {
    const int depth = _rows[static_cast<std::size_t>(row)].depth;
    // Siblings and their descendants are at least as deep, so the first shallower row above is the
    // parent: with depths 0, 1, 2, 2, row 3 belongs to row 1. A scene has none and gives -1.
    for (int i = row - 1; i >= 0; --i)
        if (_rows[static_cast<std::size_t>(i)].depth < depth) return i;
    return -1;
}

void InspectorModel::Remember() {
    _selectedAncestors.clear();
    if (_selected < 0) {
        _selectedKey = {};
        return;
    }
    _selectedKey = KeyOf(_selected);
    for (int p = ParentOf(_selected); p >= 0; p = ParentOf(p)) _selectedAncestors.push_back(KeyOf(p));
}

// Path and fields go on describing the previous row until the next Refresh.
void InspectorModel::Select(int row) {
    if (_rows.empty()) return;
    const int was = _selected;
    _selected = std::clamp(row, 0, static_cast<int>(_rows.size()) - 1);
    // Selecting the same row again keeps the scroll position.
    if (_selected != was) _fieldsTop = 0;
    Remember();
}

void InspectorModel::MoveSelection(int rows) { Select(_selected + rows); }

// Indexes the rows unchecked, so callers must pass a valid row. The sets carry the state over to
// later refreshes; the row's own flag serves until then.
void InspectorModel::SetExpanded(int row, bool expanded) {
    InspectorRow& r = _rows[static_cast<std::size_t>(row)];
    if (r.scene) {
        if (expanded) _collapsedScenes.erase(KeyOf(row));
        else _collapsedScenes.insert(KeyOf(row));
    } else if (expanded) {
        _expandedObjects.insert(r.id);
    } else {
        _expandedObjects.erase(r.id);
    }
    r.expanded = expanded;
    if (expanded) return;  // the children arrive with the next refresh
    // Closing hides the rows under it at once, so the selection cannot stay on one of them.
    auto first = _rows.begin() + row + 1;
    // The subtree ends at the first row no deeper than the closed one: closing row 2 at depth 1,
    // followed by depths 2, 3, 1, removes two rows.
    auto last = std::find_if(first, _rows.end(), [depth = r.depth](const InspectorRow& o) { return o.depth <= depth; });
    const int removed = static_cast<int>(last - first);
    // In that example a selection on row 4 goes to row 2, and one on row 6 becomes 4 and stays on
    // the same object.
    if (_selected > row && _selected <= row + removed) _selected = row;
    else if (_selected > row + removed) _selected -= removed;
    _rows.erase(first, last);
    // After the erase, because the keys are read from the rows at their new indexes.
    Remember();
}

void InspectorModel::ExpandSelected() {
    if (_selected < 0) return;
    const InspectorRow& r = _rows[static_cast<std::size_t>(_selected)];
    if (!r.hasChildren) return;
    if (!r.expanded) {
        SetExpanded(_selected, true);
        return;
    }
    const int next = _selected + 1;
    // A row opened since the last refresh has no children in the list yet; the depth test keeps
    // the step from landing on its sibling.
    if (next < static_cast<int>(_rows.size()) && _rows[static_cast<std::size_t>(next)].depth > r.depth) Select(next);
}

void InspectorModel::CollapseSelected() {
    if (_selected < 0) return;
    const InspectorRow& r = _rows[static_cast<std::size_t>(_selected)];
    if (r.hasChildren && r.expanded) {
        SetExpanded(_selected, false);
        return;
    }
    if (const int parent = ParentOf(_selected); parent >= 0) Select(parent);
}

void InspectorModel::Toggle(int row) {
    // A click can name a row outside the list, which SetExpanded would not catch.
    if (row < 0 || row >= static_cast<int>(_rows.size()) || !_rows[static_cast<std::size_t>(row)].hasChildren) return;
    SetExpanded(row, !_rows[static_cast<std::size_t>(row)].expanded);
}

// Scrolls no further than needed: with 10 rows in view from 0, selecting row 12 moves the top to
// 3.
int InspectorModel::TreeTop(int visible) {
    const int count = static_cast<int>(_rows.size());
    visible = std::max(1, visible);
    if (_selected >= 0) {
        if (_selected < _treeTop) _treeTop = _selected;
        if (_selected >= _treeTop + visible) _treeTop = _selected - visible + 1;
    }
    // Pulls the top back after rows have gone, so the view is not left past the end.
    _treeTop = std::clamp(_treeTop, 0, std::max(0, count - visible));
    return _treeTop;
}

void InspectorModel::ScrollFields(int rows, int visible) {
    // The last page stays full: 30 fields with 12 in view scroll to 18 at most.
    const int most = std::max(0, static_cast<int>(_fields.size()) - std::max(1, visible));
    _fieldsTop = std::clamp(_fieldsTop + rows, 0, most);
}

}  // namespace strata
