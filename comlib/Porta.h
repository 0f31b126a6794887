// The serial device as the engines see it: a handful of non-blocking platform calls.
// The shipped library talks termios (PortaTermios); tests script one of their own.
#pragma once

#include <cstdint>

namespace comlinka {

// Line errors reported by ErrosLinha().
enum ErroLinha : uint32_t {
    ERRO_SOBRECARGA_FILA = 0x01,  // receive queue overflow
    ERRO_OVERRUN = 0x02,
    ERRO_PARIDADE = 0x04,
    ERRO_ENQUADRAMENTO = 0x08,
};

class Porta {
public:
    enum class Escrita { Completa, Pendente, Falha };

    virtual ~Porta() = default;

    // Opens the device exclusively for reading and writing; false when it cannot.
    virtual bool Abre(const char* caminho) = 0;
    // Raw 8N1 at 9600 baud, no flow control, reads that return at once. Remembers the
    // settings it found so that Fecha() can put them back.
    virtual bool ConfiguraLinha() = 0;
    // RTS then DTR. A device without modem lines (a pseudo-terminal) is not a failure.
    virtual bool LevantaLinhasModem() = 0;
    virtual bool BaixaLinhasModem() = 0;
    virtual bool MudaVelocidade(uint32_t baud) = 0;
    virtual bool LimpaRecepcao() = 0;
    // Starts writing n bytes; the buffer must stay unchanged until the write completes.
    // A write is complete when every byte is written and the output queue is empty.
    virtual Escrita IniciaEscrita(const uint8_t* dados, uint16_t n) = 0;
    virtual Escrita TestaEscrita() = 0;
    // Bytes read (0 when nothing has arrived), or -1 when the device failed.
    virtual int Le(uint8_t* destino, uint16_t maximo) = 0;
    // Line errors since the last call (ErroLinha bits); 0 where the device keeps no counters.
    virtual uint32_t ErrosLinha() = 0;
    // Puts the saved settings back; false when that failed.
    virtual bool RestauraConfiguracao() = 0;
    // Releases the device. Always releases it, whatever else failed.
    virtual void Fecha() = 0;
};

// The termios port used by the shipped library.
Porta& PortaDoSistema();

}  // namespace comlinka
