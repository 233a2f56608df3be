/*
 * Keeps template copies in `_copies` and cycles each through sleep and use. Make builds one under
 * the inactive nursery and records its parts and components; TakeKept picks a ready one, or makes
 * one, and Wake restores the record and activates it; Park puts it back to sleep. Templates
 * refused by `keepable` are listed in `_notKept`, and Take falls back to a plain Instantiate for
 * them. `keepable` and `made` must be set before the first copy is made, since they are consulted
 * only in Make.
 */
#include "game/skill/kept_copies.hpp"

#include <algorithm>
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"

namespace gameplay {

using engine::Component;
using engine::GameObject;
using engine::Transform;

namespace {
// Parents come before their children and the root is first, the order in which Wake restores them.
void Collect(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (Transform* c : g.transform().children()) Collect(c->gameObject(), out);
}

// A template path's hash, compared before the path itself: a fighter's skills keep dozens of
// copies of templates whose paths differ only near their ends, and the copies are looked through
// on every take.
std::size_t KeyOf(std::string_view path) { return std::hash<std::string_view>{}(path); }

bool Below(const Component& c, const Transform& root) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t == &root) return true;
    return false;
}
}  // namespace

int KeptCopies::ready(std::string_view path) const {
    const std::size_t key = KeyOf(path);
    return static_cast<int>(std::count_if(_copies.begin(), _copies.end(), [&](const Copy& c) { return c.key == key && c.path == path && Ready(c); }));
}

int KeptCopies::alive(std::string_view path) const {
    const std::size_t key = KeyOf(path);
    return static_cast<int>(std::count_if(_copies.begin(), _copies.end(), [&](const Copy& c) {
        return c.key == key && c.path == path && c.root && !c.root->destroyRequested();
    }));
}

const GameObject* KeptCopies::anyCopy(std::string_view path) const {
    const std::size_t key = KeyOf(path);
    for (const Copy& c : _copies)
        if (c.key == key && c.path == path && c.root && !c.root->destroyRequested()) return c.root.get();
    return nullptr;
}

// Entries whose object is gone still count here until TakeKept drops them, unlike in alive().
bool KeptCopies::knows(std::string_view path) const {
    const std::size_t key = KeyOf(path);
    return std::any_of(_copies.begin(), _copies.end(), [&](const Copy& c) { return c.key == key && c.path == path; }) ||
           std::find(_notKept.begin(), _notKept.end(), path) != _notKept.end();
}

bool KeptCopies::Ready(const Copy& c) const {
    if (c.out || !c.root) return false;
    // A part moved elsewhere in play holds the copy back until it returns to its recorded parent;
    // a destroyed part rules it out for good.
    for (const Part& p : c.parts)
        if (!p.object || p.object->destroyRequested()) return false;
        else if (p.object != c.root && p.object->transform().parent() != p.parent.get()) return false;  // still out
    return true;
}

void KeptCopies::Prepare(std::string_view path, int count) {
    if (path.empty()) return;
    // Counts what is ready already: with 2 ready and a count of 5, three are made. A failed Make
    // would fail again, so the loop ends there.
    for (int n = ready(path); n < count; ++n)
        if (!Make(path)) return;
}

KeptCopies::Copy* KeptCopies::Make(std::string_view path) {
    if (std::find(_notKept.begin(), _notKept.end(), path) != _notKept.end() || !engine::Prefabs::Has(path)) return nullptr;
    // Built below an inactive object, so that nothing of it wakes; then a sleeping root of its own.
    // In the active scene, where Instantiate puts a new copy.
    if (!_nursery || _nursery->scene() != &engine::SceneManager::GetActiveScene()) {
        engine::Destroy(_nursery.get());
        _nursery = &GameObject::Create("SkillPool");
        _nursery->SetActive(false);
    }
    GameObject* nursery = _nursery.get();
    auto& all = GameObject::AllComponents();
    // Marks where this template's components will begin in the global list. With 500 there and 12
    // added, the loop below looks at 500 to 511 and keeps those under the root.
    const std::size_t before = all.size();
    GameObject* root = engine::Instantiate(path, &nursery->transform());
    if (!root) return nullptr;
    // Switched off before it leaves the nursery; detached while active, it would wake.
    root->SetActive(false);
    root->transform().SetParent(nullptr, false);
    if (keepable && !keepable(*root)) {
        // Remembered, so the next request is turned away before building anything.
        _notKept.emplace_back(path);
        engine::Destroy(root);
        return nullptr;
    }

    Copy c;
    c.path = std::string(path);
    c.key = KeyOf(path);
    c.root = root;
    std::vector<GameObject*> objects;
    Collect(*root, objects);
    for (GameObject* g : objects) {
        Part p;
        p.object = g;
        p.parent = g == root ? nullptr : g->transform().parent();
        p.position = g->transform().localPosition();
        p.rotation = g->transform().localRotation();
        p.scale = g->transform().localScale();
        // The root is off at this point but counts as shown; Wake activates it after the parts are
        // restored.
        p.active = g == root || g->activeSelf();
        p.layer = g->layer();
        c.parts.push_back(p);
    }
    for (std::size_t i = before; i < all.size(); ++i)
        if (Component* k = all[i]; k && k->alive() && Below(*k, root->transform())) {
            c.made.emplace_back(k);
            // Pushed in step with `made`, because Wake pairs the two by index.
            c.enabled.push_back(k->enabled());
            if (auto* r = dynamic_cast<Reusable*>(k)) r->KeepBuilt();
            // Its first wake is in the middle of a fight: the particles' room is made now.
            if (auto* ps = engine::ComponentCast<engine::ParticleSystem>(k)) ps->ReserveForEmission();
        }
    // Runs after the recording: poses, layers, shown and enabled flags it changes on recorded
    // parts are set back by Wake.
    if (made) made(*root);
    _copies.push_back(std::move(c));
    // Valid until `_copies` next changes size.
    return &_copies.back();
}

