/*
 * Tests preference storage on two levels. The parameterised suite runs the same checks through the
 * static Prefs calls, on a memory backend and on a SQLite file, so both must behave alike. The
 * later tests mostly open PrefsStore directly and look at what is left after a reopen, a killed
 * process, damaged bytes, a blocked folder or edited rows. Prefs holds its backend in global
 * state, so tests that install one end by going back to null. File tests use inner scopes or
 * temporaries to close a store before its file is read or reopened.
 */
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <limits>

#include "engine/io/prefs.hpp"
#include "io_test_support.hpp"

using engine::Prefs;
using engine::PrefsStore;
using iotest::TempDir;

namespace {

// One backend under test. make opens it in the test's own folder; reopen takes over the caller's
// pointer and returns the backend to check next.
struct BackendCase {
    const char* name;
    std::function<std::shared_ptr<engine::PrefsBackend>(const TempDir&)> make;
    // What a later run would see: the same storage opened afresh.
    std::function<std::shared_ptr<engine::PrefsBackend>(const TempDir&, std::shared_ptr<engine::PrefsBackend>)> reopen;
    friend void PrintTo(const BackendCase& c, std::ostream* os) { *os << c.name; }
};

class PrefsBackendTest : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override {
        backend = GetParam().make(dir);
        Prefs::Use(backend);
    }
    void TearDown() override { Prefs::Use(nullptr); }
    // Declared before backend because members are destroyed in reverse order: the backend goes
    // first, while the folder object still exists.
    TempDir dir;
    std::shared_ptr<engine::PrefsBackend> backend;
};

TEST_P(PrefsBackendTest, ValuesReadBackByTypeAndOtherTypesReadAsDefault) {
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(Prefs::HasKey("missing"));

    Prefs::SetInt("i", 42);
    Prefs::SetFloat("f", 0.25f);
    Prefs::SetString("s", "hello");
    EXPECT_EQ(Prefs::GetInt("i"), 42);
    EXPECT_EQ(Prefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(Prefs::GetString("s"), "hello");

    // A key of another type reads as the default, in every direction.
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    // The fallback -1 differs from the stored 42, so a silent conversion from int could not pass
    // for the default.
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("s", -2), -2);

    // Rewriting a key with another type replaces it.
    Prefs::SetString("i", "now text");
    EXPECT_EQ(Prefs::GetInt("i", 9), 9);
    EXPECT_EQ(Prefs::GetString("i"), "now text");

    EXPECT_TRUE(Prefs::HasKey("f"));
    Prefs::DeleteKey("f");
    EXPECT_FALSE(Prefs::HasKey("f"));
    EXPECT_EQ(Prefs::GetFloat("f", 3.0f), 3.0f);
    EXPECT_TRUE(Prefs::HasKey("s"));
    Prefs::DeleteKey("never-there");

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("i"));
    EXPECT_FALSE(Prefs::HasKey("s"));
    Prefs::SetInt("after", 1);
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

