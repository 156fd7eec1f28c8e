// The Communication Setup dialog driven as a user would: load, OK, Cancel, the one instance
// and the device shown under the port field. The owner's port is a number and an open flag.

#include "ui/setup/frm_setup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "memory_settings_store.h"
#include "settings/port_setting.h"

namespace ornak {
namespace {

using testing::MemorySettingsStore;

// A closed dialog is deleted by a posted deferred-delete event. The tests run no event loop of
// their own that would deliver it, so this sends those events at once, for every receiver.
void deleteClosedDialogs() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window's part: it holds the store and the port, opens the dialog and applies OK.
class SetupDialogTest : public ::testing::Test {
protected:
    // The open instance is shared by the whole process, so a dialog left by a test that stopped
    // halfway would be handed to the next one. Closing and deleting it here also ends it before
    // the store and owner it was given are destroyed.
    void TearDown() override {
        if (frmSetup* open = frmSetup::openInstance()) {
            open->close();
        }
        deleteClosedDialogs();
    }

    // The handler reads m_portOpen when OK is pressed, not when the dialog opens. It counts its
    // calls, so a test can tell "not applied" from "applied without effect".
    frmSetup* open() {
        return frmSetup::showSingle(m_store, &m_owner, [this](const SetupChoice& choice) {
            ++m_chosen;
            applySetupChoice(m_store, choice, m_portOpen,
                             [this](std::int16_t n) { m_portNumber = n; });
        });
    }

    static QComboBox* portField(frmSetup* dialog) {
        return dialog->findChild<QComboBox*>(QStringLiteral("Combo3"));
    }
    static QPushButton* button(frmSetup* dialog, const char* name) {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Clears the loaded text first, or the keys would be added to it. Real key events are used so
    // that the dialog reacts to each edit as it does for a user; an empty text leaves the field
    // empty.
    static void typeInto(frmSetup* dialog, const QString& text) {
        QLineEdit* edit = portField(dialog)->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static void clickOk(frmSetup* dialog) {
        QTest::mouseClick(button(dialog, "Command1"), Qt::LeftButton);
    }

    // The raw stored value: empty when the key is absent, without the fallback "1" that
    // storedCommPort would give.
    std::optional<std::string> storedText() const { return m_store.value("Setting", "Comm Port"); }

    // Declared before the owner so that it is destroyed after it: a dialog still owned by m_owner
    // goes while its store is alive.
    MemorySettingsStore m_store;
    QWidget m_owner;
    bool m_portOpen = false;
    // Starts at 1, so a case that expects 1 after OK with another text shows that no number was
    // set.
    std::int16_t m_portNumber = 1;
    int m_chosen = 0;
};

TEST_F(SetupDialogTest, ShowsTheFixedLineSettingsAndThePortField) {
    QPointer<frmSetup> dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->objectName(), "frmSetup");
    EXPECT_EQ(dialog->windowTitle(), "Setup");
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);

    auto* group = dialog->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Communication Setup");

    QStringList labels;
    for (QLabel* label : group->findChildren<QLabel*>()) {
        // The device label's text depends on the chosen port and on the machine, so it is left out
        // of the fixed captions.
        if (label->objectName() == "lblDevice") {
            continue;
        }
        labels << label->text();
        EXPECT_TRUE(label->alignment() & Qt::AlignRight) << label->text().toStdString();
        // Holds on machines with and without the font: the label must use it exactly when it is
        // installed.
        EXPECT_EQ(label->font().family() == "DokChampa",
                  QFontDatabase::families().contains("DokChampa"));
    }
    EXPECT_EQ(
        labels,
        QStringList({"Baud Rate :", "Data Bits :", "Parity :", "Stop Bits :", "Comm Port :"}));

