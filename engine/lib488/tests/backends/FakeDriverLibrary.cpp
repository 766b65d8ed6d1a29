/*
 * Loads a fake driver library and steers it through its exported control functions, each looked up
 * by name at the moment it is called. The constructor resets the fake, so instruments and faults
 * have to be set after it. The bus and its call journal live in the library, not in this object,
 * which keeps only a mark of how many journal lines to hide. Reading the journal fetches the whole
 * text, splits it and drops the lines before that mark.
 */
#include "engine/lib488/tests/backends/FakeDriverLibrary.h"

#include "engine/lib488/tests/fakebus/FakeBusControl.h"
#include "engine/lib488/TextUtil.h"
#include "engine/os/Files.h"

#include <gtest/gtest.h>

std::string FakeDriverFolder()
{
    // The back ends' test program sits among the fakes; any other finds them in its subfolder.
    const std::string subfolder = os::ProgramFolder() + "fakebus" + os::PathSeparator();
    return os::DirectoryExists(subfolder) ? subfolder : os::ProgramFolder();
}

std::string CounterIdentification(int serial) { return "KORVALIS, ZK-941, " + std::to_string(serial) + ", v1.02"; }

FakeDriverLibrary::FakeDriverLibrary(const std::string& fileName, const std::string& subfolder)
    : m_path(FakeDriverFolder() + (subfolder == "." ? "" : subfolder + os::PathSeparator()) + fileName)
{
    // A failed expectation does not leave the constructor, so the reset below still needs its own
    // check.
    EXPECT_TRUE(m_library.Load(m_path)) << m_path;
    if (m_library.IsLoaded()) Control<decltype(&fakebus_reset)>("fakebus_reset")();
}

// F is taken from the control function's declaration with decltype, so a changed signature reaches
// each call without a cast to correct.
template <typename F>
F FakeDriverLibrary::Control(const char* name) const
{
    F function = m_library.Function<F>(name);
    if (!function) ADD_FAILURE() << name << " missing in " << m_path;
    return function;
}

void FakeDriverLibrary::AddInstrument(const std::string& address, const char* identification)
{
    Control<decltype(&fakebus_add_instrument)>("fakebus_add_instrument")(address.c_str(), identification);
}

void FakeDriverLibrary::Fail(const std::string& entry, int status, int times)
{
    Control<decltype(&fakebus_fail)>("fakebus_fail")(entry.c_str(), status, times);
}

void FakeDriverLibrary::OverstateNextCount(unsigned extra)
{
    Control<decltype(&fakebus_overstate_next_count)>("fakebus_overstate_next_count")(extra);
}

void FakeDriverLibrary::CutNextRead(unsigned bytes)
{
    Control<decltype(&fakebus_cut_next_read)>("fakebus_cut_next_read")(bytes);
}

void FakeDriverLibrary::CompleteAfterPolls(int polls)
{
    Control<decltype(&fakebus_complete_after_polls)>("fakebus_complete_after_polls")(polls);
}

std::vector<std::string> FakeDriverLibrary::Journal() const
{
    const auto journal = Control<decltype(&fakebus_journal)>("fakebus_journal");
    // Called with no buffer, the fake returns the length it needs. One byte is added for the
    // terminator, and the resize after the second call removes it again.
    std::string text(journal(nullptr, 0) + 1, '\0');
    text.resize(journal(text.data(), static_cast<unsigned>(text.size())));
    std::vector<std::string> lines = lib488::SplitText(text, '\n');
    lines.pop_back();  // after the last line end
    // The limit keeps the iterator inside the vector if the journal is shorter than the mark.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(m_forgotten, lines.size())));
    return lines;
}

std::vector<std::string> FakeDriverLibrary::Calls(const std::string& prefix) const
{
    std::vector<std::string> calls;
    for (std::string& line : Journal())
        if (line.rfind(prefix, 0) == 0) calls.push_back(std::move(line));
    return calls;
}

void FakeDriverLibrary::Forget()
{
    // Journal() returns only the lines after the mark, so their number is added: 5 hidden and 3
    // new lines make 8.
    m_forgotten += Journal().size();
}
