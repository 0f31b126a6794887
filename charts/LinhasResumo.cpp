/*
 * Builds the summary lines. Linhas opens with a one-space blank line. A range gets a heading;
 * without one come the limits' origin and the logger's clock difference. Then, for each channel of
 * CanaisDoDocumento that ResumeCanal summarises, a blank line and that channel's block follow.
 * LinhasCanal writes the figures and limits, and LinhasLimite writes the excursions beyond each
 * limit. Both public LinhasResumo overloads go through Linhas, with or without the range.
 */
#include "LinhasResumo.h"

#include <cmath>
#include <cstdlib>

#include "Estatisticas.h"
#include "Exportacao.h"
#include "FormatoData.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr int kCanal1 = 100, kCanal2 = 101, kUnidadeSegundo = 182;
constexpr int kResumo = 454, kFaixaVisivel = 455, kAte = 456, kMinimo = 457, kMaximo = 458,
              kEm = 459, kMedia = 460, kDesvioPadrao = 461, kCinetica = 462, kLimiteSuperior = 463,
              kLimiteInferior = 464, kOrigemLimites = 465, kOrigemLogger = 466,
              kOrigemUsuario = 467, kAcima = 468, kAbaixo = 469, kExcursoes = 470, kNoTotal = 471,
              kPrimeira = 472, kMaisLonga = 473, kNenhuma = 474, kRelogio = 475,
              kSegundosRelogio = 476, kAvisoRelogio = 477, kSemLimites = 478;
const char* const kFormatoMomento = "dd/mm/yyyy hh:nn:ss";

std::string Momento(DataHora d) {
    return FormataDataHora(kFormatoMomento, d);
}

// A duration as the interval text shows it, without its leading blank; "0s" for none.
std::string Duracao(double segundos) {
    // Rounding to whole seconds comes first, so 89.6 s becomes 90 and "  1min 30s" loses its
    // blanks; zero gives "" and so "0" with the seconds unit.
    std::string texto = Formata_Intervalo(std::round(segundos));
    while (!texto.empty() && texto.front() == ' ')
        texto.erase(texto.begin());
    return texto.empty() ? "0" + Texto(kUnidadeSegundo) : texto;
}

int Casas(const COLETA& c, int canal) {
    // At least two decimals: a channel recorded with one decimal is still shown with two.
    return std::max(2, canal == 2 ? c.CasasDecimais2 : c.CasasDecimais1);
}

const std::string& Unidade(const COLETA& c, int canal) {
    return canal == 2 ? c.Unidade2 : c.Unidade1;
}

std::string NomeCanal(const COLETA& c, int canal) {
    const std::string& nome = canal == 2 ? c.NomeCanal2 : c.NomeCanal1;
    // An empty channel name falls back to the channel's label from the text table.
    return nome.empty() ? Texto(canal == 2 ? kCanal2 : kCanal1) : nome;
}

void LinhasLimite(std::vector<std::string>& linhas, int rotulo, const ExcursoesLimite& e) {
    // With excursions, both `primeira` and `maisLonga` are read, so they must be set whenever
    // `numero` is above zero; the longest is timed by `segundosNaFaixa`, the first by `segundos`.
    if (e.numero == 0) {
        linhas.push_back(Texto(rotulo) + Texto(kNenhuma));
        return;
    }
    linhas.push_back(Texto(rotulo) + std::to_string(e.numero) + Texto(kExcursoes) +
                     Duracao(e.segundos) + Texto(kNoTotal));
    linhas.push_back("  " + Texto(kPrimeira) + Momento(e.primeira->inicio) + ", " +
                     Duracao(e.primeira->segundos));
    linhas.push_back("  " + Texto(kMaisLonga) + Momento(e.maisLonga->inicio) + ", " +
                     Duracao(e.maisLonga->segundosNaFaixa));
}

