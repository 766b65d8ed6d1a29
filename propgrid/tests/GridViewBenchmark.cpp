// The grid's layout costs what one screen holds, however many rows the grid has; expanding or collapsing every
// category costs in proportion to the rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "propgrid/core/GridView.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueFactories.h"

namespace {

struct Fixture {
    explicit Fixture(int rows)
    {
        gx::FactoryRegistry::RegisterBuiltIns();
        grid.SetLineHeight(20);
        grid.SetClientSize(400, 500);
        for (int r = 0; r < rows; r += 10) {
            categories.push_back(grid.AddRootCategory(r, L"Category", -1));
            for (int p = 1; p < 10 && r + p < rows; ++p)
                grid.AddPropertyUnderCategory(categories.back(), r + p, L"Property", TGXPropertyValue::INT, nullptr, L"");
        }
        grid.RefreshLayout();
        grid.VScroll(gx::kScrollThumbTrack, grid.GetVisibleLineCount() / 2);
    }
    ~Fixture() { gx::FactoryRegistry::ReleaseBuiltIns(); }
    gx::GridView grid;
    std::vector<TGXDeepIterator> categories;
};

// One page down and back up, each time laying out the screen the paint handler draws.
void BM_PaintAndScrollOnePage(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    size_t drawn = 0;
    for (auto _ : state) {
        f.grid.VScroll(gx::kScrollPageDown, 0);
        drawn += f.grid.ScreenRows().size();
        f.grid.VScroll(gx::kScrollPageUp, 0);
        drawn += f.grid.ScreenRows().size();
    }
    benchmark::DoNotOptimize(drawn);
}
BENCHMARK(BM_PaintAndScrollOnePage)->Arg(100)->Arg(10000);

void BM_CollapseAndExpandAll(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (bool expand : {false, true}) {
            f.grid.LockRefresh();
            for (TGXDeepIterator& category : f.categories)
                f.grid.ExpandCategory(category, expand);
            f.grid.UnlockRefresh();
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CollapseAndExpandAll)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

}

BENCHMARK_MAIN();
