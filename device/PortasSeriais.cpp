/*
 * Builds the list of serial ports by walking the tty entries under `sys`. An entry is kept only if
 * its name starts with a serial prefix, it has a device folder, a ttyS entry has a nonzero type,
 * and a node of the same name exists under `dev`. The by-id links under `dev` are read once before
 * the walk and matched by device file name. A folder that fails to open or step ends its walk, and
 * the result is sorted by device path.
 */
#include "PortasSeriais.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

namespace dativa {

namespace fs = std::filesystem;

namespace {

bool NomeDeSerial(const std::string& nome) {
    // The prefix must be followed by at least one more character, so a bare "ttyS" or "ttyUSB" is
    // refused.
    for (const char* prefixo : {"ttyUSB", "ttyACM", "ttyS"})
        if (nome.rfind(prefixo, 0) == 0 && nome.size() > std::char_traits<char>::length(prefixo))
            return true;
    return false;
}

// An 8250 driver registers ttyS0..ttyS31 whether or not a UART answers there; "type" 0 is the
// kernel's PORT_UNKNOWN, a name with no hardware behind it.
bool TemHardware(const fs::path& classe, const std::string& nome) {
    if (nome.rfind("ttyS", 0) != 0) return true;
    std::ifstream tipo(classe / "type");
    int valor = 0;
    // A missing or unreadable type file leaves the read failing, so that ttyS is dropped.
    return tipo >> valor && valor != 0;
}

std::string Driver(const fs::path& classe) {
    std::error_code erro;
    const fs::path alvo = fs::read_symlink(classe / "device" / "driver", erro);
    // No driver link gives an empty name.
    return erro ? std::string() : alvo.filename().string();
}

// The by-id links, by the device they point to.
std::map<std::string, std::string> NomesEstaveis(const fs::path& dev) {
    std::map<std::string, std::string> nomes;
    std::error_code erro;
    for (fs::directory_iterator i(dev / "serial" / "by-id", erro), fim; !erro && i != fim;
         i.increment(erro)) {
        // Resolving the link keys it by its target's file name, e.g. "ttyUSB0". `emplace` keeps
        // the first link found when two point to the same device.
        const fs::path alvo = fs::weakly_canonical(i->path(), erro);
        if (!erro) nomes.emplace(alvo.filename().string(), i->path().string());
        // Cleared so that one bad link does not end the loop, whose condition stops on any error.
        erro.clear();
    }
    return nomes;
}

}  // namespace

std::vector<PortaSerial> ListaPortasSeriais(const fs::path& dev, const fs::path& sys) {
    const std::map<std::string, std::string> estaveis = NomesEstaveis(dev);
    std::vector<PortaSerial> portas;
    std::error_code erro;
    for (fs::directory_iterator i(sys / "class" / "tty", erro), fim; !erro && i != fim;
         i.increment(erro)) {
        const std::string nome = i->path().filename().string();
        const fs::path classe = i->path();
        std::error_code semDispositivo;
        // Entries with no device folder are skipped.
        if (!NomeDeSerial(nome) || !fs::exists(classe / "device", semDispositivo) ||
            !TemHardware(classe, nome))
            continue;
        const fs::path caminho = dev / nome;
        if (!fs::exists(caminho, semDispositivo)) continue;
        PortaSerial porta;
        porta.dispositivo = caminho.string();
        const auto estavel = estaveis.find(nome);
        porta.nome = estavel != estaveis.end() ? estavel->second : porta.dispositivo;
        porta.driver = Driver(classe);
        porta.acessivel = ::access(porta.dispositivo.c_str(), R_OK | W_OK) == 0;
        portas.push_back(std::move(porta));
    }
    std::sort(portas.begin(), portas.end(), [](const PortaSerial& a, const PortaSerial& b) {
        return a.dispositivo < b.dispositivo;
    });
    return portas;
}

}  // namespace dativa
