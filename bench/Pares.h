// A figure judged against its bare baseline: the program's way and the baseline's way run in
// turns in one process, each turn timed in CPU time (the machine may be shared), which of the
// two goes first alternating. The counters give both medians and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace dativa::bancada {

inline double TempoCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename F>
double Cronometra(F& f) {
    const double antes = TempoCpu();
    f();
    return TempoCpu() - antes;
}

inline double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    const auto meio = v.begin() + static_cast<long>(v.size() / 2);
    std::nth_element(v.begin(), meio, v.end());
    return *meio;
}

// Two measures taken in turns, each giving seconds: medians in milliseconds (microseconds with
// `escala` 1e6) and the ratio program/baseline. A measure below zero failed and ends the run.
template <typename Programa, typename Base>
void ComparaMedidas(benchmark::State& estado, Programa programa, Base base, double escala = 1e3) {
    std::vector<double> tempoPrograma, tempoBase;
    bool programaPrimeiro = true;
    for (auto _ : estado) {
        double p = 0, b = 0;
        if (programaPrimeiro) {
            p = programa();
            b = base();
        } else {
            b = base();
            p = programa();
        }
        if (p < 0 || b < 0) {
            estado.SkipWithError("a measure failed");
            return;
        }
        tempoPrograma.push_back(p);
        tempoBase.push_back(b);
        programaPrimeiro = !programaPrimeiro;
    }
    const double p = Mediana(tempoPrograma), b = Mediana(tempoBase);
    estado.counters["programa"] = p * escala;
    estado.counters["base"] = b * escala;
    estado.counters["razao"] = b > 0 ? p / b : 0;
}

// The CPU time of two ways to the same result, compared as ComparaMedidas does.
template <typename Programa, typename Base>
void ComparaComBase(benchmark::State& estado, Programa programa, Base base, double escala = 1e3) {
    ComparaMedidas(
        estado, [&] { return Cronometra(programa); }, [&] { return Cronometra(base); }, escala);
}

}  // namespace dativa::bancada