TEST_P(PrefsBackendTest, OddKeysAndExtremeValuesKeepTheirIdentity) {
    // The keys get the numbers 1 to 8 in this order, so two keys that collapse into one show up.
    // The key with the NUL holds 5 and the plain "a" holds 6: a store that cut keys at the NUL
    // would overwrite 5 with 6. The quote would break SQL text built by pasting, and % and _ would
    // match other keys under LIKE.
    const std::string keys[] = {"x'); DROP TABLE prefs;--", "League Icons/rank01", "", "ünïcødé",
                                std::string("a\0b", 3), "a", "%", "_"};
    // Values a lossy path would change: negative zero, a subnormal (1e-40 is below the smallest
    // normal float, about 1.18e-38), the largest float, an infinity, and 0.1, which has no exact
    // binary form.
    const float floats[] = {-0.0f, 1e-40f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                            0.1f};
    // The length is given because construction from a plain literal stops at the NUL and would
    // keep 11 of the 30 characters.
    const std::string text("line1\nline2\0tail 'quoted' \"dq\"", 30);

    int n = 0;
    for (const auto& k : keys) Prefs::SetInt(k, ++n);
    Prefs::SetInt("imin", std::numeric_limits<int>::min());
    Prefs::SetInt("imax", std::numeric_limits<int>::max());
    for (int i = 0; i < 5; ++i) Prefs::SetFloat("f" + std::to_string(i), floats[i]);
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetString("text", text);
    Prefs::SetString("empty", "");

    auto verify = [&](const char* when) {
        SCOPED_TRACE(when);
        int m = 0;
        for (const auto& k : keys) EXPECT_EQ(Prefs::GetInt(k, -1), ++m) << "key '" << k << "'";
        EXPECT_EQ(Prefs::GetInt("imin"), std::numeric_limits<int>::min());
        EXPECT_EQ(Prefs::GetInt("imax"), std::numeric_limits<int>::max());
        for (int i = 0; i < 5; ++i) {
            float back = Prefs::GetFloat("f" + std::to_string(i), 123.0f);
            EXPECT_EQ(back, floats[i]);
            // Negative and positive zero compare equal, so only the sign bit shows a lost minus.
            EXPECT_EQ(std::signbit(back), std::signbit(floats[i]));
        }
        EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));
        EXPECT_EQ(Prefs::GetString("text"), text);
        // An empty string is a stored value, not an absent one, so the default "d" must not come
        // back.
        EXPECT_TRUE(Prefs::HasKey("empty"));
        EXPECT_EQ(Prefs::GetString("empty", "d"), "");
    };
    verify("as written");
    // The fixture's pointer is moved into reopen so that no reference stays here to hold the old
    // store open. From this line on backend is null.
    Prefs::Use(GetParam().reopen(dir, std::move(backend)));
    verify("reopened");
}

TEST_P(PrefsBackendTest, OnWriteIsRaisedAfterEverySetOnly) {
    std::vector<std::string> seen;
    // The callback captures seen by reference, so it has to be removed before the test returns;
    // the token identifies it to Remove.
    auto token = Prefs::onWrite.Add([&](std::string_view key, const engine::PrefValue& v) {
        // Raised after the write: the value can already be read back.
        engine::PrefValue stored;
        ASSERT_TRUE(Prefs::backend().Get(key, stored));
        EXPECT_EQ(stored, v);
        seen.emplace_back(key);
    });
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "3");
    // Writing the same value again still counts as a write, hence the second "a" in the expected
    // list; the deletes below add nothing.
    Prefs::SetInt("a", 1);
    Prefs::DeleteKey("a");
    Prefs::DeleteAll();
    Prefs::onWrite.Remove(token);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "a"}));
}

