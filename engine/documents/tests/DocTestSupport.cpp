/*
 * Supplies documents and views that record how they are used, and builds native files byte by
 * byte. A file is put together from HeaderWithData around DataAttributes, then NativeFileBytes,
 * which joins the header in UTF-16 to a SampleBlock. Because the bytes do not come from the
 * document's own saving code, reading can be tested apart from writing.
 */
#include "engine/documents/tests/DocTestSupport.h"

#include <tinyxml.h>

#include <cstring>

#include "engine/capturesettings/CaptureSettings.h"
#include "engine/settings/XmlFile.h"

void* RecordingSeries::GetBuffer(unsigned count)
{
    requestedCounts.push_back(count);
    return CData::GetBuffer(count);
}

TestDoc::TestDoc(size_t seriesCount) : CDocBase(L"SingleShot", DocTypeSingleShot)
{
    m_bAutoDelete = false;
    for (size_t i = 0; i < seriesCount; ++i) {
        auto series = std::make_unique<RecordingSeries>();
        // A borrowed pointer, taken before the move: the document owns the series, so the pointer
        // dangles once the series is removed.
        m_series.push_back(series.get());
        AddSeries(std::move(series));
    }
}

void RecordingView::OnUpdate(IDocumentView*, LPARAM hint, void* object)
{
    hints.push_back(hint);
    objects.push_back(object);
}

std::string Utf16Bytes(const std::wstring& text)
{
    std::string bytes;
    // Low byte first, which is UTF-16 little-endian whatever the machine.
    auto unit = [&bytes](unsigned value) {
        bytes.push_back(static_cast<char>(value & 0xFF));
        bytes.push_back(static_cast<char>(value >> 8));
    };
    for (const wchar_t ch : text) {
        const auto code = static_cast<unsigned>(ch);
        // Reached only where wchar_t is wider than 16 bits. U+1F600 leaves 0xF600 and becomes D83D
        // DE00.
        if (code > 0xFFFF) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
    }
    return bytes;
}

std::string SampleBlock(const Points& points)
{
    // Each point takes 16 bytes, first then second, so point 2 starts at byte 32.
    std::string block(points.size() * 16, '\0');
    for (size_t i = 0; i < points.size(); ++i) {
        std::memcpy(&block[i * 16], &points[i].first, 8);
        std::memcpy(&block[i * 16 + 8], &points[i].second, 8);
    }
    return block;
}

std::string NativeFileBytes(const std::string& headerUtf8, const std::string& block)
{
    std::wstring wide;
    // Test headers are ASCII or UTF-8 of two-byte characters only.
    for (size_t i = 0; i < headerUtf8.size(); ++i) {
        // Unsigned, so that bytes from 0x80 do not turn negative. C2 B5 gives (2 << 6) | 0x35 =
        // 0xB5.
        const auto c = static_cast<unsigned char>(headerUtf8[i]);
        if (c >= 0xC0 && i + 1 < headerUtf8.size())
            wide.push_back(static_cast<wchar_t>(((c & 0x1F) << 6) | (headerUtf8[++i] & 0x3F)));
        else
            wide.push_back(static_cast<wchar_t>(c));
    }
    return Utf16Bytes(wide + L"\n") + block;
}

std::string HeaderWithData(const std::string& dataAttributes)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?><FileDescription>"
           "<Application Name=\"Zelvane\" Version=\"3.0.0\" /><Instrument Type=\"\" IDN=\"KORVALIS,ZK-941,1,1.0\" />"
           "<Data " + dataAttributes + " /><Settings /></FileDescription>";
}

std::string DataAttributes(const std::string& samples, const std::string& bytes)
{
    // Both counts are texts, so a test can pass ones that disagree or are not numbers.
    return "Date=\"\" Time=\"Mon Feb 07 09:23:16 2011\" MeasMode=\"0\" Function=\"Frequency\" Comment=\"\" "
           "UnitX=\"s\" UnitY=\"Hz\" Samples=\"" + samples + "\" Bytes=\"" + bytes + "\"";
}

std::unique_ptr<CCaptureSettings> SettingsFrom(const std::string& definitions)
{
    TiXmlDocument document;
    auto settings = std::make_unique<CCaptureSettings>(nullptr);
    // The added root lets several definitions be passed side by side. Text that does not parse
    // yields settings without these parameters, not null.
    if (ParseXmlText("<Settings>" + definitions + "</Settings>", document, XmlEncoding::Legacy))
        settings->CreateParametersFromXml(*document.RootElement());
    return settings;
}
