// dativa end to end: the program binary against tessel-sim, with prepared logger memories.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "ArquivoDtv.h"
#include "Execucao.h"
#include "FormatoData.h"
#include "Simulador.h"

namespace teste {
namespace {

using nlohmann::json;

// Logger time 200000000 s after 01/01/2000 as a start mark.
constexpr uint32_t MARCA = 200000000;
// Encodes a logger time as the two-word start mark: the first word sets bit 15 and keeps bits 16
// to 30 of t, and the second keeps the low 16 bits. For MARCA, 200000000 >> 16 is 3051, so the
// words are 0x8000 | 3051 = 35819 and 200000000 - 3051 * 65536 = 49664.
std::vector<int> Marca(uint32_t t) {
    return {static_cast<int>(0x8000 | ((t >> 16) & 0x7FFF)), static_cast<int>(t & 0xFFFF)};
}

// Runs the dativa binary against one simulated logger in a fresh temporary folder. Logger must be
// called before NoLogger, NoTerminal or Coleta, because they take the port path from sim.
class Dativa : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    std::unique_ptr<Simulador> sim;

    // Called before each test, so the date conversions the tests use to build expected moments run
    // with the formats ForcaFormatosData sets.
    void SetUp() override { dativa::ForcaFormatosData(); }

    // A logger with this memory (interval 60 s, one decimal, scale 1), and nothing acquiring.
    void Logger(const std::vector<int>& palavras, int tamanho, bool circular, bool virou,
                std::vector<std::string> opcoes = {}) {
        // A linear memory gets end mode 1 and a write position just past the last given word. A
        // circular one gets end mode 2, and its write position comes from the search below.
        json estado = {
            {"memory_words", tamanho},
            {"config",
             {{"interval", 60}, {"decimals", 1}, {"scale", 1}, {"end_mode", circular ? 2 : 1}}},
            {"memory",
             {{"data", palavras},
              {"write_position", circular ? 0 : palavras.size()},
              {"circular", circular},
              {"wrapped", virou}}}};
        // The scan starts at index 2 so the start mark's own words are skipped. An 0xFFFF counts
        // as the end mark only when the word before it lacks bit 15, so a start mark whose low
        // word is 0xFFFF is not taken for it. With no match, the whole given length is the write
        // position. In the wrapped test, the end mark at index 5 becomes the write position.
        if (circular) {
            // The end mark's index, or the whole memory.
            std::size_t fim = palavras.size();
            for (std::size_t k = 2; k < palavras.size(); ++k)
                if (palavras[k] == 0xFFFF && !(palavras[k - 1] & 0x8000)) {
                    fim = k;
                    break;
                }
            estado["memory"]["write_position"] = fim;
        }
        // The state file must exist before the simulator starts, because --state points at it.
        // Extra options such as --silent or --hangup-after follow it.
        std::ofstream(pasta / "logger.json") << estado.dump(2);
        std::vector<std::string> args = {"--state", pasta / "logger.json"};
        args.insert(args.end(), opcoes.begin(), opcoes.end());
        sim = std::make_unique<Simulador>(args);
    }

    // stdout and stderr land in the saida and erros files of the folder, as ExecutaDativa
    // arranges.
    Resultado Executa(const std::string& argumentos) { return ExecutaDativa(pasta, argumentos); }
    // Points dativa at this test's simulator through --port.
    Resultado NoLogger(const std::string& argumentos) {
        return Executa("--port " + sim->Caminho() + " " + argumentos);
    }
    // The same with stderr on a terminal, as a user runs it: what the terminal showed, with
    // the progress line that only a terminal gets.
    Resultado NoTerminal(const std::string& argumentos) {
        // Built like LinhaDativa but without the 2> redirection. stderr goes to the terminal that
        // script provides, while stdout still goes to the saida file.
        const std::string dativa = "DATIVA_IDIOMA=pt DATIVA_II_INI=" + (pasta / "DATIVA_II.INI") +
                                   " " DATIVA_PATH " --port " + sim->Caminho() + " " + argumentos +
                                   " >" + (pasta / "saida");
        // script -q -e -c runs the line on a pseudo-terminal, copies what it showed into the
        // terminal file and returns the command's own exit status. Its stdin is /dev/null, so it
        // never waits for input.
        const int s = std::system(
            ("script -qec '" + dativa + "' /dev/null >" + (pasta / "terminal") + " </dev/null")
                .c_str());
        // Here erros is the terminal transcript, where line ends come out as \r\n, not the
        // contents of a stderr file.
        return {WIFEXITED(s) ? WEXITSTATUS(s) : -1, Le(pasta / "saida"), Le(pasta / "terminal")};
    }

