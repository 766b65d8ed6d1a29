#pragma once
// The entry points and status variables of an NI-488.2 driver library ("gpib-32.dll") that the NI-488.2
// back end uses, with the values of the published interface that it relies on.
#include "engine/lib488/abi/CallingConvention.h"

#include <cstdint>

namespace lib488::ni4882 {

using Addr4882 = uint16_t;  // primary address in the low byte, secondary in the high byte
constexpr Addr4882 kNoAddress = 0xFFFF;
constexpr int kMaxListeners = 32;

// Bits of the status word ibsta.
constexpr int kErr = 0x8000;
constexpr int kTimo = 0x4000;
constexpr int kEnd = 0x2000;
constexpr int kSrqi = 0x1000;
constexpr int kCmpl = 0x0100;

constexpr int kIbcTmo = 3;         // the configuration option of the I/O time-out
constexpr int kTimeout100ms = 9;   // the time-out code devices are opened with
constexpr int kNoBoard = -1;       // what ibdev returns when it fails

using SendIFCFn = void(LIB488_CALL*)(int board);
using FindLstnFn = void(LIB488_CALL*)(int board, const Addr4882* padList, Addr4882* results, int limit);
using IbonlFn = int(LIB488_CALL*)(int descriptor, int online);
using IbclrFn = int(LIB488_CALL*)(int descriptor);
using IbwrtFn = int(LIB488_CALL*)(int descriptor, const void* data, long count);
using IbrdFn = int(LIB488_CALL*)(int descriptor, void* buffer, long count);
using IbdevFn = int(LIB488_CALL*)(int board, int primary, int secondary, int timeout, int endOnLastByte,
                                  int endOfString);
using IbconfigFn = int(LIB488_CALL*)(int descriptor, int option, int value);
using IbwaitFn = int(LIB488_CALL*)(int descriptor, int mask);

}
