#pragma once
// What one ornak-cli command leaves: messages to standard error as they come (the editor's
// boxes as "TEXT: reason"), and at its end either the result text or one JSON object on
// standard output.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <string>
#include <vector>

#include "cli/cli_host.h"
#include "cli/exit_status.h"

namespace ornak::cli {

// A box as one line, or as its text followed by indented lines when the reason has several:
// "DOWNLOAD FAIL.", "Invalid Port Number.: Permission denied", "VERIFY FAIL.:\n  INPUT 3 ...".
std::string messageText(const Message& message);

class CommandOutput {
public:
    CommandOutput(QString command, bool json) : m_command(std::move(command)), m_json(json) {}

    // A box of the link: printed now, and listed in the JSON object.
    void message(const Message& message);
    // ornak-cli's own complaint (a file, an option): printed now, and the JSON's "error".
    void error(const QString& text);

    void setStatus(ExitStatus status, const char* outcome);
    ExitStatus status() const { return m_status; }
    // A field of the JSON object.
    void set(const QString& key, const QJsonValue& value) { m_fields.insert(key, value); }
    // The result as text, without --json.
    void appendText(const QByteArray& text) { m_text += text; }

    // Writes the result to standard output; returns the status.
    ExitStatus finish();

private:
    QString m_command;
    bool m_json;
    ExitStatus m_status = ExitStatus::Done;
    QString m_outcome = QStringLiteral("done");
    QJsonObject m_fields;
    QJsonArray m_messages;
    QString m_error;
    QByteArray m_text;
};

}  // namespace ornak::cli
