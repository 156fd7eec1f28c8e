// ornak-cli end to end: the program run as a user's script runs it, against ornak-panel-sim on a
// pseudo-terminal (--device), with a settings folder of its own. Every command is checked by its
// exit status, its standard output (parsed as JSON with --json), its messages and what the panel
// received or the file holds.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "document/config_file.h"
#include "document/fingerprint.h"
#include "protocol/block_layout.h"
#include "cli_run.h"
#include "sim_process.h"

namespace ornak {
namespace {


using ornak::testing::CliRun;
using ornak::testing::runCli;

// site-a.ornak of the examples: 24 points, address 3, auto acknowledge and ringback on.
constexpr const char* kSiteAFingerprint = "F773";

// A file that is missing or cannot be opened reads as empty. storedHex() builds on that: a panel
// that has stored nothing has no state file, and its contents compare as an empty string.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The number of bytes is compared too, so a short write counts as a failure. The file is
    // closed on return, before a program started afterwards reads it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString packed(QString hex) {
    // Brings hex text to one form, whatever its spacing and case: "01 ab\n" becomes "01AB". Both
    // sides of a comparison have to pass through here.
    return hex.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')).toUpper();
}

// Two lower-case digits a byte, separated by blanks. The simulator takes this form after
// --preload; for a comparison with storedHex() it has to go through packed().
QString hexOf(const ConfigBlock& block) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<int>(block.size()))
            .toHex(' '));
}

// The ground the tests stand on: a temporary folder for each, holding the settings folder, the
// path of the panel's pseudo-terminal and the file in which the simulator keeps what was written
// to it. A test starts a panel, runs ornak-cli against it to its end, and then looks at the exit
// status, the two output streams, the simulator's log and the state file. A test that needs
// several panels terminates one before it starts the next.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a valid temporary folder the paths below would lead somewhere else, so the test
        // stops before a program runs.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_config));
    }

    // Starts the simulator with the options given and a state file of the test's own. A failed
    // assertion in here ends this helper alone; the test that called it runs on.
    void startPanel(QStringList options = {}) {
        // Takes away what an earlier panel of the same test was given, so that storedHex() speaks
        // of this panel only.
        QFile::remove(m_state);
        options << QStringLiteral("--state-file") << m_state;
        ASSERT_TRUE(m_sim.start(options, m_panel)) << m_sim.error().toStdString();
    }

    // ornak-cli with args (and --device on the panel unless told otherwise).
    CliRun cli(QStringList args, bool onPanel = true) const {
        // Tests pass false for commands that need no port, and where the choice of the port is
        // itself under test: an added --device would decide it.
        if (onPanel) {
            args << QStringLiteral("--device") << m_panel;
        }
        // Runs in the temporary folder, so a relative path in the arguments is resolved there and
        // not in the folder the tests were started from.
        return runCli(args, m_config,
                      [this](QProcess& process) { process.setWorkingDirectory(m_dir.path()); });
    }

    // Standard output as the one JSON object of a --json run.
    static QJsonObject json(const CliRun& run) {
        // One line break means one object on one line, closed by its end of line; a stray message
        // on standard output would show up here.
        EXPECT_EQ(run.out.count('\n'), 1) << run.out.toStdString();
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        // After a parse error this is an empty object, so the caller's checks of its values fail
        // as well, next to the output printed above.
        return doc.object();
    }

    // The user's settings file, as the editor keeps it under XDG_CONFIG_HOME.
    void storeSettings(const QByteArray& ini) const {
        // The folder has to exist before the file can be written. cli() hands the same m_config to
        // the program, which is how the two meet.
        ASSERT_TRUE(QDir().mkpath(m_config + QStringLiteral("/ORNAK-01")));
        ASSERT_TRUE(writeFile(m_config + QStringLiteral("/ORNAK-01/ORNAK-01.conf"), ini));
    }

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    // The example file, and a copy of it with edits applied.
    QString siteA() const { return QStringLiteral(ORNAK_EXAMPLES_DIR "/site-a.ornak"); }
    Document siteADocument() const {
        // value() throws when the example is refused, so a test cannot go on with an empty
        // document by mistake.
        return readConfigFile(readAll(siteA()).toStdString()).document.value();
    }
    QString saveDocument(const char* name, const Document& document) const {
        const QString file = path(name);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(writeFile(file, QByteArray::fromStdString(writeConfigFile(document))));
        return file;
    }

    // What the panel holds, as hex digits in upper case.
    QString storedHex() const { return packed(QString::fromLatin1(readAll(m_state))); }

    // Has to stay the first member: the initialisers of the three paths below call it, and members
    // are set up in the order of their declaration.
    QTemporaryDir m_dir;
    QString m_config = m_dir.filePath(QStringLiteral("config"));
    QString m_panel = m_dir.filePath(QStringLiteral("panel"));
    QString m_state = m_dir.filePath(QStringLiteral("held.hex"));
    test::SimProcess m_sim;
};

