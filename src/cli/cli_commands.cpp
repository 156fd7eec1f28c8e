// The commands of ornak-cli on the editor's own libraries: files through the document reader and
// writer, the panel through the window's link with a window-less host over the editor model, a
// reply applied as a read applies it, for a read and a comparison alike.

#include "cli/cli_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <optional>

#include "cli/command_output.h"
#include "cli/panel_session.h"
#include "cli/report_hook.h"
#include "cli/serial_port_list.h"
#include "document/config_file.h"
#include "document/difference_lines.h"
#include "document/differences.h"
#include "document/fingerprint.h"
#include "editor/panel_as_read.h"
#include "platform/config_file_load.h"
#include "platform/file_access.h"
#include "platform/qsettings_store.h"
#include "protocol/address.h"

namespace ornak::cli {

namespace {

// Library strings are taken as UTF-8, which is how QString::fromStdString decodes them.
QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Gives JSON null when the configuration has no fingerprint, so the key stays in the result and a
// script can tell "none" from a text.
QJsonValue fingerprintValue(const PanelConfig& config) {
    const Fingerprint fingerprint = fingerprintOf(config);
    return fingerprint.ok() ? QJsonValue(text(fingerprint.text)) : QJsonValue();
}

// The two names become the JSON keys for the two sides: "written" and "panel" after a write,
// "file" and "panel" after a comparison. They must differ from each other and from "input" and
// "setting", since a second insert under the same key replaces the first.
QJsonArray differencesJson(const std::vector<Difference>& differences, const char* firstName,
                           const char* secondName) {
    QJsonArray list;
    for (const Difference& d : differences) {
        QJsonObject item;
        item.insert(QStringLiteral("input"), d.input);
        item.insert(QStringLiteral("setting"), text(std::string(settingName(d.setting))));
        item.insert(QLatin1String(firstName), text(d.first));
        item.insert(QLatin1String(secondName), text(d.second));
        list.append(item);
    }
    return list;
}

// Ends each line with a newline, the last one too, so texts appended afterwards start on a line of
// their own. No lines give no bytes.
QByteArray linesText(const std::vector<std::string>& lines) {
    QByteArray bytes;
    for (const std::string& line : lines) {
        bytes += QByteArray::fromStdString(line) + '\n';
    }
    return bytes;
}

// A configuration file, or the reason it cannot be used (status 2).
std::optional<Document> loadDocument(const QString& path, CommandOutput& out) {
    // Set before the load, so that the result names the file even when it cannot be used.
    out.set(QStringLiteral("file"), path);
    LoadedConfigFile loaded = loadConfigFile(path);
    if (!loaded.ok()) {
        out.error(QStringLiteral("ornak-cli: %1: %2").arg(path, text(loaded.reason)));
        out.setStatus(ExitStatus::Usage, "usage");
        return std::nullopt;
    }
    // The document is moved out of the local result, which is not used again.
    return std::move(*loaded.document);
}

// --address in place of the file's current address, which must be one the window's
// new-address box would take; otherwise the reason, and status 2, as for a bad option.
bool takeAddress(const CliOptions& o, Document& document, CommandOutput& out) {
    // An address from the options goes in without another check, because checkValues in the option
    // parser has already refused one that is not a bus address. The file's own address has had no
    // such check, so it is judged here before a command relies on it.
    if (!o.address.isEmpty()) {
        document.config.currentAddress = o.address.toStdString();
    } else if (!BusAddressFromText(document.config.currentAddress)) {
        out.error(QStringLiteral("ornak-cli: %1: %2 Give one with --address.")
                      .arg(o.file, text(currentAddressRefusal(document.config.currentAddress))));
        out.setStatus(ExitStatus::Usage, "usage");
        return false;
    }
    return true;
}

// The current address a write of document goes to: --address, or the file's own.
bool chooseAddress(const CliOptions& o, Document& document, CommandOutput& out) {
    if (!takeAddress(o, document, out)) {
        return false;
    }
    // Reported after takeAddress has put the chosen address into the document, so the result shows
    // the one in use. A fingerprint taken from the document afterwards is likewise that of the
    // configuration with this address.
    out.set(QStringLiteral("address"), text(document.config.currentAddress));
    return true;
}

// Whether a file can be saved at path, asked before the panel is read.
bool canSaveAt(const QString& path, CommandOutput& out) {
    const QFileInfo info(path);
    // A folder, a device or a pipe in the way first: it is never replaced.
    QString reason = text(saveRefusalAt(path));
    // The first reason found is the one given. A missing folder comes before the permission test,
    // which would otherwise blame permissions for a folder that is not there. An existing file is
    // judged by its own write permission, a new one by that of the folder it would be created in.
    if (reason.isEmpty() && !info.absoluteDir().exists()) {
        reason = QStringLiteral("The folder %1 does not exist.").arg(info.absolutePath());
    } else if (reason.isEmpty() && (info.exists() ? !info.isWritable()
                                                  : !QFileInfo(info.absolutePath()).isWritable())) {
        reason = QStringLiteral("Permission denied.");
    }
    if (reason.isEmpty()) {
        return true;
    }
    out.error(QStringLiteral("ornak-cli: %1: %2").arg(path, reason));
    out.setStatus(ExitStatus::Usage, "usage");
    return false;
}

// The link's command and how it ended, as a status.
class PanelCommand {
public:
    // The port is chosen at once, but nothing is reported yet: an error waits in m_choice until
    // ready() is called.
    PanelCommand(const CliOptions& o, CommandOutput& out) : m_out(out) {
        m_choice = choosePort(o.port, o.device, m_store);
    }

