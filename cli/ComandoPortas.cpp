// `dativa ports`: the serial ports of this computer and the ones the settings file maps, with
// the port name ("COM1") the program knows each by and what stands in the way of one this user
// may not open.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Apresentacao.h"
#include "ArquivoIni.h"
#include "Comandos.h"
#include "DiagnosticoPorta.h"
#include "PortasSeriais.h"
#include "Textos.h"
#include "TextosDativa.h"

namespace dativa::cli {

namespace {

std::string Canonico(const std::string& caminho) {
    std::error_code erro;
    const auto c = std::filesystem::canonical(caminho, erro);
    return erro ? caminho : c.string();
}

// "COM1".."COM4" when the program's port name reaches this device, else empty.
std::string NomeCom(const std::string& dispositivo) {
    const std::string alvo = Canonico(dispositivo);
    for (int n = 1; n <= 4; ++n) {
        const std::string com = "COM" + std::to_string(n);
        if (Canonico(DispositivoDaPorta(com)) == alvo) return com;
    }
    return {};
}

std::string Coluna(const std::string& texto, std::size_t largura) {
    return texto.size() >= largura ? texto : texto + std::string(largura - texto.size(), ' ');
}

}  // namespace

std::vector<PortaListada> ListaPortas() {
    CopiaPortasParaAmbiente();
    std::vector<PortaListada> portas;
    std::vector<std::string> vistos;
    for (const PortaSerial& p : ListaPortasSeriais()) {
        portas.push_back({p.nome, p.dispositivo, p.driver, {}, p.acessivel, {}});
        vistos.push_back(Canonico(p.dispositivo));
    }
    // What the settings map (a simulator's terminal, an adapter the system does not list) when
    // it is there and not listed already.
    for (const std::string& mapeado : LePortasMapeadasIni()) {
        std::error_code erro;
        if (mapeado.empty() || !std::filesystem::exists(mapeado, erro)) continue;
        const std::string canonico = Canonico(mapeado);
        if (std::find(vistos.begin(), vistos.end(), canonico) != vistos.end()) continue;
        vistos.push_back(canonico);
        portas.push_back(
            {mapeado, canonico, {}, {}, ::access(canonico.c_str(), R_OK | W_OK) == 0, {}});
    }
    for (PortaListada& p : portas) {
        p.com = NomeCom(p.dispositivo);
        if (!p.acessivel) p.problema = TextoDiagnosticoPorta(DiagnosticaPorta(p.nome));
    }
    return portas;
}

int Portas() {
    const std::vector<PortaListada> portas = ListaPortas();
    if (Apresentacao().json) {
        nlohmann::json lista = nlohmann::json::array();
        for (const PortaListada& p : portas)
            lista.push_back({{"name", p.nome},
                             {"device", p.dispositivo},
                             {"driver", p.driver},
                             {"com", p.com.empty() ? nlohmann::json() : nlohmann::json(p.com)},
                             {"accessible", p.acessivel},
                             {"problem", p.problema}});
        ImprimeJson({{"ports", lista}});
        return SUCESSO;
    }
    if (portas.empty()) {
        Mensagem(Texto(kTextoSemPortas), Icone::Informacao);
        return SUCESSO;
    }
    std::size_t largura = 0;
    for (const PortaListada& p : portas)
        largura = std::max(largura, p.nome.size());
    for (const PortaListada& p : portas) {
        std::string linha = Coluna(p.com.empty() ? "-" : p.com, 5) + Coluna(p.nome, largura);
        if (p.dispositivo != p.nome) linha += "  " + p.dispositivo;
        if (!p.driver.empty()) linha += "  " + p.driver;
        std::printf("%s\n", linha.c_str());
        if (!p.acessivel) std::printf("     %s\n", p.problema.c_str());
    }
    return SUCESSO;
}

}  // namespace dativa::cli
