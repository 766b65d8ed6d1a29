/*
 * Supplies what is particular to the two counter models: how a block is decoded, which capture a
 * mode number creates and the fixed list. The derived model handles its own modes first and leaves
 * the rest to its base.
 */
#include "engine/instruments/ZK940.h"

#include <algorithm>

#include "engine/instruments/CaptureFactory.h"
#include "engine/instruments/PackedBlock.h"

CZK940::CZK940(lib488::ILink* link) : CInstrument(link, kTimeResolution) {}

int CZK940::DecodeBlock(const char* data, unsigned length, IData* target, ISampleProcessor* capture)
{
    // FirstTimestamp is shared by all instruments, so two series must not be decoded at the same
    // time.
    return DecodePackedBlock(data, std::min(length, GetReplyBufferSize()), FirstTimestamp, target, capture);
}

ICapture* CZK940::CreateCapture(int mode)
{
    switch (mode) {
    case 0: return CreateRegisteredCapture(CaptureClass::Singleshot940, *this);
    case 1: return CreateRegisteredCapture(CaptureClass::Repetitive, *this);
    case 2: return CreateRegisteredCapture(CaptureClass::Waveform, *this);
    case 5: return CreateRegisteredCapture(CaptureClass::MDA, *this);
    case 6: return CreateRegisteredCapture(CaptureClass::FM, *this);
    case 7: return CreateRegisteredCapture(CaptureClass::Burst, *this);
    default: return nullptr;
    }
}

void CZK940::FillFixedList(std::vector<int>& list) const
{
    list = {0, 1, 2, 3};
}

ICapture* CZK941::CreateCapture(int mode)
{
    switch (mode) {
    case 0: return CreateRegisteredCapture(CaptureClass::Singleshot941, *this);
    case 8: return CreateRegisteredCapture(CaptureClass::TIE, *this);
    case 9: return CreateRegisteredCapture(CaptureClass::FSK, *this);
    // Mode 1 reaches the base's switch and gives the repetitive capture; mode 3 matches neither
    // switch and gives null.
    default: return CZK940::CreateCapture(mode);
    }
}
