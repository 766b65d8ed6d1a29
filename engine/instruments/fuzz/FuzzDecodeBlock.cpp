// Any bytes as a reply to a block fetch: the decoder must stay within them and add only whole records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/data/CData_DoubleTS.h"
#include "engine/instruments/PackedBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reply arrives in a buffer of its own exact size, so any read past it is caught.
    const unsigned length = static_cast<unsigned>(size);
    CData_DoubleTS series;
    int64_t first = 0;
    const int added = DecodePackedBlock(reinterpret_cast<const char*>(data), length, first, &series, nullptr);
    if (added < 0 || static_cast<size_t>(added) * kPackedRecordSize > size || series.GetCount() != unsigned(added))
        std::abort();
    return 0;
}
