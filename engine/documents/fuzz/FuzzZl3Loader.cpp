// Any bytes as a native document file: opening must either give a document whose series holds what the
// header announced, or fail with a message; never crash, hang or allocate more than the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/documents/CDocBase.h"
#include "engine/documents/tests/PlainDoc.h"
#include "framework/core/FilePath.h"
#include "framework/core/UiHooks.h"
#include "testing/TempFolder.h"

namespace {

// The loader reads files, so each input becomes one; a folder of the process's own keeps parallel jobs apart.
const std::filesystem::path& InputPath()
{
    static const TempFolder folder;
    static const std::filesystem::path path = [] {
        fw::SetMessageBoxHandler([](const CString&, unsigned) { return fw::kIdOk; });
        return folder.Path() / "input.zl3";
    }();
    return path;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    PlainDoc doc;
    const bool opened = doc.OnOpenDocument(fw::FromFsPath(InputPath()));
    // A document that opened holds no more samples than the file had bytes for.
    if (doc.GetData()->GetCount() > size / 16 || (!opened && doc.GetData()->GetCount() != 0))
        std::abort();
    return 0;
}
