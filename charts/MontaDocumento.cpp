#include "MontaDocumento.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Geral.h"

namespace dativa {
namespace {

constexpr uint16_t kBit15 = 0x8000;

uint32_t TempoDaMarca(uint16_t primeira, uint16_t segunda) {
    return (static_cast<uint32_t>(primeira & 0x7FFF) << 16) | segunda;
}

// Logger seconds, possibly before 01/01/2000 (the end of an empty block), as a date-time.
DataHora DataDeSegundos(int64_t segundos) {
    return CodificaData(2000, 1, 1) + static_cast<double>(segundos) / 86400.0;
}

class Memoria {
public:
    Memoria(std::span<const uint16_t> palavras, size_t n) : w_(palavras.first(n)) {}
    size_t Tamanho() const { return w_.size(); }
    uint16_t operator[](size_t i) const { return w_[i]; }
    bool Bit15(size_t i) const { return (w_[i] & kBit15) != 0; }
    // Words i-1 and i are a time mark: i-1 has bit 15 set and the word before it (if any) not.
    bool MarcaTerminaEm(size_t i) const {
        return i >= 1 && Bit15(i - 1) && (i < 2 || !Bit15(i - 2));
    }

private:
    std::span<const uint16_t> w_;
};

}  // namespace

DadosColeta DadosDoLogger(const TDatalogger& l, DataHora momentoColeta) {
    DadosColeta d;
    d.TipoSensor1 = l.TipoSensor1;
    d.VersaoFirmware = l.VersaoFirmware;
    d.NumeroSerie = l.NumeroSerie;
    d.DataInicio = l.DataInicio;
    d.Intervalo = l.Intervalo;
    d.TipoAquisicao = l.TipoAquisicao;
    d.FatorEscala = l.FatorEscala;
    d.Palavra17 = l.Palavra17;
    d.Unidade = l.Unidade;
    d.Titulo = l.Titulo;
    d.CasasDecimais = l.CasasDecimais;
    d.Aquisicoes = l.Aquisicoes;
    d.NumeroAquisicoes = l.NumeroAquisicoes;
    d.PalavrasAntigas = l.PalavrasAntigas;
    d.MemoriaVirou = l.MemoriaVirou;
    d.TamanhoMemoria = l.TamanhoMemoria;
    d.NumeroCanais = l.NumeroCanais;
    d.MomentoColeta = momentoColeta;
    d.AlarmeSuperior = l.AlarmeSuperior;
    d.AlarmeSuperiorAtivo = l.AlarmeSuperiorAtivo;
    d.AlarmeInferior = l.AlarmeInferior;
    d.AlarmeInferiorAtivo = l.AlarmeInferiorAtivo;
    d.Relogio = l.Relogio;
    return d;
}

COLETA MontaDocumento(const DadosColeta& d) {
    ForcaFormatosData();  // logger times are being converted
    COLETA c;
    c.NumeroSerie = static_cast<int32_t>(d.NumeroSerie);
    c.VersaoFirmware = d.VersaoFirmware;
    c.DivisorIntervalo = 1;
    c.Titulo = Apara(d.Titulo);
    c.Unidade1 = Apara(d.Unidade);
    c.Unidade2 = c.Unidade1;
    c.MinBruto1 = c.MinBruto2 = 16383;
    c.MaxBruto1 = c.MaxBruto2 = 0;
    c.Offset1 = c.Offset2 = d.Palavra17;
    c.Intervalo = d.Intervalo;
    c.NumCanais = 1;
    c.TipoCanal1 = d.TipoSensor1;
    c.TipoCanal2 = -1;
    c.TipoAquisicao1 = c.TipoAquisicao2 = d.TipoAquisicao;
    c.CasasDecimais1 = c.CasasDecimais2 = d.CasasDecimais;
    c.FatorEscala = d.FatorEscala;
    c.MomentoColeta = d.MomentoColeta;

    const Memoria w(d.Aquisicoes, std::min<size_t>(d.NumeroAquisicoes, d.Aquisicoes.size()));
    const size_t n = w.Tamanho();
    const int64_t intervalo = d.Intervalo;

    // Where the first block starts, in logger seconds, and the first word to scan.
    int64_t inicio = d.DataInicio;
    size_t k = 2;
    if (n < 2 || !w.Bit15(0)) {
        // No start mark: the first block starts at the configured start. Words 0 and 1 keep
        // the place of the start mark and are not samples.
    } else if (!d.MemoriaVirou) {
        inicio = TempoDaMarca(w[0], w[1]);
    } else {
        // A wrapped memory: the oldest surviving words follow the start mark. Their first mark
        // dates them; without one they end where the start mark's time begins.
        bool achou = false;
        const size_t ultimaAntiga = static_cast<size_t>(d.PalavrasAntigas) + 1;
        for (size_t i = 2; i <= ultimaAntiga && i + 1 < n; ++i) {
            if (w.Bit15(i) && !w.Bit15(i - 1)) {
                inicio = TempoDaMarca(w[i], w[i + 1]);
                k = i + 2;
                achou = true;
                break;
            }
        }
        if (!achou) {
            // Before 01/01/2000 the logger cannot have been taking readings.
            inicio = std::max<int64_t>(
                0, TempoDaMarca(w[0], w[1]) - static_cast<int64_t>(d.PalavrasAntigas) * intervalo);
        }
    }

    const uint32_t canais = d.NumeroCanais ? d.NumeroCanais : 1;
    const uint32_t capacidade = d.TamanhoMemoria >= 3 ? (d.TamanhoMemoria - 3) / canais : 0;
    c.CapacidadeMemoria = static_cast<int32_t>(std::min<uint32_t>(capacidade, INT32_MAX));

    int64_t inicioBloco = inicio;
    int64_t amostra = 0;
    c.Leituras.reserve(n);
    for (size_t i = k; i < n; ++i) {
        if (w.MarcaTerminaEm(i)) {
            inicioBloco = TempoDaMarca(w[i - 1], w[i]);
            amostra = 0;
        } else if (!w.Bit15(i)) {
            const int32_t r = w[i];
            c.Leituras.push_back(LEITURA{ValorEngenharia(r, d.FatorEscala, d.CasasDecimais), 0,
                                         DataDeSegundos(inicioBloco + intervalo * amostra)});
            c.MinBruto1 = std::min(c.MinBruto1, r);
            c.MaxBruto1 = std::max(c.MaxBruto1, r);
            ++amostra;
        }
        // Otherwise the first word of a time mark: its second word completes it.
    }

    if (c.Leituras.empty()) {
        c.DataInicial = DataDeSegundos(inicio);
        c.DataFinal = DataDeSegundos(inicioBloco + intervalo * (amostra - 1));
    } else {
        // The first and last readings, even when a block without samples opens or closes the
        // memory.
        c.DataInicial = c.Leituras.front().Momento;
        c.DataFinal = c.Leituras.back().Momento;
    }
    c.NumLeituras = c.TotalAquisicoes = static_cast<int32_t>(c.Leituras.size());

    // Axis room around the samples: 10 % of the top below the lowest and above the top, each
    // rounded to the nearest integer, halves to even.
    const int32_t maximo = c.MaxBruto1;
    c.MinBruto1 -= static_cast<int32_t>(std::nearbyint(0.1 * maximo));
    c.MaxBruto1 = static_cast<int32_t>(std::nearbyint(1.1 * maximo));

    // The thresholds the logger alarms on, in the channel's units.
    LimitesAlarme& limites = c.Complemento.limites[0];
    if (d.AlarmeSuperiorAtivo)
        limites.superior = ValorEngenharia(d.AlarmeSuperior, d.FatorEscala, d.CasasDecimais);
    if (d.AlarmeInferiorAtivo)
        limites.inferior = ValorEngenharia(d.AlarmeInferior, d.FatorEscala, d.CasasDecimais);
    if (limites.superior || limites.inferior) c.Complemento.origem = OrigemLimites::Logger;
    if (d.Relogio)
        c.Complemento.diferencaRelogio = static_cast<int64_t>(
            std::llround((DataDeSegundos(*d.Relogio) - d.MomentoColeta) * 86400.0));
    return c;
}

}  // namespace dativa
