// A read applied without a window, to the editor model, ends as the same read applied to the
// window through its controls: the same document (configuration, enabled states, labels), and
// rows whose controls show the same selections and enabled states.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <array>
#include <random>

#include "editor/editor_model.h"
#include "protocol/unpack.h"
#include "row_state.h"
#include "window_fixture.h"

namespace ornak::testing {
namespace {

// Read data that reaches every rule: random bitmaps (rows switching mode, sounder use and
// sounder), and for the other bytes values at and around the edges of what they may hold.
ReadData randomReadData(std::mt19937& random) {
    constexpr std::array<std::uint8_t, 16> kEdges = {0x00, 0x01, 0x0C, 0x0D, 0x0F, 0x10,
                                                     0x19, 0x28, 0x40, 0x77, 0x78, 0x79,
                                                     0xEF, 0xF0, 0xF1, 0xFF};
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> edge(0, kEdges.size() - 1);
    ReadData data{};
    for (std::size_t k = 1; k <= data.size(); ++k) {
        data[k - 1] = k <= 40 ? static_cast<std::uint8_t>(byte(random)) : kEdges[edge(random)];
    }
    return data;
}

TEST(ReadsAlikeTest, ReadWithoutAWindowEndsAsTheWindowEnds) {
    FreshWindow w;
    EditorModel editor;
    std::mt19937 random(20261222);  // fixed: the same reads on every run
    for (int read = 1; read <= 60; ++read) {
        SCOPED_TRACE("read " + std::to_string(read));
        const ReadData data = randomReadData(random);
        const auto address = static_cast<std::uint8_t>(read);
        w.window.applyRead(address, data);
        editor.applyRead(address, data);

        EXPECT_EQ(w.window.configControls().document(), editor.document());
        for (int n = 1; n <= kInputCount; ++n) {
            SCOPED_TRACE(n);
            const InputProperties* row = w.row(n);
            ASSERT_NE(row, nullptr);
            const InputRowRules rules = editor.row(n);
            EXPECT_EQ(row->state(), rules.state());
            for (RowControl c : kRowControls) {
                const auto* button =
                    row->findChild<QAbstractButton*>(kRowControlNames[static_cast<std::size_t>(c)]);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->isChecked(), rules.isChecked(c))
                    << button->objectName().toStdString();
                EXPECT_EQ(button->isEnabledTo(row), rules.isEnabled(c))
                    << button->objectName().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace ornak::testing