std::shared_ptr<engine::PrefsBackend> OpenStore(const TempDir& d) {
    return std::shared_ptr<engine::PrefsBackend>(PrefsStore::Open(d / "prefs.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, PrefsBackendTest,
    ::testing::Values(
        BackendCase{"memory", [](const TempDir&) { return std::make_shared<engine::MemoryPrefs>(); },
                    // Memory has no later run: the same object stands in.
                    [](const TempDir&, std::shared_ptr<engine::PrefsBackend> same) { return same; }},
        BackendCase{"sqlite", OpenStore,
                    [](const TempDir& d, std::shared_ptr<engine::PrefsBackend> open) {
                        // Drops the reference handed over by the test; the one held by Prefs goes
                        // with the next statement.
                        open.reset();
                        Prefs::Use(nullptr);  // closes the store before it is opened again
                        return OpenStore(d);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Use(nullptr) must replace a memory store that is already active, not keep it, so the key written
// between the two calls is gone.
TEST(Prefs, UseNullSelectsAFreshMemoryStore) {
    Prefs::Use(nullptr);
    Prefs::SetInt("k", 5);
    Prefs::Use(nullptr);
    EXPECT_FALSE(Prefs::HasKey("k"));
    EXPECT_NE(dynamic_cast<engine::MemoryPrefs*>(&Prefs::backend()), nullptr);
}

TEST(PrefsStore, ValuesSurviveReopen) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    {
        auto store = PrefsStore::Open(file);
        ASSERT_FALSE(store->inMemory());
        EXPECT_EQ(store->path(), file);
        store->Set("totalCoins", 1250);
        store->Set("ratio", 0.5f);
        store->Set("player_name", std::string("Rook"));
        store->Set("gone", 1);
        store->Delete("gone");
        store->Sync();
    }
    auto store = PrefsStore::Open(file);
    engine::PrefValue v;
    ASSERT_TRUE(store->Get("totalCoins", v));
    EXPECT_EQ(v, engine::PrefValue(1250));
    ASSERT_TRUE(store->Get("ratio", v));
    EXPECT_EQ(v, engine::PrefValue(0.5f));
    ASSERT_TRUE(store->Get("player_name", v));
    EXPECT_EQ(v, engine::PrefValue(std::string("Rook")));
    EXPECT_FALSE(store->Has("gone"));
}

// A forked child writes and kills itself, then the parent opens the same file. What Set wrote must
// therefore outlive the process without help from Sync or the destructor.
TEST(PrefsStore, WritesSurviveAProcessKilledWithoutClosing) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test runner, or it would carry on with the suite as a
    // second process. Should the kill not end it, _exit leaves with 3, which the WIFSIGNALED check
    // rejects.
    if (child == 0) {
        auto store = PrefsStore::Open(file);
        for (int i = 0; i < 200; ++i) store->Set("counter", i);
        store->Set("name", std::string("last words"));
        ::kill(::getpid(), SIGKILL);  // no destructor, no checkpoint, no close
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto wal = file;
    // += extends the file name itself, giving prefs.sqlite-wal; the / operator would have made a
    // path inside it.
    wal += "-wal";
    ASSERT_TRUE(std::filesystem::exists(wal)) << "the child's commits are still only in the WAL";

    iotest::LogCounter log;
    auto store = PrefsStore::Open(file);
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(log.errors(), 0);
    engine::PrefValue v;
    ASSERT_TRUE(store->Get("counter", v));
    EXPECT_EQ(v, engine::PrefValue(199));
    ASSERT_TRUE(store->Get("name", v));
    EXPECT_EQ(v, engine::PrefValue(std::string("last words")));
}

// A real database with enough rows to span many pages, closed cleanly so it all sits in the file.
std::string RealDatabaseBytes(const TempDir& dir) {
    auto file = dir / "source.sqlite";
    {
        auto store = PrefsStore::Open(file);
        // The values alone take 2000 * 40 = 80000 bytes, so there is data well past the fourth
        // 4096-byte block that one damage case overwrites.
        for (int i = 0; i < 2000; ++i) store->Set("key_" + std::to_string(i), std::string(40, 'v'));
    }
    return iotest::ReadBytes(file);
}

// A way to spoil the store's file. damage leaves the bad file at the given path; the folder lets a
// case build a real database first.
struct DamageCase {
    const char* name;
    std::function<void(const TempDir&, const std::filesystem::path&)> damage;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class PrefsStoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefsStoreDamage, IsMovedAsideAndAFreshStoreTakesItsPlace) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    GetParam().damage(dir, file);
    // Taken before Open, which moves this file away and puts a new one in its place.
    const std::string original = iotest::ReadBytes(file);

    iotest::LogCounter log;
    {
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->inMemory());
        EXPECT_GE(log.errors(), 1);
        // key_0 is in the real database some cases start from, so finding it would mean old rows
        // had reached the fresh store.
        EXPECT_FALSE(store->Has("key_0"));
        store->Set("fresh", 1);
    }
    auto aside = iotest::NamesStartingWith(dir.path(), "prefs.sqlite.corrupt-");
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(iotest::ReadBytes(dir / aside.front()) == original) << "the damaged bytes are kept as they were";

    auto again = PrefsStore::Open(file);
    engine::PrefValue v;
    ASSERT_TRUE(again->Get("fresh", v));
    EXPECT_EQ(v, engine::PrefValue(1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreDamage,
    ::testing::Values(
        DamageCase{"garbage",
                   [](const TempDir&, const std::filesystem::path& f) {
                       std::string junk;
                       // A fixed pattern, the same on each run. It begins 0, 138, 25 (7919 % 251 =
                       // 138, 15838 % 251 = 25), unlike the text that opens a SQLite file. The
                       // largest product, 4999 * 7919 = 39587081, fits an int.
                       for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) % 251);
                       iotest::WriteBytes(f, junk);
                   }},
        DamageCase{"text_file", [](const TempDir&,
                                   const std::filesystem::path& f) { iotest::WriteBytes(f, "{\"totalCoins\": 5}\n"); }},
        DamageCase{"truncated_half",
                   [](const TempDir& d, const std::filesystem::path& f) {
                       auto bytes = RealDatabaseBytes(d);
                       // The header at the start survives, but pages that it counts are gone.
                       iotest::WriteBytes(f, bytes.substr(0, bytes.size() / 2));
                   }},
        DamageCase{"truncated_header",
                   [](const TempDir& d, const std::filesystem::path& f) {
                       // 60 bytes is less than the 100-byte header of a SQLite file.
                       iotest::WriteBytes(f, RealDatabaseBytes(d).substr(0, 60));
                   }},
        DamageCase{"page_overwritten",
                   [](const TempDir& d, const std::filesystem::path& f) {
                       auto bytes = RealDatabaseBytes(d);
                       // Fills bytes 12288 to 16383 and leaves the start of the file intact, so
                       // the header does not give the damage away.
                       for (std::size_t i = 4096 * 3; i < 4096 * 4 && i < bytes.size(); ++i) bytes[i] = '\x5a';
                       iotest::WriteBytes(f, bytes);
                   }},
        DamageCase{"foreign_schema",
                   [](const TempDir&, const std::filesystem::path& f) {
                       // A well-formed SQLite file whose prefs table lacks the key and value
                       // columns the store works with. It must be treated like damage.
                       sqlite3* db = nullptr;
                       sqlite3_open(f.c_str(), &db);
                       sqlite3_exec(db, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x');", nullptr,
                                    nullptr, nullptr);
                       sqlite3_close(db);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStore, JournalFilesOfADamagedDatabaseMoveWithIt) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    iotest::WriteBytes(file, std::string(8192, '\x13'));
    // The fill byte differs from the database's, so the check below can tell that this very file
    // was moved.
    iotest::WriteBytes(dir / "prefs.sqlite-wal", std::string(4096, '\x7f'));
    {
        auto store = PrefsStore::Open(file);
        ASSERT_FALSE(store->inMemory());
        store->Set("k", 2);
    }
    // Sorted: the database, then its -shm (if SQLite made one) and -wal under the same new name.
    auto aside = iotest::NamesStartingWith(dir.path(), "prefs.sqlite.corrupt-");
    ASSERT_GE(aside.size(), 2u);
    EXPECT_EQ(aside.back(), aside.front() + "-wal");
    EXPECT_TRUE(iotest::ReadBytes(dir / aside.back()) == std::string(4096, '\x7f'));
    // The moved files do not match this prefix, as a dot follows prefs.sqlite in their names. The
    // fresh store's own journal is gone because the scope above closed it.
    EXPECT_EQ(iotest::NamesStartingWith(dir.path(), "prefs.sqlite-").size(), 0u);  // no stale journal beside the fresh one
    EXPECT_TRUE(PrefsStore::Open(file)->Has("k"));
}

TEST(PrefsStore, AFolderThatCannotHoldADatabaseFallsBackToMemory) {
    TempDir dir;
    // A regular file in the folder's place makes creation fail whatever rights the user running
    // the test has.
    iotest::WriteBytes(dir / "blocker", "a file where a folder should be");
    iotest::LogCounter log;
    auto store = PrefsStore::Open(dir / "blocker" / "prefs.sqlite");
    EXPECT_TRUE(store->inMemory());
    EXPECT_GE(log.errors(), 1);
    store->Set("k", 3);
    engine::PrefValue v;
    ASSERT_TRUE(store->Get("k", v));
    EXPECT_EQ(v, engine::PrefValue(3));
    EXPECT_EQ(iotest::ReadBytes(dir / "blocker"), "a file where a folder should be");
}

TEST(PrefsStore, ATamperedValueReadsAsTheDefault) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the raw connection edits it.
    PrefsStore::Open(file)->Set("coins", 10);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // One row gets text where an int was stored; the other holds 99999999999, past the int limit
    // of 2147483647. Cut to 32 bits it would read as 1215752191, so getting the fallback 6 shows
    // it was rejected.
    sqlite3_exec(db, "UPDATE prefs SET value = 'lots' WHERE key = 'coins';"
                     "INSERT INTO prefs VALUES('huge', 0, 99999999999);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    iotest::LogCounter log;
    Prefs::Use(std::shared_ptr<PrefsStore>(PrefsStore::Open(file)));
    EXPECT_EQ(Prefs::GetInt("coins", 5), 5);
    EXPECT_EQ(Prefs::GetInt("huge", 6), 6);
    EXPECT_EQ(log.warnings(), 2);
    // Lets go of the store while dir still exists; the global would otherwise keep it after the
    // test.
    Prefs::Use(nullptr);
}

}  // namespace
