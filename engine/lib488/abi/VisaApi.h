/*
 * Declares the function pointer types, scalar types and constants through which a VISA library is
 * called. A resource manager session comes first; finds and opens take it, and the session that an
 * open yields is what the reads, writes, locks and event calls work on. Each function returns a
 * ViStatus, so its sign separates failure from success or warning. Argument widths and calling
 * convention must match the library's binary interface, because nothing checks them at run time.
 */
#pragma once
// The entry points of a VISA driver library ("visa32.dll") that the VISA back end calls, with the types
// and values of the published VISA interface that it uses.
#include "engine/lib488/abi/CallingConvention.h"

#include <cstdint>

namespace lib488::visa {

using ViStatus = int32_t;  // >= 0 success or warning, < 0 error
using ViUInt16 = uint16_t;
using ViUInt32 = uint32_t;
using ViSession = ViUInt32;
using ViObject = ViUInt32;
using ViFindList = ViUInt32;
using ViEvent = ViUInt32;
using ViEventType = ViUInt32;
using ViEventFilter = ViUInt32;
using ViAttr = ViUInt32;
using ViAccessMode = ViUInt32;
using ViAttrState = uintptr_t;  // pointer-sized, as the interface defines it

constexpr ViStatus kSuccess = 0;
// The error codes have the top bit set, beyond the positive range of int32_t; the cast from
// unsigned makes them negative, which a test for < 0 relies on.
constexpr ViStatus kErrorSystem = static_cast<ViStatus>(0xBFFF0000u);
constexpr ViStatus kErrorInvalidObject = static_cast<ViStatus>(0xBFFF000Eu);
constexpr ViStatus kErrorResourceNotFound = static_cast<ViStatus>(0xBFFF0011u);
constexpr ViStatus kErrorTimeout = static_cast<ViStatus>(0xBFFF0015u);
// Warnings have the top bit clear and stay positive, so a call returning one has still succeeded;
// comparing with kSuccess alone would take it for a failure.
constexpr ViStatus kWarningMaxCount = static_cast<ViStatus>(0x3FFF0006u);
constexpr ViStatus kWarningQueueNotEmpty = static_cast<ViStatus>(0x3FFF0080u);

constexpr ViEventType kEventServiceRequest = 0x3FFF200Bu;
constexpr ViUInt16 kQueue = 1;
constexpr ViAttr kAttrTimeoutValue = 0x3FFF001Au;
constexpr ViAccessMode kNoLock = 0;
constexpr ViAccessMode kExclusiveLock = 1;
constexpr ViUInt16 kGpibRenDeassert = 0;
// The find and status calls take a bare char pointer without a size, so the caller's buffer must
// hold at least this many bytes: 256 for a resource description, 1024 for a status text.
constexpr ViUInt32 kFindBufferLength = 256;
constexpr ViUInt32 kStatusDescLength = 1024;

using OpenDefaultRMFn = ViStatus(LIB488_CALL*)(ViSession* resourceManager);
using OpenFn = ViStatus(LIB488_CALL*)(ViSession resourceManager, const char* resource, ViAccessMode mode,
                                      ViUInt32 openTimeout, ViSession* session);
using CloseFn = ViStatus(LIB488_CALL*)(ViObject object);
using FindRsrcFn = ViStatus(LIB488_CALL*)(ViSession resourceManager, const char* expression, ViFindList* list,
                                          ViUInt32* count, char* description);
using FindNextFn = ViStatus(LIB488_CALL*)(ViFindList list, char* description);
using WriteFn = ViStatus(LIB488_CALL*)(ViSession session, const unsigned char* data, ViUInt32 count,
                                       ViUInt32* written);
using ReadFn = ViStatus(LIB488_CALL*)(ViSession session, unsigned char* buffer, ViUInt32 count, ViUInt32* received);
using SetAttributeFn = ViStatus(LIB488_CALL*)(ViObject object, ViAttr attribute, ViAttrState value);
using GetAttributeFn = ViStatus(LIB488_CALL*)(ViObject object, ViAttr attribute, void* value);
using WaitOnEventFn = ViStatus(LIB488_CALL*)(ViSession session, ViEventType type, ViUInt32 timeout,
                                             ViEventType* receivedType, ViEvent* context);
using ReadSTBFn = ViStatus(LIB488_CALL*)(ViSession session, ViUInt16* statusByte);
using EnableEventFn = ViStatus(LIB488_CALL*)(ViSession session, ViEventType type, ViUInt16 mechanism,
                                             ViEventFilter context);
using StatusDescFn = ViStatus(LIB488_CALL*)(ViObject object, ViStatus status, char* description);
using GpibControlRENFn = ViStatus(LIB488_CALL*)(ViSession session, ViUInt16 mode);
using LockFn = ViStatus(LIB488_CALL*)(ViSession session, ViAccessMode type, ViUInt32 timeout,
                                      const char* requestedKey, char* accessKey);
using UnlockFn = ViStatus(LIB488_CALL*)(ViSession session);

}
