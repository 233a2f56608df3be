/*
 * Checks the lock that keeps a second running game out of a data folder. Acquire returns an owner
 * that holds the lock while it lives, or nothing, with the reason written to the Refusal. One test
 * competes within a single process, another with a forked child.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/data_folder_lock.hpp"
#include "io_test_support.hpp"

using engine::DataFolderLock;

namespace {

TEST(DataFolderLock, ASecondGameIsRefusedWithTheHoldersProcessId) {
    iotest::TempDir dir;
    DataFolderLock::Refusal refusal;
    auto first = DataFolderLock::Acquire(dir.path(), refusal);
    ASSERT_TRUE(first) << refusal.why;
    // A second open of the file is a second holder, as another process would be.
    EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), refusal));
    EXPECT_TRUE(refusal.inUse);
    EXPECT_EQ(refusal.holder, ::getpid());
    EXPECT_NE(refusal.why.find("in use by another running game (process " + std::to_string(::getpid()) + ")"),
              std::string::npos) << refusal.why;
    // Dropping the owner frees the folder at once for the next Acquire.
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir.path(), refusal)) << refusal.why;
}

TEST(DataFolderLock, AKilledGameLeavesNoStaleLock) {
    iotest::TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        DataFolderLock::Refusal refusal;
        auto lock = DataFolderLock::Acquire(dir.path(), refusal);
        // The child reports only after trying the lock, so the parent's blocking read ensures that
        // its own attempt comes second.
        char c = lock ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    DataFolderLock::Refusal refusal;
    EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), refusal));
    EXPECT_EQ(refusal.holder, child);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL lets no destructor run in the child, so the lock has to end with the process;
    // waitpid makes sure the process is gone first.
    EXPECT_TRUE(DataFolderLock::Acquire(dir.path(), refusal)) << refusal.why;
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockIsNotCalledInUse) {
    DataFolderLock::Refusal refusal;
    EXPECT_FALSE(DataFolderLock::Acquire("/proc/no-such-folder", refusal));
    EXPECT_FALSE(refusal.inUse);
    EXPECT_NE(refusal.why.find("cannot create the lock"), std::string::npos);
}

}  // namespace