    // Collects into c.dtv and reads the chart back. Failures are EXPECTs, so the function still
    // returns: an empty COLETA when the file cannot be read, which the callers' size checks then
    // report.
    dativa::COLETA Coleta() {
        const Resultado r = NoLogger("collect -o " + (pasta / "c.dtv"));
        EXPECT_EQ(r.codigo, 0) << r.erros;
        const auto doc = dativa::LeArquivoDtv(pasta / "c.dtv");
        EXPECT_TRUE(doc);
        return doc.value_or(dativa::COLETA{});
    }
};

// Each reading must carry its value and a moment exactly 60 s after the one before, which is the
// interval every Logger sets. The ASSERT on the count stops the check before the loop could index
// past the readings.
void ConfereLeituras(const dativa::COLETA& doc, const std::vector<double>& valores,
                     uint32_t primeiro) {
    ASSERT_EQ(doc.Leituras.size(), valores.size());
    for (std::size_t i = 0; i < valores.size(); ++i) {
        EXPECT_DOUBLE_EQ(doc.Leituras[i].Valor1, valores[i]) << i;
        EXPECT_EQ(dativa::DataParaSegundos(doc.Leituras[i].Momento), primeiro + 60 * i) << i;
    }
}

// With one decimal, 100, 200 and 300 read as 10.0, 20.0 and 30.0, dated MARCA, MARCA + 60 and
// MARCA + 120.
TEST_F(Dativa, CollectsALinearMemoryInTimeOrder) {
    std::vector<int> m = Marca(MARCA);
    for (int v : {100, 200, 300})
        m.push_back(v);
    Logger(m, 64, false, false);
    ConfereLeituras(Coleta(), {10.0, 20.0, 30.0}, MARCA);
}

// The end mark sits at index 6, so only the four samples between the start mark and it are read,
// as 1.1 to 1.4.
TEST_F(Dativa, CollectsACircularMemoryUpToItsEndMark) {
    std::vector<int> m = Marca(MARCA);
    for (int v : {11, 12, 13, 14})
        m.push_back(v);
    m.push_back(0xFFFF);
    Logger(m, 64, true, false);
    ConfereLeituras(Coleta(), {1.1, 1.2, 1.3, 1.4}, MARCA);
}

TEST_F(Dativa, CollectsAWrappedMemoryOldestFirst) {
    // Sixteen words: the start mark dates the newest data at index 2; behind the end mark at 5
    // lies the older data, ten samples that end one interval before it.
    std::vector<int> m = Marca(MARCA);
    for (int v : {101, 102, 103})
        m.push_back(v);
    m.push_back(0xFFFF);
    for (int v = 91; v <= 100; ++v)
        m.push_back(v);
    // The sixteen words fill the memory exactly and wrapped is set, so the ten words after the end
    // mark count as older data.
    Logger(m, 16, true, true);
    std::vector<double> esperados;
    for (int v = 91; v <= 103; ++v)
        esperados.push_back(v / 10.0);
    // The ten older samples run from MARCA - 600 to MARCA - 60, so 10.1 lands on MARCA and the
    // thirteen readings end with 10.3 at MARCA + 120.
    ConfereLeituras(Coleta(), esperados, MARCA - 10 * 60);
}

TEST_F(Dativa, CollectionAcrossManyBlocksShowsItsProgress) {
    std::vector<int> m = Marca(MARCA);
    for (int i = 0; i < 1200; ++i)
        m.push_back(i % 1000);
    // 1200 samples plus the two mark words make 1202 words, the 2404 bytes counted below. The last
    // sample, 1199 % 1000 = 199, reads as 19.9.
    Logger(m, 4096, false, false);
    const dativa::COLETA doc = Coleta();
    ASSERT_EQ(doc.Leituras.size(), 1200u);
    EXPECT_DOUBLE_EQ(doc.Leituras[1199].Valor1, 19.9);
    // Coleta sent stderr to the erros file, and the progress line must only appear when stderr is
    // a terminal.
    EXPECT_EQ(Le(pasta / "erros"), "");  // no progress into a file
    const Resultado r = NoTerminal("collect -o " + (pasta / "t.dtv"));
    EXPECT_EQ(r.codigo, 0) << r.erros;
    EXPECT_NE(r.erros.find("5/5"), std::string::npos) << r.erros;  // 2404 bytes: 5 blocks
    // --quiet removes the progress line even on a terminal, leaving the transcript empty.
    EXPECT_EQ(NoTerminal("--quiet collect -o " + (pasta / "q.dtv")).erros, "");
}

// A simulator started with --silent 1000 must make info fail with exit 4 and the
// configuration-reading message, the code these tests give a logger that does not answer.
TEST_F(Dativa, SilentLoggerFailsWithTheConfigurationMessage) {
    Logger(Marca(MARCA), 64, false, false, {"--silent", "1000"});
    const Resultado r = NoLogger("info");
    EXPECT_EQ(r.codigo, 4);
    EXPECT_NE(r.erros.find("Erro na leitura dos parâmetros de configuração."), std::string::npos);
}

TEST_F(Dativa, HangUpDuringADownloadFailsTheCollection) {
    // 600 samples leave blocks still to fetch when the line drops after the fifth exchange.
    std::vector<int> m = Marca(MARCA);
    for (int i = 0; i < 600; ++i)
        m.push_back(i);
    // Configuration (two reads), memory size, clock, status: then the line goes.
    Logger(m, 4096, false, false, {"--hangup-after", "5"});
    const Resultado r = NoLogger("collect -o " + (pasta / "c.dtv"));
    // The terminal is gone with the hang-up: a logger that can no longer answer (4), and the
    // message says so, not a logger that answered wrongly.
    EXPECT_EQ(r.codigo, 4);
    EXPECT_NE(r.erros.find("Erro na leitura ou inexistência de aquisições no Tessel\nO adaptador "),
              std::string::npos)
        << r.erros;
    // A failed collection leaves no chart file behind.
    EXPECT_FALSE(std::ifstream(pasta / "c.dtv").good());
}

TEST_F(Dativa, EmptyLinearMemoryIsNotACollection) {
    // An empty memory holds not even a start mark. collect must exit 5 and leave the existing
    // c.dtv as it was, so only a real collection replaces output.
    Logger({}, 64, false, false);
    std::ofstream(pasta / "c.dtv") << "anterior";
    const Resultado r = NoLogger("collect -o " + (pasta / "c.dtv"));
    EXPECT_EQ(r.codigo, 5);
    EXPECT_EQ(Le(pasta / "c.dtv"), "anterior");  // the previous file stays
}

TEST_F(Dativa, ExportWritesTheInformationThenTheList) {
    std::vector<int> m = Marca(MARCA);
    for (int v : {100, 200})
        m.push_back(v);
    Logger(m, 64, false, false);
    // Coleta writes c.dtv for export to read. export runs without --port, since it only reads the
    // file.
    Coleta();
    const Resultado r = Executa("export " + (pasta / "c.dtv") + " -o " + (pasta / "c.txt"));
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const std::string texto = Le(pasta / "c.txt");
    EXPECT_EQ(texto.rfind("N\xFAmero de S\xE9rie:", 0), 0u);  // Windows-1252
    // Lines end in \r\n, and a line starts with the zero-padded number 00002, the second reading.
    EXPECT_NE(texto.find("\r\n00002 "), std::string::npos);
    // A missing input chart is exit 6.
    EXPECT_EQ(Executa("export " + (pasta / "nao-existe.dtv") + " -o " + (pasta / "x.txt")).codigo,
              6);
}

TEST_F(Dativa, SendPrintsTheAnswerOrRefusesTheParameters) {
    Logger(Marca(MARCA), 64, false, false);
    // The parameters are single-quoted so the shell leaves $BE to dativa.
    Resultado r = NoLogger("send bReadRAM '0,$BE,1'");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_NE(r.saida.find("    1 - O Tessel respondeu ao comando."), std::string::npos);
    EXPECT_NE(r.saida.find(" 52 00 3F"), std::string::npos);  // 'R', then 64 - 1
    // bPolling with four parameters is refused with exit 2 before anything is sent.
    r = NoLogger("send bPolling 0,0,0,0");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.erros.find("O número de parâmetros é incompatível ao exigido pelo comando."),
              std::string::npos);
    // 300 does not fit a byte address: nothing is sent (it would go out as 44).
    r = NoLogger("send bReadRAM 0,300,1");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.erros.find("Valor fora da faixa."), std::string::npos) << r.erros;
    // No answer line was printed, so the out-of-range request never reached the logger.
    EXPECT_EQ(r.saida.find("respondeu"), std::string::npos);
}

