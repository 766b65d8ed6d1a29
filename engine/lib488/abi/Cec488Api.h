#pragma once
// The entry points of a CEC 488 driver library ("ieee_32m.dll") that the CEC 488 back end calls. The
// library states only the argument lists; these C types are the ones this program uses for them.
#include "engine/lib488/abi/CallingConvention.h"

namespace lib488::cec488 {

// Status bits of transfers and commands; 0 is success.
constexpr int kIllegalSyntax = 1;
constexpr int kNotTalker = 2;
constexpr int kQuotedInList = 4;
constexpr int kTimeoutOrNoListener = 8;
constexpr int kUnknownCommand = 16;
constexpr int kEndedWithEoi = 32;

constexpr int kMaxCommandLength = 65535;
constexpr int kLastAddress = 30;

using BoardPresentFn = int(LIB488_CALL*)();
using ListenerPresentFn = int(LIB488_CALL*)(int address);
using BoardSelectFn = void(LIB488_CALL*)(int board);
using InitializeFn = void(LIB488_CALL*)(int board, int level);
using TransmitFn = void(LIB488_CALL*)(const char* command, int maxLength, int* status);
using SetTimeoutFn = void(LIB488_CALL*)(int ms);
using SetOutputEOSFn = void(LIB488_CALL*)(int first, int second);
using SetInputEOSFn = void(LIB488_CALL*)(int character);
using TArrayFn = void(LIB488_CALL*)(const char* data, long count, int assertEoi, int* status);
using RArrayFn = void(LIB488_CALL*)(char* buffer, long maxCount, long* received, int* status);
using SrqFn = int(LIB488_CALL*)();

}
