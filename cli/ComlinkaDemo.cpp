// comlinka-demo: a first conversation with a logger through libComlinka.so, printed as the
// program's frame trace shows it. Usage: comlinka-demo PORT (COM1..COM4 or a device path).
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Comlinka.h"

namespace {

// Handed to the library as its window: the callback gets this object back as a ComlinkaJanela and
// casts it down. The mutex guards registros, which Guarda fills and main prints and clears.
struct Linhas : ComlinkaJanela {
    std::mutex trava;
    std::vector<std::vector<uint8_t>> registros;
};

// Copies the frame record at lParam. Its first two bytes are a big-endian count, and the copy
// spans 3 + (count - 1) + 4 bytes: a count of 9 gives n = 8 and a 15-byte copy. Every message is
// kept, whatever its type.
void Guarda(ComlinkaJanela* j, uint32_t, uintptr_t, uintptr_t lParam) {
    auto* l = static_cast<Linhas*>(j);
    const auto* r = reinterpret_cast<const uint8_t*>(lParam);
    const std::size_t n = static_cast<std::size_t>((r[0] << 8) | r[1]) - 1;
    std::lock_guard<std::mutex> g(l->trava);
    l->registros.emplace_back(r, r + 3 + n + 4);
}

template <typename F>
F Funcao(void* h, const char* nome) {
    // A missing symbol ends the process with exit code 1, so callers never get a null pointer.
    auto f = reinterpret_cast<F>(::dlsym(h, nome));
    if (!f) {
        std::fprintf(stderr, "libComlinka.so: falta a função %s\n", nome);
        std::exit(1);
    }
    return f;
}

std::string Biblioteca(const char* argv0) {
    std::string dir = argv0;
    // Keeps the directory with its trailing slash: "/opt/d/bin/comlinka-demo" gives "/opt/d/bin/".
    // With no slash, npos + 1 is 0, the directory is empty and the path is relative to the working
    // directory.
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    return dir + "../lib/libComlinka.so";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s PORTA   (COM1..COM4 ou o caminho do dispositivo)\n", argv[0]);
        return 2;
    }
    void* h = ::dlopen(Biblioteca(argv[0]).c_str(), RTLD_NOW);
    // The copy beside the program is tried first, then the loader's own search.
    if (!h) h = ::dlopen("libComlinka.so", RTLD_NOW);
    if (!h) {
        std::fprintf(stderr, "Não foi possível carregar a DLL. (%s)\n", ::dlerror());
        return 1;
    }
    auto init = Funcao<decltype(&bInitNetwork)>(h, "bInitNetwork");
    auto end = Funcao<decltype(&bEndNetwork)>(h, "bEndNetwork");
    auto send = Funcao<decltype(&bSendMessage)>(h, "bSendMessage");
    auto receive = Funcao<decltype(&bReceiveMessage)>(h, "bReceiveMessage");
    auto render = Funcao<decltype(&bBufferToMessage)>(h, "bBufferToMessage");
    auto erro = Funcao<decltype(&bGetDllError)>(h, "bGetDllError");

    Linhas linhas;
    linhas.Posta = Guarda;
    // A non-zero result is a failure; its code comes from bGetDllError and is printed in hex.
    if (init(&linhas, argv[1], 4, 250, 0, 0) != 0) {
        uint32_t e = 0;
        erro(&e);
        std::fprintf(
            stderr,
            "Falha na tentativa de inicialização da Biblioteca de Comunicação. Erro: %4xh.\n", e);
        return 1;
    }

    struct Pedido {
        const char* descricao;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Pedido> pedidos = {
        {"configuração, palavras 0-15 (bReadIntE2PROM)", {0, 0, 0, 0, 'P', 0, 0, 16}},
        {"relógio (bReadRAM 0xA0)", {0, 0, 0, 0, 'R', 0, 0xA0, 2}},
        {"estado da memória (bReadE2PROMStatus)", {0, 0, 0, 0, 'I', 0, 0, 0}},
    };
    int falhas = 0;
    for (const Pedido& p : pedidos) {
        std::vector<uint8_t> q = p.bytes;
        // Two zero bytes follow the request in the buffer, but send is told only the request's own
        // length.
        q.resize(q.size() + 2);
        const auto t0 = std::chrono::steady_clock::now();
        send(q.data(), static_cast<uint16_t>(p.bytes.size()), 0);
        uint8_t resposta[COMLINKA_MAX_FRAME];
        uint16_t n = 0;
        uint8_t status;
        // Polls every 2 ms while the answer is busy; any other status ends the wait and is the one
        // reported.
        while ((status = receive(resposta, &n)) == ANSWER_BUSY)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - t0);
        // This wait comes after the time is taken, so the printed milliseconds leave it out.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        std::printf("%s: status %u em %lld ms\n", p.descricao, status,
                    static_cast<long long>(ms.count()));
        std::lock_guard<std::mutex> g(linhas.trava);
        for (const auto& r : linhas.registros) {
            static char texto[COMLINKA_TEXT_SIZE];
            uint8_t tipo = 0;
            uint32_t instante = 0;
            // Only records that render with a 0 result are printed; sent frames are marked "pTS:
            // ", all others "rTS: ".
            if (render(r.data(), &tipo, texto, &instante) == 0)
                std::printf("  %s%s%u ms\n", tipo == FRAMELOG_SENT ? "pTS: " : "rTS: ", texto,
                            instante);
        }
        // Cleared under the lock, so each request lists only the frames gathered since the
        // previous one.
        linhas.registros.clear();
        if (status != ANSWER_READY) ++falhas;
    }
    end();
    ::dlclose(h);
    // Exit code 1 when any request ended with a status other than ANSWER_READY.
    return falhas == 0 ? 0 : 1;
}
