// Turning a collected logger memory into an acquisition document.
//
// The memory is a stream of 16-bit words in acquisition order. A time mark is two words: the
// first has bit 15 set and follows a word with bit 15 clear, and carries bits 30-16 of a
// logger time; the second carries bits 15-0 and may have any value. Every other word is a raw
// sample of channel 1, taken one interval after the one before it in its block.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "Coleta.h"
#include "device/Logger.h"

namespace dativa {

// What the document is built from: the logger's configuration and the downloaded memory, as
// the device object holds them after a collection, and the moment of the collection.
struct DadosColeta {
    uint8_t TipoSensor1 = 0;
    uint16_t VersaoFirmware = 0;
    uint32_t NumeroSerie = 0;
    uint32_t DataInicio = 0;  // logger time of the configured start
    uint16_t Intervalo = 0;   // seconds
    uint8_t TipoAquisicao = 0;
    uint16_t FatorEscala = 1;
    uint16_t Palavra17 = 0;  // taken as the channels' offset
    std::string Unidade;     // UTF-8, as the logger holds it (blanks and padding included)
    std::string Titulo;      // UTF-8
    uint8_t CasasDecimais = 0;
    std::span<const uint16_t> Aquisicoes;  // the words; only the first NumeroAquisicoes count
    uint32_t NumeroAquisicoes = 0;
    uint32_t PalavrasAntigas = 0;  // words a wrapped memory kept from behind its end mark
    bool MemoriaVirou = false;
    uint32_t TamanhoMemoria = 0;  // words
    uint8_t NumeroCanais = 1;
    DataHora MomentoColeta = 0;
    // The alarm thresholds (raw counts) and whether each is active.
    uint16_t AlarmeSuperior = 0;
    bool AlarmeSuperiorAtivo = false;
    uint16_t AlarmeInferior = 0;
    bool AlarmeInferiorAtivo = false;
    // The logger's clock, read just before MomentoColeta was taken.
    std::optional<uint32_t> Relogio;
};

// What the document is built from after a collection by the device object.
DadosColeta DadosDoLogger(const TDatalogger& logger, DataHora momentoColeta);

// The document with its readings: times from the marks (or from the configured start when the
// memory does not begin with one), engineering values, the widened raw bounds of channel 1,
// the logger's active alarms as the channel's limits, and how far the logger's clock was from
// the computer's.
COLETA MontaDocumento(const DadosColeta& dados);

}  // namespace dativa
