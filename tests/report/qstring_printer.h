#pragma once
// Lets GoogleTest print a QString as its text rather than as the bytes of its characters.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
