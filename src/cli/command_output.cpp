// Standard error carries every message at once, so a script's log shows how far a command got
// even if it is stopped; standard output carries the result alone.

#include "cli/command_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ornak::cli {

namespace {

// The result is never empty, because writeStream's callers take an empty string as success. The
// error is 0 when a stdio call failed without setting errno, hence the fixed sentence. Callers
// clear errno before their stdio calls, so that a value left by earlier work is not reported as
// the cause.
std::string reasonOf(int error) {
    return error != 0 ? std::strerror(error) : "the output could not be written";
}

// The output could not be written: said on standard error, which may still work when standard
// output does not.
ExitStatus outputFailed(ExitStatus status, const std::string& reason) {
    const std::string line = "ornak-cli: standard output: " + reason + "\n";
    // Written directly and not through writeStream: a failure here leaves the stream's error flag
    // set, and flushStandardStreams finds it at the end of the run.
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    return status == ExitStatus::Done ? ExitStatus::OutputFailed : status;
}

const char* iconName(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return "information";
        case MessageIcon::Error:
            return "error";
        case MessageIcon::None:
            break;
    }
    return "none";
}

}  // namespace

std::string writeStream(std::FILE* stream, const QByteArray& text) {
    const auto size = static_cast<std::size_t>(text.size());
    errno = 0;
    // A short text usually just fills the stdio buffer in fwrite, so a full disk often shows only
    // at fflush; both are needed. An empty text passes the size test (0 of 0) and still flushes.
    if (std::fwrite(text.constData(), 1, size, stream) != size || std::fflush(stream) != 0 ||
        std::ferror(stream) != 0) {
        // Taken before clearerr, so that no later call can change it. Clearing the flag lets the
        // next write be judged by itself, but it also hides this failure from
        // flushStandardStreams; the caller has to remember it, as CommandOutput does in
        // m_outputFailed.
        const int error = errno;
        std::clearerr(stream);
        return reasonOf(error);
    }
    return {};
}

ExitStatus writeResult(ExitStatus status, const QByteArray& text) {
    const std::string reason = writeStream(stdout, text);
    return reason.empty() ? status : outputFailed(status, reason);
}

ExitStatus flushStandardStreams(ExitStatus status) {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        // Standard output is checked first because this complaint goes to standard error, which is
        // flushed and checked next.
        status = outputFailed(status, reasonOf(errno));
    }
    errno = 0;
    if (std::fflush(stderr) != 0 || std::ferror(stderr) != 0) {
        // With standard error itself broken there is nowhere to say so; the status alone carries
        // it.
        status = status == ExitStatus::Done ? ExitStatus::OutputFailed : status;
    }
    return status;
}

std::string messageText(const Message& message) {
    if (message.informative.empty()) {
        return message.text;
    }
    if (message.informative.find('\n') == std::string::npos) {
        return message.text + ": " + message.informative;
    }
    std::string text = message.text + ":";
    std::size_t from = 0;
    // The bound includes size() so that a trailing newline still gives its own, empty line: for
    // "a\n" the second pass starts at 2, the size, and adds just the indent. "a\nb" under the text
    // "T" gives "T:\n  a\n  b". The loop is left by the break.
    while (from <= message.informative.size()) {
        const std::size_t end = message.informative.find('\n', from);
        const std::size_t stop = end == std::string::npos ? message.informative.size() : end;
        text += "\n  " + message.informative.substr(from, stop - from);
        if (end == std::string::npos) {
            break;
        }
        from = end + 1;
    }
    return text;
}

void CommandOutput::message(const Message& message) {
    // The write stands before the ||, since an earlier failure placed first would skip printing
    // this message.
    m_outputFailed =
        !writeStream(stderr, QByteArray::fromStdString(messageText(message) + "\n")).empty() ||
        m_outputFailed;
    QJsonObject box;
    box.insert(QStringLiteral("text"), QString::fromStdString(message.text));
    box.insert(QStringLiteral("informative"), QString::fromStdString(message.informative));
    box.insert(QStringLiteral("icon"), QLatin1String(iconName(message.icon)));
    m_messages.append(box);
}

void CommandOutput::error(const QString& text) {
    m_outputFailed = !writeStream(stderr, text.toUtf8() + '\n').empty() || m_outputFailed;
    // The JSON keeps the last error only, whereas messages accumulate.
    m_error = text;
}

void CommandOutput::setStatus(ExitStatus status, const char* outcome) {
    m_status = status;
    m_outcome = QLatin1String(outcome);
}

ExitStatus CommandOutput::finish() {
    // Settled before the JSON is built, so that "exitCode" already tells of a lost message. If
    // writing the result itself fails, only the returned status can show it.
    const ExitStatus status =
        m_outputFailed && m_status == ExitStatus::Done ? ExitStatus::OutputFailed : m_status;
    QByteArray result = m_text;
    if (m_json) {
        QJsonObject object = m_fields;
        // These keys go in after the command's own fields and replace any field of the same name.
        object.insert(QStringLiteral("command"), m_command);
        object.insert(QStringLiteral("exitCode"), code(status));
        object.insert(QStringLiteral("outcome"), m_outcome);
        object.insert(QStringLiteral("messages"), m_messages);
        if (!m_error.isEmpty()) {
            object.insert(QStringLiteral("error"), m_error);
        }
        result = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    }
    return writeResult(status, result);
}

}  // namespace ornak::cli
