// dativa for a fleet and for scripts: several loggers collected at once, file name templates
// that never overwrite, JSON answers in the form dativa(1) documents, exit codes per failure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ArquivoDtv.h"
#include "Execucao.h"
#include "FormatoData.h"
#include "Geral.h"
#include "Simulador.h"

namespace teste {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Logger time 200000000 s after 01/01/2000 (03/05/2006 19:33:20) as the start mark.
constexpr uint32_t kMarca = 200000000;

// The types dativa(1) gives each field; "null" allowed where the page says so.
struct Campo {
    // The field name, the type it must have, and whether null is accepted as well.
    const char* nome;
    json::value_t tipo;
    bool nulo = false;
};
using Esquema = std::vector<Campo>;

// nlohmann stores a parsed non-negative integer as number_unsigned, so any integer kind passes for
// I. Every other type must match exactly, so a number_float field rejects a value written without
// a decimal point.
bool TipoConfere(const json& v, json::value_t tipo) {
    if (tipo == json::value_t::number_integer) return v.is_number_integer();
    return v.type() == tipo;
}

// SCOPED_TRACE attaches the place and the whole object to every failure inside. A failed ASSERT
// returns from this helper only, and the calling test goes on.
void ConfereEsquema(const json& objeto, const Esquema& esquema, const std::string& onde) {
    SCOPED_TRACE(onde + ": " + objeto.dump());
    ASSERT_TRUE(objeto.is_object());
    for (const Campo& c : esquema) {
        ASSERT_TRUE(objeto.contains(c.nome)) << c.nome;
        const json& v = objeto[c.nome];
        EXPECT_TRUE(TipoConfere(v, c.tipo) || (c.nulo && v.is_null())) << c.nome;
    }
    // With every listed field present and the names distinct, an equal size means the object has
    // no extra fields.
    EXPECT_EQ(objeto.size(), esquema.size()) << "fields the page does not document";
}

const json::value_t S = json::value_t::string, I = json::value_t::number_integer,
                    B = json::value_t::boolean, A = json::value_t::array, O = json::value_t::object;
// The result of one collection. first and last may be null.
const Esquema kColeta = {{"port", S},        {"serial", S},     {"title", S},     {"readings", I},
                         {"first", S, true}, {"last", S, true}, {"collected", S}, {"file", S}};
// The error object. Its port may be null.
const Esquema kErro = {{"code", S}, {"exit", I}, {"message", S}, {"port", S, true}, {"detail", S}};

// Holds any number of simulated loggers. Each Logger call adds one and rewrites the settings, so
// COM1 to COMn map to them in order.
class Frota : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    std::vector<std::unique_ptr<Simulador>> sims;

    void SetUp() override { dativa::ForcaFormatosData(); }

