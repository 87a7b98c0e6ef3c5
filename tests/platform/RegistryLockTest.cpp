/*
 * Checks what the registry accessor does when someone else holds the lock file beside the store.
 * Each of the three tests runs over the same table of changes, and a row carries the change itself
 * and the store text it must lead to. The fixture writes a known store, a test takes the ".lock"
 * file next to it or leaves it free, and a counting callback given to setLockWait shows how often
 * the accessor had to wait. The bytes of the file afterwards show whether the change was made
 * whole or not at all.
 */
#include "TableRow.h"
#include "platform/Registry.h"

#include "HeldLock.h"
#include "TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::Registry;
using platform::RegistryInUseError;
using platform::RootKey;
using testsupport::HeldLock;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// Already in the form the accessor writes, so a rewritten store differs from this text in the
// changed part alone.
const std::string kStore = "REGEDIT4\r\n"
                           "\r\n"
                           "[HKEY_CURRENT_USER\\Software]\r\n"
                           "\"Kept\"=\"yes\"\r\n"
                           "\r\n"
                           "[HKEY_CURRENT_USER\\Software\\Old]\r\n"
                           "\r\n";

// Every way in which the accessor changes the store.
struct ChangeCase : testsupport::TableRow {
    std::function<void(Registry&)> change;
    std::string after; // the store once the change could be made
};

class RegistryLockTest : public ::testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override { writeBytes(store(), kStore); }
    std::string store() const { return dir.file("registry.reg"); }

    TempDir dir;
};

TEST_P(RegistryLockTest, AHeldLockIsWaitedForAndThenReportedWithNothingChanged) {
    HeldLock other(store() + ".lock");
    ASSERT_TRUE(other.ok());
    Registry registry(store());
    int tries = 0;
    registry.setLockWait({std::chrono::milliseconds(200), [&] { ++tries; }});
    registry.setRootKey(RootKey::CurrentUser);
    try {
        GetParam().change(registry);
        // Not FAIL, which would return at once: the number of tries and the bytes of the store are
        // still checked below.
        ADD_FAILURE() << "the change was made under another program's lock";
    } catch (const RegistryInUseError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The registry file " + store() + " is in use by another program");
    }
    EXPECT_GT(tries, 1); // it tried again, running the caller's wait between tries
    EXPECT_EQ(readBytes(store()), kStore);
}

TEST_P(RegistryLockTest, ALockGivenBackWhileWaitingLetsTheChangeThrough) {
    HeldLock other(store() + ".lock");
    ASSERT_TRUE(other.ok());
    Registry registry(store());
    int tries = 0;
    registry.setLockWait({std::chrono::seconds(60), [&] {
                              if (++tries == 3)
                                  other.release();
                          }});
    registry.setRootKey(RootKey::CurrentUser);
    GetParam().change(registry);
    // The third wait gives the lock back and the next try succeeds, so there is no fourth wait.
    // The DeleteValue row makes two accessor calls, and the count covers both.
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(readBytes(store()), GetParam().after);
}

TEST_P(RegistryLockTest, AFreeLockIsTakenAtOnce) {
    Registry registry(store());
    int tries = 0;
    // A limit of zero is enough when nobody holds the lock: the first try takes it and the
    // callback does not run.
    registry.setLockWait({std::chrono::milliseconds(0), [&] { ++tries; }});
    registry.setRootKey(RootKey::CurrentUser);
    GetParam().change(registry);
    EXPECT_EQ(tries, 0);
    EXPECT_EQ(readBytes(store()), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RegistryLockTest,
    ::testing::Values(
        ChangeCase{"CreateKey", [](Registry& r) { EXPECT_TRUE(r.openKey("Software\\New", true)); },
                   kStore + "[HKEY_CURRENT_USER\\Software\\New]\r\n\r\n"},
        ChangeCase{"DeleteValue",
                   [](Registry& r) {
                       ASSERT_TRUE(r.openKey("Software", false));
                       EXPECT_TRUE(r.deleteValue("Kept"));
                   },
                   "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Old]\r\n\r\n"},
        ChangeCase{"DeleteKey", [](Registry& r) { EXPECT_TRUE(r.deleteKey("Software\\Old")); },
                   "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\"Kept\"=\"yes\"\r\n\r\n"}),
    testsupport::RowName());

} // namespace
