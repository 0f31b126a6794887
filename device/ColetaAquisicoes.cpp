// Downloading the acquisition memory: the status answer carries the first 500 bytes, read
// commands of up to 250 words fetch the rest, and a wrapped circular memory is put back in
// time order (oldest surviving data first).
#include <algorithm>

#include "Logger.h"

namespace dativa {

namespace {

constexpr uint32_t kBytesBloco = 500;
constexpr uint32_t kTamanhoStatusCheio = 11 + kBytesBloco;
// The most a 16-bit word address reaches.
constexpr uint32_t kMaximoBytes = 65536u * 2;

constexpr uint16_t kFimNovos = 0xFFFF;    // after a data word: end of the newest data
constexpr uint16_t kFimAntigos = 0xFFFE;  // after a data word: end of the older data

bool Dado(uint16_t w) {
    return (w & 0x8000) == 0;
}

// Samples among words [de, w.size()): a word with bit 15 clear that is not the second word of a
// time mark (the word before it has bit 15 set, the one before that bit 15 clear).
uint32_t Amostras(const std::vector<uint16_t>& w, std::size_t de) {
    uint32_t n = 0;
    for (std::size_t i = de; i < w.size(); ++i) {
        const bool segundaDaMarca = i >= 1 && !Dado(w[i - 1]) && (i < 2 || Dado(w[i - 2]));
        n += Dado(w[i]) && !segundaDaMarca;
    }
    return n;
}

// Index of the end mark of a circular memory, 0 when there is none.
uint32_t MarcaDeFim(const std::vector<uint16_t>& w) {
    for (uint32_t k = 2; k < w.size(); ++k)
        if (w[k] == kFimNovos && Dado(w[k - 1])) return k;
    return 0;
}

}  // namespace

bool TDatalogger::ColetaAquisicoes() {
    if (aguardando_) return false;
    TotalBlocos = 0;
    BlocosLidos = 0;
    LeiturasLidas = 0;
    PalavrasAntigas = 0;
    cancelada_ = false;

    if (!Conclui(bReadE2PROMStatus(Endereco, 0))) return false;
    const uint32_t n = tamanhoResposta_;
    // The memory's state is taken over with the words, when the whole download succeeded.
    const uint16_t estado = PalavraResposta(5);
    const bool circular = estado & 1;
    const bool virou = (estado >> 1) & 1;
    const uint16_t gravadas = PalavraResposta(7);

    // A circular or wrapped memory is read whole; a linear one up to what was written.
    const bool inteira = circular || virou;
    BytesALer = inteira ? TamanhoMemoria * NumeroCanais * 2 : gravadas * 2u;
    // One per read command, so that the progress reaches its end.
    TotalBlocos = (BytesALer + kBytesBloco - 1) / kBytesBloco;
    bool esperada;
    if (inteira)
        esperada = n == kTamanhoStatusCheio && BytesALer > 0 && BytesALer <= kMaximoBytes;
    else if (BytesALer > kBytesBloco)
        esperada = n == kTamanhoStatusCheio;
    else
        esperada = BytesALer > 0 && n == BytesALer + 11;
    if (!esperada) return false;

    std::vector<uint16_t> lidas;
    lidas.reserve(BytesALer / 2);
    const auto anexa = [&](uint32_t primeiroByte, uint32_t palavras) {
        const std::size_t de = lidas.size();
        for (uint32_t i = 0; i < palavras; ++i)
            lidas.push_back(PalavraResposta(primeiroByte + 2 * i));
        LeiturasLidas += Amostras(lidas, de);
    };
    // The status answer of a memory smaller than 500 bytes carries erased words beyond its end.
    BytesLidos = std::min(n - 11, BytesALer);
    ContadorPalavras = 0;
    anexa(9, BytesLidos / 2);
    BlocosLidos = 1;

    // A cancel asked for while a block was on its way takes effect once it is in.
    while (BytesALer > BytesLidos && !cancelada_) {
        const uint32_t palavras = std::min(BytesALer - BytesLidos, kBytesBloco) / 2;
        if (!Conclui(bReadExtE2PROM(Endereco, static_cast<uint16_t>(BytesLidos / 2),
                                    static_cast<uint8_t>(palavras))))
            return false;
        anexa(5, palavras);
        ++BlocosLidos;
        BytesLidos += 2 * palavras;
    }
    if (cancelada_) return false;

    const auto w = static_cast<uint32_t>(lidas.size());
    const uint32_t fim = MarcaDeFim(lidas);
    uint32_t usar;
    uint32_t antigas = 0;
    if (virou) {
        usar = w;
        if (fim) {
            // Behind the end mark: the older data, up to 0xFFFE, without erased words.
            AquisicoesAux.clear();
            for (uint32_t j = fim + 1; j < w; ++j) {
                const bool aposDado = Dado(lidas[j - 1]) || lidas[j - 1] == kFimNovos;
                if (lidas[j] == kFimNovos && aposDado) continue;
                if (lidas[j] == kFimAntigos && aposDado) break;
                AquisicoesAux.push_back(lidas[j]);
            }
            antigas = static_cast<uint32_t>(AquisicoesAux.size());
            AquisicoesAux.insert(AquisicoesAux.end(), lidas.begin() + 2, lidas.begin() + fim);
            // Words 0-1, the start mark, stay.
            std::copy(AquisicoesAux.begin(), AquisicoesAux.end(), lidas.begin() + 2);
            usar = static_cast<uint32_t>(AquisicoesAux.size()) + 2;
        }
    } else if (circular) {
        usar = fim ? fim : w;
    } else {
        usar = gravadas;
    }
    lidas.resize(usar);
    Aquisicoes = std::move(lidas);
    NumeroAquisicoes = usar;
    ContadorPalavras = w;
    PalavrasAntigas = antigas;
    EstadoMemoria = estado;
    MemoriaCircular = circular;
    MemoriaVirou = virou;
    PalavrasGravadas = gravadas;
    return true;
}

}  // namespace dativa
