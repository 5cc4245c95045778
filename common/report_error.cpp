#include "common/report_error.h"

#include "kit/error_log.h"

void ReportError(const std::string& message) {
    ErrorLogAdd("★実行エラー★ " + message + "\n");
    ShowMessageBox("★実行エラー★\n " + message, "Error!!", MessageBoxIcon::Error);
}
