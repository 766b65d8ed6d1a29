/*
 * Stateless string helpers: they build the no-signal question and test or adjust paths and
 * parameters.
 */
#include "ui/model/FrameTexts.h"

namespace ui::model {

CString NoSignalQuestion(const CString& missingInputs)
{
    CString inputs = missingInputs;
    // A single separator goes in after the first letter: "AB" becomes "A, B", while one letter or
    // an empty text stays unchanged.
    if (inputs.GetLength() > 1)
        inputs.Insert(1, L", ");
    CString question;
    question.Format(L"No signal on following inputs: %ls\nContinue anyway?", inputs.GetString());
    return question;
}

CString WithXmlExtension(const CString& path)
{
    if (path.GetLength() >= 4 && path.Right(4).CompareNoCase(L".xml") == 0)
        return path;
    return path + L".xml";
}

CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    return slash < 0 ? CString() : path.Left(slash);
}

bool IsDemoWord(const wchar_t* parameter)
{
    return parameter && CString(parameter).CompareNoCase(L"demo") == 0;
}

}
