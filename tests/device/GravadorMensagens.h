// Keeps the messages the program shows instead of showing them.
#pragma once

#include <string>
#include <vector>

#include "Mensagem.h"

namespace teste {

struct MensagemVista {
    std::string texto;
    std::string titulo;
    dativa::Icone icone;
};

class GravadorMensagens {
public:
    // Records the text, title and icon and answers Ok whatever the buttons, so nothing waits on a
    // dialog.
    GravadorMensagens() {
        dativa::InstalaMensagem([this](const std::string& texto, const std::string& titulo,
                                       dativa::Icone icone, dativa::Botoes) {
            vistas.push_back({texto, titulo, icone});
            return dativa::Resposta::Ok;
        });
    }
    // Uninstalling means no later message reaches a destroyed recorder.
    ~GravadorMensagens() { dativa::InstalaMensagem(nullptr); }
    GravadorMensagens(const GravadorMensagens&) = delete;
    GravadorMensagens& operator=(const GravadorMensagens&) = delete;

    std::vector<MensagemVista> vistas;
};

}  // namespace teste