    struct Fixed {
        const char* name;
        const char* text;
    };
    for (const Fixed& f : {Fixed{"Combo1", "9600"}, Fixed{"Combo2", "None"}}) {
        SCOPED_TRACE(f.name);
        auto* combo = dialog->findChild<QComboBox*>(f.name);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText(), f.text);
        EXPECT_FALSE(combo->isEnabled());
    }
    for (const Fixed& f : {Fixed{"Text1", "8"}, Fixed{"Text2", "1"}}) {
        SCOPED_TRACE(f.name);
        auto* box = dialog->findChild<QLineEdit*>(f.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), f.text);
        EXPECT_FALSE(box->isEnabled());
    }
    ASSERT_NE(portField(dialog), nullptr);
    EXPECT_TRUE(portField(dialog)->isEditable());
    EXPECT_TRUE(portField(dialog)->isEnabled());

    QPushButton* ok = button(dialog, "Command1");
    QPushButton* cancel = button(dialog, "Command2");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_LT(ok->geometry().right(), cancel->geometry().left());
    // The button's origin is mapped into dialog coordinates, because its own position is relative
    // to its direct parent and could not be compared with the group's bottom edge.
    EXPECT_GT(ok->mapTo(dialog, QPoint()).y(), group->geometry().bottom());
}

TEST_F(SetupDialogTest, LoadPutsCom2AtTheTopAndShowsTheStoredPortAfterCom) {
    struct Case {
        std::optional<std::string> stored;
        const char* shown;
    };
    // An absent key shows the fallback, "Com1", while a stored empty text shows just "Com".
    const std::vector<Case> cases = {
        {std::nullopt, "Com1"}, {"7", "Com7"}, {"abc", "Comabc"}, {"", "Com"}};
    // COM2 takes index 0 and Com1 to Com20 follow, 21 entries in all. From index 1 on, the index
    // equals the port number, and port 2 is listed twice, at 0 and at 2.
    QStringList expectedList{"COM2"};
    for (int n = 1; n <= 20; ++n) {
        expectedList << QStringLiteral("Com%1").arg(n);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        MemorySettingsStore store;
        if (c.stored) {
            store.setValue("Setting", "Comm Port", *c.stored);
        }
        // Built directly and never shown: the list and the text must be ready once the constructor
        // returns.
        frmSetup dialog(store);
        QComboBox* field = portField(&dialog);
        EXPECT_EQ(field->currentText(), c.shown);
        QStringList list;
        for (int i = 0; i < field->count(); ++i) {
            list << field->itemText(i);
        }
        EXPECT_EQ(list, expectedList);
    }
}

