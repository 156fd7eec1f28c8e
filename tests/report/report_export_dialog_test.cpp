// The "Export Report" dialog driven as a user would: what it offers, what OK hands back and
// remembers, the files it refuses, the question before a file is replaced, and the chooser.

#include "ui/commissioning/report_export_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "memory_settings_store.h"
#include "qstring_printer.h"

namespace ornak {
namespace {

using testing::MemorySettingsStore;

constexpr int kPollMs = 20;
constexpr int kGiveUpMs = 10000;

// Runs step on the window that is modal, as soon as step accepts it (returns true). After a
// while it gives up, fails the test and rejects the modal window, so that a box that never
// comes, or a step that never succeeds, cannot leave the test waiting in a modal loop.
void whenModal(std::function<bool(QWidget*)> step) {
    auto* timer = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, step]() {
        *waited += kPollMs;
        QWidget* modal = QApplication::activeModalWidget();
        const bool done = modal != nullptr && step(modal);
        if (!done && *waited > kGiveUpMs) {
            ADD_FAILURE() << "no modal window that the step accepted, after " << kGiveUpMs
                          << " ms; the modal one is "
                          << (modal != nullptr ? modal->metaObject()->className() : "none");
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        }
        if (done || *waited > kGiveUpMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(kPollMs);
}

QLineEdit* field(QWidget* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
}
QPushButton* okButton(QWidget* dialog) {
    return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}
void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

class ReportExportDialogTest : public ::testing::Test {
protected:
    QString folderPath(const QString& name) const { return m_dir.filePath(name); }

    MemorySettingsStore m_store;
    QTemporaryDir m_dir;
};

TEST_F(ReportExportDialogTest, OffersTheRememberedSiteAndEngineerAndAFileBesideTheConfiguration) {
    m_store.setValue("Report", "Site", "North Terminal");
    m_store.setValue("Report", "Engineer", "J. Smith");
    ReportExportDialog dialog(m_store, folderPath("unit4.annunciator.ornak"));
    EXPECT_EQ(dialog.windowTitle(), "Export Report");
    EXPECT_EQ(field(&dialog, "txtSite")->text(), "North Terminal");
    EXPECT_EQ(field(&dialog, "txtEngineer")->text(), "J. Smith");
    EXPECT_EQ(QDir::fromNativeSeparators(field(&dialog, "txtOutputFile")->text()),
              folderPath("unit4.annunciator-report.pdf"));
    EXPECT_TRUE(okButton(&dialog)->isEnabled());

    MemorySettingsStore empty;
    ReportExportDialog unsaved(empty, QString());
    EXPECT_EQ(field(&unsaved, "txtSite")->text(), "");
    EXPECT_EQ(field(&unsaved, "txtEngineer")->text(), "");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(
        QDir::fromNativeSeparators(field(&unsaved, "txtOutputFile")->text()),
        QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath("ornak-report.pdf"));
}

TEST_F(ReportExportDialogTest, OkHandsBackTheChoiceAndRemembersSiteAndEngineer) {
    whenModal([this](QWidget* modal) {
        auto* dialog = qobject_cast<ReportExportDialog*>(modal);
        if (dialog == nullptr) {
            return false;
        }
        retype(field(dialog, "txtSite"), "  <b>A&B</b> Refinery  ");
        retype(field(dialog, "txtEngineer"), "O'Neil & Sons");
        retype(field(dialog, "txtOutputFile"), folderPath("commissioning.pdf"));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        return true;
    });
    const std::optional<ReportExportChoice> choice =
        askForReport(m_store, folderPath("unit4.ornak"), nullptr);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->site, "<b>A&B</b> Refinery");
    EXPECT_EQ(choice->engineer, "O'Neil & Sons");
    EXPECT_EQ(choice->outputPath, folderPath("commissioning.pdf"));
    EXPECT_EQ(m_store.value("Report", "Site"), "<b>A&B</b> Refinery");
    EXPECT_EQ(m_store.value("Report", "Engineer"), "O'Neil & Sons");
    EXPECT_FALSE(QFile::exists(choice->outputPath)) << "the dialog writes nothing itself";

    // Cancel hands back nothing and forgets what was typed.
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<ReportExportDialog*>(modal);
        if (dialog == nullptr) {
            return false;
        }
        retype(field(dialog, "txtSite"), "Somewhere else");
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        return true;
    });
    EXPECT_FALSE(askForReport(m_store, QString(), nullptr));
    EXPECT_EQ(m_store.value("Report", "Site"), "<b>A&B</b> Refinery");

