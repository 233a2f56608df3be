/*
 * Keeps preferences in a mutex-guarded map and routes the static Prefs calls to whichever backend
 * is current. Typed getters go through Read, which checks the stored type, and setters go through
 * Write, which stores the value and then raises onWrite. The current backend is one shared pointer
 * for the whole process, filled with a MemoryPrefs on first use if nothing was chosen.
 */
#include "engine/io/prefs.hpp"

#include <map>
#include <mutex>

namespace engine {

// The mutex is mutable so that the const lookups can lock it. std::less<> lets find take a
// string_view without building a string.
struct MemoryPrefs::Impl {
    mutable std::mutex mutex;
    std::map<std::string, PrefValue, std::less<>> values;
};

MemoryPrefs::MemoryPrefs() : _impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
MemoryPrefs::~MemoryPrefs() = default;

// On a missing key, out is left untouched.
bool MemoryPrefs::Get(std::string_view key, PrefValue& out) const {
    std::lock_guard lock(_impl->mutex);
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return false;
    out = it->second;
    return true;
}

void MemoryPrefs::Set(std::string_view key, const PrefValue& value) {
    std::lock_guard lock(_impl->mutex);
    auto it = _impl->values.find(key);
    if (it == _impl->values.end())
        _impl->values.emplace(std::string(key), value);
    else
        it->second = value;
}

bool MemoryPrefs::Has(std::string_view key) const {
    std::lock_guard lock(_impl->mutex);
    return _impl->values.find(key) != _impl->values.end();
}

void MemoryPrefs::Delete(std::string_view key) {
    std::lock_guard lock(_impl->mutex);
    if (auto it = _impl->values.find(key); it != _impl->values.end()) _impl->values.erase(it);
}

void MemoryPrefs::DeleteAll() {
    std::lock_guard lock(_impl->mutex);
    _impl->values.clear();
}

namespace {
std::shared_ptr<PrefsBackend>& Current() {
    static std::shared_ptr<PrefsBackend> backend;
    return backend;
}

template <class T>
T Read(std::string_view key, T fallback) {
    PrefValue v;
    if (!Prefs::backend().Get(key, v)) return fallback;
    // A key written with another type reads as the default, never as a converted value.
    if (auto* p = std::get_if<T>(&v)) return std::move(*p);
    return fallback;
}

void Write(std::string_view key, PrefValue value) {
    Prefs::backend().Set(key, value);
    // Raised after the store has the value, so a handler that reads the key back sees the new one.
    Prefs::onWrite.Raise(key, value);
}
}  // namespace

// Drops this reference to the previous store, so a reference obtained earlier from backend() stays
// valid only while something else owns that store.
void Prefs::Use(std::shared_ptr<PrefsBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_shared<MemoryPrefs>();
}

PrefsBackend& Prefs::backend() {
    auto& b = Current();
    if (!b) b = std::make_shared<MemoryPrefs>();
    return *b;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Read<int>(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue));
}
void Prefs::SetInt(std::string_view key, int value) { Write(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Write(key, value); }
// The variant needs an owned string; a string_view does not convert to it implicitly.
void Prefs::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }
// True for a key of whatever type, even where a getter of another type would return its default.
bool Prefs::HasKey(std::string_view key) { return backend().Has(key); }
void Prefs::DeleteKey(std::string_view key) { backend().Delete(key); }
void Prefs::DeleteAll() { backend().DeleteAll(); }
void Prefs::Sync() { backend().Sync(); }

}  // namespace engine