// The first three characters are dropped whatever they are, and the rest is stored untouched:
// "com4" stores "4", "Comabc" stores "abc", and "Co" stores an empty text. The number changes only
// when the rest is a valid port number and the port is closed, so "Com5" with an open port stores
// "5" and leaves 1.
TEST_F(SetupDialogTest, OkStoresTheTextAfterComAndSetsTheNumberOfAClosedPort) {
    struct Case {
        const char* name;
        QString typed;  // typed into the field (pasted when long), when pick is negative
        int pick;       // list entry chosen, or -1
        bool portOpen;
        std::string stored;
        std::int16_t portNumber;
    };
    // 5003 characters, of which the 5000 sevens must be stored uncut. As a number they are out of
    // range, so the port number stays 1.
    const QString longText = "Com" + QString(5000, QChar('7'));
    const std::vector<Case> cases = {
        {"typed Com12, port closed", "Com12", -1, false, "12", 12},
        {"typed Com5, port open", "Com5", -1, true, "5", 1},
        {"picked COM2", {}, 0, false, "2", 2},
        {"picked Com2", {}, 2, false, "2", 2},
        {"picked Com20", {}, 20, false, "20", 20},
        {"letters after Com", "Comabc", -1, false, "abc", 1},
        {"out of range", "Com99999", -1, false, "99999", 1},
        {"just Com", "Com", -1, false, "", 1},
        {"shorter than Com", "Co", -1, false, "", 1},
        {"empty", "", -1, false, "", 1},
        {"lower case com", "com4", -1, false, "4", 4},
        {"very long", longText, -1, false, longText.mid(3).toStdString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture, so the store, flag, number and count start afresh for each
        // one.
        m_store = MemorySettingsStore();
        m_portOpen = c.portOpen;
        m_portNumber = 1;
        m_chosen = 0;
        QPointer<frmSetup> dialog = open();
        if (c.pick >= 0) {
            portField(dialog)->setCurrentIndex(c.pick);
        } else if (c.typed.size() > 100) {
            portField(dialog)->lineEdit()->selectAll();
            // Inserting over the selection replaces the loaded text in a single edit, as a paste
            // does.
            portField(dialog)->lineEdit()->insert(c.typed);
        } else {
            typeInto(dialog, c.typed);
        }
        clickOk(dialog);
        EXPECT_EQ(m_chosen, 1);
        EXPECT_EQ(storedText(), c.stored);
        EXPECT_EQ(m_portNumber, c.portNumber);
        // Two stages are checked: after OK the dialog no longer counts as the open instance, but
        // the object itself goes only with the deferred delete below.
        EXPECT_EQ(frmSetup::openInstance(), nullptr);
        deleteClosedDialogs();
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST_F(SetupDialogTest, OkHidesTheDialogBeforeTheOwnerApplies) {
    // Starts as true so that the test also fails if the handler is never called.
    bool visibleWhenApplied = true;
    QPointer<frmSetup> dialog = frmSetup::showSingle(m_store, &m_owner, [&](const SetupChoice&) {
        visibleWhenApplied = frmSetup::openInstance() != nullptr;
    });
    clickOk(dialog);
    EXPECT_FALSE(visibleWhenApplied);
}

TEST_F(SetupDialogTest, CancelEscapeAndTheCloseButtonStoreAndApplyNothing) {
    struct Case {
        const char* name;
        void (*dismiss)(frmSetup*);
    };
    const std::vector<Case> cases = {
        {"Cancel", [](frmSetup* d) { QTest::mouseClick(button(d, "Command2"), Qt::LeftButton); }},
        {"close button", [](frmSetup* d) { d->close(); }},
        {"Escape", [](frmSetup* d) { QTest::keyClick(portField(d), Qt::Key_Escape); }},
    };
    m_store.setValue("Setting", "Comm Port", "3");
    // Taken after the set-up write. Comparing the count also catches a dismissal that writes the
    // old "3" back, which the value alone would not show.
    const int writesBefore = m_store.writes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<frmSetup> dialog = open();
        // An edit that differs from the stored "3" is pending, so a dismissal that wrongly applied
        // it would be noticed.
        typeInto(dialog, "Com9");
        c.dismiss(dialog);
        EXPECT_EQ(frmSetup::openInstance(), nullptr);
        deleteClosedDialogs();
        EXPECT_TRUE(dialog.isNull());
    }
    EXPECT_EQ(m_chosen, 0);
    EXPECT_EQ(m_store.writes(), writesBefore);
    EXPECT_EQ(storedText(), "3");
    EXPECT_EQ(m_portNumber, 1);
}

// By default Qt lets Return press a dialog's default button and adds the typed text to an editable
// combo box. Neither may happen here: the dialog stays open, and the list keeps its 21 entries
// although Com33 is not among them.
TEST_F(SetupDialogTest, EnterInThePortFieldNeitherAcceptsNorGrowsTheList) {
    QPointer<frmSetup> dialog = open();
    typeInto(dialog, "Com33");
    QTest::keyClick(portField(dialog)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(frmSetup::openInstance(), dialog.data());
    EXPECT_EQ(portField(dialog)->count(), 21);
    EXPECT_EQ(m_chosen, 0);
}

TEST_F(SetupDialogTest, OneInstanceIsBroughtForwardAndEachOpeningLoadsAgain) {
    QPointer<frmSetup> first = open();
    // Unsaved text that a second load would overwrite, so finding it again below proves that the
    // dialog was only brought forward.
    typeInto(first, "Com8");
    int secondHandlerCalls = 0;
    frmSetup* again =
        frmSetup::showSingle(m_store, &m_owner, [&](const SetupChoice&) { ++secondHandlerCalls; });
    EXPECT_EQ(again, first.data());
    EXPECT_EQ(portField(first)->count(), 21);
    EXPECT_EQ(portField(first)->currentText(), "Com8");

    clickOk(first);
    EXPECT_EQ(m_chosen, 1);
    // The handler passed with the second call is dropped; the dialog keeps the one it was opened
    // with.
    EXPECT_EQ(secondHandlerCalls, 0);
    EXPECT_EQ(storedText(), "8");

    // Opened again before the closed one was deleted: a fresh dialog with a fresh load.
    QPointer<frmSetup> next = open();
    // The first dialog is closed but not yet deleted, so its address cannot have been reused and
    // the comparison is sound.
    EXPECT_NE(next.data(), first.data());
    EXPECT_EQ(portField(next)->count(), 21);
    // This time the text comes from the store, where OK put "8", and not from the old field.
    EXPECT_EQ(portField(next)->currentText(), "Com8");
    // The late deletion of the first dialog must not clear the record of the open instance, which
    // by now is the second one.
    deleteClosedDialogs();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(next.isNull());
    EXPECT_EQ(frmSetup::openInstance(), next.data());
}

TEST_F(SetupDialogTest, ClosesWithItsOwner) {
    QPointer<frmSetup> dialog;
    {
        QWidget owner;
        dialog = frmSetup::showSingle(m_store, &owner, {});
    }
    // Destroying the owner deletes its child dialog directly, so no deferred delete has to be sent
    // first.
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(frmSetup::openInstance(), nullptr);
}

#ifndef _WIN32
TEST_F(SetupDialogTest, DeviceLabelNamesTheDeviceOfTheChosenNumber) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.filePath("ttyUSB0");
    // A plain file is enough: the label says "present" when something exists at the mapped path,
    // whether or not it is a serial port.
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString absent = dir.filePath("ttyUSB1");
    m_store.setValue("Ports", "3", present.toStdString());
    m_store.setValue("Ports", "4", absent.toStdString());
    // Used by the case that picks index 0, the COM2 entry.
    m_store.setValue("Ports", "2", dir.filePath("second").toStdString());

    struct Case {
        QString typed;
        int pick;
        QString label;
    };
    // Blanks around the number are ignored, as in "Com 3 ". Zero, negative, missing and
    // out-of-range numbers share one message.
    const std::vector<Case> cases = {
        {"Com3", -1, "Port 3 is " + present + " (present)"},
        {"Com4", -1, "Port 4 is " + absent + " (not present)"},
        {"Com 3 ", -1, "Port 3 is " + present + " (present)"},
        {{}, 0, "Port 2 is " + dir.filePath("second") + " (not present)"},
        {"Com0", -1, "Not a port number"},
        {"Com-3", -1, "Not a port number"},
        {"Comabc", -1, "Not a port number"},
        {"Co", -1, "Not a port number"},
        {"", -1, "Not a port number"},
        {"Com99999", -1, "Not a port number"},
    };
    QPointer<frmSetup> dialog = open();
    auto* label = dialog->findChild<QLabel*>("lblDevice");
    ASSERT_NE(label, nullptr);
    // Only the beginning is compared, since the machine running the test may or may not have
    // /dev/ttyS0.
    EXPECT_TRUE(label->text().startsWith("Port 1 is /dev/ttyS0 (")) << label->text().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        if (c.pick >= 0) {
            portField(dialog)->setCurrentIndex(c.pick);
        } else {
            typeInto(dialog, c.typed);
        }
        EXPECT_EQ(label->text(), c.label);
    }
}

TEST_F(SetupDialogTest, DeviceLabelFollowsEachKeystroke) {
    // Paths that do not exist, so the label's ending is the same on every machine.
    m_store.setValue("Ports", "1", "/nonexistent/first");
    m_store.setValue("Ports", "12", "/nonexistent/twelfth");
    QPointer<frmSetup> dialog = open();
    auto* label = dialog->findChild<QLabel*>("lblDevice");
    QLineEdit* edit = portField(dialog)->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(label->text(), "Not a port number");
    QTest::keyClicks(edit, "Com1");
    EXPECT_EQ(label->text(), "Port 1 is /nonexistent/first (not present)");
    QTest::keyClicks(edit, "2");
    // "Com1" became "Com12" with one key, and the label must follow at once, without Enter or a
    // change of focus.
    EXPECT_EQ(label->text(), "Port 12 is /nonexistent/twelfth (not present)");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(label->text(), "Port 1 is /nonexistent/first (not present)");
}
#endif

}  // namespace
}  // namespace ornak
