/*
 * Writes bytes to a file opened in replace-on-close mode, turning both a refused open and a thrown
 * failure into false.
 */
#include "engine/settings/WholeFile.h"

#include "engine/settings/TextConversion.h"
#include "framework/core/CFile.h"

bool SaveWholeFile(const std::string& path, const std::string& bytes, CString* reason)
{
    CFile file;
    // Filled in beforehand so that an empty path, which never reaches Open, still yields a
    // message.
    CFileException error(CFileException::genericException, PathToCString(path));
    try {
        if (!path.empty() && file.Open(PathToCString(path), CFile::modeReplaceOnClose, &error)) {
            file.Write(bytes.data(), bytes.size());
            file.Close();
            return true;
        }
    } catch (const CFileException& failure) {
        error = failure;
    }
    if (reason)
        *reason = error.GetErrorMessage();
    return false;
}