// A panel block with what the row rules and the boxes' handling must correct on a read: input 5
// in indicator mode with "AUTO" (an indicator row is reset to "MANUAL"), auto acknowledge off
// with time code 0 (its handling clears the list and disables "Second").
ConfigBlock panelBlock() {
    // Starts from a configuration that can be written, so that the block is complete, and then
    // changes single bytes to the combinations a read has to correct.
    PanelConfig c;
    c.pointCount = 40;
    c.flashingRate = 500;
    c.input(2).inputType = InputType::NC;
    c.input(40).delay = 6;
    c.ringbackEnabled = true;
    c.ringbackTime = 29;
    c.currentAddress = "7";
    ConfigBlock block = blockToWrite(c).block.value();
    // Positions in the layout count from 1, hence the -1. Input 5 is bit (5 - 1) % 8 = 4 of the
    // bitmap's first byte, and 0xEF has just that bit clear.
    block[layout::kFaultTypeBitmap - 1] &= 0xEF;       // input 5 AUTO
    block[layout::kFaultIndicatorBitmap - 1] &= 0xEF;  // input 5 INDICATOR
    block[layout::kAutoAckTime - 1] = 0;
    return block;
}

TEST_F(CliTest, ReadGivesTheFileTheWindowWouldSaveAfterTheSameRead) {
    // The panel is preloaded and not written to, so the state file stays absent and can show at
    // the end that reading has stored nothing.
    startPanel({QStringLiteral("--address"), QStringLiteral("7"), QStringLiteral("--preload"),
                hexOf(panelBlock())});

    const CliRun toFile = cli({QStringLiteral("read"), QStringLiteral("-o"), path("read.ornak")});
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
    // The message goes to standard error even when a file is named, and standard output stays free
    // for the configuration.
    EXPECT_EQ(toFile.err, "UPLOAD COMPLETED\n");
    EXPECT_TRUE(toFile.out.isEmpty());
    const QByteArray saved = readAll(path("read.ornak"));
    const FileReadResult read = readConfigFile(saved.toStdString());
    ASSERT_TRUE(read.ok()) << read.refusal.reason;
    const Document& d = *read.document;
    EXPECT_EQ(d.config.currentAddress, "7");
    EXPECT_EQ(d.config.pointCount, 40);
    EXPECT_EQ(d.config.flashingRate, 500);
    EXPECT_EQ(d.config.input(2).inputType, InputType::NC);
    EXPECT_EQ(d.config.input(40).delay, 6);
    EXPECT_EQ(d.config.input(5).faultIndicator, FaultIndicator::Indicator);
    EXPECT_EQ(d.config.input(5).faultType, FaultType::Manual);
    // The editor's rows count from 0 and the inputs from 1, so row 4 is input 5.
    EXPECT_FALSE(d.editor.rows[4].resetEnabled);
    EXPECT_FALSE(d.config.autoAckEnabled);
    // -1 stands for no time selected, which is what the read makes of time code 0.
    EXPECT_EQ(d.config.autoAckTime, -1);
    EXPECT_FALSE(d.editor.secondLabelEnabled);
    EXPECT_TRUE(d.config.ringbackEnabled);
    EXPECT_EQ(d.config.ringbackTime, 29);
    EXPECT_EQ(d.config.newAddress, "1");  // a new window's

    // Standard output by default: the same file; with --json inside one object.
    const CliRun toOut = cli({QStringLiteral("read")});
    EXPECT_EQ(toOut.exitCode, 0);
    // Byte for byte: redirecting standard output has to give the same file as -o.
    EXPECT_EQ(toOut.out, saved);
    const CliRun asJson = cli({QStringLiteral("read"), QStringLiteral("--json")});
    EXPECT_EQ(asJson.exitCode, 0);
    const QJsonObject result = json(asJson);
    EXPECT_EQ(result.value("command").toString(), "read");
    EXPECT_EQ(result.value("outcome").toString(), "done");
    EXPECT_EQ(result.value("exitCode").toInt(), 0);
    EXPECT_EQ(result.value("address").toString(), "7");
    EXPECT_EQ(result.value("fingerprint").toString().toStdString(), fingerprintOf(d.config).text);
    // Compared as parsed objects, so that spacing and the order of keys do not matter inside the
    // larger object.
    EXPECT_EQ(result.value("configuration").toObject(), QJsonDocument::fromJson(saved).object());
    EXPECT_EQ(result.value("messages").toArray().at(0).toObject().value("text").toString(),
              "UPLOAD COMPLETED");
    // Nothing but read requests went to the panel.
    EXPECT_TRUE(storedHex().isEmpty());
}

