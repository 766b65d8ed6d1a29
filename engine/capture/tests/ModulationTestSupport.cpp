/*
 * Feeds the mode tests with a counter whose replies are computed on demand. The definitions become
 * a parameter document for one mode, and SetUp registers handlers for the numbered block fetch,
 * the streamed fetch and the single reading. Both block fetches draw their records one by one from
 * the shared signal, so each block continues where the last one ended. The handlers look up
 * signal, single and blockReply at every call, which lets a test replace them after SetUp. The
 * malformed replies at the end have the signature of blockReply and can be assigned to it.
 */
#include "engine/capture/tests/ModulationTestSupport.h"

#include <cmath>
#include <numbers>

#include "engine/data/IData.h"
#include "engine/lib488/demo/DemoSampleBlock.h"
#include "engine/capturesettings/CaptureSettings.h"


// The values of id1701 to id1704 agree with each other: 1.1e7 and 9e6 have their middle at 1e7 and
// lie 2e6 apart. Keep this when one of them changes.
const char* const kMdaDefinitions =
    "<id1 type='3' val='Frequency BtB' enum='Frequency BtB' scpi_enum='FREQ:BTB'/>"
    "<id2 type='4' scpi=':ACQ:APER' val='4e-05' min='2e-08' max='1000' unit='s'/>"
    "<id4 type='4' val='4e-06' min='4e-06' max='1000' unit='s'/>"
    "<id6 type='3' val='A' enum='A|B'/>"
    "<id1301 type='4' val='0.01' min='0.0001' max='100' unit='s'/>"
    "<id1302 type='3' val='Auto' enum='Auto|Manual'/>"
    "<id1303 type='4' val='1e+07' min='0' max='1e+10' unit='Hz'/>"
    "<id1304 type='3' val='Off' enum='Off|On'/>"
    "<id1305 type='3' val='Positive' enum='Positive|Negative'/>"
    "<id1306 type='3' val='Off' enum='Off|On'/>"
    "<id1307 type='3' val='History' enum='History|Single trace'/>"
    "<id1700 type='3' val='Off' enum='Off|On'/>"
    "<id1701 type='4' val='1.1e+07' min='-1e+10' max='1e+10' unit='Hz'/>"
    "<id1702 type='4' val='9e+06' min='-1e+10' max='1e+10' unit='Hz'/>"
    "<id1703 type='4' val='1e+07' min='-1e+10' max='1e+10' unit='Hz'/>"
    "<id1704 type='4' val='2e+06' min='0' max='2e+10' unit='Hz'/>"
    "<id1705 type='4' val='200000' min='0' max='2e+09' unit='Hz'/>";
const char* const kFmDefinitions =
    "<id1 type='3' val='Frequency BtB' enum='Frequency BtB|Frequency' scpi_enum='FREQ:BTB|FREQ'/>"
    "<id6 type='3' val='A' enum='A|B'/>";
// The same text as above, not a copy: an edit to one changes both modes.
const char* const kFskDefinitions = kFmDefinitions;
// Unlike the definitions above, plain Frequency is the preset here and comes first in the enum.
const char* const kBurstDefinitions =
    "<id1 type='3' val='Frequency' enum='Frequency|Frequency BtB' scpi_enum='FREQ|FREQ:BTB'/>"
    "<id2 type='4' scpi=':ACQ:APER' val='2e-05' min='2e-08' max='1000' unit='s'/>"
    "<id6 type='3' val='A' enum='A|B'/>"
    "<id1205 type='2' val='1000' min='1' max='3800000'/>"
    "<id1401 type='3' val='On' enum='Off|On'/>"
    "<id1402 type='4' val='0.0001' min='1e-08' max='10' unit='s'/>"
    "<id1403 type='3' val='On' enum='Off|On'/>"
    "<id1404 type='4' val='2e-05' min='2e-08' max='1000' unit='s'/>";

