/*
 * Builds the text of a document's reading list, its information panel and the exported file. Line
 * texts come from the program's text table through the indices listed first. LinhaLeitura lays out
 * one reading in fixed-width columns and serves both the list and the export, so the two read
 * alike. FaixaVisivel turns a chart's axis limits into a one-based range of readings.
 * TextoExportacao joins that range with the information lines and converts the result to
 * Windows-1252, and GravaArquivoExportar writes it to disk.
 */
#include "Exportacao.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Cp1252.h"
#include "Geral.h"
#include "GravacaoSegura.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

// Text table entries.
enum : int {
    kCanal1 = 100,
    kCanal2 = 101,
    kTitulo = 91,
    kNumeroSerie = 94,
    kUnidade = 103,
    kVersaoFirmware = 97,
    kCapacidadeMemoria = 98,
    kAquisicoes = 119,
    kPrimeiroTipoEntrada = 127,  // 127..130: types 0..3
    kPrimeiraAquisicao = 168,
    kUltimaAquisicao = 169,
    kTituloLista = 176,
    kNrRegistro = 177,
    kHorario = 178,
    kData = 179,
    kUnidadeHora = 180,
    kUnidadeMinuto = 181,
    kUnidadeSegundo = 182,
    kOffset = 185,
    kInformacoesColeta = 186,
    kIntervaloAquisicoes = 187,
    kDataInicial = 188,
    kHorarioInicial = 189,
    kDataFinal = 190,
    kHorarioFinal = 191,
    kTotalAquisicoes = 192,
    kMomentoColeta = 193,
    kFormatoDataLonga = 194,
    kDe = 195,
    kAs = 196,
    kPrimeiroTipoAquisicao = 199,  // 199..202: kinds 0..3
    kErroGravacao = 229,
    kCabecalhoExportacao1 = 230,
    kCabecalhoExportacao2 = 231,
};

// Pads the copy to the width through CompletaComBrancos; the caller's string is taken by value and
// left as it was.
std::string Completa(std::string s, int largura) {
    CompletaComBrancos(s, largura);
    return s;
}

void AnexaCompletado(std::string& linha, const std::string& s, int largura) {
    linha += Completa(s, largura);
}

// "%.*f" with the program's separator; the decimals a document may carry are few.
std::string Valor(double v, int32_t casas) {
    return FormataNumero(v, casas);
}

std::string TextoDaFaixa(int primeiro, int32_t indice) {
    // Types and kinds outside 0 to 3 give an empty text instead of an entry past their four.
    return indice >= 0 && indice <= 3 ? Texto(primeiro + indice) : std::string();
}

bool Canal1Presente(const COLETA& c) {
    return c.TipoCanal1 != -1;
}
bool Canal2Presente(const COLETA& c) {
    return c.TipoCanal2 != -1;
}

// "sexta-feira, 5 de março de 2004 às 10:20:30".
std::string DataPorExtenso(DataHora d) {
    return FormataDataHora(Texto(kFormatoDataLonga), d) + Texto(kDe) + FormataDataHora("yyyy", d) +
           Texto(kAs) + FormataDataHora("tt", d);
}

void LinhasCanal(std::vector<std::string>& linhas, int rotulo, int32_t tipo,
                 const std::string& nome, const std::string& unidade, int32_t tipoAquisicao,
                 int32_t offset, int32_t casas) {
    linhas.push_back(Texto(rotulo) + ": " + TextoDaFaixa(kPrimeiroTipoEntrada, tipo) + " - " +
                     nome + unidade);
    linhas.push_back(TextoDaFaixa(kPrimeiroTipoAquisicao, tipoAquisicao));
    // The offset is kept as an integer count and shown with the channel's decimals. For example,
    // 125 with 2 decimals shows as 1.25, written with the program's separator.
    linhas.push_back(Texto(kOffset) + Valor(offset / std::pow(10.0, casas), casas));
}

}  // namespace

std::string Formata_Intervalo(double segundos) {
    // Non-finite or huge values become 0 so that the conversions to long long below stay in range.
    if (!std::isfinite(segundos) || std::fabs(segundos) > 9.0e15) segundos = 0;
    std::string texto;
    char buf[32];
    // Each unit is printed as a whole count, two characters wide, and the remainder is carried on.
    // For example, 3725 s gives " 1" hours, " 2" minutes and " 5" seconds. Fractions of a second
    // are dropped along the way.
    if (segundos >= 3600) {
        std::snprintf(buf, sizeof buf, " %2lld", static_cast<long long>(segundos / 3600));
        texto += buf + Texto(kUnidadeHora);
        segundos = static_cast<double>(static_cast<long long>(segundos) % 3600);
    }
    if (segundos >= 60) {
        std::snprintf(buf, sizeof buf, " %2lld", static_cast<long long>(segundos / 60));
        texto += buf + Texto(kUnidadeMinuto);
        segundos = static_cast<double>(static_cast<long long>(segundos) % 60);
    }
    // Zero seconds are left out, so 3600 prints hours only and 0 prints nothing. A negative value
    // skips both branches above and prints as seconds.
    if (segundos < 60 && segundos != 0) {
        std::snprintf(buf, sizeof buf, " %2lld", static_cast<long long>(segundos));
        texto += buf + Texto(kUnidadeSegundo);
    }
    return texto;
}

