// The "Invalid Port Number." box keeps a device path and the operating system's reason on one
// line where the screen allows, and stays on the screen when the reason is longer than that.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "message_boxes.h"
#include "ui/setup/frm_setup.h"
#include "window_fixture.h"

namespace ornak::testing {
namespace {

// The reason is both what the failed open reports and what the box is expected to repeat; oneLine
// picks which height check applies.
struct ReasonCase {
    const char* name;
    std::string reason;
    bool oneLine;
};

TEST(InvalidPortNumberBox, ReasonReadsOnOneLineWhereTheScreenAllows) {
    // The last reason is 40 + 2 + 400 + 2 = 444 characters with just two spaces, so it holds an
    // unbroken run of 400 that offers no space to wrap at.
    const ReasonCase cases[] = {
        {"a device by id and the reason",
         "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0: Permission denied", true},
        {"a short reason", "/dev/ttyS0: No such file or directory", true},
        {"longer than the screen", std::string(40, 'x') + ": " + std::string(400, 'y') + " z",
         false},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWindow w;
        w.port.openResult = PortStatus::failure(c.reason);
        QRect box;
        QRect label;
        int oneLineWidth = 0;
        int lineHeight = 0;
        MessageBoxCloser closer;
        // The sizes are copied out while the box is up, because trigger() below returns after the
        // box has closed. The callback is therefore set first.
        closer.setOnShown([&](const SeenBox&) {
            QWidget* shown = QApplication::activeModalWidget();
            auto* informative = shown->findChild<QLabel*>("qt_msgbox_informativelabel");
            ASSERT_NE(informative, nullptr);
            box = shown->frameGeometry();
            label = informative->contentsRect();
            oneLineWidth = informative->fontMetrics().horizontalAdvance(informative->text());
            lineHeight = informative->fontMetrics().lineSpacing();
        });
        w.child<QAction>("mnuUpload")->trigger();
        ASSERT_EQ(closer.seen().size(), 1u);
        EXPECT_EQ(closer.seen()[0].text, "Invalid Port Number.");
        EXPECT_EQ(closer.seen()[0].informative.toStdString(), c.reason);

        const QRect screen = w.window.screen()->availableGeometry();
        EXPECT_LE(box.width(), screen.width()) << "box " << box.width() << " px wide";
        // With a line spacing of 16 px, a label 16 px high passes as one line, and one of 32 px or
        // more counts as wrapped.
        if (c.oneLine) {
            EXPECT_GE(label.width(), oneLineWidth);
            EXPECT_LT(label.height(), 2 * lineHeight) << "the reason wraps";
        } else {
            EXPECT_GE(label.height(), 2 * lineHeight) << "a reason this long wraps";
        }
        if (frmSetup* setup = frmSetup::openInstance()) {
            setup->close();
        }
        // No event loop runs between cases, so a form deleted through deleteLater would outlive
        // its case; this deletes it now, while the window still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace ornak::testing
