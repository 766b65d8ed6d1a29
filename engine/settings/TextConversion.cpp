/*
 * Turns narrow text into wide text and back by handing it to the operating-system layer with a
 * code page; the ANSI and path helpers only pick the page for the two general functions.
 */
#include "engine/settings/TextConversion.h"

#include "engine/os/CodePage.h"

CString ToCString(unsigned codePage, const std::string& text)
{
    return CString(os::ToWide(codePage, text));
}

std::string ToStdString(unsigned codePage, const CString& text)
{
    return os::FromWide(codePage, text.str());
}

CString AnsiToCString(const std::string& text)
{
    return ToCString(os::kCodePageAnsi, text);
}

std::string CStringToAnsi(const CString& text)
{
    return ToStdString(os::kCodePageAnsi, text);
}

CString PathToCString(const std::string& path)
{
#ifdef _WIN32
    return AnsiToCString(path);
#else
    return ToCString(os::kCodePageUtf8, path);
#endif
}
