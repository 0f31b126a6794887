// A full logger memory collected from tessel-sim at 115200 baud, and chart files of a year of
// readings written and read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ArquivoDtv.h"
#include "Exportacao.h"
#include "Mensagem.h"
#include "Simulador.h"
#include "device/Logger.h"

namespace {

using namespace dativa;

void Nada(ComlinkaJanela*, uint32_t, uintptr_t, uintptr_t) {}

// 20001 words written: the start mark and 19999 samples, in a memory of 20004 words.
void BM_ColetaMemoriaCheia(benchmark::State& state) {
    teste::PastaTemporaria pasta;
    nlohmann::json memoria = {{"data", std::vector<int>{0x8BEB, 0xC200}},
                              {"write_position", 20001},
                              {"circular", false},
                              {"wrapped", false}};
    for (int i = 0; i < 19999; ++i)
        memoria["data"].push_back(1000 + i % 5000);
    std::ofstream(pasta / "logger.json")
        << nlohmann::json{{"memory_words", 20004}, {"memory", memoria}}.dump();
    teste::Simulador sim({"--state", pasta / "logger.json"});
    ComlinkaJanela janela{Nada};
    TDatalogger logger;
    if (!logger.AbreComunicacao(sim.Caminho(), &janela) || !logger.LeConfiguracao()) {
        state.SkipWithError("no logger");
        return;
    }
    uint32_t palavras = 0, blocos = 0;
    for (auto _ : state) {
        if (!logger.ColetaAquisicoes()) {
            state.SkipWithError("collection failed");
            return;
        }
        palavras = logger.NumeroAquisicoes;
        blocos = logger.BlocosLidos;
    }
    // What the line carries: 10 + 2 bytes of each request and the answers' frames, 10 bits a
    // byte at 115200 baud.
    const double bytes = blocos * 12.0 + 511 + (blocos - 1) * 7.0 + (palavras * 2.0 - 500);
    state.counters["words"] = palavras;
    state.counters["blocks"] = blocos;
    state.counters["line_floor_s"] = bytes / 11520.0;
}
BENCHMARK(BM_ColetaMemoriaCheia)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

COLETA UmAnoDeLeituras() {
    COLETA c;
    c.NumCanais = 1;
    c.TipoCanal1 = 0;
    c.Intervalo = 480;  // 65536 readings of 8 minutes: a year
    c.CasasDecimais1 = 2;
    c.Titulo = "TANQUE 3";
    c.Unidade1 = c.Unidade2 = "ºC";
    const DataHora inicio = CodificaData(2005, 1, 1);
    for (int i = 0; i < 65536; ++i)
        c.Leituras.push_back({(i % 5000) / 100.0, 0, inicio + i * 480 / 86400.0});
    c.NumLeituras = static_cast<int32_t>(c.Leituras.size());
    c.DataInicial = c.Leituras.front().Momento;
    c.DataFinal = c.Leituras.back().Momento;
    return c;
}

void BM_GravaDtv(benchmark::State& state) {
    teste::PastaTemporaria pasta;
    const COLETA c = UmAnoDeLeituras();
    for (auto _ : state)
        if (!GravaArquivoDtv(c, pasta / "ano.dtv")) state.SkipWithError("write failed");
}
BENCHMARK(BM_GravaDtv)->Unit(benchmark::kMillisecond);

void BM_LeDtv(benchmark::State& state) {
    teste::PastaTemporaria pasta;
    GravaArquivoDtv(UmAnoDeLeituras(), pasta / "ano.dtv");
    for (auto _ : state) {
        auto c = LeArquivoDtv(pasta / "ano.dtv");
        if (!c || c->Leituras.size() != 65536) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_LeDtv)->Unit(benchmark::kMillisecond);

void BM_ExportaTexto(benchmark::State& state) {
    teste::PastaTemporaria pasta;
    const COLETA c = UmAnoDeLeituras();
    for (auto _ : state)
        if (!GravaArquivoExportar(c, pasta / "ano.txt", 1, c.Leituras.size()))
            state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportaTexto)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
