// The binding of TDatalogger to the communication library: loading, starting and ending it,
// and the one road every frame takes.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>

#include "Bibliotecas.h"
#include "DiagnosticoPorta.h"
#include "Geral.h"
#include "Logger.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {

namespace {

constexpr const char* kNomeBiblioteca = "libComlinka.so";
// Longer than the longest transaction the library runs: five wake-ups of a silent logger,
// then the connect step and the frame with their retries.
constexpr auto kEsperaFimSessao = std::chrono::seconds(30);

// The export named `nome` into `entrada`; false when it is missing.
template <typename F>
bool Resolve(const CarregadorComlinka& c, void* handle, const char* nome, F& entrada) {
    entrada = reinterpret_cast<F>(c.procura(handle, nome));
    if (entrada) return true;
    Mensagem(std::string("Não foi possível encontrar a função ") + nome + "()");
    return false;
}

// The start failure's text (a language pack may replace it) with the error word in place of
// its "%4x": the placeholder is filled by hand, never handed to printf with a text that came
// from outside.
std::string TextoFalhaInicio(uint32_t erro) {
    char numero[16];
    std::snprintf(numero, sizeof numero, "%4x", static_cast<unsigned>(erro));
    std::string texto = Texto(263);
    if (const auto p = texto.find("%4x"); p != std::string::npos)
        texto.replace(p, 3, numero);
    else
        texto += numero;
    return texto;
}

}  // namespace

CarregadorComlinka CarregadorPadrao() {
    return {[] { return CarregaBiblioteca(kNomeBiblioteca); },
            [](void* h, const char* nome) { return ::dlsym(h, nome); },
            [](void* h) { ::dlclose(h); }};
}

TDatalogger::TDatalogger(CarregadorComlinka carregador) : carregador_(std::move(carregador)) {}

TDatalogger::~TDatalogger() {
    FechaComunicacao(true);
}

bool TDatalogger::AbreComunicacao(const std::string& porta, ComlinkaJanela* janela) {
    if (aguardando_) return false;  // the port in use is still being waited on
    if (!biblioteca_) {
        biblioteca_ = carregador_.carrega();
        if (!biblioteca_) {
            Mensagem("Não foi possível carregar a DLL.");
            return false;
        }
        // A library without all six exports is let go, so that the next attempt loads afresh
        // instead of calling through a missing entry point.
        EntradasComlinka& e = entradas_;
        if (!Resolve(carregador_, biblioteca_, "bEndNetwork", e.bEndNetwork) ||
            !Resolve(carregador_, biblioteca_, "bGetDllError", e.bGetDllError) ||
            !Resolve(carregador_, biblioteca_, "bInitNetwork", e.bInitNetwork) ||
            !Resolve(carregador_, biblioteca_, "bReceiveMessage", e.bReceiveMessage) ||
            !Resolve(carregador_, biblioteca_, "bSendMessage", e.bSendMessage) ||
            !Resolve(carregador_, biblioteca_, "bBufferToMessage", e.bBufferToMessage)) {
            Descarrega();
            return false;
        }
    }
    // A library still running on another port is ended first, so that its tick and port are
    // not left behind.
    if (iniciada_) FechaComunicacao(false);

    porta_ = porta;
    // The whole name: a device path is longer than "COM1".
    if (entradas_.bInitNetwork(janela, porta.c_str(), 4, 250, 0, 0) != COMLINKA_OK) {
        uint32_t erro = 0;
        entradas_.bGetDllError(&erro);
        // The error word alone tells a user nothing: the device and what keeps it closed.
        Mensagem(TextoFalhaInicio(erro) + "\n" + TextoDiagnosticoPorta(DiagnosticaPorta(porta)),
                 Icone::Informacao, Botoes::Ok, Texto(262));
        return false;
    }
    iniciada_ = true;
    Canal1Ativo = 1;
    NumeroCanais = 1;
    Endereco = 0;
    forcaReconexao_ = false;
    return true;
}

void TDatalogger::FechaComunicacao(bool descarrega) {
    if (aguardando_) {
        fechamentoPendente_ = std::max(fechamentoPendente_, descarrega ? 2 : 1);
        return;
    }
    // A library that was never started has no engine to acknowledge the end: asking would
    // only spin for a second.
    if (iniciada_) EncerraSessao();
    // An unload asked for while the end was waited for is done now.
    if (std::exchange(fechamentoPendente_, 0) == 2) descarrega = true;
    if (descarrega && biblioteca_) Descarrega();
}

void TDatalogger::EncerraSessao() {
    // The engine ends the session only between transactions, and one on a silent line (a
    // logger without power, a console command nobody answers) outlasts the library's 1 s
    // wait. Forgetting the session then would leave the port and its tick to the library,
    // which refuses every later start; so the end is asked for again until it is served.
    // Meanwhile the windows run, as in an operation's wait, and no operation starts.
    const auto limite = std::chrono::steady_clock::now() + kEsperaFimSessao;
    const auto esgotado = [&] { return std::chrono::steady_clock::now() >= limite; };
    std::array<uint8_t, COMLINKA_MAX_FRAME> descarte{};
    aguardando_ = true;
    bool encerrada = false;
    while (!encerrada) {
        // A transaction still running is waited for here, where the windows can paint, rather
        // than inside the library's end, which spins.
        uint16_t n = 0;
        while (Recebe(descarte.data(), &n) == ANSWER_BUSY && !esgotado()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ProcessaMensagens();
        }
        encerrada = entradas_.bEndNetwork() == COMLINKA_OK;
        if (!encerrada && esgotado()) break;  // still running: ask later
        if (!encerrada) ProcessaMensagens();
    }
    aguardando_ = false;
    if (encerrada) iniciada_ = false;
}

void TDatalogger::Descarrega() {
    carregador_.libera(biblioteca_);
    biblioteca_ = nullptr;
    entradas_ = {};
}

uint8_t TDatalogger::Envia(uint16_t tamanho) {
    // While an operation waits, its frame is the library's one transaction: a second frame
    // would be refused by the library and its wait would see the first one's answer.
    if (aguardando_) return COMLINKA_ERRO_EXECUCAO;
    if (!entradas_.bSendMessage) return COMLINKA_BLOQUEADA;
    const uint8_t reconecta = std::exchange(forcaReconexao_, false) ? 1 : 0;
    tamanhoEnviado_ = tamanho;
    return entradas_.bSendMessage(QuadroComando.data(), tamanho, reconecta);
}

uint8_t TDatalogger::Recebe(uint8_t* buffer, uint16_t* tamanho) {
    if (!entradas_.bReceiveMessage) return COMLINKA_BLOQUEADA;
    return entradas_.bReceiveMessage(buffer, tamanho);
}

uint8_t TDatalogger::TraduzRegistro(const uint8_t* registro, uint8_t* tipo, char* texto,
                                    uint32_t* instante) {
    if (!entradas_.bBufferToMessage) return COMLINKA_BLOQUEADA;
    return entradas_.bBufferToMessage(registro, tipo, texto, instante);
}

void TDatalogger::ForcaReconexao() {
    forcaReconexao_ = true;
}

}  // namespace dativa
