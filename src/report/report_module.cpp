// Loads the report module with QLibrary from the folders beside and below the program.

#include "report/report_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ornak {

namespace {

// Built on the first call, so a folder can be added before anything else here has run. The
// reference lets addReportModuleFolder change the very list that reportModuleFolders copies.
QStringList& extraFolders() {
    static QStringList folders;
    return folders;
}

// The program's own folder, also before QCoreApplication exists (a report needs the module
// to make the application object).
QString programFolder() {
    // applicationDirPath() needs an application object, so without one the path comes from the
    // operating system.
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
#ifdef Q_OS_WIN
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    return QFileInfo(QString::fromWCharArray(path, static_cast<int>(length))).absolutePath();
#else
    // /proc/self/exe is a link: canonicalPath() follows it to the program's real folder, where
    // absolutePath() would stay in /proc/self.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
#endif
}

// Takes the first folder whose library loads, exports the entry and reports this abi. Each folder
// that fails adds its reason to tried, which is shown only when none works.
LoadedReportModule load() {
    LoadedReportModule loaded;
    QStringList tried;
    for (const QString& folder : reportModuleFolders()) {
        QLibrary library(QDir(folder).filePath(QStringLiteral(ORNAK_REPORT_MODULE_NAME)));
        if (!library.load()) {
            tried << QDir::toNativeSeparators(library.fileName()) + QStringLiteral(": ") +
                         library.errorString();
            continue;
        }
        const auto entry =
            reinterpret_cast<OrnakReportModuleEntry>(library.resolve(kReportModuleEntryName));
        const ReportModuleApi* api = entry != nullptr ? entry() : nullptr;
        // A library without the entry ends here too. The abi is read before any function pointer,
        // since another abi may mean a different table layout.
        if (api == nullptr || api->abi != kReportModuleAbi) {
            tried << QDir::toNativeSeparators(library.fileName()) +
                         QStringLiteral(": a report module of another version");
            library.unload();
            continue;
        }
        loaded.api = api;  // the library stays loaded: QLibrary unloads only on unload()
        return loaded;
    }
    loaded.reason = QStringLiteral("The report module is not installed (looked for %1).")
                        .arg(tried.join(QStringLiteral("; ")));
    return loaded;
}

}  // namespace

const LoadedReportModule& reportModule() {
    // The static keeps a failed search as well: later calls return the same reason and look
    // nowhere again.
    static const LoadedReportModule loaded = load();
    return loaded;
}

QStringList reportModuleFolders() {
    const QString program = programFolder();
    QStringList folders = extraFolders();
    folders << program
            << QDir::cleanPath(program + QLatin1Char('/') +
                               QStringLiteral(ORNAK_REPORT_MODULE_RELATIVE_DIR));
    // Keeps the first of equal paths, so an added folder that is also the program's keeps its
    // early place and is tried once.
    folders.removeDuplicates();
    return folders;
}

void addReportModuleFolder(const QString& folder) {
    // The folder added last is searched first: adding A, then B gives B, A, then the program's
    // folder.
    extraFolders().prepend(folder);
}

ReportOutcome exportReportThroughModule(const ReportData& data, const QString& path,
                                        const QLocale& locale) {
    const LoadedReportModule& module = reportModule();
    if (module.api == nullptr) {
        return {0, module.reason};
    }
    return module.api->exportPdf(data, path, locale);
}

ReportOutcome printReportThroughModule(const ReportData& data, const QLocale& locale,
                                       const PrinterChooser& chooser, QWidget* parent) {
    const LoadedReportModule& module = reportModule();
    if (module.api == nullptr) {
        return {0, module.reason};
    }
    return module.api->print(data, locale, chooser, parent);
}

}  // namespace ornak
