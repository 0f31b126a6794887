// The library's tick and a full download, both against tessel-sim on a pseudo-terminal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "Comlinka.h"
#include "Simulador.h"

namespace {

using Relogio = std::chrono::steady_clock;
using namespace std::chrono_literals;

void Nada(ComlinkaJanela*, uint32_t, uintptr_t, uintptr_t) {}
ComlinkaJanela janela{Nada};

// 'J': read 250 words of the acquisition memory from `palavra` on.
uint8_t PedeBloco(uint16_t palavra) {
    static uint8_t q[16];
    const uint8_t pedido[] = {
        0,  0, 0, 0, 'J', static_cast<uint8_t>(palavra >> 8), static_cast<uint8_t>(palavra & 0xFF),
        250};
    std::copy(std::begin(pedido), std::end(pedido), q);
    return bSendMessage(q, 8, 0);
}

// One Run() measured while downloads keep the engines busy; the host drives the tick.
void BM_Run(benchmark::State& state) {
    teste::PastaTemporaria pasta;
    teste::Simulador sim({"--state", pasta / "logger.json"});
    if (bInitNetwork(&janela, sim.Caminho().c_str(), 4, 250, 0, COMLINKA_SEM_TIMER) != 0) {
        state.SkipWithError("bInitNetwork failed");
        return;
    }
    std::vector<double> us;
    uint8_t resposta[COMLINKA_MAX_FRAME];
    uint16_t n;
    uint16_t palavra = 0;
    for (auto _ : state) {
        us.clear();
        auto prazo = Relogio::now();
        PedeBloco(palavra);
        for (int tick = 0; tick < 600; ++tick) {  // six seconds of ticks
            prazo += 10ms;
            std::this_thread::sleep_until(prazo);
            const auto t0 = Relogio::now();
            Run();
            us.push_back(std::chrono::duration<double, std::micro>(Relogio::now() - t0).count());
            if (bReceiveMessage(resposta, &n) != ANSWER_BUSY) PedeBloco(palavra += 250);
        }
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
    state.counters["blocks"] = palavra / 250;
    // End the session: the engine ends it from a tick, so keep ticking from another thread.
    std::atomic<bool> fim{false};
    std::thread ticks([&] {
        while (!fim) {
            Run();
            std::this_thread::sleep_for(10ms);
        }
    });
    bEndNetwork();
    fim = true;
    ticks.join();
}
BENCHMARK(BM_Run)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 81 blocks of 250 words at 115200 baud with the tick thread on, as a collection does. The floor
// is what no client of this line can beat: each request and answer at the line speed (10 bits
// a byte), the 30 ms of silence that ends an answer and one tick to notice it.
void BM_Download(benchmark::State& state) {
    teste::PastaTemporaria pasta;
    teste::Simulador sim({"--state", pasta / "logger.json"});
    if (bInitNetwork(&janela, sim.Caminho().c_str(), 4, 250, 0, 0) != 0) {
        state.SkipWithError("bInitNetwork failed");
        return;
    }
    uint8_t resposta[COMLINKA_MAX_FRAME];
    uint16_t n = 0;
    auto espera = [&] {
        uint8_t s;
        while ((s = bReceiveMessage(resposta, &n)) == ANSWER_BUSY)
            std::this_thread::sleep_for(2ms);
        return s;
    };
    PedeBloco(0);  // connection set-up, not part of the download
    espera();
    double bytes = 0;
    double piso = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        for (uint16_t b = 0; b < 81; ++b) {
            PedeBloco(static_cast<uint16_t>(b * 250));
            if (espera() != ANSWER_READY) {
                state.SkipWithError("block failed");
                break;
            }
            bytes += n;
            piso += (10.0 + n) * 10.0 / 115200.0 + 0.030 + 0.010;
        }
        state.SetIterationTime(std::chrono::duration<double>(Relogio::now() - t0).count());
    }
    state.counters["bytes_per_s"] = benchmark::Counter(bytes, benchmark::Counter::kIsRate);
    state.counters["line_bytes_per_s"] = 11520;
    state.counters["floor_s"] = piso / static_cast<double>(state.iterations());
    state.counters["vs_floor"] =
        benchmark::Counter(piso, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    bEndNetwork();
}
BENCHMARK(BM_Download)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
