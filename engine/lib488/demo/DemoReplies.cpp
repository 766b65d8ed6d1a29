/*
 * Answers the counter's queries through a table that pairs each short-form header with a function.
 * Identification and status queries return fixed texts, while the two fetch queries read the
 * settings on each call and choose between the bench's signal and the signal model. The block
 * fetch looks for a totalize before either. Values drawn from the model move its sequence on, so a
 * repeated fetch gives the next samples.
 */
#include "engine/lib488/demo/DemoReplies.h"

#include "engine/lib488/TextUtil.h"
#include "engine/lib488/demo/DemoIdentity.h"
#include "engine/lib488/demo/DemoRepetitive.h"
#include "engine/lib488/demo/DemoSampleBlock.h"
#include "engine/lib488/demo/DemoTie.h"
#include "engine/lib488/demo/DemoWaveform.h"
#include "framework/core/NumberText.h"

#include <algorithm>

namespace {

std::optional<std::string> Text(const char* text) { return std::string(text); }

bool PackedFormat(const CDemoCounter& counter)
{
    const std::string format = lib488::ToLowerAscii(counter.Setting("form"));
    return format == "pack" || format == "real";
}

// One measurement: a definite-length block in the packed or real formats, a decimal number otherwise.
std::optional<std::string> Measurement(CDemoCounter& counter, const DemoProgramUnit&, size_t)
{
    const DemoFunction function = counter.Function();
    const double value = CDemoBench::Answers(function)
                             ? counter.Bench().Single(function, CDemoBench::GateOf(counter.Setting("acq:aper")))
                             : DemoArmedValue(counter, counter.Model().Next(function, NextDemoTimeStamp()));
    return PackedFormat(counter) ? PackedValueBlock(value) : numtext::FormatG(value, 12);
}

// The number of samples a block fetch asks for: a count, or "MAX" for the block size set with
// ":FORMat:SMAX" (as many as fit when none is set).
std::optional<size_t> RequestedRecords(const CDemoCounter& counter, const std::string& parameter)
{
    int64_t count = 0;
    // A prefix test, so "MAX" and "MAXimum" both select the block size set.
    if (lib488::ToLowerAscii(parameter).rfind("max", 0) == 0) {
        if (!counter.HasSetting("form:smax")) return kDemoMaxBlockRecords;
        if (!numtext::ParseInt64(counter.Setting("form:smax"), count)) return std::nullopt;
    } else if (!numtext::ParseWholeInt64(parameter, count)) {
        return std::nullopt;
    }
    // Zero and negative counts get no reply; cast to size_t, a negative one would become a huge
    // count.
    if (count < 1) return std::nullopt;
    return static_cast<size_t>(count);
}

std::optional<std::string> SampleBlock(CDemoCounter& counter, const DemoProgramUnit& query, size_t capacity)
{
    const std::optional<size_t> requested = RequestedRecords(counter, query.parameters);
    if (!requested) return std::nullopt;
    // The limits apply before records are counted off the measurement, so no more are taken than
    // the reply can carry: 500000 wanted at a capacity of 1606 bytes asks for 100, since 6 header
    // bytes and 1600 data bytes fill it.
    const size_t count =
        counter.TakeMeasuredRecords(std::min({*requested, kDemoMaxBlockRecords, DemoRecordsFitting(capacity)}));
    // DemoFunction has no value for a totalize, so the setting is tested for it before Function()
    // is used.
    if (IsDemoTotalize(counter)) return BuildDemoTieBlock(count, counter);
    const DemoFunction function = counter.Function();
    if (CDemoBench::Answers(function))
        return counter.Bench().Block(count, function, CDemoBench::GateOf(counter.Setting("acq:aper")));
    return BuildDemoSampleBlock(count, counter.Model(), function);
}

}

const std::vector<DemoReplyRule>& DemoReplyRules()
{
    // Built once, on the first call; the lambdas must stay without captures to convert to a rule's
    // plain function pointer.
    static const std::vector<DemoReplyRule> rules = {
        {"*idn", [](CDemoCounter&, const DemoProgramUnit&, size_t) { return Text(kDemoIdentification); }},
        {"*opt", [](CDemoCounter&, const DemoProgramUnit&, size_t) { return Text("Standard, 0, 0"); }},
        {"*esr", [](CDemoCounter&, const DemoProgramUnit&, size_t) { return Text("1"); }},
        {"*stb", [](CDemoCounter&, const DemoProgramUnit&, size_t) { return Text("0"); }},
        {"syst:err", [](CDemoCounter&, const DemoProgramUnit&, size_t) { return Text("0"); }},
        {"read", DemoWaveformReading},
        {"fetc", Measurement},
        {"fetc:arr", SampleBlock},
    };
    return rules;
}