TEST_F(Dativa, StopAndClockAreWrittenToTheLogger) {
    Logger(Marca(MARCA), 64, false, false);
    Resultado r = NoLogger("stop");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_NE(r.saida.find("Aquisições encerradas."), std::string::npos);
    r = NoLogger("clock --set");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_NE(r.saida.find("Data/Horário do Tessel:"), std::string::npos);
    // The state file is read only after Encerra. It must then hold stop set and a clock within 30
    // s of this machine's time.
    sim->Encerra();
    const json estado = json::parse(Le(pasta / "logger.json"));
    EXPECT_TRUE(estado["stop"].get<bool>());
    // Compared in the same seconds scale as the state's clock. The 30 s margin covers the time
    // between setting the clock and checking it.
    const auto agora = static_cast<int64_t>(dativa::DataParaSegundos(dativa::Agora()));
    EXPECT_NEAR(static_cast<double>(estado["clock"].get<int64_t>()), static_cast<double>(agora),
                30.0);
}

TEST_F(Dativa, MonitorPrintsOneLiveReadingASecond) {
    Logger(Marca(MARCA), 64, false, false);
    const Resultado r = NoLogger("monitor --count 2");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    std::istringstream linhas(r.saida);
    int n = 0;
    // Every stdout line must name channel 1, and --count 2 must stop after exactly two lines.
    for (std::string linha; std::getline(linhas, linha); ++n)
        EXPECT_NE(linha.find("Canal 1: "), std::string::npos) << linha;
    EXPECT_EQ(n, 2);
}

