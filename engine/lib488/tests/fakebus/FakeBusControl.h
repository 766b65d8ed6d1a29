#pragma once
/* What every fake driver library exports besides the driver's own entry points: the tests set up the
 * instruments on its bus and its faults through these, and read back the journal of the calls made. */
#ifdef _WIN32
#define FAKEBUS_EXPORT __declspec(dllexport)
#else
#define FAKEBUS_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Forgets every instrument, fault and journal line. */
FAKEBUS_EXPORT void fakebus_reset(void);
/* An instrument at the address: a VISA resource name ("GPIB0::5::INSTR"), "<board>:<primary>[:<secondary>]"
 * on NI-488.2, "<address>" on CEC 488. It answers "*IDN?" with the identification (never when null) and
 * everything else as the simulated counter does. */
FAKEBUS_EXPORT void fakebus_add_instrument(const char* address, const char* identification);
/* The next calls of the entry point fail (times < 0: every call) with the status given: a VISA status,
 * an NI-488.2 error code (ERR set in ibsta), a CEC 488 status, or the value an int function returns. */
FAKEBUS_EXPORT void fakebus_fail(const char* entry, int status, int times);
/* The next count the driver reports (a read's or a listener list's) claims this many more than it gave. */
FAKEBUS_EXPORT void fakebus_overstate_next_count(unsigned extra);
/* The next read delivers only this many bytes and then times out. */
FAKEBUS_EXPORT void fakebus_cut_next_read(unsigned bytes);
/* A measurement started with ":INIT" and "*OPC" completes after this many service-request polls
 * (0: at once, the default; negative: never). */
FAKEBUS_EXPORT void fakebus_complete_after_polls(int polls);
/* The journal, one call a line; returns its full length (the copy is cut to size - 1 and terminated). */
FAKEBUS_EXPORT unsigned fakebus_journal(char* buffer, unsigned size);

#ifdef __cplusplus
}
#endif
