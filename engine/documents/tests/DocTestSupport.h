#pragma once
// What the document tests share: a measurement document as the concrete documents make it, a view that
// records what it is told, a series that records the buffers it is asked for, and native files built
// byte by byte.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/CData.h"
#include "engine/documents/CDocBase.h"
#include "framework/core/CDocument.h"

class CCaptureSettings;

// A series of doubles that keeps the count of every buffer it is asked for.
class RecordingSeries final : public CData<double, double> {
public:
    void* GetBuffer(unsigned count) override;
    bool Add(double y, double x) override { return AddSample({x, y}); }
    double GetX(unsigned index) const override { return SampleAt(index).x; }
    unsigned FindX(double x) const override { return FindStoredX(x); }
    double GetXMin() const override { return StoredXMin(); }
    double GetXMax() const override { return StoredXMax(); }

    std::vector<unsigned> requestedCounts;
};

// One series, like the measurement documents; stays alive when closed, so tests can look at it after.
class TestDoc : public CDocBase {
public:
    explicit TestDoc(size_t seriesCount = 1);

    RecordingSeries& Series(size_t index = 0) { return *m_series.at(index); }

    using CDocBase::SetCaptureSettings;
    using CDocBase::SetIdn;
    using CDocBase::SetTime;
    using CDocBase::SetVersion;

private:
    std::vector<RecordingSeries*> m_series;
};

class RecordingView : public IDocumentView {
public:
    void OnUpdate(IDocumentView* sender, LPARAM hint, void* object) override;
    void OnDocumentClosing() override { ++closings; }

    std::vector<LPARAM> hints;
    std::vector<void*> objects;
    int closings = 0;
};

using Points = std::vector<std::pair<double, double>>;  // x, y

// The text as UTF-16 little-endian units (characters above U+FFFF as pairs).
std::string Utf16Bytes(const std::wstring& text);
// The records of a data block: x then y, little-endian doubles.
std::string SampleBlock(const Points& points);
// A header line for the text (UTF-8), its line feed, then the block.
std::string NativeFileBytes(const std::string& headerUtf8, const std::string& block);
// A complete header whose "Data" element carries the given attributes text.
std::string HeaderWithData(const std::string& dataAttributes);
// The "Data" attributes of a document with the sample and byte counts as texts.
std::string DataAttributes(const std::string& samples, const std::string& bytes);

// Capture settings without counter, made from definition elements such as
// "<id2 type='4' val='0.001' min='0' max='10' unit='s'/>".
std::unique_ptr<CCaptureSettings> SettingsFrom(const std::string& definitions);
