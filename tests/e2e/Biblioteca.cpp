/*
 * Loads the library with dlopen and resolves its six exports by name into Biblioteca's function
 * pointers; the handle is closed on destruction. Coletor's callback copies each posted frame-log
 * record under a mutex, and Tira hands the records over in arrival order. Executa sends one frame,
 * then polls Receive every 2 ms until the status stops being ANSWER_BUSY or the limit passes.
 * Linha renders one collected record through the library's buffer-to-message export.
 */
#include "Biblioteca.h"

#include <dlfcn.h>

#include <stdexcept>
#include <thread>
#include <utility>

namespace teste {

namespace {
template <typename F>
void Resolve(void* h, const char* nome, F& f) {
    // F is the exact function-pointer type of the member, so the void* from dlsym is cast straight
    // to it.
    f = reinterpret_cast<F>(::dlsym(h, nome));
    if (!f) throw std::runtime_error(std::string("missing export ") + nome);
}

void Guarda(ComlinkaJanela* j, uint32_t mensagem, uintptr_t, uintptr_t lParam) {
    // The cast is only valid because the ComlinkaJanela given to Init is the Coletor itself.
    auto* c = static_cast<Coletor*>(j);
    const auto* r = reinterpret_cast<const uint8_t*>(lParam);
    // The first two bytes form a big-endian count one above the payload size. For example, bytes
    // 0,1 give n = 0 and a 3 + 0 + 4 = 7 byte copy.
    const std::size_t n = static_cast<std::size_t>((r[0] << 8) | r[1]) - 1;
    // Posta runs on the library's thread while the test thread calls Tira, so both take the same
    // mutex.
    std::lock_guard<std::mutex> l(c->trava);
    c->registros.push_back({mensagem, std::vector<uint8_t>(r, r + 3 + n + 4)});
}
}  // namespace

Biblioteca::Biblioteca() {
    // RTLD_NOW makes any unresolved symbol fail here rather than at first call; RTLD_LOCAL keeps
    // the library's symbols out of the global namespace.
    handle = ::dlopen(COMLINKA_SO_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(::dlerror());
    Resolve(handle, "bInitNetwork", Init);
    Resolve(handle, "bEndNetwork", End);
    Resolve(handle, "bSendMessage", Send);
    Resolve(handle, "bReceiveMessage", Receive);
    Resolve(handle, "bBufferToMessage", Render);
    Resolve(handle, "bGetDllError", Error);
}

Biblioteca::~Biblioteca() {
    if (handle) ::dlclose(handle);
}

Coletor::Coletor() {
    Posta = Guarda;
}

std::vector<Registro> Coletor::Tira() {
    std::lock_guard<std::mutex> l(trava);
    // Swapping in an empty vector means each call returns only what arrived since the previous
    // call.
    return std::exchange(registros, {});
}

Transacao Executa(Biblioteca& b, std::vector<uint8_t> pedido, uint8_t reconectar,
                  std::chrono::seconds limite) {
    Transacao t;
    const std::size_t n = pedido.size();
    // The buffer gets two extra zeroed bytes after the frame, but Send is still told the length is
    // n.
    pedido.resize(n + 2);
    const auto inicio = std::chrono::steady_clock::now();
    t.status = b.Send(pedido.data(), static_cast<uint16_t>(n), reconectar);
    if (t.status != COMLINKA_OK) return t;
    std::vector<uint8_t> buffer(COMLINKA_MAX_FRAME);
    uint16_t tamanho = 0;
    // A do-while makes at least one Receive call, even with a zero limit.
    do {
        t.status = b.Receive(buffer.data(), &tamanho);
        if (t.status != ANSWER_BUSY) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() - inicio < limite);
    t.duracao = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - inicio);
    // Only ANSWER_READY fills resposta; every other status leaves it empty.
    if (t.status == ANSWER_READY) t.resposta.assign(buffer.begin(), buffer.begin() + tamanho);
    return t;
}

std::string Linha(Biblioteca& b, const Registro& r) {
    char texto[COMLINKA_TEXT_SIZE];
    uint8_t tipo = 0;
    uint32_t instante = 0;
    // Any status other than COMLINKA_OK from the render turns the whole line into "?".
    if (b.Render(r.bytes.data(), &tipo, texto, &instante) != COMLINKA_OK) return "?";
    return std::string(tipo == FRAMELOG_SENT ? "pTS: " : "rTS: ") + texto +
           std::to_string(instante) + " ms";
}

}  // namespace teste
