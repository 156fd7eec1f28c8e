#pragma once
// The main window's caption, in one place: the program's name alone at start, then the file's
// name and the unsaved mark ("[*]", which Qt shows as "*" while the window is modified).

#include <QString>

namespace ornak {

constexpr const char* kWindowCaption = "ORNAK-01 Configuration V 2.0";

// The caption for the file shown (empty for none) and whether the window holds unsaved work.
QString windowCaption(const QString& filePath, bool modified);

}  // namespace ornak
