// Serial unit: opens and closes the port, starts writes, and runs the receive engine that
// collects an answer's bytes and decides by silence where it ends.
#pragma once

#include <cstdint>

#include "Comlinka.h"

namespace comlinka::serial {

enum PortState : uint8_t { Closed = 0, WritePending = 1, AwaitFirstByte = 2, Receiving = 3 };

// Receive outcome handed to the link engine.
enum Resultado : uint8_t { PENDENTE = 1, SEM_RESPOSTA = 2, RECEBIDO = 3, RECEBIDO_COM_ERRO = 4 };

// A ring of frame-log records, one per frame written or received.
struct Anel {
    uint8_t slots[FRAMELOG_RING_SLOTS][FRAMELOG_SLOT_SIZE];
    uint8_t indice;
};

// Step results: 0, or 1 open failed, 3 settings failed, 5 modem lines failed.
uint8_t AbrePorta();
// Releases the port, whatever else fails on the way (a failure to drop the modem lines is
// recorded), so that a session can always end and the device be opened again.
void FechaPorta();
// Opens the port's device again after it failed (an adapter unplugged and plugged back under
// the same name), with the settings of a fresh start; false while the device is absent.
bool ReabrePorta();
// Highest set bit among bits 0-6 picks the rate; 0, 3 or 5.
uint8_t MudaVelocidade(uint8_t mascara);
// 0, 7 (the port failed) or 10 (a write is still in progress).
uint8_t IniciaEscrita(const uint8_t* dados, uint16_t n);
void Tick();

uint32_t BaudDaMascara(uint8_t mascara);

// Writes a record into a ring and returns its address.
const uint8_t* GravaAnel(Anel& anel, uint8_t tipo, const uint8_t* bytes, uint16_t n);
// Records a frame just handed to the port and posts MSG_FRAME_SENT.
void RegistraEnviado(const uint8_t* bytes, uint16_t n);

// What the link engine reads and sets.
PortState Estado();
bool PortaFalhou();  // a platform call failed in a tick or a write: the port is dead
bool EscritaFeita();
// Takes the pending receive event; false when there is none.
bool TomaEvento(Resultado& resultado);
bool TemEvento();
const uint8_t* UltimoRecebido();  // frame-log record of the last byte run received
void DefineTimeoutPrimeiroByte(uint8_t ticks);

void Reinicia();

}  // namespace comlinka::serial
