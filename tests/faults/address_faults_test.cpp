// Address texts that are not plain bus addresses, typed into "Change" and standing in the
// current address box for a write. A text whose number lies outside 0 to 255 is refused before
// anything is sent; one that begins with a usable number goes out as that number (the address
// box keeps the text), and a write acknowledge can then never match it.

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

#include "editor_rig.h"
#include "settings/frm_setup.h"

namespace ornak::faults {
namespace {

const QString kLongText(10000, QLatin1Char('9'));

struct AddressCase {
    const char* name;
    QString text;
    // The address change frame the panel at address 1 receives (literal, CRC included); empty
    // when the text is refused.
    Bytes changeFrame;
    int panelAddress;  // where the panel answers after the change
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class AddressText : public EditorRig, public ::testing::WithParamInterface<AddressCase> {
protected:
    void expectRefused(std::size_t box, const QString& text) {
        // A long text is quoted by its first 20 characters and its length.
        const QString quoted =
            text.size() > 32
                ? QStringLiteral("\"%1...\" (%2 characters)").arg(text.left(20)).arg(text.size())
                : QStringLiteral("\"%1\"").arg(text);
        expectBox(box, "Invalid Port Number.", QMessageBox::NoIcon,
                  QStringLiteral("The address %1 is not between 0 and 255.").arg(quoted));
        EXPECT_NE(setupPortField(), nullptr);
        closeSetup();
    }
};

TEST_P(AddressText, ChangeAndWriteDoWhatTheNumberAtTheStartSays) {
    const AddressCase& c = GetParam();
    PanelConfig work = startWithWork();
    work.newAddress = c.text.toStdString();
    QSize boxSize;
    m_boxes->setOnShown([&boxSize](const testing::SeenBox&) {
        boxSize = QApplication::activeModalWidget()->size();
    });

    change(c.text);
    ASSERT_EQ(boxes().size(), 1U);
    const bool accepted = !c.changeFrame.empty();
    if (accepted) {
        expectBox(0, "DOWNLOAD COMPLETED", QMessageBox::Information);
        ASSERT_TRUE(m_panel.waitForLines("RX", 1, 2000));
        EXPECT_EQ(m_panel.log("RX")[0].bytes, c.changeFrame);
        EXPECT_EQ(currentAddress(), c.text) << "the box holds the text as typed";
    } else {
        expectRefused(0, c.text);
        EXPECT_TRUE(m_panel.log("RX").empty());
        EXPECT_EQ(currentAddress(), "1");
        // The box stays on the screen however long the text: a reason quotes a long text
        // only in part.
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        EXPECT_LT(boxSize.width(), screen.width()) << "box " << boxSize.width() << " px wide";
    }
    work.currentAddress = currentAddress().toStdString();
    EXPECT_EQ(shown(), work);

    // A write to the address that box now holds; a refused text is put there by code, the
    // only way it can get there.
    m_window->setCurrentAddressText(c.text.toStdString());
    work.currentAddress = c.text.toStdString();
    write();
    if (accepted) {
        // The panel stores the configuration and acknowledges from its address, but the
        // acknowledge never matches a text that is no whole number: the write times out.
        ASSERT_TRUE(awaitBox(1, kWriteWaitMs, "DOWNLOAD FAIL.", QMessageBox::Critical));
        const std::vector<test::SimLogLine> frames = m_panel.log("RX");
        ASSERT_EQ(frames.size(), 4U);
        for (std::size_t f = 1; f < frames.size(); ++f) {
            EXPECT_EQ(frames[f].bytes.at(0), c.panelAddress) << "frame " << f;
        }
        EXPECT_EQ(m_panel.log("STORED").size(), 2U) << "the new address, then the configuration";
        const std::vector<test::SimLogLine> answers = m_panel.log("TX");
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.back().bytes.at(0), c.panelAddress);
    } else {
        ASSERT_EQ(boxes().size(), 2U);
        expectRefused(1, c.text);
        EXPECT_TRUE(m_panel.log("RX").empty());
    }
    EXPECT_EQ(m_window->link().state(), LinkState::Idle);
    EXPECT_EQ(shown(), work);
    EXPECT_LT(m_probe->longestGapMs(), kMaxBlockMs);

    // Back to a whole-number address, the editor writes as before, without a restart.
    m_window->setCurrentAddressText(std::to_string(c.panelAddress));
    const std::size_t before = boxes().size();
    write();
    ASSERT_TRUE(awaitBox(before, 3000, "DOWNLOAD COMPLETED", QMessageBox::Information));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, AddressText, ::testing::Values(
    // No number at the start: address 0.
    AddressCase{"Empty", "", {0x01, 0x05, 0x00, 0x64, 0x00, 0x00, 0x8C, 0x15}, 0},
    AddressCase{"MinusOne", "-1", {}, 1},
    AddressCase{"TwoFiftySix", "256", {}, 1},
    AddressCase{"HugeExponent", "1e999", {}, 1},
    // Halves go to the even neighbour.
    AddressCase{"Fraction", "12.5", {0x01, 0x05, 0x00, 0x64, 0x00, 0x0C, 0x8C, 0x10}, 12},
    // Read as the decimal 0 followed by text; no hexadecimal.
    AddressCase{"HexLooking", "0x10", {0x01, 0x05, 0x00, 0x64, 0x00, 0x00, 0x8C, 0x15}, 0},
    AddressCase{"TenThousandDigits", kLongText, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace ornak::faults
