/*
 * Checks the junction file format: TextoDjn turns a Juncao into CR LF text, LeDjnTexto parses such
 * text into an optional that is empty on failure, and GravaArquivoDjn and LeArquivoDjn do the same
 * through a file on disk. Failures go through the message function, which the ComMensagens fixture
 * records, so each damaged input is checked for exactly one message naming the line of the file
 * where reading stopped. The fixture's format object lets a test switch the decimal separator
 * between writing and reading. Round trips are compared byte for byte with kExemplo or with the
 * bytes first written.
 */
#include "ArquivoDjn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Apoio.h"

namespace dativa::teste {
namespace {

// Compared as exact texts: the first heads failures in the header and entry part of a file, the
// second failures among the readings, as the damaged-file cases show.
const char* const kEsseArquivoNaoExiste = "Esse arquivo não existe!";
const char* const kFormatoInvalido = "Formato de arquivo inválido. Verifique sua configuração.";

// The junction of one one-channel entry with two readings, left unit l/h, no right unit.
Juncao JuncaoExemplo() {
    Juncao j;
    // No right unit is set, so the second line of the file is empty.
    j.UnidadeEsquerda = "l/h";
    j.Nodos.push_back(NodoUmCanal("l/h"));
    return j;
}

// Every line, the last included, ends in CR LF, as the writer ends its lines.
std::string Linhas(std::initializer_list<const char*> linhas) {
    std::string s;
    for (const char* l : linhas)
        (s += l) += "\r\n";
    return s;
}

const std::string kExemplo = Linhas({"l/h",
                                     "",
                                     "1",
                                     "1",
                                     "",
                                     "",
                                     "l/h",
                                     "l/h",
                                     "300",
                                     "12,00",
                                     "15,50",
                                     "01/03/2005",
                                     "10:00:00",
                                     "01/03/2005",
                                     "10:05:00",
                                     "2",
                                     "12,00",
                                     "0,00",
                                     "01/03/2005 10:00:00",
                                     "15,50",
                                     "0,00",
                                     "01/03/2005 10:05:00"});

class ArquivoDjn : public ComMensagens {};

// The file's comma is read while the format asks for a point, and the text written under a point
// is read back under a comma: reading takes either separator, and writing follows the setting.
TEST_F(ArquivoDjn, ExampleIsWrittenByteForByteAndReadsBackUnderAPoint) {
    EXPECT_EQ(TextoDjn(JuncaoExemplo()), kExemplo);

    Formato().separadorDecimal = '.';
    auto lida = LeDjnTexto(kExemplo);
    ASSERT_TRUE(lida);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(lida->UnidadeEsquerda, "l/h");
    EXPECT_EQ(lida->UnidadeDireita, "");
    ASSERT_EQ(lida->Nodos.size(), 1u);
    const Nodo_Juncao& n = lida->Nodos[0];
    EXPECT_EQ(n.NumCanais, 1);
    EXPECT_EQ(n.NomeCanal1, "");
    EXPECT_EQ(n.Unidade1, "l/h");
    EXPECT_EQ(n.Unidade2, "l/h");
    EXPECT_EQ(n.Intervalo, 300);
    EXPECT_EQ(n.ValorMinimo, 12);
    EXPECT_EQ(n.ValorMaximo, 15.5);
    EXPECT_DOUBLE_EQ(n.DataInicial, Em(2005, 3, 1, 10, 0, 0));
    EXPECT_DOUBLE_EQ(n.DataFinal, Em(2005, 3, 1, 10, 5, 0));
    EXPECT_EQ(n.TipoCanal1, 0);
    // With one channel and values only in the first, the second channel's type reads back as -1.
    EXPECT_EQ(n.TipoCanal2, -1);
    ASSERT_EQ(n.Leituras.size(), 2u);
    EXPECT_EQ(n.Leituras[1].Valor1, 15.5);
    EXPECT_EQ(n.Leituras[1].Valor2, 0);
    EXPECT_DOUBLE_EQ(n.Leituras[1].Momento, Em(2005, 3, 1, 10, 5, 0));

    // Written under a point, read under a comma.
    const std::string comPonto = TextoDjn(*lida);
    EXPECT_NE(comPonto.find("\r\n15.50\r\n"), std::string::npos);
    Formato().separadorDecimal = ',';
    auto deNovo = LeDjnTexto(comPonto);
    ASSERT_TRUE(deNovo);
    EXPECT_EQ(TextoDjn(*deNovo), kExemplo);
}

TEST_F(ArquivoDjn, ValuesKeepTwoDecimalsIntervalWholeSecondsAndTextsTheirCodePage) {
    Juncao j;
    j.UnidadeEsquerda = "m³/h";
    j.UnidadeDireita = "ºC";
    Nodo_Juncao n = NodoDoisCanais("m³/h", "ºC");
    n.NomeCanal1 = "Vazão\r\nA";
    n.NomeCanal2 = "Temperatura ";
    n.Intervalo = 90.9;
    n.Leituras[0].Valor1 = 3.456;
    n.Leituras[0].Valor2 = -0.004;
    n.Leituras[1].Momento = Em(2005, 3, 2, 0, 0, 0);
    j.Nodos = {n};

    const std::string bytes = TextoDjn(j);
    // rfind at position 0 is a starts-with check; the prefix holds both units, an entry count of
    // 1, a channel count of 2 and the first name with its CR LF turned into two spaces.
    EXPECT_EQ(bytes.rfind("m\xB3/h\r\n\xBA"
                          "C\r\n1\r\n2\r\nVaz\xE3o  A\r\n",
                          0),
              0u);
    // The interval 90.9 is written as 90: cut to whole seconds, not rounded to 91.
    EXPECT_NE(bytes.find("\r\n90\r\n"), std::string::npos);
    // 3.456 is rounded to 3,46 and -0.004 to 0,00, with no minus sign.
    EXPECT_NE(bytes.find("\r\n3,46\r\n0,00\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n02/03/2005 00:00:00\r\n"), std::string::npos);

    auto lida = LeDjnTexto(bytes);
    ASSERT_TRUE(lida);
    const Nodo_Juncao& r = lida->Nodos.at(0);
    EXPECT_EQ(lida->UnidadeEsquerda, "m³/h");
    EXPECT_EQ(r.NomeCanal1, "Vazão  A");
    EXPECT_EQ(r.NomeCanal2, "Temperatura ");
    // The values read back are already rounded and cut, so writing them again gives the same
    // bytes.
    EXPECT_EQ(r.Intervalo, 90);
    EXPECT_DOUBLE_EQ(r.Leituras[0].Valor1, 3.46);
    EXPECT_EQ(r.Leituras[0].Valor2, 0);
    EXPECT_DOUBLE_EQ(r.Leituras[1].Momento, Em(2005, 3, 2));
    // Saving what was read gives the same file.
    EXPECT_EQ(TextoDjn(*lida), bytes);
}

// A channel of more than two decimals keeps them in the file, as its chart file does, and a
// junction read back saves the same bytes again.
TEST_F(ArquivoDjn, ValuesKeepTheirChannelsDecimalsBeyondTwo) {
    Juncao j;
    j.UnidadeEsquerda = "m³/h";
    j.UnidadeDireita = "ºC";
    Nodo_Juncao n = NodoDoisCanais("m³/h", "ºC");
    n.CasasDecimais1 = 3;
    // Channel 1 keeps its three decimals (1,234), while channel 2's single decimal is still
    // written as two (20,50).
    n.CasasDecimais2 = 1;
    n.Leituras[0].Valor1 = 1.234;
    n.Leituras[0].Valor2 = 20.5;
    n.ValorMinimo = 0.123;
    j.Nodos = {n};

    const std::string bytes = TextoDjn(j);
    EXPECT_NE(bytes.find("\r\n1,234\r\n20,50\r\n"), std::string::npos);
    // The minimum is written with channel 1's three decimals.
    EXPECT_NE(bytes.find("\r\n0,123\r\n"), std::string::npos);
    auto lida = LeDjnTexto(bytes);
    ASSERT_TRUE(lida);
    const Nodo_Juncao& r = lida->Nodos.at(0);
    EXPECT_DOUBLE_EQ(r.Leituras[0].Valor1, 1.234);
    EXPECT_EQ(r.CasasDecimais1, 3);
    // Decimals come back from the digits the file holds, so channel 2's 1 returns as 2 and the
    // re-saved bytes still match.
    EXPECT_EQ(r.CasasDecimais2, 2);
    EXPECT_EQ(TextoDjn(*lida), bytes);
}

TEST_F(ArquivoDjn, LineFeedAloneIsAccepted) {
    std::string lf;
    // Every CR is dropped; the reader takes LF-only lines and the writer restores CR LF, so the
    // re-saved text equals kExemplo.
    for (char c : kExemplo)
        if (c != '\r') lf += c;
    auto lida = LeDjnTexto(lf);
    ASSERT_TRUE(lida);
    EXPECT_EQ(TextoDjn(*lida), kExemplo);
}

// The file keeps no channel type; reading derives it from the channel count and which values are
// non-zero. One channel gives 0 and -1 with values or all zeros, -1 and 0 when only channel 2 has
// values; two channels give 0 and 0; no channel gives -1 and -1 even with values.
TEST_F(ArquivoDjn, ChannelTypesAreChosenFromWhatTheFileKeeps) {
    struct Caso {
        const char* nome;
        int32_t canais;
        double valor1, valor2;
        int32_t tipo1, tipo2;
    } casos[] = {
        {"one channel with values", 1, 12, 0, 0, -1},
        {"one channel all zero", 1, 0, 0, 0, -1},
        {"one channel, values only in channel 2", 1, 0, 7.5, -1, 0},
        {"two channels", 2, 12, 7.5, 0, 0},
        {"no channel", 0, 12, 0, -1, -1},
    };
    for (const Caso& c : casos) {
        Juncao j = JuncaoExemplo();
        j.Nodos[0].NumCanais = c.canais;
        for (LEITURA& l : j.Nodos[0].Leituras) {
            l.Valor1 = c.valor1;
            l.Valor2 = c.valor2;
        }
        auto lida = LeDjnTexto(TextoDjn(j));
        ASSERT_TRUE(lida) << c.nome;
        EXPECT_EQ(lida->Nodos[0].TipoCanal1, c.tipo1) << c.nome;
        EXPECT_EQ(lida->Nodos[0].TipoCanal2, c.tipo2) << c.nome;
    }
}

// The example with line `numero` (from 1) replaced.
std::string ComLinha(int numero, const std::string& conteudo) {
    std::istringstream entrada(kExemplo);
    std::string linha, saida;
    // getline splits at LF and leaves each line's CR in place, so kept lines keep theirs and the
    // replacement gets one added; ComLinha(3, "0") sets the entry count to 0.
    for (int i = 1; std::getline(entrada, linha); ++i)
        saida += (i == numero ? conteudo + "\r" : linha) + "\n";
    return saida;
}

// Each case must give an empty result and exactly one message: NaLinha names the line whose
// content is wrong, Cortado the line where the file ends too soon.
TEST_F(ArquivoDjn, DamagedFilesGiveTheirMessageAndNothing) {
    struct Caso {
        const char* nome;
        std::string bytes;
        std::string mensagem;
    } casos[] = {
        {"empty file", "", std::string(kEsseArquivoNaoExiste) + "\no arquivo está vazio."},
        {"header only", Linhas({"l/h", ""}), Cortado(kEsseArquivoNaoExiste, 2)},
        {"letters in the entry count", ComLinha(3, "um"), NaLinha(kEsseArquivoNaoExiste, 3)},
        {"no entries", ComLinha(3, "0"), NaLinha(kEsseArquivoNaoExiste, 3)},
        {"negative entry count", ComLinha(3, "-1"), NaLinha(kEsseArquivoNaoExiste, 3)},
        {"letters in the channel count", ComLinha(4, "x"), NaLinha(kEsseArquivoNaoExiste, 4)},
        {"negative channel count", ComLinha(4, "-3"), NaLinha(kEsseArquivoNaoExiste, 4)},
        {"interval not a number", ComLinha(9, "5min"), NaLinha(kEsseArquivoNaoExiste, 9)},
        {"minimum not a number", ComLinha(10, "12,00,1"), NaLinha(kEsseArquivoNaoExiste, 10)},
        {"no such day", ComLinha(12, "31/02/2005"), NaLinha(kEsseArquivoNaoExiste, 12)},
        {"year of two digits", ComLinha(12, "01/03/05"), NaLinha(kEsseArquivoNaoExiste, 12)},
        {"no such time", ComLinha(15, "10:65:00"), NaLinha(kEsseArquivoNaoExiste, 15)},
        {"file ends inside an entry", kExemplo.substr(0, kExemplo.find("01/03")),
         Cortado(kEsseArquivoNaoExiste, 11)},
        {"more readings counted than present", ComLinha(16, "3"), Cortado(kFormatoInvalido, 22)},
        {"huge reading count", ComLinha(16, "2000000000"), Cortado(kFormatoInvalido, 22)},
        {"letters in the reading count", ComLinha(16, "dois"), NaLinha(kFormatoInvalido, 16)},
        {"negative reading count", ComLinha(16, "-2"), NaLinha(kFormatoInvalido, 16)},
        {"reading count beyond 32 bits", ComLinha(16, "99999999999"),
         NaLinha(kFormatoInvalido, 16)},
        {"value not a number", ComLinha(20, "abc"), NaLinha(kFormatoInvalido, 20)},
        {"empty value", ComLinha(18, ""), NaLinha(kFormatoInvalido, 18)},
        {"moment not a date", ComLinha(22, "01/13/2005 10:05:00"), NaLinha(kFormatoInvalido, 22)},
        {"moment without its time", ComLinha(19, "01/03/2005"), NaLinha(kFormatoInvalido, 19)},
        {"moment of a three-digit year", ComLinha(19, "01/03/200 10:00:00"),
         NaLinha(kFormatoInvalido, 19)},
        {"file ends inside a reading", kExemplo.substr(0, kExemplo.size() - 23),
         Cortado(kFormatoInvalido, 21)},
    };
    for (const Caso& c : casos) {
        mensagens.clear();
        EXPECT_FALSE(LeDjnTexto(c.bytes)) << c.nome;
        EXPECT_EQ(mensagens, std::vector<std::string>{c.mensagem}) << c.nome;
    }
}

// A file cut at any byte of its last reading is refused with the format message and the line
// where it ends, unless what is left is the whole reading without its last line end: a
// moment cut to "01/03/2005" or "01/03/20" is never read as midnight or as the year 20.
TEST_F(ArquivoDjn, FileCutInsideItsLastReadingIsRefusedAtEveryByte) {
    const size_t inicio = kExemplo.rfind("15,50");  // the last reading's first byte
    const size_t inteira = kExemplo.size() - 2;     // its moment complete, no line end
    // Every cut from the last reading's first byte to one byte short of the full file is tried.
    for (size_t corte = inicio; corte < kExemplo.size(); ++corte) {
        SCOPED_TRACE(testing::Message() << "cut at " << corte);
        const std::string cortado = kExemplo.substr(0, corte);
        mensagens.clear();
        const auto lida = LeDjnTexto(cortado);
        // A cut at size-2 drops the whole final CR LF and one at size-1 only its LF; both keep the
        // complete moment, which must read as written, with no message.
        if (corte >= inteira) {
            ASSERT_TRUE(lida);
            EXPECT_EQ(lida->Nodos[0].Leituras.back().Momento, Em(2005, 3, 1, 10, 5, 0));
            EXPECT_TRUE(mensagens.empty());
            continue;
        }
        EXPECT_FALSE(lida);
        const size_t ultimaLinha =
            std::count(cortado.begin(), cortado.end(), '\n') + (cortado.back() == '\n' ? 0 : 1);
        EXPECT_EQ(mensagens, std::vector<std::string>{Cortado(kFormatoInvalido, ultimaLinha)});
    }
}

// Eight one-channel entries pass and a ninth is refused, as are four two-channel entries plus one,
// so nine channels are refused however they are spread; three distinct units are refused, two
// units over three entries pass.
TEST_F(ArquivoDjn, FilesBeyondTheJunctionLimitsAreRefused) {
    struct Caso {
        const char* nome;
        std::vector<Nodo_Juncao> nodos;
        const char* mensagem;  // null: accepted
    } casos[] = {
        {"eight one-channel entries", std::vector<Nodo_Juncao>(8, NodoUmCanal("l/h")), nullptr},
        {"nine one-channel entries", std::vector<Nodo_Juncao>(9, NodoUmCanal("l/h")),
         "O número de canais excede a resolução do gráfico"},
        {"four two-channel entries and one more",
         {NodoDoisCanais("l/h", "ºC"), NodoDoisCanais("l/h", "ºC"), NodoDoisCanais("l/h", "ºC"),
          NodoDoisCanais("l/h", "ºC"), NodoUmCanal("l/h")},
         "O número de canais excede a resolução do gráfico"},
        {"three units",
         {NodoUmCanal("l/h"), NodoUmCanal("m³/h"), NodoUmCanal("Pulsos")},
         "As unidades de engenharia excedem o limite do gráfico de junção"},
        {"two units shared by three entries",
         {NodoUmCanal("l/h"), NodoUmCanal("Pulsos"), NodoUmCanal("l/h")},
         nullptr},
    };
    for (const Caso& c : casos) {
        mensagens.clear();
        Juncao j;
        j.UnidadeEsquerda = "l/h";
        j.Nodos = c.nodos;
        auto lida = LeDjnTexto(TextoDjn(j));
        // Accepted exactly when the case has no message; a refused case must give only its own
        // message.
        EXPECT_EQ(lida.has_value(), c.mensagem == nullptr) << c.nome;
        if (c.mensagem)
            EXPECT_EQ(mensagens, std::vector<std::string>{c.mensagem}) << c.nome;
        else
            EXPECT_TRUE(mensagens.empty()) << c.nome;
    }
}

// Makes a fresh folder under the system temporary directory and removes it with its contents on
// destruction; operator/ names a path inside it.
class PastaDeTeste {
public:
    PastaDeTeste() {
        std::string modelo = (std::filesystem::temp_directory_path() / "djn-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, hence the string's writable buffer.
        caminho_ = ::mkdtemp(modelo.data());
    }
    ~PastaDeTeste() { std::filesystem::remove_all(caminho_); }
    std::string operator/(const std::string& nome) const { return (caminho_ / nome).string(); }

private:
    std::filesystem::path caminho_;
};

// Binary mode returns every byte as stored, CR included, for byte-for-byte comparison.
std::string Conteudo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(ArquivoDjn, FileIsWrittenAndReadFromDisk) {
    PastaDeTeste pasta;
    const std::string caminho = pasta / "junção.djn";
    ASSERT_TRUE(GravaArquivoDjn(JuncaoExemplo(), caminho));
    EXPECT_EQ(Conteudo(caminho), kExemplo);
    auto lida = LeArquivoDjn(caminho);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->Nodos.size(), 1u);
    EXPECT_TRUE(mensagens.empty());