// The parameters go in unescaped, so they must be well-formed XML, and the element must be a valid
// XML name because it forms both the opening and the closing tag.
std::string ModulationSequence::ModeDefinitions(const char* element, const char* parameters)
{
    return std::string("<?xml version='1.0' encoding='windows-1251' standalone='yes'?>\n<Parameters><ZK-941><") +
           element + ">" + parameters + "</" + element +
           "><Common><id101 type='4' scpi=':INP1:LEV' val='0.25' min='-5' max='5' unit='V'/></Common>"
           "</ZK-941></Parameters>\n";
}

void ModulationSequence::SetUp()
{
    ScriptedModeTest::SetUp();
    // One period of 1/25 s holds 0.04 / 40e-6 = 1000 readings, which swing between 9.9e6 and
    // 1.01e7.
    signal = SineSignal(1e5, 25, 40e-6);
    counter.Reply(":FETCH:ARR? ", [this](const std::string& command) -> std::optional<std::string> {
        // The prefix with its trailing space is 12 characters long, so ":FETCH:ARR? 500" leaves
        // "500". Text without leading digits would make stoul throw.
        const size_t count = std::stoul(command.substr(12));
        return blockReply ? blockReply(count) : NextBlock(count);
    });
    counter.Reply(":FETCh:ARR? MAX", [this](const std::string&) -> std::optional<std::string> {
        if (streamLeft == 0)
            streamLeft = streamRefill;
        // A stream of 10000 readings comes as 6399 and then 3601. The next fetch starts over with
        // streamRefill, or gives a block of no records when that is 0.
        const size_t records = std::min<size_t>(streamLeft, 6399);
        streamLeft -= records;
        return blockReply ? blockReply(records) : NextBlock(records);
    });
    counter.Reply(":FETCh?", [this](const std::string&) { return single(); });
}

std::string ModulationSequence::NextBlock(size_t count)
{
    // The header announces the length in bytes, so the loop must append exactly count records.
    std::string block = DefiniteBlockHeader(count * kDemoRecordSize);
    for (size_t i = 0; i < count; ++i) {
        const ScriptedReading reading = signal();
        AppendPackedRecord(block, reading.value, reading.stampPs);
    }
    return block;
}

std::function<ScriptedReading()> SineSignal(double amplitude, double rateHz, double intervalS)
{
    // The lambda owns its counter, so a copy of the function counts on independently. Time is i
    // times the interval, not a running sum, which keeps rounding errors from adding up: reading 1
    // is at 4e-5 s, stamped 40000000 ps, for an interval of 40 µs.
    return [amplitude, rateHz, intervalS, i = int64_t{0}]() mutable {
        const double t = static_cast<double>(i++) * intervalS;
        return ScriptedReading{1e7 + amplitude * std::sin(2 * std::numbers::pi * rateHz * t),
                               std::llround(t * 1e12)};
    };
}

const std::vector<HostileReply>& HostileBlockReplies()
{
    static const std::vector<HostileReply> replies = {
        {"Empty", [](size_t) { return std::optional<std::string>(""); }},
        {"NoReply", [](size_t) { return std::optional<std::string>(); }},
        {"Garbage", [](size_t) { return std::optional<std::string>("Standard, 0, 0 and then some"); }},
        {"HeaderOnly", [](size_t) { return std::optional<std::string>("#3160"); }},
        {"LyingLength",
         [](size_t count) {
             // The header promises a million bytes; one record and a half follow.
             if (count == 0)
                 return std::optional<std::string>("");
             // The 7 says that seven digits of length follow.
             std::string block = "#71000000";
             AppendPackedRecord(block, 1e7, 0);
             return std::optional<std::string>(block + std::string(8, '\x7f'));
         }},
        {"NotFinite",
         [](size_t count) {
             std::string block = DefiniteBlockHeader(count * kDemoRecordSize);
             // Header and length are right here; only the values are bad, infinity at even
             // positions and NaN at odd ones.
             for (size_t i = 0; i < count; ++i)
                 AppendPackedRecord(block, i % 2 ? std::nan("") : HUGE_VAL, static_cast<int64_t>(i) * 1000);
             return std::optional<std::string>(block);
         }},
    };
    return replies;
}
