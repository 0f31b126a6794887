// TDatalogger: the program's one picture of the connected Tessel logger and every way of
// talking to it. It binds the communication library at run time, builds the logger's command
// frames, decodes the logger's memories into fields and runs the logger operations.
//
// Single-threaded: every member runs on the thread that owns the object (the user-interface
// thread). An operation waits for each answer while it runs the pump hook, so user commands can
// run meanwhile; a logger operation or command started from inside that wait is refused, never
// interleaved. The object must outlive any operation in progress.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Comlinka.h"

namespace dativa {

// Data words of bWriteIntE2PROM, as the console gives them.
using TWordVector = std::array<uint16_t, 2001>;

// Model names by `Modelo`.
inline constexpr std::array<const char*, 3> NomesModelo = {"Termistor", "Aquaval", "Counter"};

// The six library entry points the program uses.
struct EntradasComlinka {
    decltype(&::bEndNetwork) bEndNetwork = nullptr;
    decltype(&::bGetDllError) bGetDllError = nullptr;
    decltype(&::bInitNetwork) bInitNetwork = nullptr;
    decltype(&::bReceiveMessage) bReceiveMessage = nullptr;
    decltype(&::bSendMessage) bSendMessage = nullptr;
    decltype(&::bBufferToMessage) bBufferToMessage = nullptr;
};

// How the binding reaches the library: dlopen and dlsym in the program; tests hand in fakes.
struct CarregadorComlinka {
    std::function<void*()> carrega;                                // the library's handle, or null
    std::function<void*(void* handle, const char* nome)> procura;  // an export, or null
    std::function<void(void* handle)> libera;
};

// Loads libComlinka.so from the executable's folder, from ../lib beside it, or from the
// system's library path, in that order.
CarregadorComlinka CarregadorPadrao();

class TDatalogger {
public:
    // Configuration, decoded from the 32 words of the internal E2PROM.
    uint8_t TipoSensor1 = 0;
    uint8_t TipoSensor2 = 0;
    uint8_t ReservadoPalavra0 = 0;
    uint8_t Modelo = 0;  // index into NomesModelo
    uint16_t VersaoFirmware = 0;
    uint32_t NumeroSerie = 0;
    uint32_t DataInicio = 0;  // logger time
    uint16_t Intervalo = 0;   // seconds
    uint32_t ValorFinal = 0;
    uint8_t TipoAquisicao = 0;
    uint8_t ModoInicio = 0;
    uint8_t ModoFinal = 0;
    bool FlagModo = false;
    uint16_t AlarmeSuperior = 0;
    bool AlarmeSuperiorAtivo = false;
    bool AlarmeSuperiorBit15 = false;
    uint16_t AlarmeInferior = 0;
    bool AlarmeInferiorAtivo = false;
    bool AlarmeInferiorBit15 = false;
    uint16_t Palavra13 = 0;
    bool Palavra13Bit15 = false;
    uint16_t Palavra15 = 0;
    uint16_t FatorEscala = 0;
    uint16_t Palavra17 = 0;
    uint16_t Palavra18 = 0;
    std::string Unidade;  // UTF-8; 8 Windows-1252 bytes in the logger
    std::string Titulo;   // UTF-8; 16 Windows-1252 bytes in the logger
    uint8_t CasasDecimais = 0;

    // Clock, logger time (seconds since 01/01/2000 00:00:00).
    uint32_t Relogio = 0;

    // Acquisitions. The counts are wide enough for any memory a 16-bit word address reaches.
    std::vector<uint16_t> Aquisicoes;  // after a collection: exactly the words to use, in order
    uint32_t NumeroAquisicoes = 0;     // words in Aquisicoes; after LeMonitor, samples taken
    uint32_t BytesALer = 0;
    uint32_t BytesLidos = 0;
    uint8_t NumeroCanais = 0;
    uint32_t TotalBlocos = 0;  // read commands of the running collection, for its progress
    uint32_t BlocosLidos = 0;
    uint32_t LeiturasLidas = 0;  // samples among the words downloaded so far, for the progress
    uint8_t Canal1Ativo = 0;
    uint32_t Endereco = 0;         // 0: the library uses the address it discovered
    uint32_t PalavrasAntigas = 0;  // words a wrapped memory had behind its end mark
    uint16_t LeituraCanal1 = 0;
    uint16_t LeituraCanal2 = 0;
    bool MemoriaVirou = false;
    bool MemoriaCircular = false;
    uint32_t TamanhoMemoria = 0;  // words

    // Command frame: the longest request, and the CRC the library writes behind it.
    std::array<uint8_t, 4002> QuadroComando{};

    // Collection work.
    uint32_t ContadorPalavras = 0;
    uint16_t PalavrasGravadas = 0;
    std::vector<uint16_t> AquisicoesAux;
    uint16_t EstadoMemoria = 0;

    explicit TDatalogger(CarregadorComlinka carregador = CarregadorPadrao());
    ~TDatalogger();
    TDatalogger(const TDatalogger&) = delete;
    TDatalogger& operator=(const TDatalogger&) = delete;

