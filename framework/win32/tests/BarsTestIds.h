#pragma once
// Resource and command ids of the bar and control tests.
#define IDR_TEST_TOOLBAR 200
#define ID_TEST_NEW 0xE100
#define ID_TEST_OPEN 0xE101
#define ID_TEST_SAVE 0xE103
#define ID_TEST_MODE_LIST 32831
#define ID_TEST_ABOUT 0xE140
