#pragma once
// Saving a whole file the way every file of the program is saved (settings, bitmaps): through a temporary
// file beside it, so that a failed or interrupted save never leaves it half written.
#include <string>

#include "framework/core/CString.h"

// Writes the bytes to a temporary file beside path and puts it in the place of the file only once it is
// complete and on the disk; false leaves the old file as it was, with the cause in *reason when given. A
// read-only file is refused, as a read-only document is.
bool SaveWholeFile(const std::string& path, const std::string& bytes, CString* reason = nullptr);
