// libFORMEVAL_II.so: the statistics a technician reads off a stretch of readings, and the
// volume that passed through a flow meter. Texts are written here in UTF-8, in Portuguese and
// in English, and handed to the program in Windows-1252 in the program's language.
#include "FormEval.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "../textpack/Idioma.h"
#include "Cp1252.h"
#include "SerieTempo.h"

namespace {

// Picks the computation in Calcula. Several formulas can share one: both Volume entries run the
// same code and differ only in their texts and unit.
enum class Calculo {
    Media,
    Minimo,
    Maximo,
    DesvioPadrao,
    Contagem,
    Volume,
    Diferenca,
    MediaNoTempo,
    Cinetica
};

// One formula as the library lists it. InformaDados copies its Portuguese texts, its unit, its
// channel count and its reading-or-range choice into a FORMULA record, and Calcula uses its
// calculo.
struct Definicao {
    const char* nome;
    const char* simbolos;
    const char* descricao;
    const char* nomeApresentado;
    const char* unidade;
    // The number of channels the formula needs, handed to the program as Canais: 0 for the count,
    // 2 for the difference, 1 for the rest.
    int32_t canais;
    bool naLeitura;  // evaluated at the reading under the pointer, not over the visible range
    Calculo calculo;
};

// The list's order is the formulas' index: charts keep it in their records.
constexpr Definicao kFormulas[] = {
    {"Média", "Média = (x1 + x2 + ... + xn) / n",
     "Média aritmética dos valores do canal escolhido nas leituras visíveis no gráfico.", "Média",
     "", 1, false, Calculo::Media},
    {"Mínimo", "Mínimo = menor(x1, x2, ..., xn)",
     "Menor valor do canal escolhido nas leituras visíveis no gráfico.", "Mínimo", "", 1, false,
     Calculo::Minimo},
    {"Máximo", "Máximo = maior(x1, x2, ..., xn)",
     "Maior valor do canal escolhido nas leituras visíveis no gráfico.", "Máximo", "", 1, false,
     Calculo::Maximo},
    {"Desvio padrão", "s = raiz(soma((xi - média)²) / (n - 1))",
     "Desvio padrão amostral dos valores do canal escolhido nas leituras visíveis no gráfico. "
     "Com menos de duas leituras o resultado é 0.",
     "Desvio padrão", "", 1, false, Calculo::DesvioPadrao},
    {"Número de leituras", "n", "Quantidade de leituras visíveis no gráfico. Não depende de canal.",
     "Leituras", "", 0, false, Calculo::Contagem},
    {"Volume (vazão em l/h)", "V = soma((xi + xi+1) / 2 × (ti+1 - ti)), t em horas",
     "Volume que passou no período visível no gráfico, para um canal que mede vazão em litros "
     "por hora: a vazão é integrada no tempo pela regra dos trapézios entre leituras "
     "consecutivas. Resultado em litros.",
     "Volume", "l", 1, false, Calculo::Volume},
    {"Volume (vazão em m³/h)", "V = soma((xi + xi+1) / 2 × (ti+1 - ti)), t em horas",
     "Volume que passou no período visível no gráfico, para um canal que mede vazão em metros "
     "cúbicos por hora: a vazão é integrada no tempo pela regra dos trapézios entre leituras "
     "consecutivas. Resultado em metros cúbicos.",
     "Volume", "m³", 1, false, Calculo::Volume},
    {"Diferença entre canais", "D = x1 - x2",
     "Diferença entre o valor do canal 1 e o do canal 2 na leitura sob o cursor.", "Diferença", "",
     2, true, Calculo::Diferenca},
    {"Média no tempo", "M = soma(xi × ti) / soma(ti)",
     "Média dos valores do canal escolhido nas leituras visíveis no gráfico, cada leitura pesando "
     "o tempo até a seguinte; antes de uma lacuna (leituras mais distantes que 1,5 intervalo) e na "
     "última, um intervalo.",
     "Média no tempo", "", 1, false, Calculo::MediaNoTempo},
    {"Temperatura cinética média", "TCM = (E/R) / -ln(soma(ti × e^(-E/(R×Ti))) / soma(ti))",
     "Temperatura cinética média, em ºC, das leituras visíveis de um canal em graus Celsius, com "
     "energia de ativação de 83,144 kJ/mol; cada leitura pesa o tempo que representa, como na "
     "média no tempo.",
     "TCM", "ºC", 1, false, Calculo::Cinetica},
};
// The bound that InformaDados and Calcula check every index against before reading kFormulas or
// kIngles.
constexpr int32_t kNumeroFormulas = static_cast<int32_t>(std::size(kFormulas));

// The same formulas' texts in English, in the same order; units stay as they are.
struct TextosIngles {
    const char* nome;
    const char* simbolos;
    const char* descricao;
    const char* nomeApresentado;
};
// Indexed by the same position as kFormulas. The unit has no English entry, so InformaDados always
// takes it from kFormulas.
constexpr TextosIngles kIngles[] = {
    {"Mean", "Mean = (x1 + x2 + ... + xn) / n",
     "Arithmetic mean of the chosen channel's values in the readings shown on the chart.", "Mean"},
    {"Minimum", "Minimum = smallest(x1, x2, ..., xn)",
     "Smallest value of the chosen channel in the readings shown on the chart.", "Minimum"},
    {"Maximum", "Maximum = largest(x1, x2, ..., xn)",
     "Largest value of the chosen channel in the readings shown on the chart.", "Maximum"},
    {"Standard deviation", "s = sqrt(sum((xi - mean)²) / (n - 1))",
     "Sample standard deviation of the chosen channel's values in the readings shown on the "
     "chart. With fewer than two readings the result is 0.",
     "Standard deviation"},
    {"Number of readings", "n",
     "Number of readings shown on the chart. It does not depend on a channel.", "Readings"},
    {"Volume (flow in l/h)", "V = sum((xi + xi+1) / 2 × (ti+1 - ti)), t in hours",
     "Volume that passed during the period shown on the chart, for a channel measuring flow in "
     "litres per hour: the flow is integrated over time by the trapezoidal rule between "
     "consecutive readings. Result in litres.",
     "Volume"},
    {"Volume (flow in m³/h)", "V = sum((xi + xi+1) / 2 × (ti+1 - ti)), t in hours",
     "Volume that passed during the period shown on the chart, for a channel measuring flow in "
     "cubic metres per hour: the flow is integrated over time by the trapezoidal rule between "
     "consecutive readings. Result in cubic metres.",
     "Volume"},
    {"Difference between channels", "D = x1 - x2",
     "Difference between the value of channel 1 and that of channel 2 at the reading under the "
     "cursor.",
     "Difference"},
    {"Time-weighted mean", "M = sum(xi × ti) / sum(ti)",
     "Mean of the values of the chosen channel in the readings shown on the chart, each reading "
     "weighing the time until the next one; before a gap (readings further apart than 1.5 "
     "intervals) and at the last one, one interval.",
     "Time mean"},
    {"Mean kinetic temperature", "MKT = (E/R) / -ln(sum(ti × e^(-E/(R×Ti))) / sum(ti))",
     "Mean kinetic temperature, in ºC, of the readings shown of a channel in degrees Celsius, with "
     "an activation energy of 83.144 kJ/mol; each reading weighs the time it stands for, as in the "
     "time-weighted mean.",
     "MKT"},
};
// Only the counts are checked, but that is enough to keep kIngles[indice] in range wherever
// kFormulas[indice] is.
static_assert(std::size(kIngles) == std::size(kFormulas));

// The program speaks English when its language pack is loaded and gives English, which the pack
// decides from the environment; without the pack the program keeps its Portuguese.
bool ProgramaEmIngles() {
    // RTLD_NOLOAD returns a handle only when the pack is already loaded and never loads it itself.
    // The dlclose undoes the reference that this dlopen added.
    void* pacote = ::dlopen("libTEXTPACK_II.so", RTLD_LAZY | RTLD_NOLOAD);
    if (!pacote) return false;
    ::dlclose(pacote);
    return dativa::IdiomaIngles();
}

// Converts to Windows-1252 and cuts at the 255 bytes of Texto, so Tamanho always fits its byte.
// For example, "Média" takes 6 bytes in UTF-8 and 5 here. No NUL is written; the zeroing in
// InformaDados fills the rest.
void Escreve(TEXTO_CURTO& destino, const char* utf8) {
    const std::string bytes = dativa::utf8ToCp1252(utf8);
    const size_t n = std::min(bytes.size(), sizeof destino.Texto);
    destino.Tamanho = static_cast<unsigned char>(n);
    std::memcpy(destino.Texto, bytes.data(), n);
}

// The value of the channel the record chose; formulas of one channel read channel 2 only when
// that is the choice.
double Valor(const VALOR_FORMULA& v, int32_t canais) {
    // A choice of 3 (both channels) reads channel 1, just as a choice of 1 does.
    return canais == 2 ? v.Valor2 : v.Valor1;
}

// Needs at least one value; Calcula returns 0 for an empty list before any formula runs. The sum
// is kept in long double.
long double Media(std::span<const VALOR_FORMULA> valores, int32_t canais) {
    long double soma = 0;
    for (const auto& v : valores)
        soma += Valor(v, canais);
    return soma / valores.size();
}

// Divides by n - 1, so fewer than two values would divide by zero; 0 is returned instead. For
// example, values 2 and 4 give a mean of 3, squares of 1 + 1, and sqrt(2 / 1) ≈ 1.414.
long double DesvioPadrao(std::span<const VALOR_FORMULA> valores, int32_t canais) {
    if (valores.size() < 2) return 0;
    const long double media = Media(valores, canais);
    long double quadrados = 0;
    for (const auto& v : valores) {
        const long double d = Valor(v, canais) - media;
        quadrados += d * d;
    }
    return std::sqrt(quadrados / (valores.size() - 1));
}

// Starts from the first value and replaces it whenever antes says a value comes first. std::less
// gives the minimum and std::greater the maximum. front() needs the non-empty list that Calcula
// guarantees.
template <class Compara>
long double Extremo(std::span<const VALOR_FORMULA> valores, int32_t canais, Compara antes) {
    double extremo = Valor(valores.front(), canais);
    for (const auto& v : valores)
        if (antes(Valor(v, canais), extremo)) extremo = Valor(v, canais);
    return extremo;
}

// Trapezoids between consecutive readings, time in hours: a rate per hour gives the quantity.
// A step that does not go forward in time adds nothing.
long double Volume(std::span<const VALOR_FORMULA> valores, int32_t canais) {
    // Momento counts days, so the difference times 24 gives hours. For example, readings half an
    // hour apart (1/48 day) at 10 and 20 l/h add (10 + 20) / 2 × 0.5 = 7.5 l.
    long double total = 0;
    for (size_t i = 1; i < valores.size(); ++i) {
        const long double horas =
            (static_cast<long double>(valores[i].Momento) - valores[i - 1].Momento) * 24;
        // Repeated or backward timestamps give zero or negative hours and are skipped rather than
        // subtracting volume.
        if (horas > 0)
            total += (static_cast<long double>(Valor(valores[i - 1], canais)) +
                      Valor(valores[i], canais)) /
                     2 * horas;
    }
    return total;
}

// The seconds each value stands for, as the program's summaries count them.
template <typename Soma>
void PorTempo(std::span<const VALOR_FORMULA> valores, int32_t canais, int32_t segundos, Soma soma) {
    // Each value is passed with the seconds that dativa::SegundosDaLeitura gives it from its own
    // time, the next reading's time and the acquisition interval. The last reading has no next
    // time, so it gets std::nullopt.
    for (size_t i = 0; i < valores.size(); ++i) {
        const auto proxima =
            i + 1 < valores.size() ? std::optional<double>(valores[i + 1].Momento) : std::nullopt;
        soma(Valor(valores[i], canais),
             dativa::SegundosDaLeitura(valores[i].Momento, proxima, segundos));
    }
}

// Weighted mean: soma of value × seconds divided by total seconds. For example, 10 over 60 s and
// 20 over 120 s give (600 + 2400) / 180 ≈ 16.67. When no reading carries any time, it falls back
// to the plain mean.
long double MediaNoTempo(std::span<const VALOR_FORMULA> valores, int32_t canais, int32_t segundos) {
    long double soma = 0, tempo = 0;
    PorTempo(valores, canais, segundos, [&](double v, double s) {
        soma += static_cast<long double>(v) * s;
        tempo += s;
    });
    return tempo > 0 ? soma / tempo : Media(valores, canais);
}

// The weighted readings go into TemperaturaCinetica. When it yields no result, the formula returns
// 0.
long double Cinetica(std::span<const VALOR_FORMULA> valores, int32_t canais, int32_t segundos) {
    dativa::TemperaturaCinetica t;
    PorTempo(valores, canais, segundos, [&t](double v, double s) { t.Soma(v, s); });
    return t.Resultado().value_or(0);
}

}  // namespace

