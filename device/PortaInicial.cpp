#include "PortaInicial.h"

#include <filesystem>
#include <string>

#include "DiagnosticoPorta.h"

namespace dativa {

namespace {

// The same device file whatever the path says (a by-id link, a mapped path).
bool MesmoArquivo(const std::string& a, const std::string& b) {
    std::error_code erro;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, erro) && !erro;
}

}  // namespace

int PrimeiraPortaPresente(const std::vector<PortaSerial>& presentes) {
    for (int n = 1; n <= 4; ++n) {
        const std::string dispositivo = DispositivoDaPorta("COM" + std::to_string(n));
        for (const PortaSerial& p : presentes)
            if (MesmoArquivo(dispositivo, p.dispositivo) || MesmoArquivo(dispositivo, p.nome))
                return n;
    }
    return 0;
}

}  // namespace dativa