TEST_F(Dativa, ExportWritesCsvForSpreadsheets) {
    std::vector<int> m = Marca(MARCA);
    for (int v : {100, 215})
        m.push_back(v);
    Logger(m, 64, false, false);
    Coleta();
    const Resultado r = Executa("export --csv " + (pasta / "c.dtv") + " -o " + (pasta / "c.csv"));
    ASSERT_EQ(r.codigo, 0) << r.erros;
    // The expected moments are formatted with the program's own formatter, from MARCA and MARCA +
    // 60, in ISO form.
    const std::string primeira =
        dativa::FormataDataHora("yyyy-mm-dd\"T\"hh:nn:ss", dativa::SegundosParaData(MARCA));
    const std::string segunda =
        dativa::FormataDataHora("yyyy-mm-dd\"T\"hh:nn:ss", dativa::SegundosParaData(MARCA + 60));
    // The whole file is compared: the UTF-8 byte order mark, a header, then one line per reading
    // ending in \r\n, with 215 written as 21.5.
    EXPECT_EQ(Le(pasta / "c.csv"),
              "\xEF\xBB\xBF"
              "Data e horário,Canal 1 (°C)\r\n" +
                  primeira + ",10.0\r\n" + segunda + ",21.5\r\n");
}

// Ctrl-C during a download: the collection stops at the next block, writes nothing (no file,
// no temporary file) and releases the port for the next command.
TEST_F(Dativa, CtrlCDuringACollectionLeavesNoFileAndThePortFree) {
    std::vector<int> m = Marca(MARCA);
    for (int i = 0; i < 4000; ++i)
        m.push_back(i % 1000);
    // 4000 samples plus the mark make 4002 words, or 8004 bytes, so the download is long enough to
    // interrupt.
    Logger(m, 4096, false, false, {"--max-speed-bit", "1"});  // 17 blocks at 9600 baud
    // Returns at once with the pid of dativa itself, so SIGINT reaches the program and not a
    // shell.
    const pid_t pid = IniciaDativa(
        pasta, "--verbose collect --port " + sim->Caminho() + " -o " + (pasta / "c.dtv"));
    ASSERT_GT(pid, 0);
    // Polls the erros file every 20 ms, for at most 60 s, until --verbose progress shows block 2.
    // The signal then lands mid-download.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Le(pasta / "erros").find("] 2/") == std::string::npos &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(Le(pasta / "erros").find("] 2/"), std::string::npos) << Le(pasta / "erros");
    ::kill(pid, SIGINT);
    int estado = 0;
    // Reaps the child. 130 is the usual 128 + SIGINT (2) exit status.
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    const std::string erros = Le(pasta / "erros");
    ASSERT_TRUE(WIFEXITED(estado)) << erros;
    EXPECT_EQ(WEXITSTATUS(estado), 130) << erros;
    EXPECT_NE(erros.find("\nColeta interrompida: nenhum arquivo foi gravado.\n"), std::string::npos)
        << erros;
    // Progress must never reach 17/17, which proves the download stopped early.
    EXPECT_EQ(erros.find("17/17"), std::string::npos) << erros;
    // pasta / "" is the folder path with a trailing separator. Any name containing "c." would be
    // the chart or a temporary file of it.
    for (const auto& f : std::filesystem::directory_iterator(pasta / ""))
        EXPECT_EQ(f.path().filename().string().find("c."), std::string::npos) << f.path();
    // info on the same simulator can succeed only if the interrupted run let go of the port.
    const Resultado r = NoLogger("info");
    EXPECT_EQ(r.codigo, 0) << r.erros;
}

