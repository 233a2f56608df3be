#pragma once
// The preferences store: int, float and text values by key, each read with a default. A key stored
// with another type reads as the default. Every write is atomic and durable when it returns.
//
// Game code uses the static facade Prefs (the store the application opened, or an in-memory one
// in tests); PrefsStore is the SQLite file behind it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/event.hpp"

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual bool Get(std::string_view key, PrefValue& out) const = 0;
    virtual void Set(std::string_view key, const PrefValue& value) = 0;
    virtual bool Has(std::string_view key) const = 0;
    virtual void Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write so far survive a power loss too, not only a crash of the game (see
    // PrefsStore). The application calls it when it is paused or quits; cheap when nothing changed.
    virtual void Sync() {}
};

// SQLite in WAL mode. Open() never fails: a file that is not a database or is damaged is moved
// aside as "<name>.corrupt-<timestamp>" with an error line, and a fresh store is created; a folder
// that cannot hold a database at all falls back to memory with an error line.
class PrefsStore final : public PrefsBackend {
public:
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    ~PrefsStore() override;
    bool Get(std::string_view key, PrefValue& out) const override;
    void Set(std::string_view key, const PrefValue& value) override;
    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    void Sync() override;
    bool inMemory() const;
    const std::filesystem::path& path() const;

    struct Impl;

private:
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

// Values held in memory only: what tests use and what Prefs::Use(nullptr) selects.
class MemoryPrefs final : public PrefsBackend {
public:
    MemoryPrefs();
    ~MemoryPrefs() override;
    bool Get(std::string_view key, PrefValue& out) const override;
    void Set(std::string_view key, const PrefValue& value) override;
    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

class Prefs {
public:
    // The backend game code reads and writes; null selects a fresh in-memory store.
    static void Use(std::shared_ptr<PrefsBackend> backend);
    static PrefsBackend& backend();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Sync();

    // Raised after every write (the trace records them); DeleteKey and DeleteAll are not writes.
    static inline Event<std::string_view, const PrefValue&> onWrite;
};

}  // namespace engine
