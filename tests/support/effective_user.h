#pragma once
// Runs the test process as the unprivileged user 'nobody' for a while, and as its own user
// again. Only the effective user changes, so the user it had can be had back (POSIX only).

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>

namespace ornak::test {

class EffectiveUser {
public:
    // A test failure where there is no user 'nobody' or the system refuses the change.
    void becomeNobody() {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        const uid_t own = geteuid();
        ASSERT_EQ(seteuid(nobody->pw_uid), 0);
        m_own = own;
    }

    // Back to the user before becomeNobody(); nothing to do when the process is that user.
    void restore() {
        if (m_own) {
            ASSERT_EQ(seteuid(*m_own), 0);
            m_own.reset();
        }
    }

    bool isNobody() const { return m_own.has_value(); }

private:
    std::optional<uid_t> m_own;
};

}  // namespace ornak::test
