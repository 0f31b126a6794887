// The .djn reader fed with arbitrary bytes. Whatever it accepts keeps the junction's limits,
// and reads back with as many entries and readings after being written again.
#include <cstdlib>
#include <string>

#include "ArquivoDjn.h"
#include "LimitesJuncao.h"
#include "Mensagem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    static const bool silencio =
        (dativa::InstalaMensagem([](auto&&...) { return dativa::Resposta::Ok; }), true);
    (void)silencio;
    const auto juncao = dativa::LeDjnTexto(std::string(reinterpret_cast<const char*>(dados), n));
    if (!juncao) return 0;
    if (juncao->Nodos.empty() || dativa::SomaCanais(juncao->Nodos) > dativa::kMaxCanaisJuncao)
        std::abort();
    const auto denovo = dativa::LeDjnTexto(dativa::TextoDjn(*juncao));
    if (!denovo || denovo->Nodos.size() != juncao->Nodos.size()) std::abort();
    for (size_t i = 0; i < juncao->Nodos.size(); ++i)
        if (denovo->Nodos[i].Leituras.size() != juncao->Nodos[i].Leituras.size()) std::abort();
    return 0;
}
