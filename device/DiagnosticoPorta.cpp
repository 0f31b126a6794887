#include "DiagnosticoPorta.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Textos.h"

namespace dativa {

namespace {

constexpr int kDispositivo = 302, kInexistente = 303, kSemPermissao = 304, kSemPermissaoFim = 305,
              kOcupado = 306, kNaoSerial = 307, kOutro = 308, kNomeLongo = 418;

// The longest port name the communication library holds, and the longest device path it
// resolves a "COMn" name to; a longer one is refused before the system is asked.
constexpr size_t kMaxNomePorta = 255, kMaxDispositivo = 271;

// "COM" and one to three digits, from 1.
bool NomeCom(const std::string& porta) {
    if (porta.size() < 4 || porta.size() > 6 || porta.compare(0, 3, "COM") != 0) return false;
    if (porta.find_first_not_of("0123456789", 3) != std::string::npos) return false;
    return std::atoi(porta.c_str() + 3) >= 1;
}

std::string GrupoDe(gid_t gid) {
    if (const group* g = ::getgrgid(gid)) return g->gr_name;
    return "dialout";
}

}  // namespace

std::string DispositivoDaPorta(const std::string& porta) {
    if (!NomeCom(porta)) return porta;
    if (const char* mapeado = std::getenv(("COMLINKA_" + porta).c_str()); mapeado && *mapeado)
        return mapeado;
    const std::string indice = std::to_string(std::atoi(porta.c_str() + 3) - 1);
    const std::string usb = "/dev/ttyUSB" + indice;
    if (::access(usb.c_str(), F_OK) == 0) return usb;
    return "/dev/ttyS" + indice;
}

DiagnosticoPorta DiagnosticaPorta(const std::string& porta) {
    DiagnosticoPorta d;
    d.dispositivo = DispositivoDaPorta(porta);
    struct stat info {};
    if (porta.size() > kMaxNomePorta || d.dispositivo.size() > kMaxDispositivo) {
        d.motivo = MotivoPorta::NomeLongo;
        return d;
    }
    if (::stat(d.dispositivo.c_str(), &info) != 0) {
        if (errno == ENAMETOOLONG) {
            d.motivo = MotivoPorta::NomeLongo;
            return d;
        }
        d.motivo = errno == EACCES ? MotivoPorta::SemPermissao : MotivoPorta::Inexistente;
        d.grupo = "dialout";
        return d;
    }
    const int fd = ::open(d.dispositivo.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
            case EACCES:
            case EPERM:
                d.motivo = MotivoPorta::SemPermissao;
                // The device's own group when membership would open it, as dialout does for
                // serial adapters; otherwise the group serial ports belong to.
                d.grupo = (info.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP)
                              ? GrupoDe(info.st_gid)
                              : "dialout";
                break;
            case EBUSY:  // held exclusively (TIOCEXCL) by another program
                d.motivo = MotivoPorta::Ocupado;
                break;
            case ENOENT:
            case ENXIO:
            case ENODEV:
            case EIO:  // a serial port name without hardware behind it
                d.motivo = MotivoPorta::Inexistente;
                break;
            default:
                d.motivo = MotivoPorta::Outro;
                d.erro = errno;
                break;
        }
        return d;
    }
    if (!::isatty(fd))
        d.motivo = MotivoPorta::NaoSerial;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)  // the lock another instance holds
        d.motivo = MotivoPorta::Ocupado;
    ::close(fd);
    return d;
}

std::string TextoDiagnosticoPorta(const DiagnosticoPorta& d) {
    std::string texto = Texto(kDispositivo) + d.dispositivo;
    switch (d.motivo) {
        case MotivoPorta::Nenhum:
            return texto + ".";
        case MotivoPorta::Inexistente:
            return texto + Texto(kInexistente);
        case MotivoPorta::SemPermissao:
            return texto + Texto(kSemPermissao) + d.grupo + Texto(kSemPermissaoFim);
        case MotivoPorta::Ocupado:
            return texto + Texto(kOcupado);
        case MotivoPorta::NaoSerial:
            return texto + Texto(kNaoSerial);
        case MotivoPorta::Outro:
            return texto + Texto(kOutro) + std::strerror(d.erro) + ".";
        case MotivoPorta::NomeLongo:
            return texto + TextoCom(kNomeLongo, {std::to_string(d.dispositivo.size())});
    }
    return texto;
}

}  // namespace dativa
