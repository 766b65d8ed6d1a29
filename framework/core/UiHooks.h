#pragma once
// The two dialogs that portable code opens: the message box and the save-file dialog. The windows half of the
// framework installs the real ones; without them the defaults below answer, so native programs and tests
// never block on a dialog. Handlers may be called from any thread: a real handler hands itself over to the
// user-interface thread (fw::InvokeOnUi).
#include <functional>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"

namespace fw {

// Message-box types and answers; the values are the platform's own, so they pass straight through.
constexpr unsigned kMbOk = 0x00;
constexpr unsigned kMbOkCancel = 0x01;
constexpr unsigned kMbYesNoCancel = 0x03;
constexpr unsigned kMbYesNo = 0x04;
constexpr unsigned kMbIconStop = 0x10;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr unsigned kMbIconExclamation = 0x30;
constexpr unsigned kMbIconInformation = 0x40;
constexpr unsigned kMbButtonsMask = 0x0F;

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

using MessageBoxHandler = std::function<int(const CString& text, unsigned type)>;
// An empty handler puts back the default, which writes the text to the error stream and answers with the
// first button of the type (kIdOk or kIdYes).
ZLFW_API void SetMessageBoxHandler(MessageBoxHandler handler);
// Shows the text with the buttons and icon of type (kMbOk | kMbIconExclamation ...); gives the answer.
ZLFW_API int ShowMessageBox(const CString& text, unsigned type = kMbOk);

struct ZLFW_API SaveDialogRequest {
    CString fileName;          // proposed file name, may carry a folder
    CString initialFolder;     // empty: the dialog's own choice
    CString filter;            // pairs "description|pattern|", for example "Zelvane III Files (*.zl3)|*.zl3|"
    CString defaultExtension;  // without dot, appended to a name typed without extension; empty: none
    bool overwritePrompt = true;
    bool hideReadOnly = true;
    bool pathMustExist = true;
};

using SavePathHandler = std::function<bool(const SaveDialogRequest& request, CString& path)>;
// An empty handler puts back the default, which answers as if the user cancelled.
ZLFW_API void SetSavePathHandler(SavePathHandler handler);
// true with the chosen full path in path; false when the user cancelled.
ZLFW_API bool AskSavePath(const SaveDialogRequest& request, CString& path);

// Where a document was saved or opened goes to the application's recent-file list. The windows half's
// application installs the handler once it keeps a list; without one nothing is remembered.
using RecentFileHandler = std::function<void(const CString& path)>;
void SetRecentFileHandler(RecentFileHandler handler);
void AddToRecentFiles(const CString& path);

}
