/* A driver library with two entry points and a data symbol, loaded by the tests of the driver base. */
#ifdef _WIN32
#define EXPORT __declspec(dllexport)
#else
#define EXPORT __attribute__((visibility("default")))
#endif

EXPORT int test_driver_status = 0x2100;

EXPORT int TestDriverOpen(int board) { return board + 1; }

EXPORT int TestDriverClose(int board) { return board; }