void KeptCopies::Wake(Copy& c, const Place& at) {
    GameObject& root = *c.root;
    // Back as the template built it, still asleep: parents, poses, what is shown, layers.
    for (const Part& p : c.parts) {
        GameObject& g = *p.object;
        Transform& t = g.transform();
        if (&g != &root && t.parent() != p.parent.get()) t.SetParent(p.parent.get(), false);
        t.SetLocalPosition(p.position);
        t.SetLocalRotation(p.rotation);
        t.SetLocalScale(p.scale);
        if (&g != &root) g.SetActive(p.active);
        g.SetLayer(p.layer);
    }
    for (std::size_t i = 0; i < c.made.size(); ++i) {
        Component* k = c.made[i].get();
        if (!k) continue;
        k->SetEnabled(c.enabled[i]);
        if (auto* rb = engine::ComponentCast<engine::Rigidbody>(k)) {
            // Motion left from the last use would otherwise carry over.
            rb->SetVelocity(engine::vec3::zero);
            rb->SetAngularVelocity(engine::vec3::zero);
        } else if (auto* ps = engine::ComponentCast<engine::ParticleSystem>(k)) {
            ps->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        }
        // Last of the restoring steps, so a component can override what was set on it above.
        if (auto* r = dynamic_cast<Reusable*>(k)) r->Rearm();
    }
    // Woken as Instantiate wakes a new copy: placed first, then every component in making order.
    {
        engine::Reinstantiation wake;
        for (auto& k : c.made) wake.Rewake(k.get());
        if (at.parent) root.transform().SetParent(at.parent, false);
        root.SetActive(true);
        if (!at.parent) root.transform().SetPositionAndRotation(at.position, at.rotation);
    }
    c.out = true;
}

GameObject* KeptCopies::Take(std::string_view path, const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (GameObject* g = TakeKept(path, {position, rotation, nullptr})) return g;
    return engine::Instantiate(path, position, rotation);
}

GameObject* KeptCopies::Take(std::string_view path, Transform* parent) {
    if (GameObject* g = TakeKept(path, {engine::Vector3(0), engine::kIdentity, parent})) return g;
    return engine::Instantiate(path, parent);
}

GameObject* KeptCopies::TakeKept(std::string_view path, const Place& at) {
    const std::size_t key = KeyOf(path);
    for (Copy& c : _copies)
        if (c.key == key && c.path == path && Ready(c)) {
            Wake(c, at);
            return c.root.get();
        }
    // Dropped on a miss, and before Make, whose returned pointer an erase could invalidate.
    std::erase_if(_copies, [](const Copy& c) { return !c.root; });
    if (Copy* c = Make(path)) {
        Wake(*c, at);
        return c->root.get();
    }
    return nullptr;
}

bool KeptCopies::Park(GameObject& root) {
    for (Copy& c : _copies)
        if (c.root.get() == &root) {
            // Only the root is moved here. A part still attached elsewhere keeps Ready false until
            // it is back.
            c.out = false;
            root.SetActive(false);
            root.transform().SetParent(nullptr, false);  // off whatever it was shown on
            return true;
        }
    return false;
}

// Copies still out lose their entry, so Park answers false for them afterwards and their user must
// destroy them. `_notKept` stays, so refused templates are not tried again.
void KeptCopies::Clear() {
    for (Copy& c : _copies)
        if (!c.out) engine::Destroy(c.root.get());
    _copies.clear();
    engine::Destroy(_nursery.get());
    _nursery = nullptr;
}

}  // namespace gameplay
