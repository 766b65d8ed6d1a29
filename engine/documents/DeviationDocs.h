#pragma once
// The Allan-deviation family: one point (tau, deviation) per averaging factor, from phase data or from
// frequency data (a source whose y unit is "Hz"; the result is then relative to the mean frequency). The
// factors follow the global settings "ExactCalculationLimit" and "StepDensity", read when the calculation
// starts. A range too short for the statistic gives a message and no points.
#include "engine/analysis/DeviationCurve.h"
#include "engine/analysis/ResultNames.h"
#include "engine/documents/CDocCalc.h"

class CDevDoc : public CDocCalc {
public:
    bool Calculate(IData* source) override;
    void SetResultNames(IData* source) override;

protected:
    CDevDoc(const CString& typeName, int docType, analysis::DeviationKind kind, analysis::Analysis names);
    void ReadSettings() override;

private:
    const analysis::DeviationKind m_kind;
    const analysis::Analysis m_names;
    analysis::DeviationSettings m_settings;
};

// Non-overlapped Allan deviation.
class CAdevDoc : public CDevDoc {
public:
    CAdevDoc();

protected:
    CAdevDoc(const CString& typeName, int docType, analysis::DeviationKind kind, analysis::Analysis names);
};

// Fully overlapped Allan deviation.
class CAdevOverlappedDoc : public CAdevDoc {
public:
    CAdevOverlappedDoc();
};

class CMadevDoc : public CDevDoc {
public:
    CMadevDoc();
};

// Time deviation, tau x MDEV / sqrt(3), a time: also computed from frequency data.
class CTdevDoc : public CDevDoc {
public:
    CTdevDoc();
};
