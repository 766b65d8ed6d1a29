// A library with one entry point, loaded by the tests of the dynamic-library loader.
#ifdef _WIN32
#define ZL_EXPORT extern "C" __declspec(dllexport)
#else
#define ZL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

ZL_EXPORT int ZlOsTestAnswer()
{
    return 42;
}
