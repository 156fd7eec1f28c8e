// Address texts that are not plain bus addresses, given to "Change" and standing in the current
// address box for a write. "Change" takes only a whole number from 0 to 255, so the current
// address never becomes a text no acknowledge can match: it sends nothing and says so, and the
// next write goes out and is acknowledged as before. A write refuses a current address whose
// number lies outside 0 to 255; one that begins with a usable number goes out as that number
// (the box keeps the text), and a write acknowledge can then never match it.

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

#include "editor_rig.h"
#include "ui/setup/frm_setup.h"

namespace ornak::faults {
namespace {

const QString kLongText(10000, QLatin1Char('9'));

struct AddressCase {
    const char* name;
    QString text;
    // The address byte of the write frames when the text stands in the current address box;
    // -1 when the write refuses the text before anything is sent.
    int writeAddress;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

// A long text is quoted by its first 40 characters.
QString quoted(const QString& text) {
    return text.size() > 40 ? QStringLiteral("\"%1...\"").arg(text.left(40))
                            : QStringLiteral("\"%1\"").arg(text);
}

class AddressText : public EditorRig, public ::testing::WithParamInterface<AddressCase> {
protected:
    void expectRefused(std::size_t box, const QString& text) {
        expectBox(box, "Invalid Port Number.", QMessageBox::NoIcon,
                  QStringLiteral("The address %1 is not between 0 and 255.").arg(quoted(text)));
        EXPECT_NE(setupPortField(), nullptr);
        closeSetup();
    }
    // Frames the panel took, and frames it left because they named another address.
    std::size_t taken() const { return m_panel.log("RX").size(); }
    std::size_t leftAlone() const { return m_panel.log("RX-IGNORED").size(); }
};

TEST_P(AddressText, ChangeRefusesItAndAWriteDoesWhatTheNumberAtTheStartSays) {
    const AddressCase& c = GetParam();
    PanelConfig work = startWithWork();
    work.newAddress = c.text.toStdString();
    QSize boxSize;
    m_boxes->setOnShown([&boxSize](const testing::SeenBox&) {
        boxSize = QApplication::activeModalWidget()->size();
    });

    change(c.text);
    ASSERT_EQ(boxes().size(), 1U);
    expectBox(0, "The new address must be a whole number from 0 to 255.", QMessageBox::Critical,
              c.text.isEmpty()
                  ? QStringLiteral("The new address box is empty")
                  : QStringLiteral("The new address box holds %1").arg(quoted(c.text)));
    EXPECT_EQ(setupPortField(), nullptr) << "a text in the box is no fault of the port";
    EXPECT_EQ(taken() + leftAlone(), 0U) << "nothing was sent";
    EXPECT_EQ(currentAddress(), "1");
    // The box stays on the screen however long the text: a reason quotes a long text only in
    // part.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    EXPECT_LT(boxSize.width(), screen.width()) << "box " << boxSize.width() << " px wide";
    EXPECT_EQ(shown(), work);

    // The next write goes to the panel's address, which the box still holds.
    write();
    ASSERT_TRUE(awaitBox(1, kWriteWaitMs, "DOWNLOAD COMPLETED", QMessageBox::Information));
    ASSERT_TRUE(m_panel.waitForLines("STORED", 1, 2000));
    EXPECT_EQ(taken(), 3U);
    EXPECT_EQ(m_panel.log("STORED").size(), 1U);

    // A write to the text as the current address; code is the only way it can get there.
    m_window->setCurrentAddressText(c.text.toStdString());
    work.currentAddress = c.text.toStdString();
    write();
    if (c.writeAddress < 0) {
        ASSERT_EQ(boxes().size(), 3U);
        expectRefused(2, c.text);
        EXPECT_EQ(taken() + leftAlone(), 3U) << "nothing more was sent";
    } else {
        // The frames go to the number at the start of the text. A panel at that address stores
        // the configuration and acknowledges, but the acknowledge never matches a text that is
        // no whole number; another panel leaves the frames alone. Either way the write times out.
        ASSERT_TRUE(awaitBox(2, kWriteWaitMs, "DOWNLOAD FAIL.", QMessageBox::Critical,
                             QStringLiteral("is not a whole number from 0 to 255, so no write")));
        const bool toThisPanel = c.writeAddress == 1;
        ASSERT_TRUE(
            m_panel.waitForLines(toThisPanel ? "RX" : "RX-IGNORED", toThisPanel ? 6 : 3, 2000));
        EXPECT_EQ(taken(), toThisPanel ? 6U : 3U);
        EXPECT_EQ(leftAlone(), toThisPanel ? 0U : 3U);
        EXPECT_EQ(m_panel.log("STORED").size(), toThisPanel ? 2U : 1U);
        const std::vector<test::SimLogLine> frames =
            toThisPanel ? m_panel.log("RX") : m_panel.log("RX-IGNORED");
        for (std::size_t f = frames.size() - 3; f < frames.size(); ++f) {
            EXPECT_EQ(frames[f].bytes.at(0), c.writeAddress) << "frame " << f;
        }
    }
    EXPECT_EQ(m_window->link().state(), LinkState::Idle);
    EXPECT_EQ(shown(), work);
    EXPECT_LT(m_probe->longestGapMs(), kMaxBlockMs);

    // Back to a whole-number address, the editor writes as before, without a restart.
    m_window->setCurrentAddressText("1");
    const std::size_t before = boxes().size();
    write();
    ASSERT_TRUE(awaitBox(before, 3000, "DOWNLOAD COMPLETED", QMessageBox::Information));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, AddressText, ::testing::Values(
    // No number at the start: a write goes to address 0.
    AddressCase{"Empty", "", 0},
    AddressCase{"Letters", "abc", 0},
    AddressCase{"ThreeHundred", "300", -1},
    AddressCase{"MinusOne", "-1", -1},
    AddressCase{"TwoFiftySix", "256", -1},
    AddressCase{"HugeExponent", "1e999", -1},
    // Halves go to the even neighbour.
    AddressCase{"Fraction", "12.5", 12},
    // Read as the decimal 0 followed by text; no hexadecimal.
    AddressCase{"HexLooking", "0x10", 0},
    // The panel's own address followed by text.
    AddressCase{"OneAndLetters", "1abc", 1},
    AddressCase{"TenThousandDigits", kLongText, -1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace ornak::faults