    // What is not a junction says so on a second line, after the file's name when it has one.
    mensagens.clear();
    const std::string grafico = pasta / "grafico.djn";
    // A chart file's text saved under a .djn name, which the reader must refuse for its content.
    std::ofstream(grafico, std::ios::binary)
        << "0\r\n80\r\n220\r\n-1\r\n16383\r\n0\r\n1\r\n60\r\n05/03/2004\r\n10:20:30\r\n"
           "01/03/2004\r\n08:00:00\r\n01/03/2004\r\n08:01:00\r\n";
    EXPECT_FALSE(LeArquivoDjn(pasta / "nenhum.djn"));
    // pasta / "" is the folder itself: not a regular file, and no name appears in its message.
    EXPECT_FALSE(LeArquivoDjn(pasta / ""));
    EXPECT_FALSE(LeArquivoDjn(grafico));
    const std::string naoExiste = kEsseArquivoNaoExiste;
    EXPECT_EQ(mensagens,
              (std::vector<std::string>{
                  naoExiste + "\nnenhum.djn: o arquivo não existe.",
                  naoExiste + "\nnão é um arquivo comum (é uma pasta, um dispositivo ou uma fila).",
                  naoExiste + "\ngrafico.djn: é um gráfico (.dtv), não uma junção."}));
}

TEST_F(ArquivoDjn, FailedSaveWarnsAndKeepsThePreviousFile) {
    PastaDeTeste pasta;
    const std::string caminho = pasta / "a.djn";
    ASSERT_TRUE(GravaArquivoDjn(JuncaoExemplo(), caminho));
    // A folder that does not exist and the test folder itself both fail, each with the same
    // message, and the first save's bytes stay as they were.
    EXPECT_FALSE(GravaArquivoDjn(JuncaoExemplo(), pasta / "sem pasta/a.djn"));
    EXPECT_FALSE(GravaArquivoDjn(Juncao{}, pasta / ""));
    EXPECT_EQ(mensagens, (std::vector<std::string>{"Erro na gravação do arquivo",
                                                   "Erro na gravação do arquivo"}));
    EXPECT_EQ(Conteudo(caminho), kExemplo);
}

}  // namespace
}  // namespace dativa::teste