// Global options before or after the command, help and version.
TEST_F(Dativa, GlobalOptionsGoBeforeOrAfterTheCommand) {
    std::vector<int> m = Marca(MARCA);
    m.push_back(100);
    Logger(m, 64, false, false);
    // Each line puts --port somewhere else: before the command, after it next to --trace, and
    // after -o in the --port= form.
    for (const std::string& linha :
         {"--port " + sim->Caminho() + " collect -o " + (pasta / "a.dtv"),
          "collect --port " + sim->Caminho() + " -o " + (pasta / "b.dtv") + " --trace",
          "collect -o " + (pasta / "c.dtv") + " --port=" + sim->Caminho()}) {
        const Resultado r = Executa(linha);
        EXPECT_EQ(r.codigo, 0) << linha << "\n" << r.erros;
        if (linha.find("--trace") != std::string::npos) {
            // With --trace, the exchanges are written to stderr marked pTS:.
            EXPECT_NE(r.erros.find("pTS:"), std::string::npos) << r.erros;
        }
    }
    // Each placement must have produced a readable chart.
    for (const char* f : {"a.dtv", "b.dtv", "c.dtv"})
        EXPECT_TRUE(dativa::LeArquivoDtv(pasta / f)) << f;

    // Alone (no parser, no language pack) or among other options: the same line.
    Resultado r{};
    // --version must print the same single line, with or without another option before it.
    for (const char* versao : {"--version", "--quiet --version"}) {
        r = Executa(versao);
        EXPECT_EQ(r.codigo, 0) << versao;
        EXPECT_EQ(r.saida, "dativa (Dativa II) 2.01\n") << versao;
    }
    // Each command's --help exits 0 and prints a usage line that names the command.
    for (const char* comando :
         {"info", "collect", "stop", "clock", "monitor", "send", "configure", "export"}) {
        r = Executa(std::string(comando) + " --help");
        EXPECT_EQ(r.codigo, 0) << comando;
        EXPECT_NE(r.saida.find(std::string("uso: dativa ") + comando), std::string::npos)
            << r.saida;
    }
}