std::string CabecalhoLista(const COLETA& c) {
    std::string linha;
    AnexaCompletado(linha, Texto(kNrRegistro), 18);
    AnexaCompletado(linha, Texto(kHorario), 20);
    AnexaCompletado(linha, Texto(kData), 20);
    if (c.NumCanais >= 2) {
        AnexaCompletado(linha, Texto(kCanal1), 20);
        AnexaCompletado(linha, Texto(kCanal2), 20);
    } else if (c.NumCanais == 1) {
        // With one channel, the single column is labelled for whichever channel is present.
        AnexaCompletado(linha, Texto(Canal1Presente(c) ? kCanal1 : kCanal2), 20);
    }
    return linha;
}

std::string LinhaLeitura(const COLETA& c, size_t j) {
    const LEITURA& l = c.Leituras[j];
    char numero[24];
    // This is the reading's one-based number, zero-padded to five digits: reading 7 shows as
    // 00007.
    std::snprintf(numero, sizeof numero, "%.5zu", j + 1);
    std::string linha;
    linha.reserve(96);
    AnexaCompletado(linha, numero, 22);
    AnexaCompletado(linha, FormataDataHora("tt", l.Momento), 18);
    AnexaCompletado(linha, FormataDataHora("dd/mm/yyyy", l.Momento), 15);
    if (c.NumCanais >= 2) {
        AnexaCompletado(linha, Valor(l.Valor1, c.CasasDecimais1), 23);
        AnexaCompletado(linha, Valor(l.Valor2, c.CasasDecimais2), 15);
    } else if (c.NumCanais == 1 && Canal1Presente(c)) {
        AnexaCompletado(linha, Valor(l.Valor1, c.CasasDecimais1), 23);
    } else if (c.NumCanais == 1 && Canal2Presente(c)) {
        // With only channel 2, a 0 fills channel 1's column so that channel 2's value stays in its
        // usual second column.
        AnexaCompletado(linha, "0", 23);
        // Channel 2's own decimals: its values are shown as that channel measured them.
        AnexaCompletado(linha, Valor(l.Valor2, c.CasasDecimais2), 15);
    }
    return linha;
}

std::vector<std::string> LinhasLista(const COLETA& c) {
    std::vector<std::string> linhas;
    // Reserves one line for each reading plus the header.
    linhas.reserve(c.Leituras.size() + 1);
    linhas.push_back(CabecalhoLista(c));
    for (size_t j = 0; j < c.Leituras.size(); ++j)
        linhas.push_back(LinhaLeitura(c, j));
    return linhas;
}

std::string CabecalhoImpressaoLista(const COLETA& c) {
    std::string unidades;
    const bool doisCanais = c.NumCanais >= 2;
    if (doisCanais || (c.NumCanais == 1 && Canal1Presente(c))) unidades = c.Unidade1;
    if (doisCanais || (c.NumCanais == 1 && !Canal1Presente(c) && c.TipoCanal2 != -1))
        unidades += (unidades.empty() ? "" : " / ") + c.Unidade2;
    return Texto(kTitulo) + " " + c.Titulo + "   " + Texto(kNumeroSerie) + " " +
           FormataNumeroSerie(static_cast<uint32_t>(c.NumeroSerie)) + "   " + Texto(kUnidade) +
           ": " + unidades;
}

