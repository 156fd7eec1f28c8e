// What the link tells its observers, and when: each frame as it goes to the port, each run taken
// in a receive event with the address it was judged against, and the transfers' starts and ends,
// all before the box that reports them. With no observer the link does no work for them.

#include "link/link_observer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "link_rig.h"

namespace ornak::test {
namespace {

// Each case runs a script against a Rig while a RecordingObserver writes into the same log as the
// rig's host, so a single list shows the observer's calls and the message boxes in the order they
// happened. The helpers here turn enum values and byte runs into the short words of that list. A
// case is a script plus the complete log expected of it, which makes an extra call fail as well as
// a missing one. Two smaller tests cover the removal of an observer and the cost of having none.
const char* name(Transfer transfer) {
    return transfer == Transfer::Read ? "read" : "write";
}

const char* name(ReadPurpose purpose) {
    switch (purpose) {
        case ReadPurpose::Apply:
            return "apply";
        case ReadPurpose::Compare:
            return "compare";
        case ReadPurpose::VerifyWrite:
            return "verify";
    }
    // Reached only by a value outside the enumerators; no expected entry contains this text.
    return "?";
}

const char* name(ReadBackResult result) {
    switch (result) {
        case ReadBackResult::Verified:
            return "verified";
        case ReadBackResult::Differs:
            return "differs";
        case ReadBackResult::NoAnswer:
            return "no answer";
    }
    return "?";
}

// "tx 51 0121": length and the first two bytes.
std::string head(const char* tag, const Bytes& bytes) {
    std::string text = std::string(tag) + " " + std::to_string(bytes.size());
    // An empty run ends after its length, as in "rx 0", with no trailing space.
    if (!bytes.empty()) {
        text += " ";
    }
    for (std::size_t i = 0; i < bytes.size() && i < 2; ++i) {
        // Two hex digits and the terminating null; the padding in %02X keeps 0x01 as "01".
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

// Writes what it is told into the host's log, between the boxes.
class RecordingObserver : public LinkObserver {
public:
    explicit RecordingObserver(std::vector<std::string>& log) : m_log(log) {}

    void frameSent(const Bytes& frame) override { m_log.push_back(head("tx", frame)); }
    void bytesReceived(const Bytes& run, const std::string& currentAddress) override {
        m_log.push_back(head("rx", run) + " @" + currentAddress);
    }
    void transferStarted(Transfer t) override { m_log.push_back(std::string("start ") + name(t)); }
    void transferAbandoned(Transfer t) override {
        m_log.push_back(std::string("abandon ") + name(t));
    }
    void transferCompleted(Transfer t) override { m_log.push_back(std::string("done ") + name(t)); }
    void transferTimedOut(Transfer t, int tick) override {
        m_log.push_back(std::string("timeout ") + name(t) + " " + std::to_string(tick));
    }
    void commandFailed(const std::string& reason) override { m_log.push_back("fail " + reason); }
    void readStarted(ReadPurpose purpose) override {
        m_log.push_back(std::string("read for ") + name(purpose));
    }
    void readBackChecked(ReadBackResult result,
                         const std::vector<std::string>& differences) override {
        // Only the number of differences is logged, so one difference gives "read-back differs 1".
        m_log.push_back(std::string("read-back ") + name(result) + " " +
                        std::to_string(differences.size()));
    }

private:
    // A reference, so the entries land directly in the caller's list, which has to outlive the
    // observer.
    std::vector<std::string>& m_log;
};

// A read reply's start: the address, then the reply's two fixed bytes.
Bytes plainReadReply(std::uint8_t address) {
    Bytes reply(117, 0x00);
    reply[0] = address;
    reply[1] = 0x20;
    reply[2] = 0x71;
    return reply;
}

struct Case {
    const char* name;
    std::function<void(Rig&)> script;
    std::vector<std::string> expected;
};

TEST(LinkObserver, IsToldOfEveryFrameRunAndTransferBeforeItsBox) {
    // clang-format off
    const Case cases[] = {
        {"write acknowledged",
         [](Rig& r) {
             r.link.WriteConfig();
             r.port.arrive(700, {0x01, 0x21, 0xC0, 0x38});
         },
         {"tx 51 0121", "tx 35 0122", "tx 41 0123", "start write", "rx 4 0121 @1", "done write",
          "box:DOWNLOAD COMPLETED", "closed:DOWNLOAD COMPLETED"}},
        {"write times out on its third tick",
         [](Rig& r) { r.link.WriteConfig(); },
         {"tx 51 0121", "tx 35 0122", "tx 41 0123", "start write", "timeout write 3",
          "box:DOWNLOAD FAIL.", "closed:DOWNLOAD FAIL."}},
        {"read answered",
         [](Rig& r) {
             r.link.ReadConfig();
             r.port.arrive(300, Bytes(117, 0x07));
         },
         {"tx 4 AA20", "start read", "read for apply", "rx 117 0707 @1", "done read",
          "box:UPLOAD COMPLETED",
          "closed:UPLOAD COMPLETED"}},
        {"a short reply is taken and the read times out on its fourth tick",
         [](Rig& r) {
             r.link.ReadConfig();
             // One byte short of a read reply. The observer is still told of the run, but the read
             // does not end with it and times out on tick 4.
             r.port.arrive(300, Bytes(116, 0x01));
         },
         {"tx 4 AA20", "start read", "read for apply", "rx 116 0101 @1", "timeout read 4", "box:UPLOAD FAIL.",
          "closed:UPLOAD FAIL."}},
        {"a read takes the place of a waiting write",
         [](Rig& r) {
             r.link.WriteConfig();
             // Sent while the write still awaits its acknowledge. The expected order is the read
             // request, then the write given up, then the read's start; after that the write may
             // report neither completion nor a timeout.
             r.link.ReadConfig();
             r.port.arrive(800, Bytes(117, 0x01));
         },
         {"tx 51 0121", "tx 35 0122", "tx 41 0123", "start write", "tx 4 AA20", "abandon write",
          "start read", "read for apply", "rx 117 0101 @1", "done read", "box:UPLOAD COMPLETED",
          "closed:UPLOAD COMPLETED"}},
        {"a verified write: the read-back starts when the write is completed, and is judged",
         [](Rig& r) {
             // A judge that always finds one difference, so the verification fails although both
             // the write and the read-back complete.
             r.host.judge = [](const ConfigBlock&, const ReadData&) {
                 return std::vector<Difference>{{0, Setting::PointCount, "16", "24"}};
             };
             r.link.WriteConfig(WriteCheck::ReadBack);
             r.port.arrive(700, {0x01, 0x21, 0xC0, 0x38});
             // Both arrivals are set up before the clock runs on. This one has to come after the
             // acknowledge at 700, because the read-back starts only when the write is completed.
             r.port.arrive(1300, plainReadReply(1));
         },
         {"tx 51 0121", "tx 35 0122", "tx 41 0123", "start write", "rx 4 0121 @1", "done write",
          "tx 4 AA20", "start read", "read for verify", "rx 117 0120 @1", "done read", "judged",
          "read-back differs 1", "box:VERIFY FAIL.", "closed:VERIFY FAIL."}},
        {"a read-back that is not answered times out as a read",
         [](Rig& r) {
             // No reply to the read-back is set up, so the read times out. The result then carries
             // 0 differences, and the log has no "judged" entry since there is nothing to judge.
             r.link.WriteConfig(WriteCheck::ReadBack);
             r.port.arrive(700, {0x01, 0x21, 0xC0, 0x38});
         },
         {"tx 51 0121", "tx 35 0122", "tx 41 0123", "start write", "rx 4 0121 @1", "done write",
          "tx 4 AA20", "start read", "read for verify", "timeout read 4", "read-back no answer 0",
          "box:VERIFY FAIL.", "closed:VERIFY FAIL."}},
        {"a comparison's reply is handed over, without a box",
         [](Rig& r) {
             r.link.CompareWithPanel();
             // The reply begins with address 7 while the current address is 1; the read completes
             // all the same, and the log shows both as "0720 @1".
             r.port.arrive(300, plainReadReply(7));
         },
         {"tx 4 AA20", "start read", "read for compare", "rx 117 0720 @1", "done read",
          "panelRead"}},
        {"an address change awaits nothing; a later run is judged against the new address",
         [](Rig& r) {
             r.host.shown.newAddress = "2";
             r.link.ChangeAddress();
             r.port.arrive(300, {0x02, 0x21, 0xC0, 0xC8});
         },
         {"tx 8 0105", "box:DOWNLOAD COMPLETED", "closed:DOWNLOAD COMPLETED", "rx 4 0221 @2"}},
        {"a port that does not open",
         [](Rig& r) {
             // Opening fails before a frame is sent, so the log has no "tx" entry and begins with
             // the reason.
             r.port.openResult = PortStatus::failure("Permission denied");
             r.link.ReadConfig();
         },
         {"fail Permission denied", "box:Invalid Port Number.", "closed:Invalid Port Number.",
          "setup"}},
        {"the second write frame fails: the first stays told",
         [](Rig& r) {
             // Counted from 0, so the first frame goes out and is logged, the second fails, and no
             // "start write" follows.
             r.port.failWriteAt = 1;
             r.link.WriteConfig();
         },
         {"tx 51 0121", "fail Input/output error", "box:Invalid Port Number.",
          "closed:Invalid Port Number.", "setup"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // Given the host's own log rather than one of its own; separate lists could not show that
        // a call came before its box.
        RecordingObserver observer(rig.host.log);
        rig.link.addObserver(observer);
        rig.host.timerRunning = false;
        rig.runUntil(100);
        c.script(rig);
        // Far enough for the slowest case, a write followed by a read-back that runs to its fourth
        // tick, and for any stray call after the last box to show up.
        rig.runUntil(10000);
        EXPECT_EQ(rig.host.log, c.expected);
    }
}

TEST(LinkObserver, EveryObserverIsToldUntilRemoved) {
    Rig rig;
    std::vector<std::string> first;
    std::vector<std::string> second;
    RecordingObserver one(first);
    RecordingObserver two(second);
    rig.link.addObserver(one);
    rig.link.addObserver(two);
    // Each address change sends one 8-byte frame and starts no transfer, so it adds one entry per
    // observer: the first list ends with 1 and the second, still registered after the removal,
    // with 2.
    rig.link.ChangeAddress();
    rig.link.removeObserver(one);
    rig.link.ChangeAddress();
    EXPECT_EQ(first, (std::vector<std::string>{"tx 8 0105"}));
    EXPECT_EQ(second, (std::vector<std::string>{"tx 8 0105", "tx 8 0105"}));
}

TEST(LinkObserver, WithNoneTheReceiveEventDoesNotReadTheAddress) {
    struct Case {
        const char* name;
        bool observed;
        int addressReads;
    };
    const Case cases[] = {{"no observer", false, 0}, {"an observer", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        std::vector<std::string> log;
        RecordingObserver observer(log);
        if (c.observed) {
            rig.link.addObserver(observer);
        }
        // Bytes while idle: the link itself has no reason to look at the address.
        rig.port.arrive(100, {0x01, 0x21, 0xC0, 0x38});
        rig.runUntil(2000);
        // One run arrives. Reporting it takes the address it is judged against, hence one read
        // with an observer and none without.
        EXPECT_EQ(rig.host.currentAddressReads, c.addressReads);
    }
}

}  // namespace
}  // namespace ornak::test
