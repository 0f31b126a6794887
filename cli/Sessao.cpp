/*
 * Binds a TDatalogger to a ComlinkaJanela whose static callback copies traced frames into a
 * mutex-guarded queue. Atualiza, installed as the program's message pump, drains that queue to
 * stderr, turns a noted SIGINT or SIGTERM into a cancelled collection and redraws the progress
 * line. Message boxes go through a hook that first ends any open progress line; the destructor
 * closes the port, drains the last frames and restores both hooks. GuardaInterrupcao swaps in a
 * flag-setting handler for both signals and restores the previous handlers when destroyed.
 */
#include "Sessao.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "Apresentacao.h"
#include "ArquivoIni.h"
#include "DiagnosticoPorta.h"
#include "Geral.h"
#include "Mensagem.h"
#include "RegistroQuadro.h"
#include "Textos.h"

namespace dativa::cli {

namespace {

// Text-table keys of the progress line's wording.
constexpr int kColetando = 211, kAquisicoes = 197;

// The only state the signal handler touches; sig_atomic_t makes that write from a handler well
// defined.
volatile std::sig_atomic_t interrompido = 0;

}  // namespace

std::string EscolhePorta(const std::optional<std::string>& opcao) {
    if (opcao) return *opcao;
    const int porta = LePortaIni();
    // A settings value of 0 means no port and gives an empty string; 3 gives "COM3".
    return porta == 0 ? std::string{} : "COM" + std::to_string(porta);
}

GuardaInterrupcao::GuardaInterrupcao() {
    // Cleared so an interrupt noted under an earlier guard does not carry over.
    interrompido = 0;
    struct sigaction nota {};
    nota.sa_handler = [](int) { interrompido = 1; };
    sigemptyset(&nota.sa_mask);
    // The previous actions are saved in int_ and term_ for the destructor to put back.
    sigaction(SIGINT, &nota, &int_);
    sigaction(SIGTERM, &nota, &term_);
}

GuardaInterrupcao::~GuardaInterrupcao() {
    sigaction(SIGINT, &int_, nullptr);
    sigaction(SIGTERM, &term_, nullptr);
}

bool GuardaInterrupcao::Interrompido() {
    return interrompido != 0;
}

int SaidaDaFalha(const TDatalogger& logger) {
    return logger.SemResposta() ? LOGGER_MUDO : RESPOSTA_ERRADA;
}

Sessao::Sessao(bool trace) : trace_(trace) {
    janela_.Posta = Posta;
    janela_.sessao = this;
    // janela_.sessao is how the static Posta finds this object; both hooks installed here are
    // undone in the destructor.
    InstalaProcessaMensagens([this] { Atualiza(); });
    // Messages start on a line of their own, never behind the progress.
    InstalaMensagem(
        [this](const std::string& texto, const std::string& titulo, Icone icone, Botoes botoes) {
            TerminaLinha();
            return MensagemDativa(texto, titulo, icone, botoes);
        });
}

Sessao::~Sessao() {
    // aberta_ is true only after a successful open, so a failed Abre leaves nothing to close.
    if (aberta_) logger.FechaComunicacao(true);
    // Prints frames posted while the port closed, before the hooks go away.
    Atualiza();
    TerminaLinha();
    InstalaMensagem(MensagemDativa);
    InstalaProcessaMensagens(nullptr);
}

bool Sessao::Abre(const std::string& porta) {
    porta_ = porta;
    CopiaPortasParaAmbiente();
    Detalha(porta + " = " + DispositivoDaPorta(porta));
    aberta_ = logger.AbreComunicacao(porta, &janela_);
    return aberta_;
}

void Sessao::MostraProgresso(bool mostra) {
    progresso_ = mostra;
    // The bar shows only when not quiet, and then when verbose or when stderr is a terminal.
    mostraBarra_ =
        mostra && !Apresentacao().quieto && (Apresentacao().detalhado || ::isatty(STDERR_FILENO));
    // Zeroed so the first block read redraws the line and the time estimate starts afresh.
    blocosMostrados_ = 0;
    estimativa_.Reinicia();
}

void Sessao::TerminaLinha() {
    if (!linhaAberta_) return;
    std::fputc('\n', stderr);
    linhaAberta_ = false;
    larguraLinha_ = 0;
}

// Runs on the library's tick thread: keep a copy, never block for long.
void Sessao::Posta(ComlinkaJanela* j, uint32_t mensagem, uintptr_t, uintptr_t lParam) {
    Sessao* s = static_cast<Janela*>(j)->sessao;
    // Without trace, or for any message other than a sent or received frame, nothing is queued.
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
        // The queue is swapped out under the lock and printed after it is released, so the tick
        // thread never waits on output.
        registros.swap(registros_);
    }
    for (const auto& r : registros) {
        if (const std::string linha = LinhaTrace(logger, r); !linha.empty()) {
            TerminaLinha();
            std::fprintf(stderr, "%s\n", linha.c_str());
        }
    }
    if (!progresso_) return;
    // An interrupt cancels only while a collection is in progress; otherwise the flag is left for
    // the command to check.
    if (GuardaInterrupcao::Interrompido()) logger.CancelaColeta();
    if (mostraBarra_ && logger.TotalBlocos > 0 && logger.BlocosLidos != blocosMostrados_)
        MostraLinhaProgresso();
}

// "Coletando as aquisições ... [#####        ] 8/65  1200 aquisições  Tempo restante: 1min 25s"
void Sessao::MostraLinhaProgresso() {
    blocosMostrados_ = logger.BlocosLidos;
    constexpr int kLargura = 30;
    // The product is taken in 64 bits so 30 × blocks cannot overflow; 8 of 65 blocks gives 240 /
    // 65 = 3 marks.
    const int cheio = static_cast<int>(kLargura * uint64_t{blocosMostrados_} / logger.TotalBlocos);
    char barra[64];
    std::snprintf(barra, sizeof barra, " [%-*s] %u/%u  ", kLargura,
                  std::string(static_cast<std::size_t>(cheio), '#').c_str(), blocosMostrados_,
                  logger.TotalBlocos);
    std::string linha =
        Texto(kColetando) + barra + std::to_string(logger.LeiturasLidas) + Texto(kAquisicoes) +
        "  " +
        TextoTempoRestante(estimativa_.Restante(blocosMostrados_, logger.TotalBlocos,
                                                std::chrono::steady_clock::now()));
    const std::size_t largura = linha.size();
    // '\r' returns to the line start without erasing, so a shorter line is padded to cover the
    // longer one before it.
    if (largura < larguraLinha_) linha.append(larguraLinha_ - largura, ' ');  // over the last
    std::fprintf(stderr, "\r%s", linha.c_str());
    std::fflush(stderr);
    linhaAberta_ = true;
    larguraLinha_ = largura;
    // The last block closes the line, so later output starts on a fresh line.
    if (blocosMostrados_ >= logger.TotalBlocos) TerminaLinha();
}

}  // namespace dativa::cli
