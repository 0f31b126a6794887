// The .dtv reader fed with arbitrary bytes. Whatever it accepts must also make the list and
// information texts, and read back the same after being written again.
#include <cstdlib>
#include <string>

#include "ArquivoDtv.h"
#include "Exportacao.h"
#include "Mensagem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    static const bool silencio =
        (dativa::InstalaMensagem([](auto&&...) { return dativa::Resposta::Ok; }), true);
    (void)silencio;
    const auto doc = dativa::LeDtvTexto(std::string(reinterpret_cast<const char*>(dados), n));
    if (!doc) return 0;
    if (doc->NumLeituras != static_cast<int32_t>(doc->Leituras.size())) std::abort();
    dativa::LinhasLista(*doc);
    dativa::LinhasInformacao(*doc);
    dativa::TextoExportacao(*doc, 1, doc->Leituras.size());
    const auto denovo = dativa::LeDtvTexto(dativa::TextoDtv(*doc));
    if (!denovo || denovo->Leituras.size() != doc->Leituras.size()) std::abort();
    return 0;
}
