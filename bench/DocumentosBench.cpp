// A full logger memory collected from tessel-sim at 115200 baud, and chart files of a year of
// readings written and read.
#include <benchmark/benchmark.h>

#include <cmath>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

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

// The same bytes as the readings of a chart file, from a plain formatter: snprintf of each value
// and of the civil time of each moment, into one buffer. The floor the writer is measured
// against.
std::string ReadingsSimples(const COLETA& c) {
    std::string out;
    out.reserve(48 * c.Leituras.size());
    char linha[96];
    for (const LEITURA& l : c.Leituras) {
        const auto segundos = static_cast<time_t>(std::llround((l.Momento - 25569.0) * 86400.0));
        tm t{};
        gmtime_r(&segundos, &t);
        int n = std::snprintf(linha, sizeof linha, "%.2f\r\n%.2f\r\n%02d/%02d/%04d", l.Valor1,
                              l.Valor2, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
        if (t.tm_hour || t.tm_min || t.tm_sec)
            n += std::snprintf(linha + n, sizeof linha - static_cast<size_t>(n), " %02d:%02d:%02d",
                               t.tm_hour, t.tm_min, t.tm_sec);
        for (int k = 0; k < n; ++k)
            if (linha[k] == '.') linha[k] = ',';
        out.append(linha, static_cast<size_t>(n));
        out += "\r\n";
    }
    return out;
}

// The same readings parsed by a plain parser: lines found with memchr, values with from_chars
// after the separator is made a point, dates with digit arithmetic and std::chrono's civil days.
size_t LeituraSimples(std::string_view bytes, std::vector<LEITURA>& leituras) {
    leituras.clear();
    size_t pos = 0;
    auto linha = [&]() {
        const char* fim =
            static_cast<const char*>(std::memchr(bytes.data() + pos, '\n', bytes.size() - pos));
        const size_t ate = fim ? static_cast<size_t>(fim - bytes.data()) : bytes.size();
        std::string_view l = bytes.substr(pos, ate - pos);
        pos = ate + 1;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        return l;
    };
    auto valor = [](std::string_view l) {
        char buf[32];
        const size_t n = std::min(l.size(), sizeof buf);
        std::memcpy(buf, l.data(), n);
        for (size_t k = 0; k < n; ++k)
            if (buf[k] == ',') buf[k] = '.';
        double v = 0;
        std::from_chars(buf, buf + n, v);
        return v;
    };
    auto dois = [](const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); };
    while (pos < bytes.size()) {
        const double v1 = valor(linha());
        const double v2 = valor(linha());
        const std::string_view m = linha();
        using namespace std::chrono;
        const year_month_day ymd{year{dois(&m[6]) * 100 + dois(&m[8])},
                                 month{static_cast<unsigned>(dois(&m[3]))},
                                 day{static_cast<unsigned>(dois(&m[0]))}};
        double momento = sys_days{ymd}.time_since_epoch().count() + 25569.0;
        if (m.size() >= 19)
            momento += (dois(&m[11]) * 3600 + dois(&m[14]) * 60 + dois(&m[17])) / 86400.0;
        leituras.push_back({v1, v2, momento});
    }
    return leituras.size();
}

// The readings' part of a chart file: where the writer and the reader spend their time.
std::string_view Leituras(const std::string& arquivo) {
    size_t inicio = 0;
    for (int linha = 0; linha < 23; ++linha)
        inicio = arquivo.find('\n', inicio) + 1;
    size_t fim = arquivo.size();
    for (int linha = 0; linha < 11; ++linha)
        fim = arquivo.rfind('\n', fim - 2) + 1;
    return std::string_view(arquivo).substr(inicio, fim - inicio);
}

void BM_TextoDtv(benchmark::State& state) {
    const COLETA c = UmAnoDeLeituras();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextoDtv(c));
}
BENCHMARK(BM_TextoDtv)->Unit(benchmark::kMillisecond);

void BM_TextoDtvFormatadorSimples(benchmark::State& state) {
    const COLETA c = UmAnoDeLeituras();
    if (ReadingsSimples(c) != Leituras(TextoDtv(c))) {
        state.SkipWithError("the plain formatter writes other bytes");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadingsSimples(c));
}
BENCHMARK(BM_TextoDtvFormatadorSimples)->Unit(benchmark::kMillisecond);

void BM_LeDtvTexto(benchmark::State& state) {
    const std::string bytes = TextoDtv(UmAnoDeLeituras());
    for (auto _ : state) {
        auto c = LeDtvTexto(bytes);
        if (!c || c->Leituras.size() != 65536) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_LeDtvTexto)->Unit(benchmark::kMillisecond);

void BM_LeDtvLeitorSimples(benchmark::State& state) {
    const std::string bytes = TextoDtv(UmAnoDeLeituras());
    const std::string_view leituras = Leituras(bytes);
    const auto doc = LeDtvTexto(bytes);
    std::vector<LEITURA> lidas;
    LeituraSimples(leituras, lidas);
    for (size_t i = 0; i < lidas.size(); ++i)
        if (!doc || lidas.size() != doc->Leituras.size() ||
            std::fabs(lidas[i].Momento - doc->Leituras[i].Momento) > 1e-9 ||
            lidas[i].Valor1 != doc->Leituras[i].Valor1) {
            state.SkipWithError("the plain parser reads other readings");
            return;
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(LeituraSimples(leituras, lidas));
}
BENCHMARK(BM_LeDtvLeitorSimples)->Unit(benchmark::kMillisecond);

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
