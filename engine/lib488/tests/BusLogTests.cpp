/*
 * Tests the bus log by writing to a file in a temporary folder, closing the log and comparing the
 * exact bytes found there, line ends included. Further cases check the escaping of raw data, a
 * folder that does not exist and writing from several threads at once. Each test that opens a log
 * makes its own folder, so none sees another's lines.
 */
#include "engine/lib488/BusLog.h"
#include "engine/os/Files.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using lib488::CBusLog;
using lib488::LogText;

TEST(BusLog, WritesFormattedLinesWithALineEndOnlyWhileOpen)
{
    TempFolder folder;
    CBusLog log(folder.Text());
    EXPECT_EQ(log.Path(), folder.Text() + "lib488log.txt");
    log.Line("before %d", 1);
    ASSERT_TRUE(log.Open());
    log.Line("wr: %s res: %d", "*IDN?", 0);
    log.Line("srq: %d", -1073807339);
    log.Close();
    log.Line("after");
    EXPECT_EQ(TempFolder::ReadBytes(folder.Path() / CBusLog::kFileName), "wr: *IDN? res: 0\r\nsrq: -1073807339\r\n");
}

TEST(BusLog, OpeningDiscardsTheEarlierContent)
{
    TempFolder folder;
    CBusLog log(folder.Text());
    ASSERT_TRUE(log.Open());
    log.Line("first run");
    // Opened again without a Close in between, so the second Open itself has to empty the file.
    ASSERT_TRUE(log.Open());
    log.Line("second run");
    log.Close();
    EXPECT_EQ(TempFolder::ReadBytes(folder.Path() / CBusLog::kFileName), "second run\r\n");
}

TEST(BusLog, CutsEveryLineAt1024Characters)
{
    TempFolder folder;
    CBusLog log(folder.Text());
    ASSERT_TRUE(log.Open());
    const std::string exact(1024, 'a');
    log.Line("%s", exact.c_str());
    log.Line("rd: %s", std::string(5000, 'b').c_str());
    log.Close();
    // The limit covers the text without its line end: 1024 characters pass whole, and "rd: "
    // leaves room for 1020 of the 5000.
    EXPECT_EQ(TempFolder::ReadBytes(folder.Path() / CBusLog::kFileName), exact + "\r\nrd: " + std::string(1020, 'b') + "\r\n");
}

TEST(BusLog, OpenFailsInAFolderThatDoesNotExist)
{
    TempFolder folder;
    CBusLog log(folder.Text() + "missing" + os::PathSeparator());
    EXPECT_FALSE(log.Open());
    EXPECT_FALSE(log.IsOpen());
    log.Line("nothing happens");
}

TEST(BusLog, LogTextEscapesAndBoundsDataThatNeedNotBeTerminated)
{
    struct Case {
        std::string data;
        std::string text;
    };
    // The length is given where the data holds a zero byte, which would otherwise end the string.
    const Case cases[] = {
        {"*IDN?", "*IDN?"},
        {"0\n", "0\\x0A"},
        {std::string("#18\0\x80", 5), "#18\\x00\\x80"},
        {"a\\b", "a\\x5Cb"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LogText(c.data.data(), c.data.size()), c.text);
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(LogText(unterminated, 2), "ab");
    EXPECT_EQ(LogText(nullptr, 10), "");
    // At four characters per escaped byte the full text would be 12000 long.
    EXPECT_EQ(LogText(std::string(3000, '\x01').c_str(), 3000).size(), CBusLog::kMaxLineLength);
}

TEST(BusLog, LinesFromSeveralThreadsStayWhole)
{
    TempFolder folder;
    CBusLog log(folder.Text());
    ASSERT_TRUE(log.Open());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 100; ++i) log.Line("thread %d line %03d", t, i);
        });
    for (std::thread& thread : threads) thread.join();
    log.Close();
    const std::string content = TempFolder::ReadBytes(folder.Path() / CBusLog::kFileName);
    size_t lines = 0;
    for (size_t start = 0; start < content.size(); ++lines) {
        const size_t end = content.find("\r\n", start);
        // Has to end the test: adding 2 to npos would wrap start round to 1 and the loop would not
        // finish.
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(end - start, std::string("thread 0 line 000").size());
        start = end + 2;
    }
    EXPECT_EQ(lines, 400u);
}
