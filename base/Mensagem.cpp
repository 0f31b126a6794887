/*
 * Routes every message through one replaceable function kept in a function-local static, which
 * starts as the stderr writer; InstalaMensagem swaps it.
 */
#include "Mensagem.h"

#include <cstdio>

namespace dativa {

Resposta MensagemNoTerminal(const std::string& texto, const std::string& titulo, Icone, Botoes) {
    if (titulo.empty())
        std::fprintf(stderr, "%s\n", texto.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", titulo.c_str(), texto.c_str());
    return Resposta::Ok;
}

namespace {

FuncaoMensagem& Atual() {
    static FuncaoMensagem funcao = MensagemNoTerminal;
    return funcao;
}

}  // namespace

Resposta Mensagem(const std::string& texto, Icone icone, Botoes botoes, const std::string& titulo) {
    return Atual()(texto, titulo, icone, botoes);
}

void InstalaMensagem(FuncaoMensagem funcao) {
    // Calling an empty std::function would throw, so an empty one is replaced by the default.
    Atual() = funcao ? std::move(funcao) : MensagemNoTerminal;
}

}  // namespace dativa