void LinhasCanal(std::vector<std::string>& linhas, const COLETA& c, const ResumoCanal& r) {
    const int casas = Casas(c, r.canal);
    const std::string unidade = Unidade(c, r.canal);
    // Values carry the channel's unit; the standard deviation on the next lines gets the decimals
    // but no unit.
    const auto valor = [&](double v) { return FormataNumero(v, casas) + " " + unidade; };
    linhas.push_back(Texto(kResumo) + NomeCanal(c, r.canal));
    linhas.push_back(Texto(kMinimo) + valor(r.minimo) + Texto(kEm) + Momento(r.momentoMinimo));
    linhas.push_back(Texto(kMaximo) + valor(r.maximo) + Texto(kEm) + Momento(r.momentoMaximo));
    linhas.push_back(Texto(kMedia) + valor(r.media) + "   " + Texto(kDesvioPadrao) +
                     FormataNumero(r.desvioPadrao, casas));
    // The kinetic line appears only when ResumeCanal gave a value; the activation energy is shown
    // with three decimals.
    if (r.temperaturaCinetica)
        linhas.push_back(Texto(kCinetica) + valor(*r.temperaturaCinetica) + " (" +
                         FormataNumero(c.Complemento.energiaAtivacao, 3) + " kJ/mol)");
    // Without any limit, the channel's block ends with the single no-limits line.
    if (!r.limites.superior && !r.limites.inferior) {
        linhas.push_back(Texto(kSemLimites));
        return;
    }
    if (r.limites.superior) {
        linhas.push_back(Texto(kLimiteSuperior) + valor(*r.limites.superior));
        LinhasLimite(linhas, kAcima, r.acima);
    }
    if (r.limites.inferior) {
        linhas.push_back(Texto(kLimiteInferior) + valor(*r.limites.inferior));
        LinhasLimite(linhas, kAbaixo, r.abaixo);
    }
}

std::vector<std::string> Linhas(const COLETA& c,
                                std::optional<std::pair<DataHora, DataHora>> faixa) {
    std::vector<std::string> linhas;
    linhas.push_back(" ");
    // Origin and clock lines belong only to the whole document's summary, not to a range's.
    if (faixa) {
        linhas.push_back(Texto(kFaixaVisivel) + Momento(faixa->first) + Texto(kAte) +
                         Momento(faixa->second));
    } else {
        const ComplementoColeta& k = c.Complemento;
        if (k.origem != OrigemLimites::Nenhuma)
            linhas.push_back(Texto(kOrigemLimites) + Texto(k.origem == OrigemLimites::Logger
                                                               ? kOrigemLogger
                                                               : kOrigemUsuario));
        if (k.diferencaRelogio) {
            const int64_t d = *k.diferencaRelogio;
            // A positive difference gets an explicit sign: 75 gives "+75", while -75 already
            // carries its minus.
            linhas.push_back(Texto(kRelogio) + (d > 0 ? "+" : "") + std::to_string(d) +
                             Texto(kSegundosRelogio));
            if (const auto aviso = AvisoRelogio(c)) linhas.push_back(*aviso);
        }
    }
    for (int canal : CanaisDoDocumento(c)) {
        const auto r =
            faixa ? ResumeCanal(c, canal, faixa->first, faixa->second) : ResumeCanal(c, canal);
        // A channel with no summary is skipped along with its blank line.
        if (!r) continue;
        linhas.push_back(" ");
        LinhasCanal(linhas, c, *r);
    }
    return linhas;
}

}  // namespace

std::optional<std::string> AvisoRelogio(const COLETA& c) {
    const auto& d = c.Complemento.diferencaRelogio;
    // Only beyond 60 seconds either way: 61 or -61 warns, 60 does not.
    if (!d || std::llabs(*d) <= kDiferencaRelogioAviso) return std::nullopt;
    std::string texto = Texto(kAvisoRelogio);
    // The first "%1" becomes the signed difference; a text without it is shown as it stands.
    const size_t marca = texto.find("%1");
    if (marca != std::string::npos) texto.replace(marca, 2, std::to_string(*d));
    return texto;
}

std::vector<std::string> LinhasResumo(const COLETA& c) {
    return Linhas(c, std::nullopt);
}

std::vector<std::string> LinhasResumo(const COLETA& c, DataHora de, DataHora ate) {
    return Linhas(c, std::pair{de, ate});
}

}  // namespace dativa
