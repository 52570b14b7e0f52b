// What scrolling a list costs as it grows: only the cells in view exist, so a long list costs what a short one does.
//
// ratio: scrolling a list of 10,000 rows against one of 100 = ScrollList/10000 / ScrollList/100 <= 1.2
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/view/App.h"

namespace engine {
namespace {

constexpr float kRow = 40;

/// Rows of a picture and a number, made from reused cells.
struct Rows : TableViewDataSource {
    int count;
    Ref<Texture> picture;

    explicit Rows(int count) : count(count) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 90, 140, 200, 255));
        picture = make<Texture>(surface);
    }

    int numberOfCellsInTableView(TableView&) override { return count; }
    Size tableCellSizeForIndex(TableView&, int) override { return {300, kRow}; }
    Ref<TableViewCell> tableCellAtIndex(TableView& table, int index) override {
        Ref<TableViewCell> cell = table.dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->addChild(Sprite::createWithTexture(picture))->setPosition(20, kRow / 2);
            cell->addChild(Label::create("", "Helvetica", 14), 0, 1)->setPosition(60, 12);
        }
        cell->childByTag<Label>(1)->setString(fmt::format("第{}名", index % 100));
        return cell;
    }
};

/// Each iteration moves the list on by a few points and runs a whole frame: cells, layout and drawing. Both lengths
/// scroll over the same stretch, which the shorter list holds.
void ScrollList(benchmark::State& state) {
    Headless app;
    Rows rows(static_cast<int>(state.range(0)));
    auto scene = make<Scene>();
    auto table = scene->addChild(TableView::create(&rows, {300, 440}));
    table->setPosition(10, 20);
    table->reloadData();
    director().pushScene(scene);
    app.step();

    const float stretch = 100 * kRow - 440;
    float moved = 0;
    for (auto _ : state) {
        moved = moved + 13 > stretch ? 0 : moved + 13;
        table->setContentOffset({0, -moved});
        app.step();
    }
    state.counters["cells"] = static_cast<double>(table->container()->children().size());
    director().shutDown();
}
BENCHMARK(ScrollList)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
