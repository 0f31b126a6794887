#include "Sessao.h"

#include <cstdio>
#include <cstring>

#include "ArquivoIni.h"
#include "Geral.h"
#include "RegistroQuadro.h"
#include "Textos.h"

namespace dativa::cli {

std::string EscolhePorta(const std::optional<std::string>& opcao) {
    if (opcao) return *opcao;
    const int porta = LePortaIni();
    return porta == 0 ? std::string{} : "COM" + std::to_string(porta);
}

Sessao::Sessao(bool trace) : trace_(trace) {
    janela_.Posta = Posta;
    janela_.sessao = this;
    InstalaProcessaMensagens([this] { Atualiza(); });
}

Sessao::~Sessao() {
    if (aberta_) logger.FechaComunicacao(true);
    Atualiza();
    InstalaProcessaMensagens(nullptr);
}

bool Sessao::Abre(const std::string& porta) {
    CopiaPortasParaAmbiente();
    aberta_ = logger.AbreComunicacao(porta, &janela_);
    return aberta_;
}

// Runs on the library's tick thread: keep a copy, never block for long.
void Sessao::Posta(ComlinkaJanela* j, uint32_t mensagem, uintptr_t, uintptr_t lParam) {
    Sessao* s = static_cast<Janela*>(j)->sessao;
    if (!s->trace_ || (mensagem != MSG_FRAME_SENT && mensagem != MSG_FRAME_RECEIVED)) return;
    auto registro = CopiaRegistro(reinterpret_cast<const uint8_t*>(lParam));
    if (registro.empty()) return;
    std::lock_guard<std::mutex> trava(s->trava_);
    s->registros_.push_back(std::move(registro));
}

void Sessao::Atualiza() {
    std::vector<std::vector<uint8_t>> registros;
    {
        std::lock_guard<std::mutex> trava(trava_);
        registros.swap(registros_);
    }
    for (const auto& r : registros)
        if (const std::string linha = LinhaTrace(logger, r); !linha.empty())
            std::fprintf(stderr, "%s\n", linha.c_str());
    if (progresso_ && logger.TotalBlocos > 0 && logger.BlocosLidos != blocosMostrados_) {
        blocosMostrados_ = logger.BlocosLidos;
        constexpr int LARGURA = 30;
        const int cheio =
            static_cast<int>(LARGURA * uint64_t{blocosMostrados_} / logger.TotalBlocos);
        std::fprintf(stderr, "\r%s [%-*s] %u/%u", Texto(211).c_str(), LARGURA,
                     std::string(static_cast<std::size_t>(cheio), '#').c_str(), blocosMostrados_,
                     logger.TotalBlocos);
        if (blocosMostrados_ >= logger.TotalBlocos) std::fputc('\n', stderr);
    }
}

}  // namespace dativa::cli
