#include "engine/core/transform.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.hpp"

namespace engine {

namespace {
std::uint64_t g_nextVersion = 0;
std::uint64_t g_notices = 0;
bool g_watchedReparented = false;
constexpr std::size_t kChildRoom = 8;  // children a transform has room for once it has one
// Four floats worked on side by side (the compiler's vector extension, on every target we build).
using Lanes = float __attribute__((vector_size(16)));
Lanes LanesOf(const Vector3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
Lanes LanesOf(const Vector4& v) { return Lanes{v.x, v.y, v.z, v.w}; }
Vector4 Column(const Lanes& v, float w) { return Vector4(v[0], v[1], v[2], w); }
std::vector<Transform*>& Changed() {
    static std::vector<Transform*> list;
    return list;
}
}  // namespace

Transform::Transform() = default;

Transform::~Transform() {
    if (_listed) std::erase(Changed(), this);
}

void Transform::NotifyWatchers() {
    if (_watchers == 0) return;
    ++g_notices;
    ListChanged();
}

std::uint64_t Transform::noticeCount() { return g_notices; }

void Transform::ListChanged() {
    if (_watchers == 0 || _listed) return;
    _listed = true;
    Changed().push_back(this);
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
    out.clear();
    std::swap(out, Changed());
    for (Transform* t : out) t->_listed = false;
}

bool Transform::TakeWatchedReparented() { return std::exchange(g_watchedReparented, false); }

void Transform::MarkDirty() {
    // A dirty transform's subtree is dirty already (only a recompute cleans one, and it cleans
    // the parents first), and its next read gives it a new version.
    if (_dirty) return;
    _dirty = true;
    ListChanged();
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::Recompute() const {
    // Every world matrix is affine (rotation and scale in the first three columns, the position in
    // the last, (0, 0, 0, 1) below), so only those parts are composed: a third of the work of
    // full 4x4 products. A column's three components are worked out side by side, each with the
    // same products and sums in the same order as one at a time, so every bit is the same.
    const glm::mat3 r = glm::mat3_cast(_localRotation);
    const Lanes axes[3] = {LanesOf(r[0]) * _localScale.x, LanesOf(r[1]) * _localScale.y, LanesOf(r[2]) * _localScale.z};
    if (_parent) {
        const Matrix4& p = _parent->localToWorldMatrix();
        const Lanes p0 = LanesOf(p[0]), p1 = LanesOf(p[1]), p2 = LanesOf(p[2]);
        auto apply = [&](const Lanes& v) { return p0 * v[0] + p1 * v[1] + p2 * v[2]; };
        for (int i = 0; i < 3; ++i) _world[i] = Column(apply(axes[i]), 0);
        _world[3] = Column(apply(LanesOf(_localPosition)) + LanesOf(p[3]), 1);
        _worldRotation = glm::normalize(_parent->rotation() * _localRotation);
    } else {
        for (int i = 0; i < 3; ++i) _world[i] = Column(axes[i], 0);
        _world[3] = Vector4(_localPosition, 1);
        _worldRotation = _localRotation;
    }
    _dirty = false;
    _version = ++g_nextVersion;
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    PoseWritten();
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = glm::normalize(q);
    PoseWritten();
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    PoseWritten();
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    PoseWritten();
    MarkDirty();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    PoseWritten();
    MarkDirty();
}
void Transform::SetRotation(const Quaternion& q) {
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : glm::normalize(q);
    PoseWritten();
    MarkDirty();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : glm::normalize(q);
    PoseWritten();
    MarkDirty();
}

void Transform::Translate(const Vector3& d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}
void Transform::Rotate(const Vector3& e, Space space) {
    Quaternion q = Euler(e);
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    if (SqrMagnitude(d) < kEpsilon) return;
    SetRotation(LookRotation(d, worldUp));
}

const Matrix4& Transform::worldToLocalMatrix() const {
    // Versions start at 1 and each recompute takes a new one, so the same version means the same
    // matrix, and the same matrix inverted again gives the same bits.
    const std::uint64_t v = version();
    if (_inverseVersion != v) {
        _inverse = glm::inverse(_world);
        _inverseVersion = v;
    }
    return _inverse;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1)); }
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0)); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

void Transform::RemoveChild(Transform* child) { std::erase(_children, child); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    LayoutChanged();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (_parent) _parent->RemoveChild(this);
    _parent = parent;
    if (_watchers > 0) g_watchedReparented = true;
    if (parent) {
        // Room to spare from the first child on: a platform a fighter lands on, or a hand that
        // takes a weapon, gains a child in the middle of a battle and should not reach for the heap.
        auto& kids = parent->_children;
        if (kids.size() == kids.capacity()) kids.reserve(std::max<std::size_t>(kChildRoom, kids.size() * 2));
        kids.push_back(this);
    }
    if (worldPositionStays) {
        if (parent) {
            _localPosition = parent->InverseTransformPoint(wp);
            _localRotation = glm::normalize(glm::inverse(parent->rotation()) * wr);
            Vector3 ps = parent->lossyScale();
            _localScale = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            _localPosition = wp;
            _localRotation = wr;
            _localScale = ws;
        }
    }
    MarkDirty();
    GameObject& go = gameObject();
    if (parent && parent->gameObject().scene() != go.scene()) GameObject::MoveToScene(go, parent->gameObject().scene());
    go.RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void Transform::DetachChildren() {
    auto kids = _children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->alive() && c->gameObject().name() == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    LayoutChanged();
    auto& s = _parent->_children;
    std::erase(s, this);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace engine
