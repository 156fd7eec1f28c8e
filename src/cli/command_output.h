#pragma once
// What one ornak-cli command leaves: messages to standard error as they come (the editor's
// boxes as "TEXT: reason"), and at its end either the result text or one JSON object on
// standard output.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <cstdio>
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

    // Writes the result to standard output; returns the status, OutputFailed when the command
    // did what was asked but its result or a message could not be written.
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
    bool m_outputFailed = false;
};

// Writes text to stream and flushes it; the system's reason when that fails, else empty.
std::string writeStream(std::FILE* stream, const QByteArray& text);

// Writes a result to standard output: the status, or when the result could not be written,
// OutputFailed in place of Done, said on standard error with the reason.
ExitStatus writeResult(ExitStatus status, const QByteArray& text);

// The status after standard output and standard error are flushed at the end of a run:
// OutputFailed, said on standard error, when either could not be written and status was Done.
ExitStatus flushStandardStreams(ExitStatus status);

}  // namespace ornak::cli