std::vector<std::string> LinhasInformacao(const COLETA& c) {
    std::vector<std::string> linhas;
    linhas.push_back(Texto(kNumeroSerie) +
                     FormataNumeroSerie(static_cast<uint32_t>(c.NumeroSerie)));
    linhas.push_back(Texto(kVersaoFirmware) +
                     FormataVersao(static_cast<uint16_t>(c.VersaoFirmware & 0xFFFF)));
    linhas.push_back(Texto(kCapacidadeMemoria) + std::to_string(c.CapacidadeMemoria) + " " +
                     Texto(kAquisicoes));
    // A line holding one space separates the sections.
    linhas.push_back(" ");
    const bool doisCanais = c.NumCanais >= 2;
    if (doisCanais || (c.NumCanais == 1 && Canal1Presente(c)))
        LinhasCanal(linhas, kCanal1, c.TipoCanal1, c.NomeCanal1, c.Unidade1, c.TipoAquisicao1,
                    c.Offset1, c.CasasDecimais1);
    if (doisCanais || (c.NumCanais == 1 && !Canal1Presente(c) && Canal2Presente(c)))
        LinhasCanal(linhas, kCanal2, c.TipoCanal2, c.NomeCanal2, c.Unidade2, c.TipoAquisicao2,
                    c.Offset2, c.CasasDecimais2);
    linhas.push_back(" ");
    linhas.push_back(Texto(kInformacoesColeta));
    linhas.push_back(Texto(kTitulo) + " " + c.Titulo);
    // A divisor of 0 (a damaged file) shows the interval as it stands.
    const double divisor = c.DivisorIntervalo != 0 ? c.DivisorIntervalo : 1;
    linhas.push_back(Texto(kIntervaloAquisicoes) + ": " + Formata_Intervalo(c.Intervalo / divisor));
    linhas.push_back(Texto(kDataInicial) + FormataDataHora("dd/mm/yyyy", c.DataInicial));
    linhas.push_back(Texto(kHorarioInicial) + FormataDataHora("tt", c.DataInicial));
    linhas.push_back(Texto(kDataFinal) + FormataDataHora("dd/mm/yyyy", c.DataFinal));
    linhas.push_back(Texto(kHorarioFinal) + FormataDataHora("tt", c.DataFinal));
    linhas.push_back(Texto(kTotalAquisicoes) + std::to_string(c.NumLeituras));
    linhas.push_back(" ");
    linhas.push_back(Texto(kMomentoColeta) + DataPorExtenso(c.MomentoColeta));
    linhas.push_back(Texto(kPrimeiraAquisicao) + DataPorExtenso(c.DataInicial));
    linhas.push_back(Texto(kUltimaAquisicao) + DataPorExtenso(c.DataFinal));
    return linhas;
}

// Readings are taken on whole seconds; an axis limit comes back from the chart's own time scale
// with a rounding error far below that.
constexpr double kMeioSegundo = 0.5 / 86400.0;

FaixaLeituras FaixaVisivel(const COLETA& c, DataHora minimoEixo, DataHora maximoEixo) {
    const auto& l = c.Leituras;
    // Readings must be in ascending time. Widening the axis by half a second on each side keeps a
    // reading that lies exactly at an axis limit, despite the rounding.
    const auto primeira =
        std::lower_bound(l.begin(), l.end(), minimoEixo - kMeioSegundo,
                         [](const LEITURA& leitura, DataHora t) { return leitura.Momento < t; });
    const auto depois =
        std::upper_bound(l.begin(), l.end(), maximoEixo + kMeioSegundo,
                         [](DataHora t, const LEITURA& leitura) { return t < leitura.Momento; });
    // The first index is made one-based, and the count of readings up to the maximum already is
    // the one-based last. For example, readings at 10:00:00, 10:00:10 and 10:00:20 with an axis
    // from 10:00:05 to 10:00:20 give 2 to 3. An axis lying between two readings gives a first past
    // the last.
    return {static_cast<size_t>(primeira - l.begin()) + 1, static_cast<size_t>(depois - l.begin())};
}

std::string TextoExportacao(const COLETA& c, size_t primeira, size_t ultima) {
    // Out-of-range bounds are pulled back to the document's readings. A first past the last still
    // writes the information and headers, but no readings.
    if (primeira < 1) primeira = 1;
    if (ultima > c.Leituras.size()) ultima = c.Leituras.size();
    std::string texto;
    // The comparison prevents subtracting on an empty range. The estimate allows about 96 bytes
    // for each reading plus room for the information lines.
    texto.reserve((ultima >= primeira ? ultima - primeira + 1 : 0) * 96 + 2048);
    for (const std::string& linha : LinhasInformacao(c)) {
        texto += linha;
        texto += "\r\n";
    }
    texto += " \r\n";
    texto += Apara(Texto(kTituloLista)) + "\r\n";
    texto += Texto(kCabecalhoExportacao1) + Texto(kCabecalhoExportacao2) + "\r\n";
    for (size_t k = primeira; k <= ultima; ++k) {
        texto += LinhaLeitura(c, k - 1);
        texto += "\r\n";
    }
    // All text is built in UTF-8 and converted to Windows-1252 once, here.
    return utf8ToCp1252(texto);
}

bool GravaArquivoExportar(const COLETA& c, const std::string& caminho, size_t primeira,
                          size_t ultima) {
    // On failure the user sees one warning and the caller gets false.
    if (GravaArquivoSeguro(caminho, TextoExportacao(c, primeira, ultima))) return true;
    Mensagem(Texto(kErroGravacao), Icone::Aviso);
    return false;
}

}  // namespace dativa
