// Every windows test program links this: a crash on any thread ends the program at once with the exception's
// code, so the test counts as failed. Under Wine an unhandled exception would otherwise start the debugger,
// which ends the program with exit code 0, and the crash would pass as success.
#include <windows.h>

#include <cstdio>

namespace {

LONG WINAPI ReportAndEnd(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    std::fprintf(stderr, "\ncrash: exception 0x%08lx at %p on thread %lu\n",
                 static_cast<unsigned long>(record->ExceptionCode), record->ExceptionAddress,
                 static_cast<unsigned long>(::GetCurrentThreadId()));
    std::fflush(stdout);
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), record->ExceptionCode ? record->ExceptionCode : 1);
    return EXCEPTION_EXECUTE_HANDLER;
}

const bool installed = [] {
    ::SetUnhandledExceptionFilter(&ReportAndEnd);
    return true;
}();

}
