// A full logger memory collected from tessel-sim at 115200 baud, and chart files of a year of
// readings written and read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "ArquivoDjn.h"
#include "ArquivoDtv.h"
#include "BaseArquivos.h"
#include "Exportacao.h"
#include "JuncaoDeUmDia.h"
#include "Mensagem.h"
#include "Pares.h"
#include "Simulador.h"
#include "device/Logger.h"

namespace {

using namespace dativa;

void Nada(ComlinkaJanela*, uint32_t, uintptr_t, uintptr_t) {}

// 20001 words written: the start mark and 19999 samples, in a memory of 20004 words.
void BM_ColetaMemoriaCheia(benchmark::State& state) {
    teste::PastaTemporaria pasta;
    // The memory's first two words are the start mark as given; write_position 20001 counts it and
    // the 19999 samples pushed below.
    nlohmann::json memoria = {{"data", std::vector<int>{0x8BEB, 0xC200}},
                              {"write_position", 20001},
                              {"circular", false},
                              {"wrapped", false}};
    // Samples cycle through 1000..5999.
    for (int i = 0; i < 19999; ++i)
        memoria["data"].push_back(1000 + i % 5000);
    // The state file must exist before the simulator starts, as its path is passed with --state.
    std::ofstream(pasta / "logger.json")
        << nlohmann::json{{"memory_words", 20004}, {"memory", memoria}}.dump();
    teste::Simulador sim({"--state", pasta / "logger.json"});
    ComlinkaJanela janela{Nada};
    TDatalogger logger;
    // Skips when the line cannot be opened or the configuration cannot be read.
    if (!logger.AbreComunicacao(sim.Caminho(), &janela) || !logger.LeConfiguracao()) {
        state.SkipWithError("no logger");
        return;
    }
    uint32_t palavras = 0, blocos = 0;
    for (auto _ : state) {
        // Each iteration collects the whole memory; the word and block counts of the last one are
        // reported.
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
    // i * 480 stays in int: 65535 * 480 = 31 456 800.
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
    // The same path is overwritten each iteration.
    for (auto _ : state)
        if (!GravaArquivoDtv(c, pasta / "ano.dtv")) state.SkipWithError("write failed");
}
BENCHMARK(BM_GravaDtv)->Unit(benchmark::kMillisecond);

void BM_LeDtv(benchmark::State& state) {
    teste::PastaTemporaria pasta;
    GravaArquivoDtv(UmAnoDeLeituras(), pasta / "ano.dtv");
    for (auto _ : state) {
        auto c = LeArquivoDtv(pasta / "ano.dtv");
        // Skips unless all 65536 readings come back.
        if (!c || c->Leituras.size() != 65536) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_LeDtv)->Unit(benchmark::kMillisecond);

// The writer against to_chars writing the same reading lines into one buffer.
void BM_GravaDtvContraBase(benchmark::State& state) {
    const COLETA c = UmAnoDeLeituras();
    const char separador = Formato().separadorDecimal;
    auto base = [&] {
        // Values are written with their channel's decimals, at least two.
        return bancada::EscreveLeiturasBase(c.Leituras, std::max(2, c.CasasDecimais1),
                                            std::max(2, c.CasasDecimais2), separador, true);
    };
    // Before timing, the baseline must give exactly the reading lines of the program's file, so
    // both do the same work.
    if (base() != bancada::LeiturasDoDtv(TextoDtv(c))) {
        state.SkipWithError("the baseline writes other bytes");
        return;
    }
    // The program's writer is the first callable, the baseline the second.
    bancada::ComparaComBase(
        state, [&] { benchmark::DoNotOptimize(TextoDtv(c)); },
        [&] { benchmark::DoNotOptimize(base()); });
}
BENCHMARK(BM_GravaDtvContraBase)->Iterations(41)->Unit(benchmark::kMillisecond);

// The reader against from_chars reading the same reading lines.
void BM_LeDtvContraBase(benchmark::State& state) {
    const std::string bytes = TextoDtv(UmAnoDeLeituras());
    const std::string_view leituras = bancada::LeiturasDoDtv(bytes);
    std::vector<LEITURA> lidas;
    bancada::LeLeiturasBase(leituras, 65536, lidas);
    const auto doc = LeDtvTexto(bytes);
    // Each moment must match within 1e-9 of a day and each first value exactly before any timing.
    for (size_t i = 0; i < lidas.size(); ++i)
        if (!doc || lidas.size() != doc->Leituras.size() ||
            std::fabs(lidas[i].Momento - doc->Leituras[i].Momento) > 1e-9 ||
            lidas[i].Valor1 != doc->Leituras[i].Valor1) {
            state.SkipWithError("the baseline reads other readings");
            return;
        }
    bancada::ComparaComBase(
        state, [&] { benchmark::DoNotOptimize(LeDtvTexto(bytes)); },
        [&] {
            std::vector<LEITURA> novas;  // a new document's readings, as the reader's
            bancada::LeLeiturasBase(leituras, 65536, novas);
            benchmark::DoNotOptimize(novas);
        });
}
BENCHMARK(BM_LeDtvContraBase)->Iterations(41)->Unit(benchmark::kMillisecond);

// The junction's writer against to_chars writing the same reading lines of its eight entries.
void BM_GravaDjnContraBase(benchmark::State& estado) {
    Juncao juncao;
    juncao.UnidadeEsquerda = "ºC";
    juncao.UnidadeDireita = "l/h";
    // JuncaoDeUmDia gives the entries whose readings are written.
    juncao.Nodos = bancada::JuncaoDeUmDia();
    const char separador = Formato().separadorDecimal;
    auto base = [&] {
        std::string bytes;
        for (const Nodo_Juncao& n : juncao.Nodos)
            bytes += bancada::EscreveLeiturasBase(n.Leituras, 2, 2, separador, false);
        return bytes;
    };
    // Each entry's lines, in order, in the file.
    const std::string arquivo = TextoDjn(juncao);
    size_t pos = 0;
    for (const Nodo_Juncao& n : juncao.Nodos) {
        // Each search starts where the previous entry's lines were found, so the entries must
        // appear in their order.
        pos = arquivo.find(bancada::EscreveLeiturasBase(n.Leituras, 2, 2, separador, false), pos);
        if (pos == std::string::npos) {
            estado.SkipWithError("the baseline writes other bytes");
            return;
        }
    }
    bancada::ComparaComBase(
        estado, [&] { benchmark::DoNotOptimize(TextoDjn(juncao)); },
        [&] { benchmark::DoNotOptimize(base()); });
}
BENCHMARK(BM_GravaDjnContraBase)->Iterations(41)->Unit(benchmark::kMillisecond);

// The junction's reader against from_chars reading the same reading lines.
void BM_LeDjnContraBase(benchmark::State& estado) {
    Juncao juncao;
    juncao.UnidadeEsquerda = "ºC";
    juncao.Nodos = bancada::JuncaoDeUmDia();
    const std::string arquivo = TextoDjn(juncao);
    const char separador = Formato().separadorDecimal;
    std::vector<std::string_view> trechos;
    for (const Nodo_Juncao& n : juncao.Nodos) {
        const std::string linhas = bancada::EscreveLeiturasBase(n.Leituras, 2, 2, separador, false);
        // Each entry's span is cut out of the file, so the baseline reads only reading lines and
        // none of the junction's other text.
        trechos.push_back(std::string_view(arquivo).substr(arquivo.find(linhas), linhas.size()));
    }
    const auto lida = LeDjnTexto(arquivo);
    // Refused when the reader fails or finds another number of entries than were written.
    if (!lida || lida->Nodos.size() != trechos.size()) {
        estado.SkipWithError("file refused");
        return;
    }
    bancada::ComparaComBase(
        estado, [&] { benchmark::DoNotOptimize(LeDjnTexto(arquivo)); },
        [&] {
            // Each entry's readings in a vector of their own, as a junction keeps them.
            std::vector<std::vector<LEITURA>> lidas(trechos.size());
            for (size_t k = 0; k < trechos.size(); ++k)
                bancada::LeLeiturasBase(trechos[k], bancada::kLeiturasJuncao, lidas[k]);
            benchmark::DoNotOptimize(lidas);
        });
}
BENCHMARK(BM_LeDjnContraBase)->Iterations(41)->Unit(benchmark::kMillisecond);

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
