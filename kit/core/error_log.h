#pragma once
#include <string>
// Reports: the kit's error log (standard error) and the modal message box.

void ErrorLogAdd(const std::string& text);

enum class MessageBoxIcon { Error, Information };
// Shows a message box when a window system is up; otherwise writes caption and text to standard
// error. The media layer installs the windowed form.
void ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxIcon icon);
using MessageBoxHandler = bool (*)(const std::string& text, const std::string& caption,
                                   MessageBoxIcon icon);
void SetMessageBoxHandler(MessageBoxHandler handler);
