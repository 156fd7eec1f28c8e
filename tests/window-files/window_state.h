#pragma once
// What a test sees of the main window's controls, one line per control, sorted by
// name: checked and enabled states, highlights, list selections and texts, field texts, label
// states, the tabs and the page positions. Two windows in the same state give the same lines.

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace ornak::testing {

// The main window's caption with no file and no change.
inline constexpr const char* kCaption = "ORNAK-01 Configuration V 2.0";

// A file's bytes, or "<none>" when it cannot be read.
std::string contents(const QString& path);

std::vector<std::string> describeWindow(const QWidget& window);

// Reports each control whose line differs between the two windows.
void expectSameControls(const QWidget& actual, const QWidget& expected);

}  // namespace ornak::testing
