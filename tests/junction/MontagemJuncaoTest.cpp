// The junction command's checks and what the junction chart is made of, without a window.
#include <gtest/gtest.h>

#include <cmath>

#include "Apoio.h"
#include "EixosJuncao.h"
#include "MontagemJuncao.h"

namespace dativa::teste {
namespace {

// DataHora counts in days, so `inicio + c.dias` below adds days and one second is 1/86400 of one.
constexpr double kSegundo = 1.0 / 86400.0;

COLETA Documento(const std::string& unidade1, int canais = 1, const std::string& unidade2 = "") {
    COLETA c;
    c.NumCanais = canais;
    c.TipoCanal1 = 0;
    c.TipoCanal2 = canais > 1 ? 0 : -1;
    c.NomeCanal1 = "Canal A ";
    c.NomeCanal2 = "Canal B ";
    c.Unidade1 = unidade1;
    c.Unidade2 = unidade2;
    c.Intervalo = 60;
    c.DataInicial = Em(2005, 3, 1, 10);
    c.DataFinal = Em(2005, 3, 1, 10, 1);
    c.Leituras = {{1, 2, c.DataInicial}, {3, 4, c.DataFinal}};
    c.NumLeituras = 2;
    return c;
}

// Uses the fixture that gathers shown messages into `mensagens`, so each case can compare exactly
// what was said.
class JuncaoDosGraficosTest : public ComMensagens {};

TEST_F(JuncaoDosGraficosTest, RefusesWithTheMessageOfTheFirstBrokenRule) {
    const COLETA lh = Documento("l/h"), m3 = Documento("m³/h"), pulsos = Documento("Pulsos");
    const COLETA dois = Documento("l/h", 2, "Pulsos");
    // The cases pin the order of the checks: fewer than two charts, then more than two units, then
    // more than eight channels. Four two-channel documents plus one single make 4 x 2 + 1 = 9
    // channels, one past the limit.
    struct Caso {
        const char* nome;
        std::vector<const COLETA*> documentos;
        const char* mensagem;  // empty: accepted
    } casos[] = {
        {"no chart", {}, "Número insuficiente de gráficos abertos."},
        {"one chart", {&lh}, "Número insuficiente de gráficos abertos."},
        {"three units",
         {&lh, &m3, &pulsos},
         "As unidades de engenharia excedem o limite do gráfico de junção"},
        {"three charts, two units", {&lh, &pulsos, &lh}, ""},
        {"eight channels", {&lh, &lh, &lh, &lh, &lh, &lh, &lh, &lh}, ""},
        {"nine channels",
         {&lh, &lh, &lh, &lh, &lh, &lh, &lh, &lh, &lh},
         "O número de canais excede a resolução do gráfico"},
        {"nine channels in two-channel charts",
         {&dois, &dois, &dois, &dois, &lh},
         "O número de canais excede a resolução do gráfico"},
        {"units are checked before channels",
         {&lh, &m3, &pulsos, &lh, &lh, &lh, &lh, &lh, &lh},
         "As unidades de engenharia excedem o limite do gráfico de junção"},
    };
    for (const Caso& c : casos) {
        // Cleared per case because the fixture keeps messages across the whole loop.
        mensagens.clear();
        const auto juncao = JuncaoDosGraficos(c.documentos);
        // An empty expected message marks a case that must be accepted.
        if (*c.mensagem) {
            EXPECT_FALSE(juncao) << c.nome;
            EXPECT_EQ(mensagens, std::vector<std::string>{c.mensagem}) << c.nome;
        } else {
            ASSERT_TRUE(juncao) << c.nome;
            EXPECT_TRUE(mensagens.empty()) << c.nome;
            // One entry per document, repeats included: the same address given three times still
            // yields three entries.
            EXPECT_EQ(juncao->Nodos.size(), c.documentos.size()) << c.nome;
        }
    }
}

TEST_F(JuncaoDosGraficosTest, TooFewChartsIsAnErrorTheOthersWarnings) {
    std::vector<Icone> icones;
    // Replaces the fixture's handler for this test, keeping only each message's icon; answering Ok
    // lets each call return. Too few charts must give Erro, and too many units Aviso.
    InstalaMensagem([&](const std::string&, const std::string&, Icone i, Botoes) {
        icones.push_back(i);
        return Resposta::Ok;
    });
    const COLETA lh = Documento("l/h"), m3 = Documento("m³/h"), pulsos = Documento("Pulsos");
    JuncaoDosGraficos({&lh});
    JuncaoDosGraficos({&lh, &m3, &pulsos});
    EXPECT_EQ(icones, (std::vector<Icone>{Icone::Erro, Icone::Aviso}));
}

TEST_F(JuncaoDosGraficosTest, GivesTheEntriesWithTheUnitsOfBothAxes) {
    const COLETA lh = Documento("l/h"), pulsos = Documento("Pulsos");
    // The left axis takes the first unit met and the right axis the second.
    const auto juncao = JuncaoDosGraficos({&lh, &pulsos});
    ASSERT_TRUE(juncao);
    EXPECT_EQ(juncao->UnidadeEsquerda, "l/h");
    EXPECT_EQ(juncao->UnidadeDireita, "Pulsos");
    ASSERT_EQ(juncao->Nodos.size(), 2u);
    EXPECT_EQ(juncao->Nodos[1].Unidade1, "Pulsos");
    ASSERT_EQ(juncao->Nodos[1].Leituras.size(), 2u);
    EXPECT_EQ(juncao->Nodos[1].Leituras[1].Valor1, 3);
}

TEST(PreencheNodoJuncao, CopiesTheDocumentWithTheCommonBoundsOfItsChannelsAndItsLimits) {
    COLETA c = Documento("l/h", 2, "ºC");
    // A type other than 0 or -1 shows that channel types are copied as they stand.
    c.TipoCanal2 = 5;
    c.FatorEscala = 2;
    c.CasasDecimais1 = 1;  // channel 1: 2 x 10 / 10 = 2 .. 2 x 500 / 10 = 100
    c.CasasDecimais2 = 0;  // channel 2: 2 x 3 = 6 .. 2 x 40 = 80
    c.MinBruto1 = 10;
    c.MaxBruto1 = 500;
    c.MinBruto2 = 3;
    c.MaxBruto2 = 40;
    c.Complemento.limites[1] = {30.0, 5.0};
    const Nodo_Juncao n = PreencheNodoJuncao(c);
    EXPECT_EQ(n.NomeCanal1, "Canal A ");
    EXPECT_EQ(n.NomeCanal2, "Canal B ");
    EXPECT_EQ(n.Unidade1, "l/h");
    EXPECT_EQ(n.Unidade2, "ºC");
    EXPECT_EQ(n.Intervalo, 60);
    EXPECT_EQ(n.NumCanais, 2);
    EXPECT_EQ(n.TipoCanal1, 0);
    EXPECT_EQ(n.TipoCanal2, 5);
    EXPECT_EQ(n.DataInicial, c.DataInicial);
    EXPECT_EQ(n.DataFinal, c.DataFinal);
    // The common bounds are the lowest minimum and highest maximum over both channels: min(2, 6) =
    // 2 and max(100, 80) = 100.
    EXPECT_DOUBLE_EQ(n.ValorMinimo, 2);
    EXPECT_DOUBLE_EQ(n.ValorMaximo, 100);
    // Only the limits set in the document come over; index 0 keeps its default value.
    EXPECT_EQ(n.Limites[0], LimitesAlarme{});
    EXPECT_EQ(n.Limites[1], (LimitesAlarme{30.0, 5.0}));
    ASSERT_EQ(n.Leituras.size(), 2u);
    EXPECT_EQ(n.Leituras[0].Valor2, 2);
}

TEST(LinhaDoTempo, StepsBySpanAndEndsOneStepPastTheLastReading) {
    const DataHora inicio = Em(2005, 3, 1, 10);
    // The step grows with the span: seconds up to a day, hours up to 30 days, then whole days.
    // Each point count is the whole steps in the span plus two, the start and the point one step
    // past the end. For example, 7200 seconds in 2 hours gives 7202, and 26.5 hours at hourly
    // steps gives 26 + 2 = 28. Past 86400 days, the day step is span / 86400 rounded up: 86401
    // gives 2, and 3652058 gives 43 with 84931 + 2 points.
    struct Caso {
        const char* nome;
        double dias;
        double passo;
        size_t pontos;
    } casos[] = {
        {"2 hours", 2.0 / 24, kSegundo, 7202},
        {"a day less one second", 1 - kSegundo, kSegundo, 86401},
        {"one day", 1, 1.0 / 24, 26},
        {"10 days", 10, 1.0 / 24, 242},
        {"30 days", 30, 1.0 / 24, 722},
        {"40 days", 40, 1, 42},
        {"2.5 hours of hourly steps", 1 + 2.5 / 24, 1.0 / 24, 28},
        {"a single moment", 0, kSegundo, 2},
        // Beyond 86400 days, whole days that keep the time base within 86402 points.
        {"86400 days", 86400, 1, 86402},
        {"86401 days", 86401, 2, 43202},
        {"01/01/0001 to 31/12/9999", 3652058, 43, 84933},
    };
    for (const Caso& c : casos) {
        const DataHora fim = inicio + c.dias;
        EXPECT_DOUBLE_EQ(PassoLinhaDoTempo(inicio, fim), c.passo) << c.nome;
        const std::vector<DataHora> base = LinhaDoTempo(inicio, fim);
        ASSERT_EQ(base.size(), c.pontos) << c.nome;
        EXPECT_EQ(base.front(), inicio) << c.nome;
        // The last point passes the end while the one before does not; 1e-9 of a day allows for
        // rounding in the sums.
        EXPECT_GT(base.back(), fim + 1e-9) << c.nome;
        EXPECT_LE(base[base.size() - 2], fim + 1e-9) << c.nome;
        EXPECT_NEAR(base.back() - base[base.size() - 2], c.passo, 1e-9) << c.nome;
    }
    // A NaN end yields an empty time base rather than points.
    EXPECT_TRUE(LinhaDoTempo(inicio, NAN).empty());
}

TEST(SeriesJuncao, ChannelTitleAndAxisPerEntry) {
    Nodo_Juncao so2 = NodoUmCanal("x");
    so2.TipoCanal1 = -1;
    so2.TipoCanal2 = 0;
    so2.NomeCanal2 = "Pressão ";
    so2.Unidade2 = "bar";
    Nodo_Juncao ambos = NodoUmCanal("l/h");
    ambos.NomeCanal1 = "Vazão ";
    ambos.TipoCanal2 = 0;
    ambos.Unidade2 = "bar";
    Nodo_Juncao nenhum = NodoUmCanal("l/h");
    nenhum.NumCanais = 0;
    Nodo_Juncao dois = NodoDoisCanais("l/h", "bar");
    dois.NomeCanal1 = "A";
    dois.NomeCanal2 = "B";
    const std::vector<Nodo_Juncao> nodos = {so2, ambos, nenhum, dois, NodoUmCanal("kg")};
    // Titles join channel name and unit with nothing added, so "A" and "l/h" read "Al/h". The
    // entry with NumCanais 0 (index 2) gives no series, so `nodo` skips it. `ambos`, despite its
    // typed channel 2 and unit, gives only its channel 1 series.
    const std::vector<SerieJuncao> series = SeriesJuncao(nodos, "l/h", "bar");
    struct Esperado {
        size_t nodo;
        int canal;
        const char* titulo;
        LadoEixo lado;
    } esperados[] = {
        {0, 2, "Pressão bar", LadoEixo::Direito},
        {1, 1, "Vazão l/h", LadoEixo::Esquerdo},
        {3, 1, "Al/h", LadoEixo::Esquerdo},
        {3, 2, "Bbar", LadoEixo::Direito},
        // A unit of neither axis keeps series 5's own axis, the left one.
        {4, 1, "kg", LadoEixo::Esquerdo},
    };
    ASSERT_EQ(series.size(), std::size(esperados));
    for (size_t i = 0; i < series.size(); ++i) {
        EXPECT_EQ(series[i].nodo, esperados[i].nodo) << i;
        EXPECT_EQ(series[i].canal, esperados[i].canal) << i;
        EXPECT_EQ(series[i].titulo, esperados[i].titulo) << i;
        EXPECT_EQ(series[i].lado, esperados[i].lado) << i;
    }
    EXPECT_EQ(LadoDeProjeto(4), LadoEixo::Direito);
    // Five two-channel entries give eight series rather than ten.
    EXPECT_EQ(SeriesJuncao(std::vector<Nodo_Juncao>(5, NodoDoisCanais("a", "b")), "a", "b").size(),
              8u);
}

// Each end moves outward by a tenth of its own absolute value: 10..20 becomes 9..22, -10 becomes
// -11, and -5..-5 becomes -5.5..-4.5. 0..0 would gain no room, so no limits come back.
TEST(LimitesValores, ATenthBeyondThePlottedValues) {
    struct Caso {
        double menor, maior;
        std::optional<std::pair<double, double>> limites;
    } casos[] = {
        {10, 20, std::make_pair(9.0, 22.0)},
        {-10, 20, std::make_pair(-11.0, 22.0)},
        {-5, -5, std::make_pair(-5.5, -4.5)},
        {7, 7, std::make_pair(6.3, 7.7)},
        {0, 0, std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto limites = LimitesValores(c.menor, c.maior);
        ASSERT_EQ(limites.has_value(), c.limites.has_value()) << c.menor << " " << c.maior;
        if (!limites) continue;
        EXPECT_DOUBLE_EQ(limites->first, c.limites->first);
        EXPECT_DOUBLE_EQ(limites->second, c.limites->second);
    }
}

}  // namespace
}  // namespace dativa::teste
