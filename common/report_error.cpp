#include "common/report_error.h"

#include "kit/core/error_log.h"

void ReportError(const std::string& message) {
    // Built with append: g++ 12 misreads chained + on string literals as overlapping copies.
    std::string logLine = "★実行エラー★ ";
    logLine.append(message).append("\n");
    ErrorLogAdd(logLine);
    std::string boxText = "★実行エラー★\n ";
    boxText.append(message);
    ShowMessageBox(boxText, "Error!!", MessageBoxIcon::Error);
}
