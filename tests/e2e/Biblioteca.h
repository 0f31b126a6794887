// The shipped libComlinka.so loaded the way the program loads it, with a message sink that
// keeps a copy of every posted record.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Comlinka.h"

namespace teste {

struct Biblioteca {
    void* handle = nullptr;
    decltype(&::bInitNetwork) Init = nullptr;
    decltype(&::bEndNetwork) End = nullptr;
    decltype(&::bSendMessage) Send = nullptr;
    decltype(&::bReceiveMessage) Receive = nullptr;
    decltype(&::bBufferToMessage) Render = nullptr;
    decltype(&::bGetDllError) Error = nullptr;

    Biblioteca();   // dlopen + dlsym; throws when something is missing
    ~Biblioteca();  // dlclose
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;
};

struct Registro {
    uint32_t mensagem;
    std::vector<uint8_t> bytes;  // the whole frame-log record
};

// Posta runs on the library's tick thread: it copies and returns.
struct Coletor : ComlinkaJanela {
    Coletor();
    std::vector<Registro> Tira();  // takes what has arrived so far

    std::mutex trava;
    std::vector<Registro> registros;
};

// Queues a frame and polls every 2 ms until the transaction ends, like the program's wait loop.
struct Transacao {
    uint8_t status = ANSWER_BUSY;
    std::vector<uint8_t> resposta;
    std::chrono::milliseconds duracao{0};
};
Transacao Executa(Biblioteca& b, std::vector<uint8_t> pedido, uint8_t reconectar = 0,
                  std::chrono::seconds limite = std::chrono::seconds(60));

// "pTS: ..." / "rTS: ..." as the program's trace shows a record.
std::string Linha(Biblioteca& b, const Registro& r);

}  // namespace teste