    // A store that refuses writes costs the next report its defaults, not this one.
    m_store.refuseWrites(true);
    EXPECT_FALSE(rememberReportChoice(m_store, {"a", "b", folderPath("c.pdf")}));
}

TEST_F(ReportExportDialogTest, RefusesFilesThatCannotBeWrittenWhicheverWayOkIsReached) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("reports"));
    struct Case {
        const char* name;
        QString typed;
        const char* problem;  // part of the text shown, or empty when OK is offered
        QString chosen;       // the file OK hands back
    };
    const Case cases[] = {
        {"nothing typed", "   ", "Name the file", {}},
        {"a folder", folderPath("reports"), "This is a folder", {}},
        {"a missing folder", folderPath("missing/report.pdf"), "does not exist", {}},
        {"a name alone goes beside the configuration", "site-a", "", folderPath("site-a.pdf")},
        {"dots in the path", folderPath("reports/../b.pdf"), "", folderPath("b.pdf")},
        {"a suffix of its own is kept", folderPath("reports/r.PDF"), "",
         folderPath("reports/r.PDF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportExportDialog dialog(m_store, folderPath("unit4.ornak"));
        dialog.show();
        retype(field(&dialog, "txtOutputFile"), c.typed);
        const bool offered = QString(c.problem).isEmpty();
        EXPECT_EQ(okButton(&dialog)->isEnabled(), offered);
        auto* problem = dialog.findChild<QLabel*>("lblOutputProblem");
        EXPECT_EQ(problem->isVisible(), !offered);
        EXPECT_TRUE(problem->text().contains(QString(c.problem))) << problem->text().toStdString();
        // Enter, or a screen reader's press of the button, reaches OK without the mouse.
        QTest::keyClick(field(&dialog, "txtOutputFile"), Qt::Key_Return);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, offered);
        if (offered) {
            EXPECT_EQ(dialog.choice().outputPath, c.chosen);
        }
    }
}

TEST_F(ReportExportDialogTest, AsksBeforeAnExistingFileIsReplaced) {
    // A name that a box taking rich text would show as markup.
    const QString existing = folderPath("<b>old report.pdf");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "replace" : "keep");
        ReportExportDialog dialog(m_store, folderPath("unit4.ornak"));
        dialog.show();
        retype(field(&dialog, "txtOutputFile"), existing);
        QString asked;
        Qt::TextFormat format = Qt::RichText;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr) {
                return false;
            }
            asked = box->windowTitle() + "|" + box->text();
            format = box->textFormat();
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
        EXPECT_EQ(asked, "ORNAK-01|" + QDir::toNativeSeparators(existing) +
                             " already exists.\nDo you want to replace it?");
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, answer == QMessageBox::Yes);
        EXPECT_EQ(dialog.isVisible(), answer == QMessageBox::No);
    }
}

TEST_F(ReportExportDialogTest, TheFileChooserFillsTheFieldAndItsOwnQuestionCounts) {
    const QString chosen = folderPath("chosen.pdf");
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ReportExportDialog dialog(m_store, folderPath("unit4.ornak"));
    dialog.show();
    QString startedIn;
    int questions = 0;
    whenModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        if (chooser == nullptr) {
            return false;
        }
        startedIn = chooser->directory().absolutePath();
        // The chooser asks itself before it hands back a file that exists.
        whenModal([&](QWidget* inner) {
            auto* box = qobject_cast<QMessageBox*>(inner);
            if (box == nullptr) {
                return false;
            }
            ++questions;
            box->button(QMessageBox::Yes)->click();
            return true;
        });
        // Put in the chooser's own name box, then saved. Typed, the name would open the box's
        // completion list as soon as the folder is read, and the list takes the next click.
        chooser->findChild<QLineEdit*>("fileNameEdit")->setText(chosen);
        chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        return true;
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdBrowse"), Qt::LeftButton);
    EXPECT_EQ(startedIn, m_dir.path());
    EXPECT_EQ(QDir::fromNativeSeparators(field(&dialog, "txtOutputFile")->text()), chosen);
    EXPECT_EQ(questions, 1);

    // OK does not ask a second time about the file the chooser asked about.
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(dialog.choice().outputPath, chosen);
}

}  // namespace
}  // namespace ornak
