#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <mutex>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/durable_write.hpp"
#include "engine/io/prefs.hpp"

// Durability. Each Set/Delete is one SQLite transaction in WAL mode, so it is atomic: a reader, a
// crash or a power cut sees the old value or the new one, never a torn file. With
// synchronous=NORMAL a commit is in the WAL (in the kernel's page cache) when Set returns: it
// survives the game being killed or crashing at any point, which is the failure a phone game
// meets every day. What a power loss or kernel panic can cost is the last commits since the WAL
// was last flushed (never the database itself); Sync() - called on pause and quit - runs a
// checkpoint, which flushes the WAL and the database, closing that window too. synchronous=FULL
// would fsync on every commit, milliseconds each on a phone's flash, while the game writes some
// keys on every read of them.

namespace engine {
namespace fs = std::filesystem;

namespace {

enum class OpenResult { Ok, Damaged, Unusable };

enum Type : int { kInt = 0, kFloat = 1, kString = 2 };

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Statements are bound to the caller's key bytes (no copy); this puts them back for the next use
// before those bytes go away.
struct Resetter {
    sqlite3_stmt* stmt;
    ~Resetter() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

struct PrefsStore::Impl {
    mutable std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    // Every value, read once at open: reads never touch the disk. This process is the only writer
    // of its prefs file, so the copy cannot go stale.
    std::map<std::string, PrefValue, std::less<>> values;
    fs::path file;
    bool memory = false;
    mutable int failedWrites = 0;
    std::string error;

    ~Impl() { Close(); }