    // Binding. AbreComunicacao loads the library the first time (again after a failed load or
    // a missing export) and starts it on the port; failures are shown to the user.
    bool AbreComunicacao(const std::string& porta, ComlinkaJanela* janela);
    // Ends the library's session, asking again until it is really over (the library serves
    // the end only between transactions), and unloads the library when asked. Called while an
    // operation waits, it ends that operation at its next answer or time-out and is carried
    // out then, never under it.
    void FechaComunicacao(bool descarrega);
    // Queues the first `tamanho` bytes of QuadroComando; the library's code (4 when it is not
    // started, 5 while an operation waits).
    uint8_t Envia(uint16_t tamanho);
    // The library's answer status; the answer is copied when it is 3.
    uint8_t Recebe(uint8_t* buffer, uint16_t* tamanho);
    // Renders a frame-log record for the trace.
    uint8_t TraduzRegistro(const uint8_t* registro, uint8_t* tipo, char* texto, uint32_t* instante);
    // The next frame asks the library for a fresh connection.
    void ForcaReconexao();
    // Runs an operation and, when it fails, once more on a fresh connection; not after the
    // user cancelled.
    template <typename... Argumentos>
    bool ComRepeticao(bool (TDatalogger::*operacao)(Argumentos...), Argumentos... argumentos) {
        if ((this->*operacao)(argumentos...)) return true;
        if (cancelada_) return false;
        ForcaReconexao();
        return (this->*operacao)(argumentos...);
    }

    // Command builders: write the request into QuadroComando and send it; none waits.
    uint8_t bReadE2PROMStatus(uint32_t DevAdd, uint16_t MemAdd);
    uint8_t bReadExtE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords);
    uint8_t bReadRAM(uint32_t DevAdd, uint8_t LowAdd, uint8_t NrWords);
    uint8_t bWriteRAM(uint32_t DevAdd, uint8_t LowAdd, uint16_t Value);
    uint8_t bReadIntE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords);
    uint8_t bWriteIntE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords,
                            const TWordVector& Val);
    uint8_t bWriteBitRAM(uint32_t DevAdd, uint8_t LowAdd, uint8_t BitPos, bool BitVal);
    uint8_t bDiscovery(uint32_t DevAdd, uint8_t SlotNum);
    uint8_t bConnect(uint32_t DevAdd, uint8_t BaudRate);
    uint8_t bPolling(uint32_t DevAdd);

    // Configuration map: the 32 words into the fields (values clamped) and back.
    void DecodificaConfiguracao(const std::array<uint16_t, 32>& palavras);
    std::array<uint16_t, 32> CodificaConfiguracao() const;

    // Operations: true when every command was answered as expected. A failed operation leaves
    // the fields it would have filled as they were; only a collection's progress (TotalBlocos,
    // BlocosLidos, BytesALer, BytesLidos) shows how far it got, and it starts by clearing
    // PalavrasAntigas.
    bool LeConfiguracao();
    bool EscreveConfiguracao();
    bool LeRelogio();
    // `t` is the time at the call; the clock's low word is written with the time it has moved
    // on since.
    bool EscreveRelogio(uint32_t t);
    bool EncerraAquisicoes();
    bool AplicaConfiguracao();
    bool LeMonitor();
    bool ColetaAquisicoes();
    // Asks the running collection to stop (from the pump, while it waits): a download before
    // its next block, a read of the configuration or the clock at its frame's answer or
    // time-out, without the second try. The operation then returns false and ColetaCancelada()
    // is true until NovaOperacao or the next download. A collection only reads, so the logger
    // is left as it was.
    void CancelaColeta() { cancelada_ = true; }
    bool ColetaCancelada() const { return cancelada_; }
    // A user command starts: the cancel of an earlier one is forgotten.
    void NovaOperacao() { cancelada_ = false; }
    // The port name the library was last started on ("COM1", a device path).
    const std::string& Porta() const { return porta_; }

    // True while an operation waits for an answer.
    bool Ocupado() const { return aguardando_; }
    // The last wait ended with the logger silent: no answer at all, or no logger found.
    bool SemResposta() const { return semResposta_; }

private:
    uint8_t EnviaComando(uint32_t DevAdd, uint8_t codigo, uint8_t p5, uint8_t p6, uint8_t p7,
                         const uint16_t* dados = nullptr, uint8_t n = 0);
    // Sent and answered with status 3 by an answer of the request's own command and length:
    // waits, polling every 2 ms and pumping meanwhile. Any other answer is asked for again.
    bool Conclui(uint8_t envio);
    // Polls the transaction under way until it ends; its final status.
    uint8_t AguardaFim();
    uint16_t PalavraResposta(uint32_t byte) const;
    void EncerraSessao();
    void Descarrega();

    CarregadorComlinka carregador_;
    void* biblioteca_ = nullptr;
    EntradasComlinka entradas_;
    bool iniciada_ = false;  // bInitNetwork succeeded and bEndNetwork has not run since
    bool forcaReconexao_ = false;
    bool aguardando_ = false;
    // FechaComunicacao asked for during a wait: 0 none, 1 end, 2 end and unload.
    int fechamentoPendente_ = 0;
    uint16_t tamanhoEnviado_ = 0;  // of the request in QuadroComando, without its CRC
    bool semResposta_ = false;
    bool cancelada_ = false;
    std::string porta_;
    std::array<uint8_t, COMLINKA_MAX_FRAME> resposta_{};
    uint16_t tamanhoResposta_ = 0;
};

}  // namespace dativa
