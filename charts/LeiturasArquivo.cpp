#include "LeiturasArquivo.h"

#include "FormatoData.h"
#include "MomentosArquivo.h"
#include "NumeroEscalado.h"

namespace dativa {

void AnexaLeiturasArquivo(std::string& out, std::span<const LEITURA> leituras, int casas1,
                          int casas2, char separador, bool meiaNoiteSoData) {
    // Each reading is put together in a line of its own and appended at once; a value the
    // scaled form cannot take goes through the general rounding straight into `out`.
    char linha[2 * (kMaxNumeroEscalado + 2) + MomentosArquivo::kMaxTexto + 2];
    MomentosArquivo momentos;
    for (const LEITURA& l : leituras) {
        char* p = linha;
        for (const auto& [valor, casas] :
             {std::pair{l.Valor1, casas1}, std::pair{l.Valor2, casas2}}) {
            if (char* fim = EscreveNumeroEscalado(p, valor, casas, separador)) {
                p = fim;
            } else {
                out.append(linha, p);
                AnexaNumeroFixo(out, valor, casas, separador);
                p = linha;
            }
            *p++ = '\r';
            *p++ = '\n';
        }
        p = momentos.Escreve(p, l.Momento, meiaNoiteSoData);
        *p++ = '\r';
        *p++ = '\n';
        out.append(linha, p);
    }
}

}  // namespace dativa