    // A logger with its serial, title and n samples after the start mark, on a terminal the
    // settings map to COM(k+1).
    void Logger(uint32_t serie, const std::string& titulo, int n,
                std::vector<std::string> opcoes = {}) {
        // The start mark's two words, then n samples of i % 1000, in a memory of 8192 words.
        std::vector<int> palavras = {static_cast<int>(0x8000 | (kMarca >> 16)),
                                     static_cast<int>(kMarca & 0xFFFF)};
        for (int i = 0; i < n; ++i)
            palavras.push_back(i % 1000);
        const json estado = {{"memory_words", 8192},
                             {"config",
                              {{"interval", 60},
                               {"decimals", 1},
                               {"scale", 1},
                               {"serial", serie},
                               {"title", titulo}}},
                             {"memory", {{"data", palavras}, {"write_position", palavras.size()}}}};
        // Each simulator gets its own state file, numbered by its position in sims.
        const std::string arquivo = pasta / ("logger" + std::to_string(sims.size()) + ".json");
        std::ofstream(arquivo) << estado.dump();
        std::vector<std::string> args = {"--state", arquivo};
        args.insert(args.end(), opcoes.begin(), opcoes.end());
        sims.push_back(std::make_unique<Simulador>(args));
        // The settings file is truncated and rewritten in full each time, with \r\n line ends. Its
        // [PORTAS] section always lists every simulator made so far.
        std::ofstream ini(pasta / "DATIVA_II.INI", std::ios::binary);
        ini << "[PORTAS]\r\n";
        for (std::size_t k = 0; k < sims.size(); ++k)
            ini << "COM" << k + 1 << "=" << sims[k]->Caminho() << "\r\n";
    }
    Resultado Executa(const std::string& argumentos) { return ExecutaDativa(pasta, argumentos); }
    // Runs against the k-th simulator.
    Resultado Porta(std::size_t k, const std::string& argumentos) {
        return Executa("--port " + sims[k]->Caminho() + " " + argumentos);
    }
    // The wall time of a run, in seconds.
    template <typename F>
    double Cronometra(F&& f) {
        // Uses steady_clock, so changes to the wall clock do not skew the timing.
        const auto inicio = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
};

// The serial as dativa formats it, for expected paths and JSON values.
std::string Serie(uint32_t s) {
    return dativa::FormataNumeroSerie(s);
}

// Three loggers at once, one of them silent: the other two are written, the table names all
// three, and the exit code says not all collected.
TEST_F(Frota, AllCollectsEveryLoggerAtOnceAndOneSilentDoesNotStopTheOthers) {
    Logger(0x00180052, "CAMARA 1", 3000);
    Logger(0x00180053, "CAMARA 2", 3000);
    Logger(0x00180054, "CAMARA 3", 10, {"--silent", "100000"});
    // The serial becomes a folder and the title the file name.
    const std::string modelo = pasta / "arquivo/{serie}/{titulo}.dtv";

    Resultado sozinho{};
    // Alone, the silent logger takes its full timeout and exits 4. A healthy logger alone gives
    // the other reference time.
    const double lento = Cronometra([&] { sozinho = Porta(2, "collect -o '" + modelo + "'"); });
    EXPECT_EQ(sozinho.codigo, 4) << sozinho.erros;  // silent
    const double rapido =
        Cronometra([&] { EXPECT_EQ(Porta(0, "collect -o '" + pasta / "um.dtv" + "'").codigo, 0); });
    // The three ports at once, named: about as long as the slowest alone, not the sum. (--all
    // may also take this machine's own serial ports, whose time is not the simulators'.)
    const double tres = Cronometra([&] {
        // The exit code is not checked here, since this run is only timed.
        Executa("--port " + sims[0]->Caminho() + " --port " + sims[1]->Caminho() + " --port " +
                sims[2]->Caminho() + " collect -o '" + pasta / "tres/{serie}.dtv" + "'");
    });
    Resultado r{};
    const double todas = Cronometra([&] { r = Executa("collect --all -o '" + modelo + "'"); });
    // The log shows the parallel runs against each alone.
    std::printf(
        "collect on the three ports: %.2f s; --all: %.2f s; the silent logger alone %.2f s; a "
        "healthy one alone %.2f s\n",
        tres, todas, lento, rapido);
    // The timings go into the test report as properties.
    RecordProperty("segundos_tres", std::to_string(tres));
    RecordProperty("segundos_todas", std::to_string(todas));
    RecordProperty("segundos_mais_lenta", std::to_string(lento));

    // Exit 1 means some ports were collected and some were not.
    EXPECT_EQ(r.codigo, 1) << r.erros;  // some collected, some not
    for (const auto& [serie, titulo] :
         {std::pair{0x00180052u, "CAMARA 1"}, std::pair{0x00180053u, "CAMARA 2"}}) {
        // The template expands to arquivo/<serial>/<title>.dtv. Each file must hold 3000 readings
        // and the title, and its path must appear on stdout.
        const std::string arquivo = pasta / ("arquivo/" + Serie(serie) + "/" + titulo + ".dtv");
        const auto doc = dativa::LeArquivoDtv(arquivo);
        ASSERT_TRUE(doc) << arquivo;
        EXPECT_EQ(doc->Leituras.size(), 3000u);
        EXPECT_EQ(doc->Titulo, titulo);
        EXPECT_NE(r.saida.find(arquivo), std::string::npos) << r.saida;
    }
    // No folder is made for the silent logger's serial.
    EXPECT_FALSE(fs::exists(pasta / ("arquivo/" + Serie(0x00180054))));
    // The table: a heading and one line per port, the silent one with its message.
    EXPECT_EQ(r.saida.rfind("Porta", 0), 0u) << r.saida;
    for (const auto& sim : sims)
        EXPECT_NE(r.saida.find(sim->Caminho()), std::string::npos) << r.saida;
    EXPECT_NE(r.saida.find("Erro na leitura dos parâmetros de configuração."), std::string::npos)
        << r.saida;
    // On stderr, the message is prefixed with the failing port's path.
    EXPECT_NE(r.erros.find(sims[2]->Caminho() + ": Erro na leitura dos parâmetros"),
              std::string::npos)
        << r.erros;
}

// The JSON of a collection on several ports: one object with every port's result.
TEST_F(Frota, CollectionOnSeveralPortsAnswersScriptsWithOneObject) {
    Logger(0x00010002, "A", 5);
    // The second simulator runs with --garbage. Its failure is reported with code answer and exit
    // 5.
    Logger(0x00010003, "B", 7, {"--garbage", "100000"});
    const Resultado r = Executa("--json collect --port " + sims[0]->Caminho() + " --port " +
                                sims[1]->Caminho() + " -o '" + pasta / "{serie}.dtv" + "'");
    EXPECT_EQ(r.codigo, 1);
    // parse throws on anything but one JSON document, which fails the test.
    const json j = json::parse(r.saida);  // one object, nothing else on stdout
    ConfereEsquema(j, {{"collections", A}, {"exit", I}}, "collect");
    EXPECT_EQ(j["exit"], 1);
    ASSERT_EQ(j["collections"].size(), 2u);
    const json& boa = j["collections"][0];
    ConfereEsquema(boa, kColeta, "ok");
    EXPECT_EQ(boa["port"], sims[0]->Caminho());
    EXPECT_EQ(boa["serial"], Serie(0x00010002));
    EXPECT_EQ(boa["readings"], 5);
    // Five readings 60 s apart: the first at 19:33:20, and the last four intervals later, at
    // 19:37:20.
    EXPECT_EQ(boa["first"], "2006-05-03T19:33:20");
    EXPECT_EQ(boa["last"], "2006-05-03T19:37:20");
    // file holds the template as expanded for this logger.
    EXPECT_EQ(boa["file"], pasta / (Serie(0x00010002) + ".dtv"));
    const json& ruim = j["collections"][1];
    ConfereEsquema(ruim, {{"port", S}, {"error", O}}, "failed");
    ConfereEsquema(ruim["error"], kErro, "failed error");
    EXPECT_EQ(ruim["error"]["code"], "answer");
    EXPECT_EQ(ruim["error"]["exit"], 5);
    EXPECT_EQ(ruim["error"]["port"], sims[1]->Caminho());
    EXPECT_EQ(ruim["error"]["message"], "Erro na leitura dos parâmetros de configuração.");
}

// Templates: fields and date formats, folders made, and no file ever overwritten.
TEST_F(Frota, TemplatesNameFilesAndNeverOverwrite) {
    // The slash in the title must become a hyphen in the file name rather than make a folder.
    Logger(0x00180052, "TANQUE/3", 4);
    fs::create_directories(pasta / "x");
    std::ofstream(pasta / "x/anterior.dtv") << "anterior";
    // The cases run in order against the same logger, so repeated names find the earlier files and
    // get -2, then -3. Four readings end at 19:36:20, so {fim:dd-mm hhnn} gives 03-05 1936.
    const struct {
        std::string modelo;
        std::string arquivo;
    } casos[] = {
        {"{serie}/{titulo}_{inicio}.dtv", Serie(0x00180052) + "/TANQUE-3_2006-05-03_193320.dtv"},
        {"{inicio:yyyy}/{fim:dd-mm hhnn}.dtv", "2006/03-05 1936.dtv"},
        // The same names again: a numbered one each time.
        {"{serie}/{titulo}_{inicio}.dtv", Serie(0x00180052) + "/TANQUE-3_2006-05-03_193320-2.dtv"},
        {"{serie}/{titulo}_{inicio}.dtv", Serie(0x00180052) + "/TANQUE-3_2006-05-03_193320-3.dtv"},
        {"x/anterior.dtv", "x/anterior-2.dtv"},
    };
    for (const auto& c : casos) {
        const Resultado r = Porta(0, "collect -o '" + pasta / c.modelo + "'");
        EXPECT_EQ(r.codigo, 0) << c.modelo << "\n" << r.erros;
        // stdout is exactly the path and the count of readings.
        EXPECT_EQ(r.saida, pasta / c.arquivo + ": 4 aquisições\n") << c.modelo;
        const auto doc = dativa::LeArquivoDtv(pasta / c.arquivo);
        ASSERT_TRUE(doc) << c.arquivo;
        EXPECT_EQ(doc->Leituras.size(), 4u);
    }
    // The file that was already there keeps its content.
    EXPECT_EQ(Le(pasta / "x/anterior.dtv"), "anterior");
    const auto coleta = dativa::LeArquivoDtv(pasta / casos[0].arquivo);
    ASSERT_TRUE(coleta);
    // {coleta:yyyy} formats the collection moment. The expected year comes from MomentoColeta in
    // the first chart.
    const std::string agora =
        Porta(0, "--json collect -o '" + pasta / "{coleta:yyyy}.dtv" + "'").saida;
    EXPECT_EQ(json::parse(agora)["file"],
              pasta / (dativa::FormataDataHora("yyyy", coleta->MomentoColeta) + ".dtv"));
}

// A template that names no file is refused before the port opens, and a folder that cannot be
// made is a file error with nothing left behind.
TEST_F(Frota, BadTemplatesAndFoldersAreRefused) {
    // The port does not exist, so each template must be refused with exit 2 before any port is
    // tried.
    const std::string semPorta = "--port " + (pasta / "nao-ha") + " ";
    const struct {
        std::string modelo;
        const char* mensagem;
    } casos[] = {
        {"{serie}/{cor}.dtv", "Campo desconhecido no modelo do nome do arquivo: {cor}"},
        {"{serie.dtv", "Falta fechar uma chave no modelo do nome do arquivo."},
        {"{serie}/", "O modelo não dá nome a um arquivo."},
        {"{titulo:yyyy}.dtv", "Campo desconhecido no modelo do nome do arquivo: {titulo:yyyy}"},
        {"{inicio:}.dtv", "Campo desconhecido no modelo do nome do arquivo: {inicio:}"},
    };
    for (const auto& c : casos) {
        const Resultado r = Executa(semPorta + "collect -o '" + pasta / c.modelo + "'");
        EXPECT_EQ(r.codigo, 2) << c.modelo;
        EXPECT_NE(r.erros.find(c.mensagem), std::string::npos) << c.modelo << "\n" << r.erros;
    }
    Logger(0x00180052, "T", 3);
    // A plain file named arquivo stands where the template needs a folder. The result must be exit
    // 6, with the file's content untouched.
    std::ofstream(pasta / "arquivo") << "um arquivo, não uma pasta";
    const Resultado r = Porta(0, "collect -o '" + pasta / "arquivo/{serie}.dtv" + "'");
    EXPECT_EQ(r.codigo, 6) << r.erros;
    EXPECT_NE(r.erros.find("Não foi possível criar o arquivo nem sua pasta: "), std::string::npos)
        << r.erros;
    EXPECT_EQ(Le(pasta / "arquivo"), "um arquivo, não uma pasta");
}

// Every command's JSON answer, in the form the manual page gives.
TEST_F(Frota, JsonAnswersFollowTheDocumentedForm) {
    Logger(0x00180052, "TANQUE 3", 3);
    // This collection also writes the c.dtv that export reads below.
    const json coleta = json::parse(Porta(0, "--json collect -o '" + pasta / "c.dtv" + "'").saida);
    ConfereEsquema(coleta, kColeta, "collect");
    const struct {
        std::string argumentos;
        Esquema esquema;
    } casos[] = {
        {"info",
         {{"port", S},
          {"model", S},
          {"serial", S},
          {"firmware", S},
          {"clock", S},
          {"title", S},
          {"start", S},
          {"end", S},
          {"interval", I},
          {"input", S},
          {"sampling", S},
          {"unit", S},
          {"scale", I},
          {"decimals", I},
          {"lower_alarm", S, true},
          {"upper_alarm", S, true},
          {"capacity", I}}},
        {"clock", {{"port", S}, {"clock", S}, {"set", B}}},
        {"stop", {{"port", S}, {"stopped", B}}},
    };
    // Each command, run with --json on the logger's port, must exit 0 and match its schema with no
    // extra fields.
    for (const auto& c : casos) {
        const Resultado r = Porta(0, "--json " + c.argumentos);
        EXPECT_EQ(r.codigo, 0) << c.argumentos << "\n" << r.erros;
        ConfereEsquema(json::parse(r.saida), c.esquema, c.argumentos);
    }
    // info reports the logger's own serial and its 60 s interval.
    EXPECT_EQ(json::parse(Porta(0, "--json info").saida)["serial"], Serie(0x00180052));
    EXPECT_EQ(json::parse(Porta(0, "--json info").saida)["interval"], 60);

    const Resultado exporta =
        Executa("--json export " + (pasta / "c.dtv") + " --csv -o " + (pasta / "c.csv"));
    ASSERT_EQ(exporta.codigo, 0) << exporta.erros;
    ConfereEsquema(json::parse(exporta.saida),
                   {{"input", S}, {"output", S}, {"format", S}, {"readings", I}}, "export");

    // monitor: one object per reading, one per line.
    const Resultado monitor = Porta(0, "--json monitor --count 2");
    ASSERT_EQ(monitor.codigo, 0) << monitor.erros;
    // With --json, monitor prints one object per line. n counts them against --count 2.
    std::istringstream linhas(monitor.saida);
    int n = 0;
    for (std::string linha; std::getline(linhas, linha); ++n)
        ConfereEsquema(json::parse(linha),
                       {{"time", S},
                        {"value", json::value_t::number_float},
                        {"text", S},
                        {"unit", S},
                        {"acquisitions", I}},
                       "monitor");
    EXPECT_EQ(n, 2);
}

// Every kind of failure has its exit code, and under --json its error object on stdout with
// the message in the program's language.
TEST_F(Frota, EachKindOfFailureHasItsExitCodeAndErrorObject) {
    // A silent logger, one that answers garbage, and a file that is not a chart give one case per
    // failure kind.
    Logger(0x00180052, "MUDO", 3, {"--silent", "100000"});
    Logger(0x00180053, "ERRADO", 3, {"--garbage", "100000"});
    std::ofstream(pasta / "ruim.dtv") << "não é um gráfico";
    const struct {
        std::string argumentos;
        int codigo;
        const char* nome;
        const char* mensagem;
    } casos[] = {
        {"info stop", 2, "usage", "argumento a mais: stop"},
        {"--port " + pasta / "nao-ha" + " info", 3, "port", "Falha na tentativa"},
        {"--port " + sims[0]->Caminho() + " info", 4, "silent", "Erro na leitura dos parâmetros"},
        {"--port " + sims[1]->Caminho() + " clock", 5, "answer",
         "Erro na leitura do horário do Tessel."},
        {"export " + pasta / "ruim.dtv" + " -o " + pasta / "x.txt", 6, "file", ""},
    };
    // Each case runs twice. The plain run must leave stdout empty. The --json run must put one
    // error object there, with the same exit code and the matching code name.
    for (const auto& c : casos) {
        const Resultado texto = Executa(c.argumentos);
        EXPECT_EQ(texto.codigo, c.codigo) << c.argumentos << "\n" << texto.erros;
        EXPECT_TRUE(texto.saida.empty()) << c.argumentos << "\n" << texto.saida;
        const Resultado r = Executa("--json " + c.argumentos);
        EXPECT_EQ(r.codigo, c.codigo) << c.argumentos;
        const json j = json::parse(r.saida);
        ConfereEsquema(j, {{"error", O}}, c.argumentos);
        ConfereEsquema(j["error"], kErro, c.argumentos);
        EXPECT_EQ(j["error"]["code"], c.nome) << c.argumentos;
        EXPECT_EQ(j["error"]["exit"], c.codigo) << c.argumentos;
        EXPECT_NE(j["error"]["message"].get<std::string>().find(c.mensagem), std::string::npos)
            << c.argumentos << "\n"
            << r.saida;
        // The file case expects "", which any message contains, so this check makes sure the
        // message is not empty.
        EXPECT_FALSE(j["error"]["message"].get<std::string>().empty()) << c.argumentos;
    }
    // A port that cannot be opened says why on the detail line.
    const json porta = json::parse(Executa("--json --port " + pasta / "nao-ha" + " info").saida);
    EXPECT_EQ(porta["error"]["port"], pasta / "nao-ha");
    EXPECT_NE(porta["error"]["detail"].get<std::string>().find(pasta / "nao-ha"), std::string::npos)
        << porta.dump();
}

// `dativa ports`: what the settings map and exists, once, with its port name; a mapped device
// that is not there is not listed.
TEST_F(Frota, PortsListsTheMappedTerminalsOnce) {
    Logger(0x1, "A", 1);
    Logger(0x2, "B", 1);
    {
        // Appends COM3 for a missing device and COM4 for simulator 0 again. The block closes the
        // file before dativa reads it.
        std::ofstream ini(pasta / "DATIVA_II.INI", std::ios::app | std::ios::binary);
        ini << "COM3=" << pasta / "nao-ha"
            << "\r\nCOM4=" << sims[0]->Caminho() << "\r\n";
    }
    const Resultado r = Executa("--json ports");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const json j = json::parse(r.saida);
    ConfereEsquema(j, {{"ports", A}}, "ports");
    int vistos = 0;
    // Each entry must match the schema, and the missing device must never be listed.
    for (const json& p : j["ports"]) {
        ConfereEsquema(p,
                       {{"name", S},
                        {"device", S},
                        {"driver", S},
                        {"com", S, true},
                        {"accessible", B},
                        {"problem", S}},
                       "port");
        EXPECT_NE(p["name"], pasta / "nao-ha");
        // A simulator keeps the COM name of its first mapping, shows its device as the canonical
        // path and must be accessible. vistos equal to 2 means each one is listed once despite
        // COM4.
        for (std::size_t k = 0; k < sims.size(); ++k)
            if (p["name"] == sims[k]->Caminho()) {
                ++vistos;
                EXPECT_EQ(p["com"], "COM" + std::to_string(k + 1));
                EXPECT_EQ(p["device"], fs::canonical(sims[k]->Caminho()).string());
                EXPECT_TRUE(p["accessible"]);
            }
    }
    EXPECT_EQ(vistos, 2) << r.saida;
    const Resultado texto = Executa("ports");
    // The plain text form shows the COM name, then the path.
    EXPECT_NE(texto.saida.find("COM2 " + sims[1]->Caminho()), std::string::npos) << texto.saida;
}

}  // namespace
}  // namespace teste
