#pragma once
// Wide path texts and the file system's paths. On Windows a path is wide text as it stands; natively the file
// system names files in UTF-8, while std::filesystem would convert wide text through the C locale (which fails
// outside ASCII), so the conversion is done here.
#include <filesystem>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"

namespace fw {

ZLFW_API std::filesystem::path ToFsPath(const CString& path);
ZLFW_API CString FromFsPath(const std::filesystem::path& path);

}
