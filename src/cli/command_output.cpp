// Standard error carries every message at once, so a script's log shows how far a command got
// even if it is stopped; standard output carries the result alone.

#include "cli/command_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

namespace ornak::cli {

namespace {

void writeTo(std::FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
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

std::string messageText(const Message& message) {
    if (message.informative.empty()) {
        return message.text;
    }
    if (message.informative.find('\n') == std::string::npos) {
        return message.text + ": " + message.informative;
    }
    std::string text = message.text + ":";
    std::size_t from = 0;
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
    writeTo(stderr, QByteArray::fromStdString(messageText(message) + "\n"));
    QJsonObject box;
    box.insert(QStringLiteral("text"), QString::fromStdString(message.text));
    box.insert(QStringLiteral("informative"), QString::fromStdString(message.informative));
    box.insert(QStringLiteral("icon"), QLatin1String(iconName(message.icon)));
    m_messages.append(box);
}

void CommandOutput::error(const QString& text) {
    writeTo(stderr, text.toUtf8() + '\n');
    m_error = text;
}

void CommandOutput::setStatus(ExitStatus status, const char* outcome) {
    m_status = status;
    m_outcome = QLatin1String(outcome);
}

ExitStatus CommandOutput::finish() {
    if (!m_json) {
        writeTo(stdout, m_text);
        return m_status;
    }
    QJsonObject result = m_fields;
    result.insert(QStringLiteral("command"), m_command);
    result.insert(QStringLiteral("exitCode"), code(m_status));
    result.insert(QStringLiteral("outcome"), m_outcome);
    result.insert(QStringLiteral("messages"), m_messages);
    if (!m_error.isEmpty()) {
        result.insert(QStringLiteral("error"), m_error);
    }
    writeTo(stdout, QJsonDocument(result).toJson(QJsonDocument::Compact) + '\n');
    return m_status;
}

}  // namespace ornak::cli
