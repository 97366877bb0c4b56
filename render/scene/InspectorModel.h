#pragma once
// What the developer's inspector shows, without drawing it: the object trees of the loaded
// scenes flattened into rows (scenes open, objects closed until expanded), one selected row,
// and the selected object's components with every registered field and its current value, as
// the automation protocol's `get` writes it.
//
// Refresh() reads the engine and keeps plain copies, so the rows stay valid when objects go
// between two refreshes. The selection and the expanded objects are kept by instance id: an
// object that moves keeps both; when the selected object is destroyed the selection goes to
// its nearest ancestor still shown, else to the row that took its place.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata {

class Engine;
class GameObject;

struct InspectorRow {
    std::string label;  // the scene's or the object's name
    int depth = 0;      // scenes 0, their roots 1, ...
    bool scene = false;
    bool hasChildren = false;
    bool expanded = false;
    bool active = true;    // the object is active in the hierarchy (scenes always)
    std::uint64_t id = 0;  // the object's instance id; 0 for a scene
};

struct InspectorField {
    std::string name;   // a component's type name on a header row
    std::string value;  // on a header row, what is off ("inactive", "disabled") or empty
    bool header = false;
    bool enabled = true;  // header rows: the object is active, the component enabled
};

class InspectorModel {
public:
    using Json = nlohmann::json;
    // Turns a field's value into what the protocol shows; the identity by default.
    using Encoder = std::function<Json(Json)>;

    explicit InspectorModel(Encoder encode = {});

    // Reads the loaded scenes of `engine` (it must be the current engine); with no engine the
    // rows and fields empty.
    void Refresh(const Engine* engine);

    const std::vector<InspectorRow>& rows() const { return _rows; }
    // The selected row, -1 when there are no rows.
    int selected() const { return _selected; }
    // "/Scene/Root/Child" of the selected object, "/Scene" for a scene row, empty for none.
    const std::string& selectedPath() const { return _selectedPath; }
    const std::vector<InspectorField>& fields() const { return _fields; }

    // Up and down (negative is up), by rows; the selection stays on the rows.
    void MoveSelection(int rows);
    void Select(int row);
    // Right: opens the selected row (its children come with the next refresh); on an open one,
    // steps to its first child.
    void ExpandSelected();
    // Left: closes the selected row; on a closed one or a leaf, steps to its parent.
    void CollapseSelected();
    // A click on a row's arrow.
    void Toggle(int row);

    // The first row in view of a list that shows `visible` rows: follows the selection.
    int TreeTop(int visible);
    // Field rows are scrolled by the wheel alone.
    void ScrollFields(int rows, int visible);
    int fieldsTop() const { return _fieldsTop; }

    // Values longer than this are cut with an ellipsis.
    static constexpr std::size_t kLongestValue = 160;

private:
    struct Key {
        std::uint64_t id = 0;  // object; 0 with a scene name
        std::string scene;
        bool operator<(const Key& o) const { return id != o.id ? id < o.id : scene < o.scene; }
    };

    void AddObject(const GameObject& object, int depth);
    void ReadFields(const GameObject& object);
    void SetExpanded(int row, bool expanded);
    Key KeyOf(int row) const;
    int ParentOf(int row) const;
    void Remember();

    Encoder _encode;
    std::vector<InspectorRow> _rows;
    std::vector<InspectorField> _fields;
    std::set<Key> _collapsedScenes;
    std::set<std::uint64_t> _expandedObjects;
    // The selection: its row, its key, and the keys of its ancestors (nearest first).
    int _selected = -1;
    Key _selectedKey;
    std::vector<Key> _selectedAncestors;
    std::string _selectedPath;
    int _treeTop = 0;
    int _fieldsTop = 0;
};

}  // namespace strata
