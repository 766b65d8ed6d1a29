#pragma once
// A single-shot document of one plain series of doubles, as a capture makes it, that closing does not delete:
// for the benchmarks and the fuzzer, which need the real series rather than a recording one.
#include <memory>

#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/CDocBase.h"

class PlainDoc : public CDocBase {
public:
    PlainDoc() : CDocBase(L"SingleShot", DocTypeSingleShot)
    {
        m_bAutoDelete = false;
        AddSeries(std::make_unique<CData_DoubleTS>());
    }
};