    // False (status 2) when the options name no port that can be opened here.
    bool ready() {
        if (!m_choice.error.isEmpty()) {
            m_out.error(m_choice.error);
            m_out.setStatus(ExitStatus::Usage, "usage");
            return false;
        }
        // The session, and with it the host, exists from here on. The callback captures this, so
        // the object must stay where it is while the session lives.
        m_session.emplace(m_store, m_choice, [this](const Message& m) { m_out.message(m); });
        return true;
    }
    // Valid only after ready() has returned true, since before that there is no session to take
    // the host from.
    CliHost& host() { return m_session->host(); }

    // Runs command; true when it completed as asked, else the status is set.
    bool run(const std::function<void(Link&)>& command) {
        // An empty outcome means the wait ran out. It is kept in m_outcome, so callers must test
        // outcome() before reading it after a failed run, as runWrite does.
        m_outcome = m_session->run(command);
        if (!m_outcome) {
            m_out.error(QStringLiteral("ornak-cli: the command had no outcome within a minute"));
            m_out.setStatus(ExitStatus::NoAnswer, "no-answer");
            return false;
        }
        const LinkOutcome& outcome = *m_outcome;
        // Asked before the switch, because an outcome for which the window would open its Setup
        // dialog ends here as a failed port, whatever its kind. The hint about --port and --device
        // is added only when the link did ask the host for that dialog.
        if (opensSetup(outcome)) {
            if (host().setupAsked()) {
                m_out.error(
                    QStringLiteral("ornak-cli: choose the port with --port N or --device PATH"));
            }
            m_out.setStatus(ExitStatus::PortFailed, "port-failed");
            return false;
        }
        switch (outcome.kind) {
            case OutcomeKind::Completed:
            case OutcomeKind::Verified:
                return true;
            // The exit status is the same as for a silent panel; the word "verify-failed" is what
            // tells the two apart in the result.
            case OutcomeKind::VerifyMismatch:
                m_out.setStatus(ExitStatus::NoAnswer, "verify-failed");
                return false;
            // With the acknowledged flag set, the silence or the unknown reply is a failed
            // verification rather than a missing answer. Both exit with the same status, so a
            // script that needs the difference must read the word.
            case OutcomeKind::NoReply:
            case OutcomeKind::NotRecognised:
                m_out.setStatus(ExitStatus::NoAnswer,
                                outcome.acknowledged ? "verify-failed" : "no-answer");
                return false;
            // A busy link and a refused configuration share one status and one word.
            case OutcomeKind::Refused:
            case OutcomeKind::Busy:
                m_out.setStatus(ExitStatus::Refused, "refused");
                return false;
            case OutcomeKind::PortFailed:
                break;
        }
        return false;
    }
    // The outcome of the command run, once it ran.
    const std::optional<LinkOutcome>& outcome() const { return m_outcome; }

private:
    CommandOutput& m_out;
    // The user's own settings, only read: the stored "Comm Port" and the "Ports" map.
    QSettingsStore m_store;
    // Holds either a port to open or the error that ready() reports.
    PortChoice m_choice;
    // Empty until ready() succeeds. Declared after the store and the choice it is built from, so
    // it is destroyed before them.
    std::optional<PanelSession> m_session;
    // Empty before run(), and again after a run that had no outcome in time.
    std::optional<LinkOutcome> m_outcome;
};

// The save path is checked first, the panel is read into the host's model, and the document is
// then written out from that model. Either way the configuration ends up in the result or in the
// file, and a failed save puts it in the result as well.
void runRead(const CliOptions& o, CommandOutput& out) {
    // A path that cannot be saved ends the command before the port is touched, so no time is spent
    // on a read that has nowhere to go.
    if (!o.output.isEmpty()) {
        out.set(QStringLiteral("file"), o.output);
        if (!canSaveAt(o.output, out)) {
            return;
        }
    }
    PanelCommand panel(o, out);
    // run() is reached only when ready() is true, as it needs the session. Both set the status
    // themselves on failure, so nothing is added here.
    if (!panel.ready() || !panel.run([](Link& link) { link.ReadConfig(); })) {
        return;
    }
    // The link has applied the reply to the model through the host's applyRead by now, so this
    // copy is the configuration as read.
    const Document document = panel.host().model().document();
    const std::string bytes = writeConfigFile(document);
    out.set(QStringLiteral("address"), text(document.config.currentAddress));
    out.set(QStringLiteral("fingerprint"), fingerprintValue(document.config));
    // Without -o the configuration itself is the result, given both as a JSON object and as the
    // exact text a file would hold.
    if (o.output.isEmpty()) {
        out.set(QStringLiteral("configuration"),
                QJsonDocument::fromJson(QByteArray::fromStdString(bytes)).object());
        out.appendText(QByteArray::fromStdString(bytes));
        return;
    }
    // The check made before the read cannot promise this save: the disk may have filled or the
    // folder gone in the meantime.
    const FileSave saved = saveFileSafely(o.output, bytes);
    if (!saved.ok) {
        // What the panel holds is not lost: it follows on standard output.
        out.error(QStringLiteral("ornak-cli: %1: %2; the configuration read follows on standard "
                                 "output")
                      .arg(o.output, text(saved.reason)));
        out.set(QStringLiteral("configuration"),
                QJsonDocument::fromJson(QByteArray::fromStdString(bytes)).object());
        out.appendText(QByteArray::fromStdString(bytes));
        // The configuration is delivered, yet the status is still a failure, because the file
        // asked for was not saved.
        out.setStatus(ExitStatus::Usage, "usage");
    }
}

void runWrite(const CliOptions& o, CommandOutput& out) {
    // Set before anything can fail, so the result states whether a verification was asked for even
    // when the file is refused.
    out.set(QStringLiteral("verify"), o.verify);
    std::optional<Document> document = loadDocument(o.file, out);
    // Must come before the fingerprint and before the model is opened, since it may replace the
    // address in the document.
    if (!document || !chooseAddress(o, *document, out)) {
        return;
    }
    out.set(QStringLiteral("fingerprint"), fingerprintValue(document->config));
    PanelCommand panel(o, out);
    if (!panel.ready()) {
        return;
    }
    // The host exists only after ready(), and its configSnapshot() returns the model's
    // configuration. Without this step the link would be given the new, empty configuration the
    // model starts with.
    panel.host().model().open(*document);
    const WriteCheck check = o.verify ? WriteCheck::ReadBack : WriteCheck::None;
    const bool done = panel.run([check](Link& link) { link.WriteConfig(check); });
    // A run without an outcome has nothing to list, and its outcome must not be dereferenced.
    if (done || !panel.outcome()) {
        return;
    }
    // These come with the outcome of the failed run. For a panel that did not answer the list may
    // be empty, and then no "differences" key is set.
    const std::vector<Difference>& differences = panel.outcome()->differences;
    if (!differences.empty()) {
        out.set(QStringLiteral("differences"), differencesJson(differences, "written", "panel"));
        out.appendText(linesText(differenceLines(differences, "written", "panel")));
    }
}

// The file is not opened into the host's model: the comparison is made here, between the file's
// configuration and the one built from the panel's reply.
void runCompare(const CliOptions& o, CommandOutput& out) {
    const std::optional<Document> file = loadDocument(o.file, out);
    if (!file) {
        return;
    }
    PanelCommand panel(o, out);
    if (!panel.ready() || !panel.run([](Link& link) { link.CompareWithPanel(); })) {
        return;
    }
    if (!panel.outcome()->reply) {
        // The read completed without handing its reply over: not a comparison's end.
        out.error(QStringLiteral("ornak-cli: the panel's reply did not reach the comparison"));
        out.setStatus(ExitStatus::NoAnswer, "no-answer");
        return;
    }
    // Refers into the outcome held by panel, so it stays valid as long as panel does and no second
    // command is run.
    const ReadReply& reply = *panel.outcome()->reply;
    // The file's configuration is passed along with the reply, and the result is then compared
    // with that same configuration.
    const PanelConfig panelConfig = panelAsRead(reply.replyAddress, reply.data, file->config);
    const std::vector<Difference> found = panelDifferences(file->config, panelConfig);

    out.set(QStringLiteral("address"), text(panelConfig.currentAddress));
    out.set(QStringLiteral("differences"), differencesJson(found, "file", "panel"));
    QJsonObject fingerprints;
    fingerprints.insert(QStringLiteral("file"), fingerprintValue(file->config));
    // Taken from the reply itself and not from panelConfig, which was built with the help of the
    // file.
    const std::string panelPrint = panelFingerprint(reply.replyAddress, reply.data);
    fingerprints.insert(QStringLiteral("panel"), text(panelPrint));
    out.set(QStringLiteral("fingerprints"), fingerprints);

    out.appendText(found.empty() ? QByteArray("No differences\n")
                                 : linesText(differenceLines(found, "file", "panel")));
    // The text shows the file's fingerprint through shownFingerprint, which takes the whole
    // result, whereas the JSON has null when there is none.
    out.appendText(QByteArray::fromStdString("Fingerprint: file " +
                                             shownFingerprint(fingerprintOf(file->config)) +
                                             ", panel " + panelPrint + "\n"));
    // The comparison itself succeeded, so its findings are complete in the result before the
    // status marks them. Scripts can thus tell "differs" from a failure by the exit status alone.
    if (!found.empty()) {
        out.setStatus(ExitStatus::Differences, "differences");
    }
}

void runChangeAddress(const CliOptions& o, CommandOutput& out) {
    // Without --address the panel is sought at address 1. For a new address of 7 the result then
    // has "from" 1 and "to" 7.
    const QString from = o.address.isEmpty() ? QStringLiteral("1") : o.address;
    out.set(QStringLiteral("from"), from);
    out.set(QStringLiteral("to"), o.newAddress);
    PanelCommand panel(o, out);
    if (!panel.ready()) {
        return;
    }
    // The host answers the link's questions about both addresses from the model, so both must be
    // in place before the command runs.
    panel.host().model().changeCurrentAddress(from.toStdString());
    panel.host().model().typeNewAddress(o.newAddress.toStdString());
    // The return value is not needed: run() has already set the status, and there is nothing more
    // to report.
    panel.run([](Link& link) { link.ChangeAddress(); });
}

void runFingerprint(const CliOptions& o, CommandOutput& out) {
    std::optional<Document> document = loadDocument(o.file, out);
    if (!document) {
        return;
    }
    // Uses takeAddress rather than chooseAddress, so the result of this command has no "address"
    // key.
    if (!takeAddress(o, *document, out)) {
        return;
    }
    const Fingerprint fingerprint = fingerprintOf(document->config);
    // The file was readable, so this is a refusal and not a usage error. JSON gets a null
    // fingerprint together with the reason.
    if (!fingerprint.ok()) {
        out.set(QStringLiteral("fingerprint"), QJsonValue());
        out.set(QStringLiteral("reason"), text(fingerprint.reason));
        out.error(QStringLiteral("ornak-cli: %1: no fingerprint: %2")
                      .arg(o.file, text(fingerprint.reason)));
        out.setStatus(ExitStatus::Refused, "refused");
        return;
    }
    out.set(QStringLiteral("fingerprint"), text(fingerprint.text));
    out.appendText(QByteArray::fromStdString(fingerprint.text + "\n"));
}

void runPorts(CommandOutput& out) {
    QJsonArray list;
    for (const SerialPortEntry& port : listSerialPorts()) {
        QJsonObject item;
        item.insert(QStringLiteral("name"), port.name);
        item.insert(QStringLiteral("device"), port.device);
        item.insert(QStringLiteral("description"), port.description);
        item.insert(QStringLiteral("manufacturer"), port.manufacturer);
        item.insert(QStringLiteral("serialNumber"), port.serialNumber);
        item.insert(QStringLiteral("stablePath"), port.stablePath);
        list.append(item);
        // The text has three tab-separated columns, device, description and stable path; the name,
        // manufacturer and serial number are in the JSON only.
        out.appendText(QStringLiteral("%1\t%2\t%3\n")
                           .arg(port.device, port.description, port.stablePath)
                           .toUtf8());
    }
    // Finding no ports gives a message but leaves the status alone, and "ports" is then an empty
    // list.
    if (list.isEmpty()) {
        out.error(QStringLiteral("ornak-cli: no serial ports found"));
    }
    out.set(QStringLiteral("ports"), list);
}

void runReport(const CliOptions& o, CommandOutput& out) {
    const std::optional<Document> document = loadDocument(o.file, out);
    if (!document) {
        return;
    }
    out.set(QStringLiteral("output"), o.output);
    const QSettingsStore store;  // the site and engineer last given in the window
    const ReportOutcome report = renderReport(*document, o.file, o.output, store);
    // Both failures exit with the same status. The word "not-available" marks a report that cannot
    // be made at all, as opposed to one that failed for this file or output path.
    if (!report.available) {
        out.error(QStringLiteral("ornak-cli report: ") + report.reason);
        out.setStatus(ExitStatus::Usage, "not-available");
    } else if (!report.ok) {
        out.error(QStringLiteral("ornak-cli: %1: %2").arg(o.output, report.reason));
        out.setStatus(ExitStatus::Usage, "usage");
    }
}

}  // namespace

// The commands return nothing: each leaves its results, messages and status in out, and returns
// early once it has set a failure.
ExitStatus runCommand(const CliOptions& options) {
    CommandOutput out(commandName(options.command), options.json);
    // There is no default branch, so that a compiler can warn when a new Command has no case here.
    switch (options.command) {
        case Command::Read:
            runRead(options, out);
            break;
        case Command::Write:
            runWrite(options, out);
            break;
        case Command::Compare:
            runCompare(options, out);
            break;
        case Command::ChangeAddress:
            runChangeAddress(options, out);
            break;
        case Command::Report:
            runReport(options, out);
            break;
        case Command::Fingerprint:
            runFingerprint(options, out);
            break;
        case Command::Ports:
            runPorts(out);
            break;
    }
    // Called after the command has returned, so its port session is already gone when the result
    // is finished.
    return out.finish();
}

}  // namespace ornak::cli
