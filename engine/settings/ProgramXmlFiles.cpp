/*
 * Wraps LoadXmlFile with a message box for files that exist but cannot be read; a missing file
 * just returns false. Supplied files stay in place and can fail again on the next load, so their
 * report is limited to one per path. Files with user values are moved aside, so after a successful
 * move the next load finds nothing there.
 */
#include "engine/settings/ProgramXmlFiles.h"

#include <mutex>
#include <set>

#include "engine/appservices/AppServices.h"
#include "engine/os/Files.h"
#include "engine/settings/TextConversion.h"

namespace {

CString CantReadText(const std::string& path, XmlRefusal refusal)
{
    return L"Can't read file " + PathToCString(path) + L"\n" + XmlRefusalText(refusal);
}

// True the first time a path is named in this run.
bool FirstReportOf(const std::string& path)
{
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    return reported.insert(path).second;
}

}

bool LoadSuppliedXmlFile(const std::string& path, TiXmlDocument& document, XmlEncoding encoding)
{
    XmlRefusal refusal = XmlRefusal::None;
    if (LoadXmlFile(path, document, encoding, &refusal))
        return true;
    // Existence is tested first, so a missing file does not use up its one report.
    if (os::FileExists(path) && FirstReportOf(path))
        AppMessageBox(CantReadText(path, refusal), kMbIconExclamation | kMbOk);
    return false;
}

bool LoadUserValuesXmlFile(const std::string& path, TiXmlDocument& document, XmlEncoding encoding)
{
    XmlRefusal refusal = XmlRefusal::None;
    if (LoadXmlFile(path, document, encoding, &refusal))
        return true;
    if (!os::FileExists(path))
        return false;
    const std::string backup = DamagedFileBackupPath(path);
    CString text = CantReadText(path, refusal) + L"\nThe program goes on with default values";
    // If the move fails, the damaged file stays at its path and the message names no backup.
    if (os::ReplaceFile(path, backup))
        text += L"; the damaged file is kept as " + PathToCString(backup) + L".";
    else
        text += L".";
    AppMessageBox(text, kMbIconExclamation | kMbOk);
    return false;
}

std::string DamagedFileBackupPath(const std::string& path)
{
    return path + ".damaged";
}