// Misuse is refused before any port opens, with a message of its own: here the port does not
// exist, so a message about it would mean the command line was let through.
TEST_F(Dativa, MisuseIsNamedBeforeThePortOpens) {
    // A command line, and a text its stderr must contain.
    struct Caso {
        const char* argumentos;
        const char* mensagem;
    };
    // This port does not exist. Every case must be refused with exit 2 before dativa tries to open
    // it.
    const std::string semPorta = "--port " + (pasta / "nao-ha") + " ";
    for (const Caso& c : {
             // Covers options without values, counts that overflow or are not digits, send
             // parameters too large for their field, unknown options and commands, a second
             // command word, conflicting options and an unknown template field.
             Caso{"--port", "dativa: --port pede um valor\n"},
             Caso{"info --port", "dativa: --port pede um valor\n"},
             Caso{"collect -o", "pede um valor\n"},
             Caso{"collect -o --trace", "dativa: -o pede um valor\n"},
             Caso{"monitor --count 99999999999999999999", "--count pede um número"},
             Caso{"monitor --count 12x", "--count pede um número"},
             Caso{"send bReadRAM 0,300,1", "Valor fora da faixa."},
             Caso{"send bWriteRAM '0,$A0,70000'", "Valor fora da faixa."},
             Caso{"send bReadExtE2PROM 0,70000,1", "Valor fora da faixa."},
             Caso{"info --voar", "dativa: opção desconhecida: --voar\n"},
             Caso{"voar", "dativa: comando desconhecido: voar\n"},
             // A second command word would run too: "info stop" stopped the logger.
             Caso{"info stop", "dativa: argumento a mais: stop\n"},
             Caso{"monitor --count ''", "--count pede um número"},
             Caso{"info --port COM2", "dativa: só a coleta (collect) aceita mais de uma --port\n"},
             Caso{"collect --all -o x.dtv", "dativa: --all já escolhe as portas"},
             Caso{"collect --archive -o x.dtv", "dativa: --archive já escolhe o arquivo"},
             Caso{"--quiet --verbose info", "dativa: --quiet e --verbose não valem juntas\n"},
             Caso{"collect -o '{cor}.dtv'", "modelo do nome do arquivo: {cor}"},
         }) {
        const Resultado r = Executa(semPorta + c.argumentos);
        EXPECT_EQ(r.codigo, 2) << c.argumentos;
        EXPECT_NE(r.erros.find(c.mensagem), std::string::npos) << c.argumentos << "\n" << r.erros;
        // A message from the communication library would mean a port was opened.
        EXPECT_EQ(r.erros.find("Biblioteca de Comunica"), std::string::npos) << c.argumentos;
    }
}

