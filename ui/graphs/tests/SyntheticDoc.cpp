/*
 * Fills test series by calling a function for every sample index, and deletes them with the
 * document, whose list holds them as plain pointers.
 */
#include "ui/graphs/tests/SyntheticDoc.h"

SyntheticDoc::~SyntheticDoc()
{
    for (IData* series : m_list)
        delete series;
}

CData_DoubleTS& SyntheticDoc::AddSeries(const std::string& name, unsigned count, double step,
                                        const std::function<double(unsigned)>& y, const std::string& unitX,
                                        const std::string& unitY)
{
    auto* series = new CData_DoubleTS;
    series->SetName(name);
    series->SetUnitX(unitX);
    series->SetUnitY(unitY);
    // Add takes y first, then x.
    for (unsigned i = 0; i < count; ++i)
        series->Add(y(i), i * step);
    m_list.push_back(series);
    return *series;
}
