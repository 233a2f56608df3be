#pragma once
// Transform: parent, children, local and world pose. World values are cached and recomputed when
// the transform or one of its parents changes; version() tells others (physics, rendering) that
// the world pose moved. A change marks the subtree dirty once: a subtree already waiting for its
// recompute is not walked again, so writing every bone of a skeleton costs one walk, not one per
// bone. Transforms a system watches (physics colliders and bodies) are listed when they change,
// so that system visits only what moved since it last looked.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/detail/frame_pool.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class Space { World, Self };

namespace detail {
// Moves on whenever something a UI layout reads may have changed: a UI object's local pose, a
// parent, an activation, a rectangle. A layout that saw the same number last time has nothing new
// to place.
inline std::uint64_t g_layoutEpoch = 0;
}  // namespace detail

// A transform's children, in sibling order. Their room comes from the frame pool: a kept object
// woken under a bone that never had children before takes nothing from the heap.
using ChildList = detail::PoolVector<Transform*>;

class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    Vector3 localEulerAngles() const { return EulerAngles(_localRotation); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 position() const {
        if (_dirty) Recompute();
        return Vector3(_world[3]);
    }
    Quaternion rotation() const {
        if (_dirty) Recompute();
        return _worldRotation;
    }
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * vec3::forward; }
    Vector3 up() const { return rotation() * vec3::up; }
    Vector3 right() const { return rotation() * vec3::right; }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = vec3::up);

    Vector3 TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    const Matrix4& localToWorldMatrix() const {
        if (_dirty) Recompute();
        return _world;
    }
    // The inverse is kept with the pose it inverts: the bodies of one fighter written back after a
    // physics step all ask their shared parent, which has not moved in between.
    const Matrix4& worldToLocalMatrix() const;

    Transform* parent() const { return _parent; }
    Transform* root();
    // Keeps the world pose by default, like common engines; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void DetachChildren();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const ChildList& children() const { return _children; }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Increases whenever this transform's world pose changes (its own change or a parent's): a
    // changed pose gets a new number when it is next read.
    std::uint64_t version() const {
        if (_dirty) Recompute();
        return _version;
    }

    // Watching: a watched transform puts itself on the changed list when its world pose (or its
    // object's layer) changes. Watches are counted, so several watchers may share a transform.
    void Watch() { ++_watchers; }
    void Unwatch() {
        if (_watchers > 0) --_watchers;
    }
    // Tells the watchers something about this transform changed without a move (a layer change).
    void NotifyWatchers();
    // How many such notices watched transforms have had: a watcher that caches what only they
    // change (an object's layer) reads it again when the count moves on.
    static std::uint64_t noticeCount();
    // The watched transforms that changed since the last TakeChanged, each once.
    static void TakeChanged(std::vector<Transform*>& out);
    // Whether a watched transform was given a new parent since the last call, so a watcher need
    // not look at every changed transform's parent when none was.
    static bool TakeWatchedReparented();
    // The watching system's own record of this transform (the physics world keeps the proxies
    // that follow it there), so that a changed transform leads straight to what it moves.
    void* watchRecord() const { return _watchRecord; }
    void SetWatchRecord(void* record) { _watchRecord = record; }

    // Layout input: a transform whose local pose a layout reads (a UI rectangle's object). Writing
    // its pose, like any re-parenting or sibling move, moves the layout epoch on.
    void MarkLayoutInput() { _layoutInput = true; }
    bool layoutInput() const { return _layoutInput; }
    static std::uint64_t layoutEpoch() { return detail::g_layoutEpoch; }
    static void LayoutChanged() { ++detail::g_layoutEpoch; }

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    void ListChanged();  // on the changed list, once until it is taken
    void Recompute() const;
    void RemoveChild(Transform* child);
    void PoseWritten() {
        if (_layoutInput) ++detail::g_layoutEpoch;
    }

    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    Transform* _parent = nullptr;
    ChildList _children;
    mutable std::uint64_t _version = 0;
    std::uint32_t _watchers = 0;
    void* _watchRecord = nullptr;
    bool _listed = false;  // on the changed list
    bool _layoutInput = false;

    mutable bool _dirty = true;
    mutable Matrix4 _world{1};
    mutable Quaternion _worldRotation{1, 0, 0, 0};
    mutable std::uint64_t _inverseVersion = 0;  // the version _inverse was made for; 0: none yet
    mutable Matrix4 _inverse{1};
};

}  // namespace engine