extern "C" {

// extern "C" with default visibility exports the names unmangled, which is how the program finds
// them with dlsym.
__attribute__((visibility("default"))) int32_t NroTotalDeFormulas(void) {
    return kNumeroFormulas;
}

// The record is zeroed before anything else, so a bad index leaves an all-zero record and unused
// text bytes are 0. The language is checked again on every call. Intervalo is -1 for formulas
// evaluated at one reading and 0 otherwise, for the chart to fill in. Indice lets Calcula find the
// formula again.
__attribute__((visibility("default"))) void InformaDados(int32_t indice, FORMULA* registro) {
    if (!registro) return;
    std::memset(registro, 0, sizeof *registro);
    if (indice < 0 || indice >= kNumeroFormulas) return;
    const Definicao& f = kFormulas[indice];
    const bool ingles = ProgramaEmIngles();
    const TextosIngles& e = kIngles[indice];
    Escreve(registro->Nome, ingles ? e.nome : f.nome);
    Escreve(registro->Simbolos, ingles ? e.simbolos : f.simbolos);
    Escreve(registro->Descricao, ingles ? e.descricao : f.descricao);
    Escreve(registro->NomeApresentado, ingles ? e.nomeApresentado : f.nomeApresentado);
    Escreve(registro->Unidade, f.unidade);
    registro->Canais = f.canais;
    registro->Intervalo = f.naLeitura ? -1 : 0;
    registro->Indice = indice;
}

// The guards return 0 for a null argument, an empty list or an unknown index. This also protects
// front() and the divisions below. The formula comes from the record's Indice, and the channel
// choice from its Canais as the program set it.
__attribute__((visibility("default"))) long double Calcula(const FORMULA* registro,
                                                           const LISTA_VALORES* lista) {
    if (!registro || !lista || lista->Quantidade <= 0 || !lista->Valores) return 0;
    if (registro->Indice < 0 || registro->Indice >= kNumeroFormulas) return 0;
    const std::span<const VALOR_FORMULA> valores(lista->Valores,
                                                 static_cast<size_t>(lista->Quantidade));
    const int32_t canais = registro->Canais;
    switch (kFormulas[registro->Indice].calculo) {
        case Calculo::Media:
            return Media(valores, canais);
        case Calculo::Minimo:
            return Extremo(valores, canais, std::less<>{});
        case Calculo::Maximo:
            return Extremo(valores, canais, std::greater<>{});
        case Calculo::DesvioPadrao:
            return DesvioPadrao(valores, canais);
        case Calculo::Contagem:
            // The count uses no channel; it is just the number of entries in the list.
            return valores.size();
        case Calculo::Volume:
            return Volume(valores, canais);
        case Calculo::Diferenca:
            // Only the first entry is used, always channel 1 minus channel 2, whatever Canais
            // holds. The list then carries the reading under the cursor.
            return static_cast<long double>(valores.front().Valor1) - valores.front().Valor2;
        case Calculo::MediaNoTempo:
            return MediaNoTempo(valores, canais, registro->Segundos);
        case Calculo::Cinetica:
            return Cinetica(valores, canais, registro->Segundos);
    }
    // Every Calculo value in kFormulas returns inside the switch; this only covers a value outside
    // the enumeration.
    return 0;
}

}  // extern "C"