TEST_F(CliTest, WriteSendsTheFileAndVerifiesItWhenAsked) {
    struct Case {
        const char* name;
        QStringList args;
        QByteArray err;
        // How many frames the panel should receive on top of those of the write itself.
        std::size_t readRequests;
    };
    const Case cases[] = {
        {"plain", {}, "DOWNLOAD COMPLETED\n", 0},
        {"verified",
         {QStringLiteral("--verify")},
         "DOWNLOAD COMPLETED: Read back and verified. Fingerprint F773.\n",
         1},
    };
    // Taken from blockToWrite(), so the test shows that the block arrives whole and unchanged, not
    // that its layout is right.
    const QString expected = hexOf(blockToWrite(siteADocument().config).block.value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel is put at address 3 because the example file names that address and no
        // --address is given.
        startPanel({QStringLiteral("--address"), QStringLiteral("3")});
        const CliRun run = cli(QStringList{QStringLiteral("write"), siteA()} + c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(storedHex(), packed(expected));
        // The write takes three frames and the read-back one more: 3 for the plain case, 4 for the
        // verified one.
        EXPECT_EQ(m_sim.log("RX").size(), 3 + c.readRequests);
        // The next round starts a panel on the same path and state file, so this one has to be
        // gone first.
        m_sim.terminate();
    }

    startPanel({QStringLiteral("--address"), QStringLiteral("3")});
    const QJsonObject result = json(cli(
        {QStringLiteral("write"), siteA(), QStringLiteral("--verify"), QStringLiteral("--json")}));
    EXPECT_EQ(result.value("outcome").toString(), "done");
    EXPECT_EQ(result.value("exitCode").toInt(), 0);
    EXPECT_TRUE(result.value("verify").toBool());
    EXPECT_EQ(result.value("fingerprint").toString(), kSiteAFingerprint);
    EXPECT_EQ(result.value("address").toString(), "3");
    // With --json the heading and the explanation are separate fields, where standard error joins
    // them with a colon and a blank.
    const QJsonObject box = result.value("messages").toArray().at(0).toObject();
    EXPECT_EQ(box.value("text").toString(), "DOWNLOAD COMPLETED");
    EXPECT_EQ(box.value("informative").toString(), "Read back and verified. Fingerprint F773.");
}

TEST_F(CliTest, WriteGoesToTheAddressGivenElseToTheFilesOwn) {
    startPanel();  // at address 1; site-a.ornak says 3
    const CliRun toFileAddress = cli({QStringLiteral("write"), siteA()});
    // A port that works and a panel that does not respond give status 3; 4 is kept for a port that
    // cannot be opened.
    EXPECT_EQ(toFileAddress.exitCode, 3);
    EXPECT_EQ(toFileAddress.err,
              "DOWNLOAD FAIL.: The panel at address 3 did not acknowledge the write in time. Check "
              "that the panel is on and connected to this port, and that its address is 3.\n");
    // The panel did hear the write's three frames but passed over them, as they were meant for
    // address 3. This tells a wrong address apart from a write that never left.
    EXPECT_EQ(m_sim.log("RX-IGNORED").size(), 3u);

    // The option takes precedence over the address in the file, and this time the panel at 1 takes
    // the block.
    const CliRun toGiven = cli({QStringLiteral("write"), siteA(), QStringLiteral("--address"),
                                QStringLiteral("1"), QStringLiteral("--verify")});
    EXPECT_EQ(toGiven.exitCode, 0) << toGiven.err.toStdString();
    // B46 carries the address written to, so the fingerprint is that of address 1.
    Document atOne = siteADocument();
    atOne.config.currentAddress = "1";
    EXPECT_EQ(toGiven.err.toStdString(),
              "DOWNLOAD COMPLETED: Read back and verified. Fingerprint " +
                  fingerprintOf(atOne.config).text + ".\n");
    // Worked out without a panel. The same override has to give the fingerprint the verified write
    // has just reported, or a printed fingerprint could not be held against a panel.
    const CliRun fingerprint = cli(
        {QStringLiteral("fingerprint"), siteA(), QStringLiteral("--address"), QStringLiteral("1")},
        false);
    EXPECT_EQ(fingerprint.out.toStdString(), fingerprintOf(atOne.config).text + "\n");
}

TEST_F(CliTest, CompareListsWhatThePanelHoldsOtherwise) {
    const Document file = siteADocument();
    struct Case {
        const char* name;
        QStringList panel;
        int exitCode;
        QByteArray out;  // the first line
        int differences;
    };
    // The second panel is at address 1 while the file says 3, and it answers all the same: the
    // comparison does not go by the file's address.
    const Case cases[] = {
        {"the panel holds the file",
         {QStringLiteral("--address"), QStringLiteral("3"), QStringLiteral("--preload"),
          hexOf(blockToWrite(file.config).block.value())},
         0,
         "No differences\nFingerprint: file F773, panel F773\n",
         0},
        {"a new panel", {}, 5, "Point count: file 24, panel 16\n", 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPanel(c.panel);
        const CliRun run = cli({QStringLiteral("compare"), siteA()});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(c.out)) << run.out.toStdString();
        // Differences are a result and not a failure, so they are told on standard output and by
        // status 5, with standard error left empty.
        EXPECT_EQ(run.err, "");  // a comparison shows no box

        // A second run against the same panel; it can be repeated because comparing changes
        // nothing there.
        const QJsonObject result =
            json(cli({QStringLiteral("compare"), siteA(), QStringLiteral("--json")}));
        EXPECT_EQ(result.value("exitCode").toInt(), c.exitCode);
        const QJsonArray differences = result.value("differences").toArray();
        EXPECT_EQ(differences.size(), c.differences);
        EXPECT_EQ(result.value("fingerprints").toObject().value("file").toString(),
                  kSiteAFingerprint);
        if (c.differences > 0) {
            const QJsonObject first = differences.at(0).toObject();
            EXPECT_EQ(first.value("setting").toString(), "Point count");
            // Input 0 marks a setting of the panel as a whole, since the inputs themselves count
            // from 1.
            EXPECT_EQ(first.value("input").toInt(), 0);
            EXPECT_EQ(first.value("file").toString(), "24");
            EXPECT_EQ(first.value("panel").toString(), "16");
            EXPECT_EQ(result.value("outcome").toString(), "differences");
        }
        // Nothing was written to the panel.
        EXPECT_TRUE(storedHex().isEmpty());
        m_sim.terminate();
    }
}

// Panels in every mode, with the settings that have no effect in it set against what a new
// editor would hold: a sounder under BOTH, reset mode, sounder and sounder use on indicators,
// a time of a feature that is off. What a read saves compares equal to the panel, and writing
// it back with --verify is verified and compares equal again.
TEST_F(CliTest, AFileReadFromAPanelComparesEqualToItInEveryMode) {
    // Clears one input's bit in a bitmap of the block. The byte is the bitmap's position, counted
    // from 1, plus one for every eight inputs: input 3 is bit 2 of the first byte, mask 0xFB, and
    // input 12 would be bit 3 of the second, mask 0xF7. The cast cuts the complement, which is as
    // wide as an unsigned int, back to one byte.
    const auto clear = [](ConfigBlock& block, std::size_t bitmap, int input) {
        block[bitmap - 1 + static_cast<std::size_t>(input - 1) / 8] &=
            static_cast<std::uint8_t>(~(1u << ((input - 1) % 8)));
    };
    // The first block mixes alarms and indicators: rows 1 and 2 are set through the configuration,
    // rows 3 and 4 by clearing bits in the finished block.
    PanelConfig alarms;
    alarms.pointCount = 24;
    alarms.input(1).faultType = FaultType::Auto;  // an alarm on the bell alone
    alarms.input(1).outputType = OutputType::Bell;
    alarms.input(2).outputBoth = OutputBoth::Both;  // both sounders, the bell bit clear
    alarms.input(2).outputType = OutputType::Bell;
    alarms.autoAckEnabled = true;
    alarms.autoAckTime = 14;
    alarms.ringbackTime = 5;  // off: the panel holds time code 0
    ConfigBlock mixed = blockToWrite(alarms).block.value();
    for (std::size_t bitmap : {layout::kFaultTypeBitmap, layout::kOutputTypeBitmap,
                               layout::kOutputBothBitmap, layout::kFaultIndicatorBitmap}) {
        clear(mixed, bitmap, 3);  // an indicator that says AUTO, BELL and BOTH
    }
    clear(mixed, layout::kFaultIndicatorBitmap, 4);  // a plain indicator
    PanelConfig indicators;
    for (int n = 1; n <= kInputCount; ++n) {
        // The remainder takes the delays through 0 to 12 and round again: input 12 has 12, input
        // 13 has 0, input 14 has 1.
        indicators.input(n) = {InputType::NC,    FaultType::Auto,           OutputType::Bell,
                               OutputBoth::Both, FaultIndicator::Indicator, n % 13};
    }
    indicators.ringbackEnabled = true;
    indicators.ringbackTime = 119;
    const ConfigBlock allIndicators = blockToWrite(indicators).block.value();

    for (const ConfigBlock& block : {mixed, allIndicators}) {
        // Names the block in a failure, as the loop has no case names.
        SCOPED_TRACE(hexOf(block).toStdString());
        startPanel({QStringLiteral("--preload"), hexOf(block)});
        const QString file = path("round-trip.ornak");
        // Fatal, since the comparisons and the write below all work on this file.
        ASSERT_EQ(cli({QStringLiteral("read"), QStringLiteral("-o"), file}).exitCode, 0);
        // The panel's fingerprint is that of the block it holds.
        const auto expectEqual = [&](const char* when, const std::string& held) -> std::string {
            SCOPED_TRACE(when);
            // One comparison of the file with the panel as it is now. It checks the panel's
            // fingerprint against the one expected and hands back the file's for the next stage.
            const CliRun compared = cli({QStringLiteral("compare"), file});
            EXPECT_EQ(compared.exitCode, 0) << compared.out.toStdString();
            EXPECT_TRUE(compared.out.startsWith("No differences\n")) << compared.out.toStdString();
            const QList<QByteArray> lines = compared.out.split('\n');
            const QList<QByteArray> prints =
                lines.value(1).split(' ');  // Fingerprint: file XXXX, panel XXXX
            // The line splits at its blanks into five pieces, with the file's fingerprint in piece
            // 2 and the panel's in piece 4. The number is tested before the pieces are used; the
            // failure is added by hand because this lambda returns a value.
            if (prints.size() != 5) {
                ADD_FAILURE() << "no fingerprints: " << compared.out.toStdString();
                return {};
            }
            EXPECT_EQ(prints[4].toStdString(), held);
            // Piece 2 still carries the comma, as in "F773,", and loses it here.
            return prints[2].chopped(1).toStdString();
        };
        // After the read the panel still holds the preloaded block. Its fingerprint may differ
        // from the file's even though no setting compares as different, so the file's own is kept
        // for the check after the write.
        const std::string fileFingerprint = expectEqual("read", fingerprintOf(block));
        const CliRun written = cli({QStringLiteral("write"), file, QStringLiteral("--verify")});
        EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
        // Now the panel holds the file's block, so its fingerprint has to be the file's and no
        // longer that of the preloaded one.
        expectEqual("written back", fileFingerprint);
        m_sim.terminate();
    }
}

// A file whose bell is set under BOTH, written to a panel: the panel holds the file's block, so
// the comparison names one fingerprint on both sides, though a read of the panel would give
// that row the sounder the editor sets under BOTH.
TEST_F(CliTest, APanelGivenAFileHasTheFilesFingerprint) {
    // Only input 1 is touched; the rest is a new document, whose current address has to be the new
    // panel's for the write below to arrive without --address.
    Document document;
    document.config.input(1).outputBoth = OutputBoth::Both;
    document.config.input(1).outputType = OutputType::Bell;
    const QString file = saveDocument("bell-under-both.ornak", document);
    startPanel();
    const CliRun written = cli({QStringLiteral("write"), file});
    // Fatal, because a comparison with a panel that was not written to would say nothing about
    // this case.
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    const CliRun compared = cli({QStringLiteral("compare"), file});
    EXPECT_EQ(compared.exitCode, 0);
    // Computed from the document in memory, not from a read of the saved file, so saving and
    // loading must keep the setting too.
    const std::string print = fingerprintOf(document.config).text;
    EXPECT_EQ(compared.out.toStdString(),
              "No differences\nFingerprint: file " + print + ", panel " + print + "\n");
    // The JSON form has to name the same two fingerprints as the text.
    const QJsonObject prints =
        json(cli({QStringLiteral("compare"), file, QStringLiteral("--json")}))
            .value("fingerprints")
            .toObject();
    EXPECT_EQ(prints.value("panel").toString().toStdString(), print);
    EXPECT_EQ(prints.value("file").toString().toStdString(), print);
}

TEST_F(CliTest, ChangeAddressMovesThePanel) {
    startPanel();
    const CliRun run =
        cli({QStringLiteral("change-address"), QStringLiteral("9"), QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The message still goes to standard error with --json, so a script can parse standard output
    // without sorting it first.
    EXPECT_EQ(run.err, "DOWNLOAD COMPLETED\n");
    const QJsonObject result = json(run);
    EXPECT_EQ(result.value("from").toString(), "1");
    EXPECT_EQ(result.value("to").toString(), "9");
    // The simulator is a process of its own, and its log may come in after ornak-cli has ended;
    // back() on a log still empty would be invalid.
    ASSERT_TRUE(m_sim.waitForLines("RX", 1, 2000));
    // The frame starts with the address the panel has, 1, and carries the new one, 9, in its sixth
    // byte.
    EXPECT_EQ(m_sim.log("RX").back().bytes,
              (Bytes{0x01, 0x05, 0x00, 0x64, 0x00, 0x09, 0x4C, 0x13}));

    // From its new address it takes the next change.
    const CliRun back = cli({QStringLiteral("change-address"), QStringLiteral("2"),
                             QStringLiteral("--address"), QStringLiteral("9")});
    EXPECT_EQ(back.exitCode, 0);
    // The address in the result comes from the panel, no --address being given, so it shows that
    // the second change took effect.
    const CliRun read = cli({QStringLiteral("read"), QStringLiteral("--json")});
    EXPECT_EQ(json(read).value("address").toString(), "2");
}

TEST_F(CliTest, FingerprintOfAFile) {
    // -1 is a delay with nothing selected, which a block cannot express.
    Document noDelay = siteADocument();
    noDelay.config.input(3).delay = -1;
    // A current address that write refuses has no fingerprint either, and is refused alike.
    Document blankAddress = siteADocument();
    blankAddress.config.currentAddress = " 7";
    struct Case {
        const char* name;
        QString file;
        int exitCode;
        QByteArray out;
        QByteArray err;
    };
    // The statuses differ by cause: 1 for a configuration that is incomplete, 2 for an address
    // that could not be sent in a frame.
    const Case cases[] = {
        {"a file that can be written", siteA(), 0, "F773\n", ""},
        {"a file that cannot", saveDocument("no-delay.ornak", noDelay), 1, "",
         "no fingerprint: INPUT 3 has no input delay selected.\n"},
        {"a file whose current address cannot be sent",
         saveDocument("blank-address.ornak", blankAddress), 2, "",
         ": The current address \" 7\" cannot be sent: a bus address is a whole number from 0 to "
         "255 in plain digits. Give one with --address.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No panel is started and no device named: a fingerprint comes from the file alone.
        const CliRun run = cli({QStringLiteral("fingerprint"), c.file}, false);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        // Only the end is compared, because a refusal may begin with the name of the program and
        // the file's path, which lies in a temporary folder.
        EXPECT_TRUE(run.err.endsWith(c.err)) << run.err.toStdString();
    }
    const QJsonObject result =
        json(cli({QStringLiteral("fingerprint"), siteA(), QStringLiteral("--json")}, false));
    EXPECT_EQ(result.value("fingerprint").toString(), kSiteAFingerprint);
}

TEST_F(CliTest, PortsListsTheSerialPortsAlikeInTextAndJson) {
    // Which ports exist depends on the machine, so the two forms are held against each other and
    // not against a fixed list. No ports at all is a valid outcome: no lines and an empty array. A
    // port that comes or goes between the two runs would upset the count.
    const CliRun text = cli({QStringLiteral("ports")}, false);
    EXPECT_EQ(text.exitCode, 0);
    const CliRun asJson = cli({QStringLiteral("ports"), QStringLiteral("--json")}, false);
    EXPECT_EQ(asJson.exitCode, 0);
    const QJsonArray ports = json(asJson).value("ports").toArray();
    // The text form has one line for each port.
    EXPECT_EQ(text.out.count('\n'), ports.size());
    for (const QJsonValue& port : ports) {
        EXPECT_FALSE(port.toObject().value("device").toString().isEmpty());
    }
}

TEST_F(CliTest, ReportIsTheWindowsReportWithTheSiteAndEngineerLastGiven) {
    // The site's name holds markup characters on purpose: they have to appear in the report as
    // they were typed, neither taken as bold type nor left as escapes.
    storeSettings("[Report]\nSite=Refinery <b>A&B</b>\nEngineer=J. Smith\n");
    const CliRun run = cli({QStringLiteral("report"), siteA(), QStringLiteral("-o"),
                            path("report.pdf"), QStringLiteral("--json")},
                           false);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(json(run).value("output").toString(), path("report.pdf"));
    QProcess text;
    // Needs the pdftotext program on the machine; the "-" sends the text to its standard output.
    text.start(QStringLiteral("pdftotext"), {path("report.pdf"), QStringLiteral("-")});
    // Also false when the program could not be started, so a machine without it fails here and not
    // at the searches below.
    ASSERT_TRUE(text.waitForFinished(10000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(pages.contains(QStringLiteral("Fingerprint F773"))) << pages.toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("Refinery <b>A&B</b>")));
    EXPECT_TRUE(pages.contains(QStringLiteral("J. Smith")));
    EXPECT_TRUE(pages.contains(QStringLiteral("site-a.ornak")));

    // The folder "missing" does not exist, so the PDF cannot be created: status 2, as for other
    // files that cannot be used.
    const CliRun unwritable =
        cli({QStringLiteral("report"), siteA(), QStringLiteral("-o"), path("missing/report.pdf")},
            false);
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_FALSE(unwritable.err.isEmpty());
}

// A panel that answers wrongly or not at all, and a verification that fails.
TEST_F(CliTest, PanelFaults) {
    struct Case {
        const char* name;
        QStringList panel;
        QStringList args;
        int exitCode;
        QByteArray err;  // how standard error begins
        const char* outcome;
        // The shortest time the run may take. It shows that the program waited for the panel
        // instead of giving up at once.
        qint64 atLeastMs;
    };
    const QString file = siteA();
    // The example file names address 3 while these panels are at 1. Without the option a write
    // would go unanswered for that reason alone, and the case would prove nothing about the fault
    // it is named for. Reading and comparing do without it.
    const QStringList toOne{QStringLiteral("--address"), QStringLiteral("1")};
    // A failed write and a failed verification share status 3, so the outcome tells them apart:
    // "no-answer" when the write or read got no reply, "verify-failed" when the write was
    // acknowledged and the read-back then differed or did not come.
    const Case cases[] = {
        {"a silent panel, read",
         {QStringLiteral("--no-answer")},
         {QStringLiteral("read")},
         3,
         "UPLOAD FAIL.: The panel did not answer the read request in time.",
         "no-answer",
         3900},
        {"a silent panel, write",
         {QStringLiteral("--no-answer")},
         QStringList{QStringLiteral("write"), file} + toOne,
         3,
         "DOWNLOAD FAIL.: The panel at address 1 did not acknowledge the write in time.",
         "no-answer",
         2900},
        {"a silent panel, verified write: the write fails, nothing is read back",
         {QStringLiteral("--no-answer")},
         QStringList{QStringLiteral("write"), file, QStringLiteral("--verify")} + toOne,
         3,
         "DOWNLOAD FAIL.: The panel at address 1 did not acknowledge the write in time.",
         "no-answer",
         2900},
        {"a panel that answers the read-back with other settings",
         {QStringLiteral("--random-reply")},
         QStringList{QStringLiteral("write"), file, QStringLiteral("--verify")} + toOne,
         3,
         "VERIFY FAIL.:\n  ",
         "verify-failed",
         1400},
        {"a read-back too short to be one",
         {QStringLiteral("--reply-length"), QStringLiteral("116")},
         QStringList{QStringLiteral("write"), file, QStringLiteral("--verify")} + toOne,
         3,
         "VERIFY FAIL.: The panel acknowledged the write but did not answer the read-back.\n",
         "verify-failed",
         3900},
        {"a comparison not answered",
         {QStringLiteral("--no-answer")},
         {QStringLiteral("compare"), file},
         3,
         "UPLOAD FAIL.: The panel did not answer the read request in time.",
         "no-answer",
         3900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPanel(c.panel);
        // With --json standard output is one object, while standard error carries the messages as
        // usual, so both can be checked in one run.
        const CliRun run = cli(c.args + QStringList{QStringLiteral("--json")});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.startsWith(c.err)) << run.err.toStdString();
        // There is no upper limit, as a busy machine may take longer.
        EXPECT_GE(run.ms, c.atLeastMs);
        const QJsonObject result = json(run);
        EXPECT_EQ(result.value("outcome").toString(), c.outcome);
        EXPECT_EQ(result.value("exitCode").toInt(), c.exitCode);
        m_sim.terminate();
    }

    // The differences of a failed verification are listed whole on standard output.
    startPanel({QStringLiteral("--random-reply")});
    // Run without --json this time, to see the plain list of differences.
    const CliRun run =
        cli(QStringList{QStringLiteral("write"), file, QStringLiteral("--verify")} + toOne);
    EXPECT_EQ(run.exitCode, 3);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    // The replies are random, so the number of differing settings is not known beforehand; a lower
    // bound is the most that can be asked.
    EXPECT_GT(lines.size(), 30);  // more than the box lists
    for (const QByteArray& line : lines) {
        EXPECT_TRUE(line.contains(": written ") && line.contains(", panel ")) << line.data();
    }
    // Standard error holds the box's shortened list, which ends by saying that there are more.
    EXPECT_TRUE(run.err.contains("more settings differ.")) << run.err.toStdString();
}

// Ports that cannot be opened, from the options or the user's settings, and the stored port
// that does name the panel.
TEST_F(CliTest, PortChoice) {
    // One panel serves all the cases: they only read, so none leaves it changed for the next.
    startPanel();
    struct Case {
        const char* name;
        QByteArray settings;
        QStringList args;
        int exitCode;
        QByteArray err;  // how standard error begins
    };
    // Maps port number 5 to the panel's pseudo-terminal, which is how a numbered port can reach a
    // simulator.
    const QByteArray mapped = "[Ports]\n5=" + m_panel.toUtf8() + "\n";
    // The order of the cases matters at the end: the check after the loop expects the settings of
    // the last one, so a case added behind it would have to change that check as well.
    const Case cases[] = {
        {"no panel: a device that does not exist",
         {},
         {QStringLiteral("read"), QStringLiteral("--device"), path("missing")},
         4,
         // The reason and its advice follow on lines of their own.
         "Invalid Port Number.:\n  " + path("missing").toUtf8() + ": No such file or directory\n"},
        {"a stored port that is not a number",
         "[Setting]\nComm Port=abc\n",
         {QStringLiteral("read")},
         4,
         "Invalid Port Number.: The stored port number \"abc\" is not a number.\n"
         "ornak-cli: choose the port with --port N or --device PATH\n"},
        {"the stored port, mapped to the panel",
         "[Setting]\nComm Port=5\n" + mapped,
         {QStringLiteral("read")},
         0,
         "UPLOAD COMPLETED\n"},
        {"--port, mapped to the panel",
         mapped,
         {QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("5")},
         0,
         "UPLOAD COMPLETED\n"},
        {"--device wins over a stored port that is not a number",
         "[Setting]\nComm Port=abc\n",
         {QStringLiteral("read"), QStringLiteral("--device"), m_panel},
         0,
         "UPLOAD COMPLETED\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, also when empty, so that no port stays behind from the case
        // before.
        storeSettings(c.settings);
        // No --device is added here; it would win over the settings and --port and hide the choice
        // under test.
        const CliRun run = cli(c.args, false);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(c.err)) << run.err.toStdString();
        // The advice is ornak-cli's own: it has no Setup dialog.
        EXPECT_FALSE(run.err.contains("Setup dialog")) << run.err.toStdString();
    }
    // ornak-cli only reads the settings.
    EXPECT_EQ(readAll(m_config + QStringLiteral("/ORNAK-01/ORNAK-01.conf")),
              "[Setting]\nComm Port=abc\n");
}

// Files, options and arguments that are not valid: a clear message, the status, and nothing
// sent to the panel.
TEST_F(CliTest, RefusalsAndUsageErrors) {
    // The panel runs throughout, so that its empty log at the end means that nothing was sent and
    // not that nobody was listening.
    startPanel();
    Document noAutoAckTime = siteADocument();
    // The example has auto acknowledge on, so taking away the time leaves a feature switched on
    // without a value.
    noAutoAckTime.config.autoAckTime = -1;
    Document noDelay = siteADocument();
    noDelay.config.input(3).delay = -1;
    const QString noTime = saveDocument("no-time.ornak", noAutoAckTime);
    const QString missingDelay = saveDocument("no-delay.ornak", noDelay);
    Document hexAddress = siteADocument();
    // The number in the text would be a possible address, but only plain decimal digits are
    // accepted.
    hexAddress.config.currentAddress = "0x10";
    const QString hexAddressFile = saveDocument("hex-address.ornak", hexAddress);
    ASSERT_TRUE(writeFile(path("broken.ornak"), "{\"format\": \"ORNAK-01 configuration\",\n  x"));
    // Valid JSON that names another format: it has to be refused for what it says it is, not for
    // its syntax.
    ASSERT_TRUE(writeFile(path("other.json"), "{\"format\": \"something else\"}"));
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        // Looked for anywhere in the output, because several messages hold paths or go on with
        // advice.
        QByteArray err;  // what standard error holds somewhere
    };
    // clang-format off
    const Case cases[] = {
        {"no time selected", {QStringLiteral("write"), noTime}, 1,
         "Please Select Time Delay: Auto acknowledge is on with no time selected.\n"},
        {"no delay selected", {QStringLiteral("write"), missingDelay, QStringLiteral("--verify")},
         1, "Please Select Time Delay: INPUT 3 has no input delay selected.\n"},
        {"a missing file", {QStringLiteral("write"), path("nothing.ornak")}, 2,
         "ornak-cli: " + path("nothing.ornak").toUtf8() + ": "},
        {"a folder for a file", {QStringLiteral("compare"), m_dir.path()}, 2,
         "It is a folder, not a file."},
        {"a broken file", {QStringLiteral("write"), path("broken.ornak")}, 2, "line 2"},
        {"another format", {QStringLiteral("compare"), path("other.json")}, 2,
         "ornak-cli: " + path("other.json").toUtf8() + ": "},
        {"read into a folder that does not exist",
         {QStringLiteral("read"), QStringLiteral("-o"), path("no/such/dir.ornak")}, 2,
         "does not exist."},
        {"an unknown option", {QStringLiteral("read"), QStringLiteral("--frobnicate")}, 2,
         "ornak-cli: unknown option --frobnicate\n"},
        {"an unknown command", {QStringLiteral("erase")}, 2, "ornak-cli: unknown command 'erase'\n"},
        {"no command", {}, 2, "ornak-cli: no command given\n"},
        {"write without a file", {QStringLiteral("write")}, 2,
         "ornak-cli write: missing FILE; usage: ornak-cli write FILE [--verify]\n"
         "Try 'ornak-cli write --help' for more information.\n"},
        {"an option of another command", {QStringLiteral("write"), siteA(), QStringLiteral("-o"),
         path("x")}, 2, "ornak-cli write: option --output does not apply to write\n"},
        {"a new address out of range", {QStringLiteral("change-address"),
         QStringLiteral("256")}, 2, "'256' is not a bus address (0 to 255)\n"},
        {"a current address that is not one", {QStringLiteral("change-address"),
         QStringLiteral("2"), QStringLiteral("--address"), QStringLiteral("1x")}, 2,
         "--address '1x' is not a bus address"},
        {"a port that is not a number", {QStringLiteral("read"), QStringLiteral("--port"),
         QStringLiteral("COM3")}, 2, "--port 'COM3' is not a port number"},
        // The window's port numbers start at 1.
        {"port 0", {QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("0")}, 2,
         "--port '0' is not a port number (1 to 32767)\n"},
        // Addresses as the window's new-address box takes them, whose number the frames carry.
        {"an address with a blank", {QStringLiteral("write"), siteA(), QStringLiteral("--address"),
         QStringLiteral(" 7")}, 2, "--address ' 7' is not a bus address (0 to 255)\n"},
        {"an address with an exponent", {QStringLiteral("fingerprint"), siteA(),
         QStringLiteral("--address"), QStringLiteral("1e2")}, 2, "--address '1e2' is not a bus"},
        {"an address in hexadecimal", {QStringLiteral("write"), siteA(), QStringLiteral("--address"),
         QStringLiteral("0x10")}, 2, "--address '0x10' is not a bus"},
        {"a new address with a leading zero", {QStringLiteral("change-address"),
         QStringLiteral("07")}, 2, "'07' is not a bus address (0 to 255)\n"},
        {"a file's current address that cannot be sent", {QStringLiteral("write"),
         hexAddressFile}, 2, "The current address \"0x10\" cannot be sent"},
        {"a report without its PDF", {QStringLiteral("report"), siteA()}, 2,
         "ornak-cli report: missing -o OUT.pdf"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refused before any port is chosen; the panel is reached only by the refused writes.
        const CliRun run = cli(c.args, c.exitCode != 2);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        // Picks the calls with no argument beyond the command: the unknown command, no command at
        // all, and write without a file. Their message has to end by pointing to the help; the
        // longer calls are not held to that.
        if (c.exitCode == 2 && c.args.size() < 2) {
            EXPECT_TRUE(run.err.endsWith("--help' for more information.\n"))
                << run.err.toStdString();
        }
    }
    // Covers the whole table: the writes refused for a missing time or delay were given the
    // panel's device, and still no frame may have reached it.
    EXPECT_TRUE(m_sim.log("RX").empty());
}

TEST_F(CliTest, HelpListsTheCommandsAndTheExitStatusVersionTheVersion) {
    const CliRun help = cli({QStringLiteral("--help")}, false);
    EXPECT_EQ(help.exitCode, 0);
    // Fragments rather than the whole text, so the help can be reworded as long as the commands,
    // options and statuses stay in it.
    for (const char* word :
         {"read [-o FILE]", "write FILE [--verify]", "compare FILE", "change-address NEW",
          "report FILE -o OUT.pdf", "fingerprint FILE", "ports", "--port N", "--device PATH",
          "--address A", "--json", "Exit status:", "4  the port failed", "5  compare"}) {
        EXPECT_TRUE(help.out.contains(word)) << word;
    }
    const CliRun version = cli({QStringLiteral("--version")}, false);
    EXPECT_EQ(version.exitCode, 0);
    // The version is a string macro joined to the literals around it when the test is compiled, so
    // test and program have to be built with the same value.
    EXPECT_EQ(version.out, "ornak-cli " ORNAK_VERSION "\n");
}

}  // namespace
}  // namespace ornak