    void Close() {
        for (sqlite3_stmt** s : {&set, &del, &delAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    OpenResult Fail(int rc, std::string_view what) {
        error = fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }

    OpenResult Exec(const char* sql, std::string* firstValue = nullptr) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, sql);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (firstValue && firstValue->empty()) {
                auto* text = sqlite3_column_text(stmt, 0);
                *firstValue = text ? reinterpret_cast<const char*>(text) : "";
            }
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? OpenResult::Ok : Fail(rc, sql);
    }

    OpenResult Prepare(const char* sql, sqlite3_stmt** out) {
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        if (rc == SQLITE_OK) return OpenResult::Ok;
        Fail(rc, "preparing the prefs statements");
        // Our statements only fail on a file whose prefs table is not ours.
        return OpenResult::Damaged;
    }

    OpenResult Open(const fs::path& at, bool inMemory) {
        Close();
        memory = inMemory;
        file = at;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(inMemory ? ":memory:" : at.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "opening");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        // Until the file is known to be sound, closing must not checkpoint: that would fold a
        // damaged database's WAL into it and delete the WAL before it could be kept.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Checks first, before anything is written: a damaged file is kept exactly as it was found.
        if (!inMemory) {
            std::string check;
            if (auto r = Exec("PRAGMA quick_check", &check); r != OpenResult::Ok) return r;
            if (check != "ok") {
                error = "integrity check: " + check;
                return OpenResult::Damaged;
            }
        }
        if (auto r = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                          "value) WITHOUT ROWID");
            r != OpenResult::Ok)
            return r;
        for (auto [sql, stmt] : {std::pair{"INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &set},
                                 std::pair{"DELETE FROM prefs WHERE key = ?1", &del},
                                 std::pair{"DELETE FROM prefs", &delAll}}) {
            if (auto r = Prepare(sql, stmt); r != OpenResult::Ok) return r;
        }
        if (auto r = LoadAll(); r != OpenResult::Ok) return r;
        if (!inMemory) {
            std::string mode;
            if (auto r = Exec("PRAGMA journal_mode=WAL", &mode); r != OpenResult::Ok) return r;
            bool wal = mode == "wal";
            if (!wal) Log::Warning("prefs database {} cannot use WAL ({}); every write will be flushed", at.string(), mode);
            if (auto r = Exec(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL"); r != OpenResult::Ok)
                return r;
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return OpenResult::Ok;
    }

    OpenResult LoadAll() {
        values.clear();
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "reading the prefs");
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // As bytes: a key may hold a NUL.
            const void* bytes = sqlite3_column_blob(stmt, 0);
            std::string key = bytes ? std::string(static_cast<const char*>(bytes),
                                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)))
                                    : std::string();
            if (auto value = Decode(stmt))
                values.emplace(std::move(key), std::move(*value));
            else
                Log::Warning("prefs key '{}' holds a value of no known kind; it reads as its default", key);
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? OpenResult::Ok : Fail(rc, "reading the prefs");
    }

    // Columns 1 and 2 of a row: the type tag and the value, which must agree.
    static std::optional<PrefValue> Decode(sqlite3_stmt* s) {
        int stored = sqlite3_column_type(s, 2);
        switch (sqlite3_column_int(s, 1)) {
            case kInt:
                if (stored == SQLITE_INTEGER) {
                    sqlite3_int64 v = sqlite3_column_int64(s, 2);
                    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                        return PrefValue(static_cast<int>(v));
                }
                break;
            case kFloat:
                // SQLite keeps no NaN: it stores one as NULL.
                if (stored == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
                if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)
                    return PrefValue(static_cast<float>(sqlite3_column_double(s, 2)));
                break;
            case kString:
                if (stored == SQLITE_TEXT) {
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                    if (!text) return PrefValue(std::string());
                    return PrefValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
                }
                break;
            default: break;
        }
        return std::nullopt;
    }

    // One failing disk must not print a line per write: the first failure is told, then the
    // recovery.
    void Step(sqlite3_stmt* stmt, std::string_view what, std::string_view key) const {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
            if (!memory) NoteDurableWrite();
            if (failedWrites > 0) Log::Info("prefs writes work again after {} failed", failedWrites);
            failedWrites = 0;
            return;
        }
        if (failedWrites++ == 0)
            Log::Error("prefs {} '{}' failed in {}: {}", what, key, file.string(), sqlite3_errmsg(db));
    }
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file) {
    auto impl = std::make_unique<Impl>();
    auto inMemory = [&](std::string_view why) {
        Log::Error("prefs cannot be kept in {} ({}); this run's settings stay in memory", file.string(), why);
        impl->Open(file, true);
        return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
    };
    if (file.empty()) return inMemory("no file named");
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    OpenResult r = impl->Open(file, false);
    if (r == OpenResult::Damaged) {
        std::string why = impl->error;
        impl->Close();
        auto aside = MoveAside(file, why);
        if (!aside) return inMemory("a damaged file is in the way");
        // The journal files belong to the damaged database; named after it they can be opened
        // together with it later, and they must not be replayed into the fresh one.
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path journal = file;
            journal += suffix;
            if (!fs::exists(fs::symlink_status(journal, ec))) continue;
            fs::path to = *aside;
            to += suffix;
            fs::rename(journal, to, ec);
            if (ec) fs::remove(journal, ec);
        }
        r = impl->Open(file, false);
    }
    if (r != OpenResult::Ok) return inMemory(impl->error);
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

bool PrefsStore::Get(std::string_view key, PrefValue& out) const {
    std::lock_guard lock(_impl->mutex);
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return false;
    out = it->second;
    return true;
}

void PrefsStore::Set(std::string_view key, const PrefValue& value) {
    std::lock_guard lock(_impl->mutex);
    sqlite3_stmt* s = _impl->set;
    Resetter reset{s};
    BindKey(s, key);
    sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(s, 3, *f);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    _impl->Step(s, "write of", key);
    // Kept even when the disk refused it: this run goes on with what the player did.
    auto it = _impl->values.find(key);
    if (it == _impl->values.end())
        _impl->values.emplace(std::string(key), value);
    else
        it->second = value;
}

bool PrefsStore::Has(std::string_view key) const {
    std::lock_guard lock(_impl->mutex);
    return _impl->values.find(key) != _impl->values.end();
}

void PrefsStore::Delete(std::string_view key) {
    std::lock_guard lock(_impl->mutex);
    sqlite3_stmt* s = _impl->del;
    Resetter reset{s};
    BindKey(s, key);
    _impl->Step(s, "delete of", key);
    if (auto it = _impl->values.find(key); it != _impl->values.end()) _impl->values.erase(it);
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(_impl->mutex);
    sqlite3_stmt* s = _impl->delAll;
    Resetter reset{s};
    _impl->Step(s, "delete of", "every key");
    _impl->values.clear();
}

void PrefsStore::Sync() {
    std::lock_guard lock(_impl->mutex);
    if (_impl->memory) return;
    int rc = sqlite3_wal_checkpoint_v2(_impl->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Warning("prefs flush of {} failed: {}", _impl->file.string(), sqlite3_errmsg(_impl->db));
}

bool PrefsStore::inMemory() const { return _impl->memory; }
const fs::path& PrefsStore::path() const { return _impl->file; }

}  // namespace engine
