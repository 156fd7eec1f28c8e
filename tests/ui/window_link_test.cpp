// The window's wiring to the link that needs no waiting: failures to reach the port, the address
// change, the stored port number, the Communication Setup dialog and "Exit".

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "message_boxes.h"
#include "ui/setup/frm_setup.h"
#include "window_fixture.h"

namespace ornak::testing {
namespace {

// Closes the Setup dialog a command left open and lets it be deleted.
void closeSetupDialog() {
    if (frmSetup* setup = frmSetup::openInstance()) {
        setup->close();
    }
    // Deferred deletes wait for the event loop. Sending them by hand, with a null receiver for all
    // objects, makes the dialog go now, so that openInstance() does not find it in a later check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The command takes the window as an argument because each turn of the loop builds a new one.
struct Command {
    const char* name;
    std::function<void(FreshWindow&)> run;
};

const Command kCommands[] = {
    {"ReadConfig", [](FreshWindow& w) { w.child<QAction>("mnuUpload")->trigger(); }},
    {"WriteConfig", [](FreshWindow& w) { w.child<QAction>("mnuDownload")->trigger(); }},
    {"ChangeAddress", [](FreshWindow& w) { w.child<QPushButton>("Command1")->click(); }},
};

TEST(WindowLinkTest, PortThatFailsToOpenShowsInvalidPortNumberAndOpensSetup) {
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        FreshWindow w;
        // Set before the command runs, since the port is opened inside that call.
        w.port.openResult = PortStatus::failure("Permission denied");
        // Must exist before the command: the box is shown and closed within the call, and the
        // checks after it read what was recorded.
        MessageBoxCloser closer;
        command.run(w);
        ASSERT_EQ(closer.seen().size(), 1u);
        EXPECT_EQ(closer.seen()[0].text, "Invalid Port Number.");
        EXPECT_EQ(closer.seen()[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(closer.seen()[0].title, "ORNAK-01");
        EXPECT_TRUE(closer.seen()[0].informative.contains("Permission denied"));
        // A failed open leaves no trace: no bytes written, the link idle again and the current
        // address still "1".
        EXPECT_TRUE(w.port.written.empty());
        EXPECT_EQ(w.window.link().state(), LinkState::Idle);
        EXPECT_EQ(w.child<QLineEdit>("TextAddrNow")->text(), "1");

        frmSetup* setup = frmSetup::openInstance();
        ASSERT_NE(setup, nullptr);
        EXPECT_TRUE(setup->isVisible());
        EXPECT_FALSE(setup->isModal());
        // Closed in every turn, or the next command's check for an open dialog could be met by
        // this one.
        closeSetupDialog();
    }
}

TEST(WindowLinkTest, ChangeAddressSendsTheFrameAndTakesTheNewAddress) {
    FreshWindow w;
    // The port number is stored as text; "3" must reach the port as the number 3, and only once.
    w.store.setValue("Setting", "Comm Port", "3");
    w.child<QLineEdit>("TextAddrNew")->setText("5");
    MessageBoxCloser closer;
    w.child<QPushButton>("Command1")->click();

    EXPECT_EQ(w.port.numbersSet, std::vector<std::int16_t>{3});
    ASSERT_EQ(w.port.written.size(), 1u);
    // The frame is compared whole, so a wrong byte, order or length fails here.
    EXPECT_EQ(w.port.written[0], (Bytes{0x01, 0x05, 0x00, 0x64, 0x00, 0x05, 0x4C, 0x16}));
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].text, "DOWNLOAD COMPLETED");
    EXPECT_EQ(closer.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(closer.seen()[0].title, "ORNAK-01");
    // The test delivers no reply before this check, so the new address counts as taken once the
    // frame is out. The field and the snapshot must agree on it.
    EXPECT_EQ(w.child<QLineEdit>("TextAddrNow")->text(), "5");
    EXPECT_EQ(w.window.configSnapshot().currentAddress, "5");
}

TEST(WindowLinkTest, AddressThatCannotBeSentIsReportedAndNothingChanges) {
    FreshWindow w;
    // 256 is the first whole number above the accepted range of 0 to 255.
    w.child<QLineEdit>("TextAddrNew")->setText("256");
    MessageBoxCloser closer;
    w.child<QPushButton>("Command1")->click();
    // Nothing sent, the port not even opened, no Setup dialog: the box is the only answer.
    EXPECT_TRUE(w.port.written.empty());
    // The count of opens tells a refusal made before the port is touched from one made after
    // opening it, which an empty written list alone could not.
    EXPECT_EQ(w.port.opens, 0);
    EXPECT_EQ(frmSetup::openInstance(), nullptr);
    ASSERT_EQ(closer.seen().size(), 1u);
    const SeenBox& box = closer.seen()[0];
    EXPECT_EQ(box.text, "The new address must be a whole number from 0 to 255.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, "ORNAK-01");
    EXPECT_EQ(w.child<QLineEdit>("TextAddrNow")->text(), "1");
    // Does nothing when the test passes; if a dialog did open, this keeps it from reaching the
    // next test.
    closeSetupDialog();
}

TEST(WindowLinkTest, CommunicationSettingOpensOneDialogWithoutBlockingAndAppliesOk) {
    FreshWindow w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    QAction* menu = w.child<QAction>("mnuComSetting");
    menu->trigger();
    frmSetup* setup = frmSetup::openInstance();
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(setup->isModal());
    // The trigger has already returned and no modal widget is active, so the main window stays
    // usable beside the dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    menu->trigger();
    // A second trigger while the dialog is open must keep the same instance, not add another.
    EXPECT_EQ(frmSetup::openInstance(), setup);

    auto* port = setup->findChild<QComboBox*>("Combo3");
    ASSERT_NE(port, nullptr);
    port->setEditText("Com12");
    // Looked up in the dialog, because the main window has a button named Command1 too, the one
    // that changes the address.
    setup->findChild<QPushButton*>("Command1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Only the number of the typed "Com12" is stored, as the text "12", and the port gets the same
    // number as an integer.
    EXPECT_EQ(w.store.value("Setting", "Comm Port"), std::optional<std::string>("12"));
    EXPECT_EQ(w.port.numbersSet, std::vector<std::int16_t>{12});
    EXPECT_EQ(frmSetup::openInstance(), nullptr);
}

TEST(WindowLinkTest, PortChoiceThatCannotBeStoredIsReported) {
    FreshWindow w;
    // Refused only after the window is built, so the write that fails is the one made by the
    // dialog's button.
    w.store.refuseWrites(true);
    w.child<QAction>("mnuComSetting")->trigger();
    frmSetup* setup = frmSetup::openInstance();
    ASSERT_NE(setup, nullptr);
    setup->findChild<QComboBox*>("Combo3")->setEditText("Com4");
    // Created after the dialog is open but before the click that brings up the error box.
    MessageBoxCloser closer;
    setup->findChild<QPushButton*>("Command1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(closer.seen()[0].title, "ORNAK-01");
}

TEST(WindowLinkTest, ExitClosesTheWindowAndTheSetupDialog) {
    FreshWindow w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    // Opened first so that Exit has a second top-level window to close.
    w.child<QAction>("mnuComSetting")->trigger();
    ASSERT_NE(frmSetup::openInstance(), nullptr);
    w.child<QAction>("mnuExit")->trigger();
    // The dialog is gone only after its deferred delete has run; checked earlier, openInstance()
    // could still return it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.window.isVisible());
    EXPECT_EQ(frmSetup::openInstance(), nullptr);
}

}  // namespace
}  // namespace ornak::testing