// A failure during a download starts on a line of its own, after the progress line. The
// terminal hung up: the logger is gone, which is silence (4), not a wrong answer.
TEST_F(Dativa, TheProgressLineEndsBeforeAFailure) {
    std::vector<int> m = Marca(MARCA);
    for (int i = 0; i < 1200; ++i)
        m.push_back(i);
    // 1200 samples take five blocks, and the line drops after the sixth exchange, partway through
    // them.
    Logger(m, 4096, false, false, {"--hangup-after", "6"});
    const Resultado r = NoTerminal("collect -o " + (pasta / "c.dtv"));
    EXPECT_EQ(r.codigo, 4);
    // "/5" shows the progress line was drawn before the failure.
    EXPECT_NE(r.erros.find("/5"), std::string::npos) << r.erros;
    // The message must follow a \n so it does not share the progress line. The \r\n comes from the
    // terminal.
    EXPECT_NE(r.erros.find("\nErro na leitura ou inexistência de aquisições no Tessel\r\n"),
              std::string::npos)
        << r.erros;
}

// In English mode the help, its captions and the refusals are English: no accented letter of the
// Portuguese texts is left.
TEST_F(Dativa, EnglishModeHelpAndRefusalsLeaveNoPortuguese) {
    // Each case gives the arguments, the exit code and a text the English output must contain.
    const struct {
        std::string argumentos;
        int codigo;
        const char* esperado;
    } casos[] = {
        {"--help", 0, "Exit codes: 0 success"},
        {"configure --help", 0, "rewrites the configuration"},
        {"send --help", 0, "PARAMETERS"},
        {"voar", 2, "dativa: unknown command: voar\nusage: dativa [--port PORT]"},
        {"--port", 2, "dativa: --port needs a value\n"},
        {"monitor --count 0", 2, "--count needs a number"},
        {"--port " + (pasta / "nao-ha") + " configure --input 9", 2, "--input needs 0 ("},
    };
    for (const auto& c : casos) {
        // The "en" argument sets DATIVA_IDIOMA=en for this run.
        const Resultado r = ExecutaDativa(pasta, c.argumentos, "en");
        const std::string tudo = r.saida + r.erros;
        EXPECT_EQ(r.codigo, c.codigo) << c.argumentos;
        EXPECT_NE(tudo.find(c.esperado), std::string::npos) << c.argumentos << "\n" << tudo;
        // Words from the Portuguese help. None may appear on stdout or stderr.
        for (const char* portugues : {"uso", "Opções", "Comandos", "Argumentos", "ARQUIVO", "pede"})
            EXPECT_EQ(tudo.find(portugues), std::string::npos) << c.argumentos << "\n" << tudo;
        // A byte at or above 0x80 is outside ASCII, which in these outputs would be an accented
        // letter left from a Portuguese text.
        const auto acento = std::find_if(tudo.begin(), tudo.end(), [](char ch) {
            return static_cast<unsigned char>(ch) >= 0x80;
        });
        EXPECT_EQ(acento, tudo.end()) << c.argumentos << "\n" << tudo;
    }
}

struct CasoUso {
    const char* argumentos;
};
// Takes the Dativa fixture but never calls Logger, so no simulator runs for these cases.
class UsoErrado : public Dativa, public ::testing::WithParamInterface<CasoUso> {};

// Every line in the list must be refused with exit 2 and the usage text on stderr.
TEST_P(UsoErrado, ExitsWithTwoAndTheUsage) {
    const Resultado r = Executa(GetParam().argumentos);
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.erros.find("uso: dativa"), std::string::npos);
}

// The lines include an empty command line, an unknown command, --port without a value, collect
// alone, export without -o, a zero count, an unknown send command and a stray argument.
INSTANTIATE_TEST_SUITE_P(Linha, UsoErrado,
                         ::testing::Values(CasoUso{""}, CasoUso{"voar"}, CasoUso{"--port"},
                                           CasoUso{"collect"}, CasoUso{"export a.dtv"},
                                           CasoUso{"monitor --count 0"}, CasoUso{"send bNada 0"},
                                           CasoUso{"info a-mais"}));

}  // namespace
}  // namespace teste
