// Moving a traverse in the book window's list: MoveFieldTraverse of the
// last traverse to the top of the large book of large_book.h (1,000
// traverses, each begin point linked to the end point of the one before,
// so the move is refused and the order put back), against one pass over
// every reference of the book with a table of the points' traverses built
// for it (within 3 times).

#include <benchmark/benchmark.h>

#include "editor/window/geodesy_adapter.h"
#include "editor/window/geodesy_book_form.h"
#include "large_book.h"
#include "offscreen_application.h"
#include "platform/system/application.h"
#include "platform/forms/modal_responder.h"
#include "platform/system/registry.h"
#include "survey/survey_point.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unordered_map>

namespace {

constexpr int Traverses = 1000;

void BM_MoveLastTraverseToTop(benchmark::State& state)
{
    EnsureApplication();
    large_book::TScratchFolder folder;
    SetRegistryFileOverride(TRegistryHive::CurrentUser, folder.File("user.ini"));
    SetRegistryFileOverride(TRegistryHive::LocalMachine, folder.File("machine.ini"));
    // The refusal's message is answered at once.
    const TModalResponder previous = SetModalResponder([](const TModalRequest&) { return TModalAnswer{mrOk, {}}; });
    auto adapter = std::make_shared<TGeodesyAdapter>();
    adapter->OpenEditor(large_book::BuildBook(Traverses), false, false, true);
    TGeodesyBookForm& form = *GeodesyBookForm;
    form.SetActiveFieldTraverse(form.GeodesyBook->GetFieldTraverse(Traverses - 1));
    for (auto _ : state)
        form.MoveFieldTraverse(0);
    state.counters["last"] = form.GeodesyBook->IndexOfFieldTraverse(form.GetActiveFieldTraverse());
    form.GeodesyBook->SetModified(false);
    delete &form;
    adapter.reset();
    SetModalResponder(previous);
}
BENCHMARK(BM_MoveLastTraverseToTop)->Unit(benchmark::kMillisecond);

// The links of the special points and stations and the surveys' stations,
// each looked up in the table of the points' traverses.
void BM_ReferencePass(benchmark::State& state)
{
    const auto book = large_book::BuildBook(Traverses);
    for (auto _ : state) {
        std::unordered_map<const TCustomGeoPoint*, int> owner;
        for (int i = 0; i < Traverses; ++i)
            book->GetFieldTraverse(i)->ForEachPoint([&](TCustomGeoPoint* p) { owner.emplace(p, i); });
        int violations = 0;
        for (int i = 0; i < Traverses; ++i) {
            const TFieldTraverse& t = *book->GetFieldTraverse(i);
            auto check = [&](const TCustomGeoPoint* p) {
                if (const auto found = owner.find(p); p && found != owner.end() && found->second > i)
                    ++violations;
            };
            for (const auto* p : {t.AimingBeginPoint.get(), t.BeginPoint.get(), t.EndPoint.get(), t.AimingEndPoint.get()})
                check(p->GetLinkedPoint());
            for (const auto& s : t.Stations)
                check(s->GetLinkedPoint());
            for (const auto& survey : t.Surveys) {
                check(survey->GetFromStation());
                check(survey->AimingStation);
            }
        }
        benchmark::DoNotOptimize(violations);
    }
}
BENCHMARK(BM_ReferencePass)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
